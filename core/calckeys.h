#pragma once
// The program's two calculator pads (the calculation sheet's and the plan screen's) have one
// key layout: 0..9 the digits, then the keys below. What a key appends to the formula line is
// the same on both; only the captions differ.

#include <QString>

namespace core {

enum CalcPadKey : int {
    kPadComma = 10,
    kPadPoint = 11,
    kPadPlus = 12,
    kPadMinus = 13,
    kPadTimes = 14,
    kPadDivide = 15,
    kPadEnter = 16,
    kPadBack = 17,
    kPadClose = 18,
    kPadOpen = 19,
};
constexpr int kPadKeys = 20;

// What a key appends to a formula (single-byte); empty for the enter and back keys.
QString calcKeyText(int index);

}  // namespace core
