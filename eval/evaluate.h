// Expression reduction and formula instantiation.
#pragma once

#include <cstddef>

#include "eval/number_text.h"

// 1 while the evaluation in progress (or the last one) is valid; the reduction only clears it.
extern unsigned char g_valid;
// The slot of g_formulas that EvaluateFormula evaluates; the painter sets it.
extern int g_currentFormula;

// Size of the work text that EvaluateFormula reduces (see evaluate.cpp for the bound).
constexpr std::size_t kWorkTextSize = 5120;

// The longest formula that "OK" stores: a slot's 99 characters less the 5 of the prompt in front
// of it, which it drops (commands/ checks this against the prompt).
constexpr std::size_t kLongestFormula = 94;

// Rewrites the terminated text in place into its final form; the buffer holds capacity bytes.
// Clears g_valid on an invalid operation, and on a text that would outgrow the buffer.
void ReduceExpression(char* text, std::size_t capacity);

// Copies the formula (at most the 99 characters a slot holds) into work with x, e and pi written
// as number text, x as given; returns the length. "p" takes the character behind it ("pi", "px").
std::size_t InstantiateFormula(const char* formula, const NumberText& x,
                               char (&work)[kWorkTextSize]);

// -F(x) for the formula in slot g_currentFormula, or exactly 0.0 when the evaluation is invalid.
double EvaluateFormula(double x);
