// The reduction's working state, shared by its steps (internal to eval/).
//
// The whole expression lives in one buffer. A call of the reduction works on a view of it,
// [begin, end): the outermost call on the whole text, a nested call on a group's contents or a
// logarithm's argument, in place, with the enclosing text after `end` moving along as the view
// grows or shrinks. For the view, `end` is its terminator: no step reads or writes past it.
#pragma once

#include <cstddef>
#include <cstdint>

// The part of the text that steps have written since the last pass of the sign folding, in
// positions as they are now; from > to when nothing has been written.
struct Changes {
  std::size_t from;
  std::size_t to;
};
constexpr Changes kNoChanges{static_cast<std::size_t>(-1), 0};

// One write of the text procedure, kept for the benchmark's replay of the work that cannot be
// skipped. A number's write follows the reads of its operands: `operation` is the operator, 'f'
// with `function` the function code, 'l' the logarithm; other writes have 0 and their text.
struct RecordedWrite {
  char operation;
  unsigned char function;
  bool leftNegative;
  bool fromText;  // the inserted characters are those at from + 1 on (a group's contents)
  std::uint16_t from, to, length;
  std::uint16_t leftFrom, leftTo, rightFrom, rightTo;  // operand texts, where they are read
  char insert[4];                                       // the characters of a short plain write
};
struct WriteRecording {
  RecordedWrite writes[400];
  int count;
  RecordedWrite pending;  // the reads of the next number's write
};

// The length from which a view's passes keep what the last pass knew of the text behind a step.
constexpr std::size_t kLongView = 48;

struct Reduction {
  char* text;            // the buffer, terminated at total
  std::size_t capacity;  // bytes in the buffer
  std::size_t total;     // length of the whole text
  long stepsLeft;        // a safety net against a step that would not shrink the work
  bool stopped;          // the reduction ended early; every call returns at once
  bool shortcuts;  // skip work whose outcome is known: scans resume where the text changed, a
                   // step that leaves its view one number ends it, a group or logarithm argument
                   // that is a number is not reduced, an inner view keeps its "_"; else the plain
                   // procedure, the oracle of the tests
  Changes changes;  // kept by Rewrite, the one way the steps write into the text
  long* siteMismatches;  // when set, every pass is checked against a full scan (tests only)
  WriteRecording* recording;  // when set, every write is recorded (benchmark only)
  std::size_t longView = kLongView;  // views this long or longer keep their passes' tails
  std::size_t numberFrom = 0;  // where RewriteAsNumber last wrote, and the end of what it wrote
  std::size_t numberEnd = 0;
};

struct View {
  std::size_t begin;
  std::size_t end;
  bool inner;  // a group's contents or a logarithm's argument, which the group step takes over
};

// Ends the whole reduction and marks the evaluation invalid.
void Stop(Reduction& r);

// Replaces [from, to) of the view with `length` characters of `insert` and records the change;
// false (and the reduction stopped) when the text would not fit the buffer. `insert` may lie in
// the text itself, inside [from, to).
bool Rewrite(Reduction& r, View& v, std::size_t from, std::size_t to, const char* insert,
             std::size_t length);

// Notes the operands of the number that the next RewriteAsNumber writes, when recording.
inline void RecordOperands(Reduction& r, char operation, unsigned char function,
                           bool leftNegative, std::size_t leftFrom, std::size_t leftTo,
                           std::size_t rightFrom, std::size_t rightTo) {
  if (r.recording == nullptr) return;
  RecordedWrite& w = r.recording->pending;
  w = RecordedWrite{};
  w.operation = operation;
  w.function = function;
  w.leftNegative = leftNegative;
  w.leftFrom = static_cast<std::uint16_t>(leftFrom);
  w.leftTo = static_cast<std::uint16_t>(leftTo);
  w.rightFrom = static_cast<std::uint16_t>(rightFrom);
  w.rightTo = static_cast<std::uint16_t>(rightTo);
}

// Writes value as number text in place of [from, to).
void RewriteAsNumber(Reduction& r, View& v, std::size_t from, std::size_t to, double value);

// ReduceExpression, with or without the shortcuts (without them: the plain procedure, which scans
// the whole text before every step; the shortcuts are checked against it).
void ReduceText(char* text, std::size_t capacity, bool shortcuts);
// ReduceText with the shortcuts, checking before every step that the sites and the folded text
// that the resumed pass gives are those of a full pass; counts the differences (tests). Every view
// is reduced both ways, keeping the tails of its passes and not.
long CountSiteMismatches(char* text, std::size_t capacity);
// ReduceTextOfLength with the shortcuts, recording every write; returns the final length.
std::size_t ReduceTextRecorded(char* text, std::size_t length, std::size_t capacity,
                               WriteRecording& recording);
// The same for a text whose length is known (below capacity, with the terminator at text[length],
// which the number readers rely on); returns the final length.
std::size_t ReduceTextOfLength(char* text, std::size_t length, std::size_t capacity,
                               bool shortcuts);

// Reduces the view to its final form; returns its new end. An inner view (see View) keeps a
// leading "_" where the shortcuts are on: the group step reads both signs alike.
std::size_t ReduceView(Reduction& r, std::size_t begin, std::size_t end, bool inner);

// Steps that begin a new reduction of the whole view when they return (the loop in ReduceView).
// `opener` is the opening character when the pass that found the closing one met it, else -1.
void GroupStep(Reduction& r, View& v, std::size_t closing, std::size_t opener);
void FunctionStep(Reduction& r, View& v, std::size_t firstLetter);
