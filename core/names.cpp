/*
 * Checks a name that is to become part of a folder name and reports the first fault in a fixed
 * order (empty, dot name, forbidden or control character, CP932, byte length), turns any text into
 * a file name, and words each fault for the user. The check and the file-name maker share one
 * forbidden set and one control test, so each character the check refuses is one the maker
 * replaces.
 */
#include "core/names.h"

#include "platform/cp932.h"

namespace core {

namespace {
const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
// Below 0x20, DEL, and any other Unicode control character such as U+0080..U+009F.
bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control; }
}  // namespace

NameFault FolderName_Check(const QString& name, int maxBytes)
{
    if (name.isEmpty()) return NameFault::Empty;
    if (name == QLatin1String(".") || name == QLatin1String("..")) return NameFault::DotName;
    for (QChar c : name) {
        if (kForbidden.contains(c)) return NameFault::ForbiddenChar;
        if (isControl(c)) return NameFault::ControlChar;
    }
    // A folder name made before names were normalised may hold 〜 where ～ is meant; it
    // still names its folder.
    if (!plat::cp932::canEncode(plat::cp932::normalize(name))) return NameFault::NotCp932;
    if (maxBytes > 0 && plat::cp932::byteLen(name) > maxBytes) return NameFault::TooLong;
    return NameFault::None;
}

QString FileName_Safe(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (kForbidden.contains(c) || isControl(c)) c = QLatin1Char('_');
    // Blanks and dots are dropped only after the replacing, so "a.b. " becomes "a.b" and "..."
    // becomes empty.
    while (!out.isEmpty() && (out.back() == QLatin1Char(' ') || out.back() == QLatin1Char('.')))
        out.chop(1);
    return out;
}

QString FolderName_Message(NameFault fault, int maxBytes)
{
    switch (fault) {
    case NameFault::None: return QString();
    case NameFault::Empty: return QStringLiteral("名称が入力されていません。");
    case NameFault::DotName:
        return QStringLiteral("「.」や「..」は名称に使えません。");
    case NameFault::ForbiddenChar:
        return QStringLiteral("名称に使えない文字（\\ / : * ? \" < > |）が含まれています。");
    case NameFault::ControlChar:
        return QStringLiteral("名称に制御文字が含まれています。");
    case NameFault::NotCp932:
        return QStringLiteral("名称に使えない文字が含まれています。");
    case NameFault::TooLong:
        return QStringLiteral("名称が長過ぎます。半角%1文字（全角%2文字）以下にして下さい。")
            .arg(maxBytes)
            .arg(maxBytes / 2);
    }
    return QString();
}

}  // namespace core
