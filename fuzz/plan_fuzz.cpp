// The plan readers and the drawing of a floor under damaged plan files. One input carries the
// files of a structural project folder (and the own boundary lines of the finishing project),
// which are read and drawn as the plan screen's opening does: title and floors, then the
// whole of floor 2 (its columns merged with floor 1's) on the plan picture and on an open
// view window. Any crash, sanitizer report or slow input (run with -timeout) is a finding.

#include "fuzzfiles.h"

#include "core/screenfit.h"
#include "plan_data/floordraw.h"
#include "plan_data/imagesurface.h"
#include "platform/ui/metrics.h"

#include <QGuiApplication>

namespace {

// The files an input carries, in this order.
const char* const kPlanFiles[] = {
    "tytle.t5d",     "KtySyoki.t5d",   "Line.t5d",        "Snpo.t5d",       "Ball.t5d",
    "Doorlist.t5d",  "Wall02.t5d",     "JnkWall02.t5d",   "KyoKaiSen02.t5d", "TogoCLUM01.t5d",
    "TogoCLUM02.t5d", "Door02.t5d",    "jnkDoor02.t5d",
};
constexpr int kPlanFileCount = int(std::size(kPlanFiles));
// Then the own boundary lines of floor 2 in the finishing project.
constexpr int kInputFiles = kPlanFileCount + 1;

const QString kT5Folder = QStringLiteral("D:\\構造\\t5d_001_ファズ");
const QString kKojiFolder = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ファズ\\");

QString real(const QString& winPath) { return *plat::realPath(winPath); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    plat::ui::installFontSubstitutes();
    fuzz::driveRoot();
    if (!plat::makePath(kT5Folder) || !plat::makePath(kKojiFolder)) fuzz::fault("no project folders");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<QByteArray> parts = fuzz::files(data, size, kInputFiles);
    const QString t5 = real(kT5Folder);
    for (int i = 0; i < kPlanFileCount; ++i)
        fuzz::place(t5 + QLatin1Char('/') + QString::fromLatin1(kPlanFiles[i]), parts[size_t(i)]);
    fuzz::place(real(kKojiFolder) + QStringLiteral("/KyoKaiSen02.t6d"), parts.back());

    // The opening: title and floors, the view of the whole sheet at the title's scale.
    plan_data::ViewState view;
    plan_data::PlanFloor floor;
    floor.t5KojiFolder = kT5Folder;
    floor.kojiFolder = kKojiFolder;
    floor.floor = 2;
    plan_data::T5Tytle_Get(kT5Folder + QStringLiteral("\\tytle.t5d"), floor.t5KojiName, view.ZuScale);
    qint16 flrCount = 0;
    plan_data::FloorNames flrName;
    plan_data::KtySyoki_Get(kT5Folder, flrCount, flrName);
    view.setBaseView();
    view.ZoomRate = 0;

    // The pictures live as long as the screen does; every drawing of a floor clears them first.
    static plan_data::ImageSurface picture(QSize(1268, 896));
    static plan_data::ImageSurface window(QSize(420, 300));
    // A view window opened on the middle of the sheet at twice the magnification.
    const float s = view.ZuScale;
    window.setScale(100 * s, 130 * s, 105 * s, -75 * s);
    view.WinZoom[1] = 2;
    plan_data::PlanPictures p;
    p.t5Picture = &picture;
    p.PicWindow[1] = &window;
    p.view = &view;
    p.fonts = core::fontSizeSetFor(14);
    plan_data::t5HeimenDraw(p, floor);
    // The image is what the screen shows: make sure it is finished.
    (void)picture.image();
    (void)window.image();
    return 0;
}
