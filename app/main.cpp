// The program: the screen side of the platform, then the start screen. Drives are the letter
// folders under $SIAGE_DRIVES (default ~/.local/share/siage/drives).
#include "plan_screen/ui/frmktyt5.h"
#include "platform/ui/forms.h"
#include "platform/ui/platform.h"
#include "sheet/ui/frmkdmsiagekeisan.h"
#include "start/ui/frmkdmsiagestart.h"
#include "totals/ui/frmkdmsiagesyukey.h"
#include "totals/ui/frmkdmsiageutiwake.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    plat::ui::installPlatform();

    plat::ui::FormManager& forms = plat::ui::forms();
    const QStringList screens = {QString::fromLatin1(frmKDMsiageStart::kName),
                                 QString::fromLatin1(frmKDMsiageKeisan::kName),
                                 QString::fromLatin1(frmKDMsiageSYUKEY::kName),
                                 QString::fromLatin1(frmKDMsiageUtiWake::kName)};
    forms.registerForm(screens[0], [] { return new frmKDMsiageStart; });
    forms.registerForm(screens[1], [] { return new frmKDMsiageKeisan; });
    forms.registerForm(screens[2], [] { return new frmKDMsiageSYUKEY; });
    forms.registerForm(screens[3], [] { return new frmKDMsiageUtiWake; });
    forms.registerForm(QString::fromLatin1(plan_screen::ui::frmKtyT5::kName), [] { return new plan_screen::ui::frmKtyT5; });

    // The program ends when no screen the user works in is left; the plan screen, hidden
    // after its 終了 but still loaded, does not keep a program without a window running.
    forms.setWorkingScreens(screens);
    QObject::connect(&forms, &plat::ui::FormManager::workingScreensGone, &app, &QCoreApplication::quit);
    // The program ends itself at once (終了, or no program folder at start).
    QObject::connect(&forms, &plat::ui::FormManager::programEnded, &app, [] { QCoreApplication::exit(0); });

    forms.Show(screens[0]);
    if (forms.ended()) {
        forms.reset();
        return 0;
    }
    const int rc = app.exec();
    forms.reset();
    return rc;
}
