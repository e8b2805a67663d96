// Reading and writing a full part file, and the CP932 conversion of 1 MB of Japanese text.
#include "core/records.h"
#include "core/seqtextfile.h"
#include "platform/cp932.h"
#include "platform/drives.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 256 rows of a floor part: blocks of two item rows, four formula rows, (計) and (倍計).
std::vector<core::KsanGyoRec> partRows()
{
    std::vector<core::KsanGyoRec> rows;
    const char* formulas[] = {"3.6*2.4", "(1.8+0.9)*2.7", "▲0.9*2.0", "面積=12.5*4.35"};
    for (int i = 0; rows.size() < size_t(core::kRowCount); ++i) {
        for (int k = 0; k < 2; ++k) {
            core::KsanGyoRec r;
            r.GyoSyu = core::kGyoItem;
            // `i % 12` keeps item numbers between 1 and 12; block 13 starts again at 1.
            r.KmkNo = core::threeDigits(1 + i % 12);
            r.KmkMei = QStringLiteral("内装床仕上工事");
            r.SmkNo = core::threeDigits(10 + k);
            r.SmkMeiSiki = k == 0 ? QStringLiteral("ﾋﾞﾆﾙ床ｼｰﾄ t=2.0 ﾎﾓｼﾞﾆｱｽ") : QStringLiteral("下地調整 ｾﾙﾌﾚﾍﾞﾘﾝｸﾞ材");
            r.TekiyoAtai = QStringLiteral("JIS A 5705 準拠");
            r.Tani = QStringLiteral("㎡");
            r.Tanka1 = QStringLiteral("3500");
            r.Tanka2 = QStringLiteral("3200");
            r.Tanka3 = QStringLiteral("2980");
            r.Zokusei = QStringLiteral("材工共");
            r.Konkyo = QStringLiteral("積算資料2024");
            r.Suryo = QStringLiteral("     38.21__");
            rows.push_back(r);
        }
        for (const char* f : formulas) {
            core::KsanGyoRec r;
            r.GyoSyu = core::kGyoFormula;
            r.SikiBiko = QStringLiteral("居室");
            // The formula literals hold ▲ and kanji, so they are read as UTF-8 to reach QString
            // intact.
            r.SmkMeiSiki = QString::fromUtf8(f);
            r.TekiyoAtai = QStringLiteral("      8.64__");
            rows.push_back(r);
        }
        core::KsanGyoRec kei;
        kei.GyoSyu = core::kGyoFormula;
        kei.SmkMeiSiki = QStringLiteral("(計)=");
        kei.TekiyoAtai = QStringLiteral("     38.21__");
        rows.push_back(kei);
        // This starts as a copy of the (計) row, so only the formula and its value differ.
        core::KsanGyoRec baikei = kei;
        baikei.SmkMeiSiki = QStringLiteral("(倍計)=38.21×2");
        baikei.TekiyoAtai = QStringLiteral("     76.42__");
        rows.push_back(baikei);
    }
    rows.resize(core::kRowCount);
    return rows;
}

// Makes a throwaway drive whose folder D/Room001 holds kPartFile. The destructor body clears the
// drive root before the temporary folder itself is removed.
struct Drive {
    QTemporaryDir dir;
    Drive()
    {
        QDir().mkpath(dir.path() + QStringLiteral("/D/Room001"));
        plat::setDriveRoot(dir.path());
    }
    ~Drive() { plat::setDriveRoot(QString()); }
};

// This is a Windows-form path; D: resolves to the D folder under the root set by Drive.
const QString kPartFile = QStringLiteral("D:\\Room001\\床.T6d");

void writePart(std::vector<core::KsanGyoRec>& rows)
{
    core::SeqWriter w(kPartFile);
    for (auto& r : rows) core::writePartLine(w, r);
    // Aborting on a failed commit stops the benchmark from timing writes that never reached the
    // file.
    if (w.commit() != core::FileStatus::Ok) std::abort();
}

void BM_PartFileWrite(benchmark::State& state)
{
    Drive drive;
    std::vector<core::KsanGyoRec> rows = partRows();
    for (auto _ : state) writePart(rows);
    state.SetItemsProcessed(state.iterations() * core::kRowCount);
}
BENCHMARK(BM_PartFileWrite)->Unit(benchmark::kMicrosecond);

void BM_PartFileRead(benchmark::State& state)
{
    Drive drive;
    std::vector<core::KsanGyoRec> rows = partRows();
    // The file is written once before timing, so each iteration reads the same content.
    writePart(rows);
    for (auto _ : state) {
        core::SeqReader r(kPartFile);
        // The row vector is allocated inside the loop, so its allocation counts toward the read
        // time.
        std::vector<core::KsanGyoRec> got(core::kRowCount);
        for (auto& row : got) {
            // At end of file the loop stops early and leaves the remaining rows default.
            if (core::readPartLine(r, row) == core::FileStatus::EndOfFile) break;
        }
        benchmark::DoNotOptimize(got.data());
    }
    // Items are counted as a full kRowCount rows per iteration, even when reading stopped early.
    state.SetItemsProcessed(state.iterations() * core::kRowCount);
}
BENCHMARK(BM_PartFileRead)->Unit(benchmark::kMicrosecond);

// About 1 MB of CP932: sheet lines of kanji, kana, half-width kana, digits and units.
QString japaneseText()
{
    const QString line = QStringLiteral(
        "\"居室\",\"001\",\"内装床仕上工事\",\"ﾋﾞﾆﾙ床ｼｰﾄ t=2.0\",\"3.6*2.4\",\"㎡\",① 面積=12.5～\r\n");
    QString text;
    while (plat::cp932::byteLen(text) < (1 << 20)) text += line;
    return text;
}

void BM_Cp932Encode1MB(benchmark::State& state)
{
    const QString text = japaneseText();
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray b = plat::cp932::encode(text);
        // Every iteration encodes the same text, so the size from the last one holds for all.
        bytes = b.size();
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_Cp932Encode1MB)->Unit(benchmark::kMillisecond);

void BM_Cp932Decode1MB(benchmark::State& state)
{
    // Encoding happens once before timing; only decoding the same bytes is measured.
    const QByteArray bytes = plat::cp932::encode(japaneseText());
    for (auto _ : state) {
        QString t = plat::cp932::decode(bytes);
        benchmark::DoNotOptimize(t.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Cp932Decode1MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
