#pragma once
// A temporary drive root for a test: drives C: and D: exist (more on request), and every
// Windows-form path of the test resolves inside it.

#include "platform/cp932.h"
#include "platform/drives.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

class TempDrives {
public:
    explicit TempDrives(const QString& letters = QStringLiteral("CD"))
    {
        for (QChar c : letters) QDir().mkpath(dir_.path() + QLatin1Char('/') + c);
        plat::setDriveRoot(dir_.path());
    }
    ~TempDrives() { plat::setDriveRoot(QString()); }
    QString root() const { return dir_.path(); }
    // Real path of a drive-relative path such as "D/KDM_siageデータ".
    QString real(const QString& rel) const { return dir_.path() + QLatin1Char('/') + rel; }
    void addDrive(QChar c) const { QDir().mkpath(dir_.path() + QLatin1Char('/') + c); }
    // Writes raw bytes to a drive-relative path, making its folders.
    void writeBytes(const QString& rel, const QByteArray& bytes) const
    {
        QString p = real(rel);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The bytes of one record of quoted strings, as the program writes it.
    static QByteArray recordBytes(const QStringList& items)
    {
        QString line;
        for (const QString& i : items)
            line += (line.isEmpty() ? "" : ",") + QStringLiteral("\"") + i + "\"";
        return plat::cp932::encode(line + QStringLiteral("\r\n"));
    }
    // Writes a file of one record of quoted strings (drive-relative path).
    void writeRecord(const QString& rel, const QStringList& items) const
    {
        writeBytes(rel, recordBytes(items));
    }
    // Places the program's executable on a drive ("C"), making the drive.
    void installProgram(const QString& letter) const
    {
        addDrive(letter.at(0));
        writeBytes(letter + QStringLiteral("/VODudoraRuvuvaz/kdmSiageMain.exe"), "exe");
    }
    QByteArray readBytes(const QString& rel) const
    {
        QFile f(real(rel));
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        return f.readAll();
    }
    // Every file below a drive-relative folder, by its path below that folder, with its bytes.
    std::map<QString, QByteArray> treeBytes(const QString& rel) const
    {
        std::map<QString, QByteArray> out;
        const QString root = real(rel);
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            out[p.mid(root.size() + 1)] = readBytes(rel + QLatin1Char('/') + p.mid(root.size() + 1));
        }
        return out;
    }

private:
    QTemporaryDir dir_;
};
