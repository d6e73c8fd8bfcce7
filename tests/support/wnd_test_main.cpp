// Test main for everything that draws text or opens dialogs: the layer's application object on
// the offscreen platform exists while the tests run.
#include <gtest/gtest.h>

#include "tests/support/wnd_testing.h"

int main(int argc, char** argv) {
  wndtest::StartApplication();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  wndtest::StopApplication();
  return result;
}
