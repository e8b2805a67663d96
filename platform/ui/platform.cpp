/*
 * Sets up the platform's screen side in one call at start-up and loads Qt's own Japanese texts at
 * most once per run.
 */
#include "platform/ui/platform.h"

#include "platform/ui/buttonkeys.h"
#include "platform/ui/folderdialog.h"
#include "platform/ui/metrics.h"
#include "platform/ui/msgdialog.h"
#include "platform/ui/waitdisplay.h"
#include "platform/ui/wheelfilter.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat::ui {

bool installQtTranslations()
{
    // After a successful load the pointer is set, so later calls return true without loading
    // again; the application object owns the translator as its parent.
    static QTranslator* qtTexts = nullptr;
    if (qtTexts) return true;
    // With no application object there is nothing to own or install the translator. The pointer
    // stays null, so a later call can still try.
    if (!QCoreApplication::instance()) return false;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that failed to load is deleted and never installed.
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qtTexts = t;
    return true;
}

void installPlatform()
{
    // A message box without a title of its own shows the program's name.
    QCoreApplication::setApplicationName(QStringLiteral("kdmSiageMain"));
    installFontSubstitutes();
    installMessageBoxes();
    installFolderBrowser();
    installWaitDisplay();
    installWheelToKeys();
    installEnterClicksButtons();
    // Its result is ignored, so when the translations are missing, start-up goes on with Qt's
    // English texts.
    installQtTranslations();
}

}  // namespace plat::ui
