// Arbitrary texts and random formulas always end, and never touch memory outside their buffers
// (the sanitizer build of this test checks every access; the guard bytes check it here too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "eval/checked.h"
#include "eval/syntax.h"
#include "formulas/formula_list.h"

namespace {

constexpr char kGuard = '\x5A';

void ReduceGuarded(const std::string& text, std::size_t capacity) {
  std::vector<char> memory(capacity + 64, kGuard);
  std::memcpy(memory.data(), text.c_str(), text.size() + 1);
  g_valid = 1;
  ReduceExpression(memory.data(), capacity);
  for (std::size_t i = capacity; i < memory.size(); ++i) {
    ASSERT_EQ(memory[i], kGuard) << "written past the buffer at " << i << " for " << text;
  }
  ASSERT_LT(std::strlen(memory.data()), capacity);
}

TEST(Robustness, ArbitraryBytesEnd) {
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> byte(1, 255);
  std::uniform_int_distribution<int> length(0, 120);
  for (int round = 0; round < 20000; ++round) {
    std::string text(static_cast<std::size_t>(length(random)), ' ');
    for (char& c : text) c = static_cast<char>(byte(random));
    ReduceGuarded(text, text.size() + 1 + round % 40);
  }
}

// The pieces of random formulas: numbers, x and the constants, every operator and every function
// of the syntax (syntax.h), brackets, bars, and names and characters that are no part of it.
std::vector<std::string> FormulaPieces() {
  std::vector<std::string> pieces = {"x", "x", "e", "pi", "1", "2", "0.5", "10", "."};
  for (const OperatorRow& op : kOperators) pieces.emplace_back(1, op.symbol);
  for (const char* piece : {"(", ")", "|", ",", "log(", "arc"}) pieces.emplace_back(piece);
  for (const FunctionRow& f : kFunctions) pieces.emplace_back(f.name);
  for (const char* piece : {"X", "P", "E", "y", "9", "99999", "-_", "[", "`"}) {
    pieces.emplace_back(piece);
  }
  return pieces;
}

std::string RandomFormula(std::mt19937& random) {
  static const std::vector<std::string> kPieces = FormulaPieces();
  std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
  std::uniform_int_distribution<std::size_t> count(1, 60);
  std::string formula;
  for (std::size_t n = count(random); n > 0; --n) formula += kPieces[piece(random)];
  if (formula.size() > 99) formula.resize(99);
  return formula;
}

// A function or an operator added to the syntax is among the pieces.
TEST(Robustness, PiecesHoldEveryFunctionAndOperator) {
  const std::vector<std::string> pieces = FormulaPieces();
  auto holds = [&](const std::string& piece) {
    return std::find(pieces.begin(), pieces.end(), piece) != pieces.end();
  };
  for (const OperatorRow& op : kOperators) {
    EXPECT_TRUE(holds(std::string(1, op.symbol))) << op.symbol;
  }
  for (const FunctionRow& f : kFunctions) EXPECT_TRUE(holds(std::string(f.name))) << f.name;
}

TEST(Robustness, RandomFormulasEndAtAnyX) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> wide(-1e6, 1e6);
  std::uniform_int_distribution<int> column(-232, 231);
  for (int round = 0; round < 20000; ++round) {
    const std::string formula = RandomFormula(random);
    std::memset(g_formulas[3], 0, kFormulaSlotSize);
    std::memcpy(g_formulas[3], formula.c_str(), formula.size());
    g_currentFormula = 3;
    const double x = round % 2 == 0 ? wide(random) : column(random) / 32.0;
    const double result = EvaluateFormula(x);
    if (g_valid == 0) {
      ASSERT_EQ(result, 0.0) << formula;
    }
    ReduceGuarded(formula, 200);
  }
}

// Rows kept from fuzzing, each once a fault of its own.
TEST(Robustness, KeptFuzzFindings) {
  const char* texts[] = {
      "((((((((((((((((((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))))))))",
      "|||||||||||||||||||||||||||||||||||||||||||||||||||1|",
      "log(log(log(log(log(,),),),),)",
      "9^9^9^9^9^9^9",
      "ch43*ch43*ch43",
  };
  for (const char* text : texts) ReduceGuarded(text, std::strlen(text) + 8);
}

}  // namespace

