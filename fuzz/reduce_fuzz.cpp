// Feeds arbitrary bytes to the reduction (as a text in a buffer just large enough, so that any
// write past it is seen) and, as a formula, to the instantiation at an x taken from the input.
// The reduction is also checked against its plain form, which scans the whole text every step
// (so every shortcut is checked), the sites it carries over between steps against full passes,
// and the run reader against the general reader.
#include <cstdint>
#include <cstring>
#include <vector>

#include "eval/evaluate.h"
#include "eval/checked.h"
#include "eval/text_scan.h"
#include "formulas/formula_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double x = 0;
  if (size >= sizeof x) {
    std::memcpy(&x, data, sizeof x);
    data += sizeof x;
    size -= sizeof x;
  }
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  const std::size_t length = std::strlen(text.data());
  text.resize(length + 1 + size % 32);  // a little room to grow, sometimes none

  // The reader made for expression text gives the general reader's value, to the bit.
  const double general = ReadNumberIn(text.data(), text.data() + length);
  const double fast = ReadNumberAt(text.data());
  if (std::memcmp(&general, &fast, sizeof general) != 0) __builtin_trap();
  const char* start;
  bool digits;
  const double backward = ReadRunBackward(text.data(), text.data() + length, start, digits);
  const double forward = ReadNumberIn(start, text.data() + length);
  if (std::memcmp(&backward, &forward, sizeof backward) != 0) __builtin_trap();

  // The reduction as the program runs it, and scanning the whole text before every step: the
  // two must agree to the byte.
  std::vector<char> plain = text;
  g_valid = 1;
  ReduceExpression(text.data(), text.size());
  const unsigned char valid = g_valid;
  g_valid = 1;
  ReduceExpression(plain.data(), plain.size(), kPlainProcedure);
  if (valid != g_valid || std::strcmp(text.data(), plain.data()) != 0) __builtin_trap();

  // The sites carried from step to step are those a full pass finds, before every step.
  std::vector<char> checked(data, data + size);
  checked.push_back('\0');
  checked.resize(length + 1 + size % 32);
  g_valid = 1;
  if (CountSiteMismatches(checked.data(), checked.size()) != 0) __builtin_trap();

  const std::size_t slotLength = length < kFormulaSlotSize - 1 ? length : kFormulaSlotSize - 1;
  std::memset(g_formulas[0], 0, kFormulaSlotSize);
  std::memcpy(g_formulas[0], data, slotLength);
  g_currentFormula = 0;
  EvaluateFormula(x);
  return 0;
}
