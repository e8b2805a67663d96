#pragma once
// Scripted message-box answers for tests. While a MsgScript lives, every message box takes
// the next queued answer (and, when given, must hold the expected text); a box with no
// answer queued, or answers left over at the end, fail the test.

#include "platform/msgbox.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

struct MsgScript {
    struct Answer { int result; QString mustContain; };
    std::deque<Answer> answers;
    std::vector<plat::MsgRequest> shown;
    plat::MsgHandler previous;

    MsgScript()
    {
        previous = plat::setMsgHandler([this](const plat::MsgRequest& r) {
            shown.push_back(r);
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected message box: " << r.title.toStdString() << ": "
                              << r.text.toStdString();
                return int(plat::vbCancel);
            }
            Answer a = answers.front();
            answers.pop_front();
            if (!a.mustContain.isEmpty()) {
                EXPECT_TRUE(r.text.contains(a.mustContain) || r.title.contains(a.mustContain))
                    << "message box " << r.text.toStdString() << " lacks "
                    << a.mustContain.toStdString();
            }
            return a.result;
        });
    }
    ~MsgScript()
    {
        EXPECT_TRUE(answers.empty()) << answers.size() << " expected message box(es) not shown";
        plat::setMsgHandler(previous);
    }
    MsgScript& expect(int result, const QString& mustContain = QString())
    {
        answers.push_back({result, mustContain});
        return *this;
    }
};
