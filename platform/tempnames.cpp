/*
 * Builds and recognises the names of the program's temporary entries. Each maker puts a fixed
 * prefix before the name of a file or folder. tempEntryOf strips that prefix and tests the rest
 * against the OwnNames patterns of the folder's kind, so a name counts only when it follows from
 * something the program writes there. copyLeavesOut builds on tempEntryOf to decide what copies
 * carry.
 */
#include "platform/tempnames.h"

#include "platform/drives.h"

namespace plat {
namespace {

// Functions, not objects: other files' constants are made of these names before any object
// of this file need be made.
QString ourPrefix() { return QStringLiteral("~siage_"); }
// Each of these prefixes begins with ourPrefix, so tempEntryOf's first test covers them all.
QString shadowPrefix() { return QStringLiteral("~siage_new_"); }
QString asidePrefix() { return QStringLiteral("~siage_old_"); }
QString removedPrefix() { return QStringLiteral("~siage_del_"); }
QString copyName() { return QStringLiteral("~siage_copy"); }
QString newSetEntry() { return QStringLiteral("~siage_new"); }
QString deleteAsideEntry() { return QStringLiteral("~siage_delete"); }
// mkostemp's tail: six letters or digits after a dot.
constexpr qsizetype kTail = 6;

// An empty name matches nothing, so a bare "~siage_old_" is the user's.
bool anyMatches(const QStringList& patterns, const QString& name)
{
    if (name.isEmpty()) return false;
    for (const QString& p : patterns)
        if (wildcardMatch(p, name)) return true;
    return false;
}

bool isTailChar(QChar ch)
{
    // Only ASCII letters and digits pass: a full-width digit in the tail makes the name the
    // user's.
    const char16_t c = ch.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// "<file>.XXXXXX" after the prefix, <file> one of the folder's own files.
bool isWriteFile(const QString& rest, const QStringList& files)
{
    // For "見積.xls.a1B2c3" (13 characters) the dot is at 13 - 6 - 1 = 6, and the file part is
    // "見積.xls". A rest like ".abcdef" gives dot 0 and is rejected, since it has no file name.
    const qsizetype dot = rest.size() - kTail - 1;
    if (dot < 1 || rest[dot] != QLatin1Char('.')) return false;
    for (qsizetype i = dot + 1; i < rest.size(); ++i)
        if (!isTailChar(rest[i])) return false;
    return anyMatches(files, rest.left(dot));
}

// "<folder>" or "<folder>.N" (N = 2 .. kShadowNames, written as the swap writes it).
bool isShadowOf(const QString& rest, const QStringList& folders)
{
    // The whole rest is tried first, so an own folder whose name ends in ".5" still matches
    // plainly.
    if (anyMatches(folders, rest)) return true;
    // The last dot is used, so folder names may hold dots of their own.
    const qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
    if (dot < 1) return false;
    bool ok = false;
    const QString number = rest.mid(dot + 1);
    const int n = number.toInt(&ok);
    // Comparing with QString::number(n) rejects spellings toInt accepts, such as "Room001.07" or
    // "Room001.+3". The range excludes ".1", which shadowName never writes.
    return ok && n >= 2 && n <= kShadowNames && number == QString::number(n) && anyMatches(folders, rest.left(dot));
}

}  // namespace

TempEntry tempEntryOf(const QString& name, bool isFolder, const OwnNames& own)
{
    if (!name.startsWith(ourPrefix())) return TempEntry::None;
    // A file takes only the write-file form, and a folder never does.
    if (!isFolder) return isWriteFile(name.mid(ourPrefix().size()), own.files) ? TempEntry::WriteFile : TempEntry::None;
    // The exact names are tested before the prefixes, and each counts only where its OwnNames flag
    // is set.
    if (name == copyName()) return own.copiesInto ? TempEntry::CopyTree : TempEntry::None;
    if (name == newSetEntry()) return own.setsReplaced ? TempEntry::NewSet : TempEntry::None;
    if (name == deleteAsideEntry()) return own.userDeletes ? TempEntry::DeleteAside : TempEntry::None;
    if (name.startsWith(shadowPrefix()))
        return isShadowOf(name.mid(shadowPrefix().size()), own.folders) ? TempEntry::Shadow : TempEntry::None;
    if (name.startsWith(asidePrefix()))
        return anyMatches(own.folders, name.mid(asidePrefix().size())) ? TempEntry::Aside : TempEntry::None;
    if (name.startsWith(removedPrefix()))
        return anyMatches(own.folders, name.mid(removedPrefix().size())) ? TempEntry::Removed : TempEntry::None;
    return TempEntry::None;
}

bool copyLeavesOut(const QString& name, bool isFolder, const OwnNames& own,
                   const std::function<bool(const QString&)>& stands)
{
    switch (tempEntryOf(name, isFolder, own)) {
    case TempEntry::None: return false;
    // An aside is left out only while its folder stands; otherwise it holds that folder's only
    // entries and is carried.
    case TempEntry::Aside: return stands(name.mid(asidePrefix().size()));
    default: return true;
    }
}

QString tempPrefix() { return ourPrefix(); }
QString tempFileTemplate(const QString& file) { return ourPrefix() + file + QStringLiteral(".XXXXXX"); }
QString shadowName(const QString& folder, int n)
{
    // n = 1 gives the bare "~siage_new_Room001", and n = 3 gives "~siage_new_Room001.3", the form
    // isShadowOf accepts.
    return n > 1 ? shadowPrefix() + folder + QLatin1Char('.') + QString::number(n) : shadowPrefix() + folder;
}
QString asideName(const QString& folder) { return asidePrefix() + folder; }
QString removedName(const QString& folder) { return removedPrefix() + folder; }
QString copyTempName() { return copyName(); }
QString newSetName() { return newSetEntry(); }
QString deleteAsideName() { return deleteAsideEntry(); }

}  // namespace plat
