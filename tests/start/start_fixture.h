#pragma once
// Shared set-up of the start-up tests: a temporary drive root, a fresh shared state, and
// helpers that write the small files the tests need in the program's own file form.

#include "core/state.h"
#include "platform/cp932.h"
#include "platform/folderbrowse.h"
#include "start/services.h"
#include "support/msg_script.h"
#include "support/temp_drives.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drives.reset();  // the old root must be let go before the new one is set
        core::resetState();
        drives = std::make_unique<TempDrives>();
    }
    void TearDown() override
    {
        if (browserInstalled_) plat::setFolderBrowseHandler(previousBrowser_);
        browserInstalled_ = false;
        drives.reset();
        core::resetState();
    }

    // Places the program's executable on a drive ("C").
    void install(const QString& letter)
    {
        drives->installProgram(letter);
    }
    // Writes a file of one record of quoted strings (drive-relative path).
    void writeRecord(const QString& rel, const QStringList& items)
    {
        drives->writeRecord(rel, items);
    }
    // A project folder with its title file (drive-relative data folder).
    void project(const QString& dataRel, const QString& folder, const QString& name,
                 const QString& date = QStringLiteral("2024_05_01"))
    {
        writeRecord(dataRel + "/" + folder + "/tytle.T6d",
                    {name, date, QStringLiteral("C:"), QStringLiteral("001"), QStringLiteral("標準")});
    }
    void mkdir(const QString& rel) { QDir().mkpath(drives->real(rel)); }
    bool exists(const QString& rel) const { return QFileInfo::exists(drives->real(rel)); }
    QStringList entries(const QString& rel) const
    {
        return QDir(drives->real(rel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                 QDir::Name);
    }

    // A folder browser that gives the queued answers in turn and records its titles, for the
    // rest of the test; the services to run the steps with.
    start::StartServices scriptedBrowser(std::deque<QString> answers)
    {
        answers_ = std::move(answers);
        auto handler = [this](const plat::FolderBrowseRequest& r) {
            browseTitles << r.title;
            if (answers_.empty()) {
                ADD_FAILURE() << "unexpected folder browser";
                return QString();
            }
            QString a = answers_.front();
            answers_.pop_front();
            return a;
        };
        const plat::FolderBrowseHandler previous = plat::setFolderBrowseHandler(handler);
        if (!browserInstalled_) previousBrowser_ = previous;
        browserInstalled_ = true;
        return start::StartServices();
    }
    size_t answersLeft() const { return answers_.size(); }

    core::AppState& st() { return core::state(); }

    std::unique_ptr<TempDrives> drives;
    QStringList browseTitles;

private:
    std::deque<QString> answers_;
    bool browserInstalled_ = false;
    plat::FolderBrowseHandler previousBrowser_;
};
