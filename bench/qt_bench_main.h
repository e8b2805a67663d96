#pragma once
// The main() of a benchmark that runs screens: an application on the headless platform
// (unless a display is asked for) with the program's platform layer installed.

#include "platform/ui/platform.h"

#include <QApplication>

#include <benchmark/benchmark.h>

inline int runScreenBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::ui::installPlatform();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
