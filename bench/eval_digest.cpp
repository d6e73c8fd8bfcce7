// A digest of the release evaluator's results, for telling two builds apart to the bit: evaluates
// generated formulas at many x values and hashes every result's bits and validity, and reduces
// each formula's own text, hashing the text and validity it ends in. It prints the digest after
// every million evaluations and at the end; two builds that print the same lines gave the same
// results. The formulas are drawn from a fixed list of pieces (today's syntax and much that is no
// part of it) and from a small grammar of well-formed ones, so the draw does not change with the
// syntax and the builds of two versions see the same formulas.
//
// Usage: eval_digest [EVALUATIONS (default 10000000)] [SEED (default 1)]
// To compare with another version, build this file against that version's fx_eval as well: with
// that tree first on the include path, linking its build's eval/libfx_eval.a and
// formulas/libfx_formula_list.a.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "eval/evaluate.h"
#include "formulas/formula_list.h"

namespace {

class Digest {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;  // FNV-1a
    }
  }
  unsigned long long Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 1469598103934665603ull;
};

class Formulas {
 public:
  explicit Formulas(std::uint64_t seed) : rng_(seed) {}

  std::string Next() {
    constexpr auto kSlotText = static_cast<std::size_t>(kFormulaSlotSize - 1);
    std::string f;
    switch (rng_() % 4) {
      case 0: {  // pieces in any order, now and then a byte changed
        const std::size_t n = 1 + rng_() % 30;
        for (std::size_t i = 0; i < n; ++i) f += kPieces[rng_() % std::size(kPieces)];
        if (rng_() % 8 == 0) f[rng_() % f.size()] = static_cast<char>(1 + rng_() % 255);
        break;
      }
      default:
        do f = Expression(3); while (f.size() > kSlotText);
    }
    if (f.size() > kSlotText) f.resize(kSlotText);
    return f;
  }

  double X() {
    switch (rng_() % 4) {
      case 0: return static_cast<double>(static_cast<int>(rng_() % 464) - 232) / 32.0;
      case 1: return std::uniform_real_distribution<double>(-60, 60)(rng_);
      case 2:
        return static_cast<double>(static_cast<int>(rng_() % 464) - 232) /
               (32.0 * static_cast<double>(1 + rng_() % 7));
      default: {  // any bits: huge, tiny, infinite, not a number
        const std::uint64_t bits = rng_();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        return x;
      }
    }
  }

 private:
  static constexpr const char* kPieces[] = {
      "x", "x", "X", "e", "pi", "P", "p", "1", "2", "0.5", "10", "99999", "7.21875", ".", "0",
      "+", "-", "*", "/", "^", "_", "-_", "--", "+-", "(", "(", ")", ")", "|", "|", ",", "log(",
      "LoG(", "sin", "cos", "tg", "ctg", "sgn", "lg", "ln", "sh", "ch", "th", "cth", "arcsin",
      "arccos", "arctg", "arcctg", "ArcCtg", "SIN", "arc", "y", "E", "[", "`", "%", "sqrt", "~"};
  static constexpr const char* kNames[] = {"sin", "cos",    "tg",     "ctg",   "sgn",
                                           "lg",  "ln",     "sh",     "ch",    "th",
                                           "cth", "arcsin", "arccos", "arctg", "arcctg",
                                           "Sin", "ARCCTG"};
  static constexpr const char* kNumbers[] = {"0.5", "2.25", "1.05",  "100.1", "0.00001",
                                             "99999", "7.21875", ".5", "3.", "1.2.3",
                                             "0",   "1",    "2",     "10"};
  static constexpr const char* kOperators[] = {"+", "-", "*", "/", "^", "_", "-_", "--", "+-"};

  std::string Atom(int depth) {
    switch (rng_() % (depth > 0 ? 9 : 3)) {
      case 0: return kNumbers[rng_() % std::size(kNumbers)];
      case 1: return "x";
      case 2: return rng_() % 2 ? "e" : "pi";
      case 3:
      case 4: return "(" + Expression(depth - 1) + ")";
      case 5: return "|" + Expression(depth - 1) + "|";
      case 6:
      case 7: {
        std::string name = kNames[rng_() % std::size(kNames)];
        if (rng_() % 8 == 0) name += "-";
        return name + Atom(depth - 1);
      }
      default: return "log(" + Expression(depth - 1) + "," + Expression(depth - 1) + ")";
    }
  }

  std::string Expression(int depth) {
    std::string e = rng_() % 6 == 0 ? "-" : "";
    e += Atom(depth);
    const std::uint64_t terms = rng_() % (depth > 0 ? 4 : 2);
    for (std::uint64_t i = 0; i < terms; ++i) {
      e += kOperators[rng_() % (rng_() % 10 == 0 ? std::size(kOperators) : 5)];
      e += Atom(depth);
    }
    return e;
  }

  std::mt19937_64 rng_;
};

}  // namespace

int main(int argc, char** argv) {
  const long evaluations = argc > 1 ? std::atol(argv[1]) : 10000000;
  Formulas formulas(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  constexpr int kSlot = 7;
  constexpr int kXsPerFormula = 8;
  Digest digest;
  long done = 0;
  long valid = 0;
  char text[kFormulaSlotSize + 64];
  while (done < evaluations) {
    const std::string formula = formulas.Next();
    std::memset(g_formulas[kSlot], 0, kFormulaSlotSize);
    std::memcpy(g_formulas[kSlot], formula.data(), formula.size());
    g_currentFormula = kSlot;
    for (int k = 0; k < kXsPerFormula; ++k) {
      const double y = EvaluateFormula(formulas.X());
      digest.Add(&y, sizeof y);
      digest.Add(&g_valid, sizeof g_valid);
      valid += g_valid;
      if (++done % 1000000 == 0) std::printf("%ld %016llx\n", done, digest.Value());
    }
    // The formula's own text, reduced as it stands, in a buffer of its length and a little more.
    std::memset(text, 'Z', sizeof text);
    std::memcpy(text, formula.c_str(), formula.size() + 1);
    g_valid = 1;
    ReduceExpression(text, formula.size() + 1 + static_cast<std::size_t>(done % 64));
    digest.Add(&g_valid, sizeof g_valid);
    digest.Add(text, sizeof text);
  }
  std::printf("%ld evaluations, %ld valid: %016llx\n", done, valid, digest.Value());
  return 0;
}
