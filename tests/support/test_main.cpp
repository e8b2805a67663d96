// Test entry: a QApplication on the offscreen platform (screens are tested headless), and no
// message box or folder browser may appear unless a test scripted it.
#include "platform/folderbrowse.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setMsgHandler([](const plat::MsgRequest& r) {
        ADD_FAILURE() << "unexpected message box: " << r.title.toStdString() << ": "
                      << r.text.toStdString();
        return int(plat::vbCancel);
    });
    plat::setFolderBrowseHandler([](const plat::FolderBrowseRequest& r) {
        ADD_FAILURE() << "unexpected folder browser: " << r.title.toStdString();
        return QString();
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
