// The reduction's working state, shared by its steps (internal to eval/).
//
// The whole expression lives in one buffer. A call of the reduction works on a view of it,
// [begin, end): the outermost call on the whole text, a nested call on a group's contents or a
// logarithm's argument, in place, with the enclosing text after `end` moving along as the view
// grows or shrinks. For the view, `end` is its terminator: no step reads or writes past it.
#pragma once

#include <cstddef>

// The part of the text that steps have written since the last pass of the sign folding, in
// positions as they are now; from > to when nothing has been written.
struct Changes {
  std::size_t from;
  std::size_t to;
};
constexpr Changes kNoChanges{static_cast<std::size_t>(-1), 0};

struct Reduction {
  char* text;            // the buffer, terminated at total
  std::size_t capacity;  // bytes in the buffer
  std::size_t total;     // length of the whole text
  long stepsLeft;        // a safety net against a step that would not shrink the work
  bool stopped;          // the reduction ended early; every call returns at once
  bool shortcuts;  // skip work whose outcome is known: scans resume where the text changed, a
                   // group holding a final number is not reduced again; else the plain procedure
  Changes changes;  // kept by Rewrite, the one way the steps write into the text
  long* siteMismatches;  // when set, every pass is checked against a full scan (tests only)
};

struct View {
  std::size_t begin;
  std::size_t end;
};

// Ends the whole reduction and marks the evaluation invalid.
void Stop(Reduction& r);

// Replaces [from, to) of the view with `length` characters of `insert` and records the change;
// false (and the reduction stopped) when the text would not fit the buffer. `insert` may lie in
// the text itself, inside [from, to).
bool Rewrite(Reduction& r, View& v, std::size_t from, std::size_t to, const char* insert,
             std::size_t length);

// Writes value as number text in place of [from, to).
void RewriteAsNumber(Reduction& r, View& v, std::size_t from, std::size_t to, double value);

// ReduceExpression, with or without the shortcuts (without them: the plain procedure, which scans
// the whole text before every step; the shortcuts are checked against it).
void ReduceText(char* text, std::size_t capacity, bool shortcuts);
// ReduceText with the shortcuts, checking before every step that the sites and the folded text
// that the resumed pass gives are those of a full pass; counts the differences (tests).
long CountSiteMismatches(char* text, std::size_t capacity);
// The same for a text whose length is known (below capacity); returns the final length.
std::size_t ReduceTextOfLength(char* text, std::size_t length, std::size_t capacity,
                               bool shortcuts);

// Reduces the view to its final form; returns its new end.
std::size_t ReduceView(Reduction& r, std::size_t begin, std::size_t end);

// Steps that begin a new reduction of the whole view when they return (the loop in ReduceView).
void GroupStep(Reduction& r, View& v, std::size_t closing);
void FunctionStep(Reduction& r, View& v, std::size_t firstLetter);
