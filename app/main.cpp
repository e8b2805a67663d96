// The program: the screen side of the platform, then the start screen. Drives are the letter
// folders under $SIAGE_DRIVES (default ~/.local/share/siage/drives).
#include "platform/ui/forms.h"
#include "platform/ui/platform.h"
#include "start/ui/frmkdmsiagestart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    plat::ui::installPlatform();

    plat::ui::FormManager& forms = plat::ui::forms();
    forms.registerForm(QString::fromLatin1(frmKDMsiageStart::kName),
                       [] { return new frmKDMsiageStart; });
    // The program ends when its last screen is unloaded, or at once when it ends itself.
    QObject::connect(&forms, &plat::ui::FormManager::allUnloaded, &app, &QCoreApplication::quit);
    QObject::connect(&forms, &plat::ui::FormManager::programEnded, &app,
                     [] { QCoreApplication::exit(0); });

    forms.Show(QString::fromLatin1(frmKDMsiageStart::kName));
    const int rc = app.exec();
    forms.reset();
    return rc;
}
