#include <benchmark/benchmark.h>

#include <vector>

#include "game/Utils/BigNumber.h"

namespace {

// A spread of HUD amounts: small change, suffixed balances and the carry edge.
void BM_BigNumberFormat(benchmark::State& state) {
    const std::vector<double> values = {0.125, 12.5, 999.995, 1234, 12345.678, 999995, 4.86e15, 1e81, 1e308, -1234};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quillfen::Utils::BigNumber::Format(values[i]));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_BigNumberFormat);

}  // namespace
