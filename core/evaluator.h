#pragma once
// The formula evaluator. A formula text (計算式) such as "3.6*2.4", "(3.6+2.4)*2*2.5",
// "▲0.9*2.1" or "面積=3.6@300" becomes a number text by rewriting: the innermost bracket is
// evaluated and replaced by its value, a text without brackets is evaluated one operation at a
// time by a fixed priority ("@", "/", "*", "-", "+", leftmost first), each result written back
// into the text, until one number remains. Arithmetic is in double; every intermediate result
// is written with at most ten decimals ("8.64", "6." for 6, ".5", "." for 0).
//
// Besides the four operations and brackets a formula may hold:
//   a@b      the number of pitches b over a length a, rounded up; b over 1 is in millimetres
//   √(...)   square root of a bracket (√9 is the root of 9 as well), cut to six characters
//   ▲        as the first character: a deduction, the value is negated
//   面積= 周長= 捨ｺﾝ面積=   labels, dropped
//   ≦        anywhere: not a formula, nothing is evaluated
// Any other character (letters, units, ",") is skipped, so "3.6*2.4m" is 8.64.
//
// A formula the evaluator cannot evaluate gets its one message (critical icon, OK button);
// the result is then "ERROR", or empty when the brackets do not pair. A value above 9999999
// gets the same message and its own text as the result. The evaluator keeps no state.

#include <QString>

namespace core {

// The evaluator's message and its title.
QString sikiErrorText();   // "計算式が正確ではありません｡"
QString sikiErrorTitle();  // "計算式入力エラー"

// Formulas longer than this (without blanks) are refused with the message; no estimate comes
// near it, and it bounds the work of one evaluation.
constexpr int kSikiMaxLength = 2000;

// Evaluates formula into result. Unless the formula holds "≦", the caller's formula loses its
// blanks (when anything is left), also when the evaluation fails. Shows the message itself.
void KeisanSiki_Eval(QString& formula, QString& result);

// A bracket's content that is a sum of at least two pitch terms ("3.6@300+2.4@300") becomes the
// sum of their pitch counts plus one closing member ("12+8+1"); any other text stays as it is.
void PitchSum_Expand(QString& text);

// Evaluates a text without brackets: result is the number text, the text itself when it holds
// no operator, empty for an empty text, or "ERROR" (no message here).
void FlatSiki_Calc(const QString& text, QString& result);

}  // namespace core