namespace {

// A random formula with x written in as an integer, or (every fourth round) arbitrary bytes.
std::string RandomText(std::mt19937& random, int round) {
  std::uniform_int_distribution<int> column(-232, 231);
  std::uniform_int_distribution<int> byte(1, 255);
  std::string text;
  if (round % 4 == 3) {
    text.resize(static_cast<std::size_t>(round % 60));
    for (char& c : text) c = static_cast<char>(byte(random));
    return text;
  }
  const std::string formula = RandomFormula(random);
  char x[32];
  std::snprintf(x, sizeof x, "%d", column(random));
  for (char c : formula) {
    if (c == 'x' || c == 'X') {
      text += x[0] == '-' ? "_" : "";
      text += x[0] == '-' ? x + 1 : x;
    } else {
      text += c;
    }
  }
  return text;
}

// The sites carried over from step to step, and the text that the resumed folding leaves, are
// those that a full pass finds, before every step: texts with sign runs that fold into new pairs,
// runs beside changed text, groups and markers, then random texts.
TEST(Robustness, CarriedSitesMatchFullScans) {
  std::vector<std::string> texts = {
      "1-_2", "+-+-5", "2--_3*4", "1+-_2-_3", "(1-2)-_3", "2*-_3^-_1", "3-|_2|+-4", "1-(2-3)-4",
      "+++---___+_-_1", "|(_1-1)|-_1", "1--+-+_2", "2^-_1*_3--4", "(_2)-(_3)+-(4)", "sin-_1-_2",
      "log(2,8)-_1", "1-_-_2", "5-+_+-3", "2*(-_3)", "_|_2|", "((1--2)-+3)+-_4"};
  std::mt19937 random(314);
  for (int round = 0; round < 100000; ++round) texts.push_back(RandomText(random, round));
  for (const std::string& text : texts) {
    std::vector<char> buffer(kWorkTextSize, '\0');
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    g_valid = 1;
    ASSERT_EQ(CountSiteMismatches(buffer.data(), buffer.size()), 0) << text;
  }
}

// Each shortcut against the plain procedure, on the texts that take it: a step that leaves its
// view as one number (alone, behind a sign, behind "+" that folds into its "_"), a group's or a
// logarithm's argument that keeps its leading "_" (also where the reduction stops afterwards),
// an argument that is already a number, an opening character handed over by the pass, and
// operands read in one pass (a second '.', long runs, a bare '.'). Buffers from just large enough
// to roomy.
TEST(Robustness, ShortcutsMatchThePlainProcedure) {
  const char* texts[] = {
      "_2^2", "-2^2", "1-_3^2", "_1-2", "_1-_2", "+_2*3", "2-5", "_5+2", "-5+2", "_2*_3",
      "(_2-1)", "(_2+3)", "|_2-1|", "-(_2-1)", "2*(_3-1)", "(_1.5+1)/(_1.5-1)", "3(_2)",
      "(_2)", "|_2|", "-|_2|", "(1-3)^2", "((1-3))", "|(1-3)|", "||_3|-5|", "sin(1-3)",
      "log(_2,8)", "log(2,_8)", "log(1-3,2)", "log(2,1-3)", "log(_2,y)", "log(1-3,y)",
      "log(2,(1-3)y)", "log(1-3,2(", "log(_0.5,(_2))", "2log(2,8)", "(2)(3)|4|",
      "1.2.3*2", "2*1.2.3", ".5*.5", "5.*2", "sin.5", "sin-_.5", "sin*5", "sin_",
      "12345678901234567890*1", "0.0000000000000000000001*3", "99999999999999999999999.5+1",
      "1.25.5^2", "2^-_1.5.5", "_.5-.", "x_x", "sin2x", "2x",
  };
  for (const char* text : texts) {
    const std::size_t length = std::strlen(text);
    for (std::size_t room : {std::size_t{1}, std::size_t{3}, std::size_t{12}, kWorkTextSize}) {
      SCOPED_TRACE(std::string(text) + " in " + std::to_string(length + room));
      std::vector<char> shortcut(length + room, '\0');
      std::memcpy(shortcut.data(), text, length);
      std::vector<char> plain = shortcut;
      g_valid = 1;
      ReduceExpression(shortcut.data(), shortcut.size());
      const int shortcutValid = g_valid;
      g_valid = 1;
      ReduceExpression(plain.data(), plain.size(), kPlainProcedure);
      EXPECT_STREQ(shortcut.data(), plain.data());
      EXPECT_EQ(shortcutValid, g_valid);
      std::vector<char> checked(length + room, '\0');
      std::memcpy(checked.data(), text, length);
      EXPECT_EQ(CountSiteMismatches(checked.data(), checked.size()), 0);
    }
  }
}

// Resuming each scan where the text changed must give exactly what scanning the whole text
// before every step gives: text and validity, on random formulas and arbitrary bytes.
TEST(Robustness, ResumedScansMatchFullScans) {
  std::mt19937 random(99);
  for (int round = 0; round < 40000; ++round) {
    const std::string text = RandomText(random, round);
    std::vector<char> resumed(kWorkTextSize, '\0');
    std::vector<char> full(kWorkTextSize, '\0');
    std::memcpy(resumed.data(), text.c_str(), text.size() + 1);
    std::memcpy(full.data(), text.c_str(), text.size() + 1);
    g_valid = 1;
    ReduceExpression(resumed.data(), resumed.size());
    const int resumedValid = g_valid;
    g_valid = 1;
    ReduceExpression(full.data(), full.size(), kPlainProcedure);
    ASSERT_STREQ(resumed.data(), full.data()) << text;
    ASSERT_EQ(resumedValid, g_valid) << text;
  }
}

}  // namespace
