// The evaluation path allocates nothing: every heap allocation of the process, malloc included,
// is counted while formulas are evaluated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "eval/evaluate.h"
#include "formulas/formula_list.h"

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);
extern "C" void __libc_free(void*);

namespace {
long g_allocations = 0;
}

extern "C" void* malloc(std::size_t size) {
  ++g_allocations;
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  ++g_allocations;
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
  ++g_allocations;
  return __libc_realloc(p, size);
}
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) {
  ++g_allocations;
  return __libc_memalign(alignment, size);
}
extern "C" void free(void* p) { __libc_free(p); }

namespace {

TEST(Allocation, EvaluationAllocatesNothing) {
  const char* formulas[] = {"x^2", "sin(x)*x", "(x+1)/(x-1)", "|x-1|+log(2,x+3)",
                            "sin(x)^2+cos(x)^2", "arcctg(x)-sh|x|*th(x/2)+lg(x^2+1)^pi/e"};
  for (int slot = 0; slot < 6; ++slot) std::strcpy(g_formulas[slot], formulas[slot]);
  // One call first, so that anything the library sets up once is not counted.
  g_currentFormula = 0;
  EvaluateFormula(1.0);
  void* probe = std::malloc(8);  // the counter itself works
  std::free(probe);
  ASSERT_GT(g_allocations, 0);

  const long before = g_allocations;
  double sum = 0;
  for (int slot = 0; slot < 6; ++slot) {
    g_currentFormula = slot;
    for (int p = -232; p <= 231; ++p) sum += EvaluateFormula(p / 32.0);
  }
  const long after = g_allocations;
  EXPECT_EQ(after - before, 0);
  EXPECT_NE(sum, 0);
}

}  // namespace
