#pragma once
// The poppler tools the PDF tests read their files with.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The standard output of a tool, or empty when it does not finish within 30 s.
inline QString pdfTool(const QString& name, const QStringList& args)
{
    QProcess p;
    p.start(name, args);
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline bool havePoppler()
{
    for (const char* t : {"pdftotext", "pdfinfo", "pdffonts", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(t)).isEmpty()) return false;
    return true;
}
