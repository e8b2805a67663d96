// Runs a fuzz target's inputs once each in an ordinary optimised build (no sanitizers, no
// fuzzer), to tell how long each takes as the program itself would take: the sanitizers slow
// drawing many times over. Arguments are inputs or folders of inputs; prints the slowest ten
// and exits with 1 when one took longer than the limit (-limit_ms=N, 1000 unless given).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    long long limit = 1000;
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-limit_ms=", 10) == 0) {
            limit = std::atoll(argv[i] + 10);
            continue;
        }
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            for (const QString& f : QDir(path).entryList(QDir::Files, QDir::Name)) inputs << path + QLatin1Char('/') + f;
        } else {
            inputs << path;
        }
    }
    std::vector<std::pair<long long, QString>> times;
    bool warm = false;
    for (const QString& path : inputs) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray b = f.readAll();
        auto run = [&] { LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())); };
        if (!warm) {  // the first run loads fonts and fills caches: not the input's own time
            run();
            warm = true;
        }
        QElapsedTimer t;
        t.start();
        run();
        times.emplace_back(t.elapsed(), path);
    }
    std::sort(times.begin(), times.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("%zu inputs\n", times.size());
    for (size_t i = 0; i < times.size() && i < 10; ++i)
        std::printf("%6lld ms  %s\n", times[i].first, qPrintable(times[i].second));
    return !times.empty() && times.front().first > limit ? 1 : 0;
}
