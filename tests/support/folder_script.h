#pragma once
// Scripted folder-browser answers for tests. While a FolderScript lives, every folder
// browser takes the next queued answer (drive form, or "" for Cancel); a browser with no
// answer queued, or answers left over at the end, fail the test.

#include "platform/folderbrowse.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

struct FolderScript {
    std::deque<QString> answers;
    std::vector<plat::FolderBrowseRequest> shown;
    plat::FolderBrowseHandler previous;

    FolderScript()
    {
        previous = plat::setFolderBrowseHandler([this](const plat::FolderBrowseRequest& r) {
            shown.push_back(r);
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected folder browser: " << r.title.toStdString();
                return QString();
            }
            QString a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~FolderScript()
    {
        EXPECT_TRUE(answers.empty()) << answers.size() << " expected folder browser(s) not shown";
        plat::setFolderBrowseHandler(previous);
    }
    // The user chooses `winPath` ("" cancels).
    FolderScript& expect(const QString& winPath)
    {
        answers.push_back(winPath);
        return *this;
    }
};
