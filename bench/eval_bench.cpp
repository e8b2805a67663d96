// Formulas per second through the formula evaluator, over formulas of the kinds estimators
// type on a calculation sheet.
#include "core/evaluator.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

const std::vector<QString>& formulas()
{
    // Built once on first call and then reused, so building the strings is never timed. The list
    // mixes plain products, brackets, a leading ▲, a name before `=`, the @ form, √, spaces, a
    // negative operand and a trailing `m`.
    static const std::vector<QString> list = {
        QStringLiteral("3.6*2.4"),
        QStringLiteral("(3.6+2.4)*2*2.5"),
        QStringLiteral("▲0.9*2.1"),
        QStringLiteral("面積=3.6*2.4"),
        QStringLiteral("7.2@0.3"),
        QStringLiteral("√(2)*3"),
        QStringLiteral("周長=(3.6+2.4)*2"),
        QStringLiteral("捨ｺﾝ面積=1.2*0.9"),
        QStringLiteral("(3.6@300+2.4@300)"),
        QStringLiteral("(3.6@455+5.4@455+2.7@455)"),
        QStringLiteral("5.4*2.7-0.9*2.1-1.8*0.9"),
        QStringLiteral("(5.4+3.6)*2*2.7"),
        QStringLiteral("▲(0.9+0.9)*2.1"),
        QStringLiteral("3.6 * 2.4"),
        QStringLiteral("12.5*0.45*2"),
        QStringLiteral("(7.2-0.15*2)*(4.5-0.15*2)"),
        QStringLiteral("√(3.6*3.6+2.4*2.4)*2.7"),
        QStringLiteral("1.82*0.91*12"),
        QStringLiteral("(2.73+3.64)*2-0.8"),
        QStringLiteral("8.19*5.46"),
        QStringLiteral("4.55@303"),
        QStringLiteral("(1.8@455+1.8@455)*2.4"),
        QStringLiteral("2.7*(3.6+0.45+0.45)"),
        QStringLiteral("6.3/2"),
        QStringLiteral("▲1.2*0.9*2"),
        QStringLiteral("10.92*0.6+3.64*0.6"),
        QStringLiteral("(12.74-0.3)*(9.1-0.3)"),
        QStringLiteral("0.3*0.3*4*2.8"),
        QStringLiteral("5-(2-3)"),
        QStringLiteral("2*-1.5+6"),
        QStringLiteral("15.47*2.6-0.85*2*3"),
        QStringLiteral("3.6*2.4m"),
    };
    return list;
}

void BM_KeisanSikiEval(benchmark::State& state)
{
    const auto& list = formulas();
    QString result;
    for (auto _ : state) {
        for (const QString& f : list) {
            // Each call gets a fresh copy, so every iteration evaluates the same text, whatever
            // the evaluator does with its argument.
            QString formula = f;
            core::KeisanSiki_Eval(formula, result);
            // This keeps the compiler from dropping the evaluation, since nothing else reads
            // `result`.
            benchmark::DoNotOptimize(result);
        }
    }
    // Each iteration runs all 32 formulas, so 1000 iterations report 32000 items and the rate
    // reads as formulas per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}
BENCHMARK(BM_KeisanSikiEval);

}  // namespace

BENCHMARK_MAIN();
