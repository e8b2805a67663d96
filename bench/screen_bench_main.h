#pragma once
// The main of a benchmark that runs screens: a QApplication with the program's platform,
// headless unless a display is asked for.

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
