/*
 * Maps a key index of the shared calculator pad layout to the single-byte text that key appends to
 * a formula line.
 */
#include "core/calckeys.h"

namespace core {

QString calcKeyText(int index)
{
    // The digit keys 0..9 give their own digit, so 7 gives "7"; enter, back and any index outside
    // the layout fall to the empty default.
    if (index >= 0 && index <= 9) return QString(QChar('0' + index));
    switch (index) {
    case kPadComma: return QStringLiteral(",");
    case kPadPoint: return QStringLiteral(".");
    case kPadPlus: return QStringLiteral("+");
    case kPadMinus: return QStringLiteral("-");
    case kPadTimes: return QStringLiteral("*");
    case kPadDivide: return QStringLiteral("/");
    case kPadClose: return QStringLiteral(")");
    case kPadOpen: return QStringLiteral("(");
    default: return QString();
    }
}

}  // namespace core
