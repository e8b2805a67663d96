#include "platform/ui/platform.h"

#include "platform/ui/folderdialog.h"
#include "platform/ui/metrics.h"
#include "platform/ui/msgdialog.h"
#include "platform/ui/wheelfilter.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat::ui {

void installPlatform()
{
    // A message box without a title of its own shows the program's name.
    QCoreApplication::setApplicationName(QStringLiteral("kdmSiageMain"));
    installFontSubstitutes();
    installMessageBoxes();
    installFolderBrowser();
    installWheelToKeys();
    static QTranslator* qtTexts = nullptr;
    if (!qtTexts && QCoreApplication::instance()) {
        qtTexts = new QTranslator(QCoreApplication::instance());
        if (qtTexts->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTexts);
    }
}

}  // namespace plat::ui
