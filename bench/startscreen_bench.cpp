// The start screen's Load and first Activate over a data folder of 512 projects: fitting and
// laying out the screen, probing the drives, reading the settings, scanning the 512 project
// folders and filling the project list.
#include "project_list_fixture.h"
#include "core/records.h"
#include "core/state.h"
#include "core/title.h"
#include "platform/drives.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"
#include "platform/ui/platform.h"
#include "start/ui/frmkdmsiagestart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "screen_bench_main.h"

namespace {

const QString kData = QStringLiteral("C:\\KDM_siageデータ");

// Drops every screen and the shared state, as between two starts of the program.
void freshStart(plat::ui::FormManager& forms, const QString& name)
{
    forms.reset();
    forms.registerForm(name, [] { return new frmKDMsiageStart; });
    QCoreApplication::processEvents();
    core::resetState();
}

void BM_StartScreenLoadActivate512(benchmark::State& bs, const QSize& screen)
{
    QTemporaryDir root;
    QDir().mkpath(root.path() + QStringLiteral("/C/VODudoraRuvuvaz"));
    {
        QFile exe(root.path() + QStringLiteral("/C/VODudoraRuvuvaz/kdmSiageMain.exe"));
        exe.open(QIODevice::WriteOnly);
    }
    plat::setDriveRoot(root.path());
    writeProjectList512(kData, QStringLiteral("C:"));
    plat::ui::setScreenPixels(screen);
    plat::ui::FormManager& forms = plat::ui::forms();
    const QString name = QString::fromLatin1(frmKDMsiageStart::kName);
    forms.registerForm(name, [] { return new frmKDMsiageStart; });

    for (auto _ : bs) {
        frmKDMsiageStart* s = qobject_cast<frmKDMsiageStart*>(forms.Show(name));
        benchmark::DoNotOptimize(s);
        bs.PauseTiming();
        if (!s || s->GridKojiList->TextMatrix(512, 1) != QStringLiteral("工事512")) {
            bs.SkipWithError("the list does not show slot 512");
            break;
        }
        freshStart(forms, name);
        bs.ResumeTiming();
    }
    forms.reset();
    plat::ui::setScreenPixels(QSize());
    plat::setDriveRoot(QString());
}
// The Load alone (the layout, no disk), for comparison.
void BM_StartScreenLoadOnly(benchmark::State& bs)
{
    plat::ui::setScreenPixels(QSize(1024, 768));
    plat::ui::FormManager& forms = plat::ui::forms();
    const QString name = QString::fromLatin1(frmKDMsiageStart::kName);
    forms.registerForm(name, [] { return new frmKDMsiageStart; });
    for (auto _ : bs) {
        benchmark::DoNotOptimize(forms.Load(name));
        bs.PauseTiming();
        freshStart(forms, name);
        bs.ResumeTiming();
    }
    forms.reset();
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK(BM_StartScreenLoadOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_StartScreenLoadActivate512, at1024x768, QSize(1024, 768))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartScreenLoadActivate512, at1920x1080, QSize(1920, 1080))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runScreenBenchmarks(argc, argv); }
