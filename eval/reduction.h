// The reduction's working state, shared by its steps (internal to eval/).
//
// The whole expression lives in one buffer. A call of the reduction works on a view of it,
// [begin, end): the outermost call on the whole text, a nested call on a group's contents or a
// logarithm's argument, in place, with the enclosing text after `end` moving along as the view
// grows or shrinks. For the view, `end` is its terminator: no step reads or writes past it.
#pragma once

#include <cstddef>

struct Reduction {
  char* text;            // the buffer, terminated at total
  std::size_t capacity;  // bytes in the buffer
  std::size_t total;     // length of the whole text
  long stepsLeft;        // a safety net against a step that would not shrink the work
  bool stopped;          // the reduction ended early; every call returns at once
  std::size_t changedFrom;  // lowest position a step has written since the last scan
  std::size_t changedTo;    // end of what it has written (beyond it the text is as scanned)
  bool shortcuts;  // skip work whose outcome is known: scans resume where the text changed, a
                   // group holding a final number is not reduced again; else the plain procedure
};

struct View {
  std::size_t begin;
  std::size_t end;
};

// Notes that the characters [from, to) of the text are new.
inline void MarkChanged(Reduction& r, std::size_t from, std::size_t to) {
  if (from < r.changedFrom) r.changedFrom = from;
  if (to > r.changedTo) r.changedTo = to;
}

// Ends the whole reduction and marks the evaluation invalid.
void Stop(Reduction& r);

// Replaces [from, to) of the view with `length` characters of `insert`; false (and the reduction
// stopped) when the text would not fit the buffer.
bool Splice(Reduction& r, View& v, std::size_t from, std::size_t to, const char* insert,
            std::size_t length);

// Writes value as number text in place of [from, to).
void SpliceNumber(Reduction& r, View& v, std::size_t from, std::size_t to, double value);

// ReduceExpression, with or without the shortcuts (without them: the plain procedure, which scans
// the whole text before every step; the shortcuts are checked against it).
void ReduceText(char* text, std::size_t capacity, bool shortcuts);
// The same for a text whose length is known (below capacity); returns the final length.
std::size_t ReduceTextOfLength(char* text, std::size_t length, std::size_t capacity,
                               bool shortcuts);

// Reduces the view to its final form; returns its new end.
std::size_t ReduceView(Reduction& r, std::size_t begin, std::size_t end);

// Steps that begin a new reduction of the whole view when they return (the loop in ReduceView).
void GroupStep(Reduction& r, View& v, std::size_t closing);
void FunctionStep(Reduction& r, View& v, std::size_t firstLetter);
