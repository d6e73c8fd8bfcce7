// The evaluator's tests run against its checked build only. eval/checked.h does not compile
// without FX_CHECK_EVAL, and EvalIsCheckedBuild exists only in fx_eval_checked: against the
// release build, where the plain procedure and the invariant checks are compiled out and a test
// of the shortcuts would pass whatever they did, this file neither compiles nor links.
#include <gtest/gtest.h>

#include "eval/checked.h"

namespace {

TEST(CheckedBuild, TheTestsRunAgainstTheCheckedBuild) { EXPECT_TRUE(EvalIsCheckedBuild()); }

}  // namespace
