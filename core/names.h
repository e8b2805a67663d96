#pragma once
// The one check for every name that becomes part of a folder name: project names, master-set
// names, and the folder names read back from the disk or from a title file before they are
// used to build a path.

#include <QString>

namespace core {

// Byte limits (CP932 bytes, a full-width character counts 2).
constexpr int kProjectNameMaxBytes = 40;
constexpr int kSetNameMaxBytes = 30;

enum class NameFault {
    None,
    Empty,          // nothing to name a folder with
    DotName,        // "." or ".."
    ForbiddenChar,  // one of \ / : * ? " < > |
    ControlChar,    // a control character (tab, line end ...)
    NotCp932,       // a character the data files cannot hold
    TooLong,        // more bytes than the limit
};

// Checks a name that is to become (part of) a folder name. maxBytes <= 0: no byte limit
// (used when a stored folder name is checked again before use).
NameFault FolderName_Check(const QString& name, int maxBytes);
inline bool FolderName_Ok(const QString& name, int maxBytes)
{
    return FolderName_Check(name, maxBytes) == NameFault::None;
}

// A text made into a file name: each character a file name cannot hold (\ / : * ? " < > |
// and control characters) becomes "_", and blanks and dots at its end are dropped. Empty
// when nothing is left.
QString FileName_Safe(const QString& text);

// A Japanese sentence telling the user what is wrong with the name.
QString FolderName_Message(NameFault fault, int maxBytes);

}  // namespace core
