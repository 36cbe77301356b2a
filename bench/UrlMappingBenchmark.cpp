// Cost per character of rewriting an address into the other edition, beside a plain copy of
// the same length: rewriting must stay linear however many segments an address holds.
#include "pairing/SiteEdition.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// An address of `length` characters with a Korean edition segment every 32 characters.
std::wstring MakeAddress(std::size_t length)
{
    const std::wstring& segment = GetEditionSegment(SiteEdition::Korean);
    std::wstring block = segment;
    block.resize(32, L'x');
    std::wstring url = L"https://";
    while (url.size() < length)
        url += block;
    url.resize(length);
    return url;
}

void ReportPerCharacter(benchmark::State& state, std::size_t length)
{
    state.counters["ns/char"] =
        benchmark::Counter(static_cast<double>(length) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(length));
}

void BM_MapUrlToOtherEdition(benchmark::State& state)
{
    const std::wstring url = MakeAddress(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        EditionMapping mapped = MapUrlToOtherEdition(url, SiteEdition::Korean);
        benchmark::DoNotOptimize(mapped);
    }
    ReportPerCharacter(state, url.size());
}

void BM_PlainCopy(benchmark::State& state)
{
    const std::wstring url = MakeAddress(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::wstring copy = url;
        benchmark::DoNotOptimize(copy);
    }
    ReportPerCharacter(state, url.size());
}

}  // namespace

BENCHMARK(BM_MapUrlToOtherEdition)->Arg(100)->Arg(2 << 10)->Arg(1 << 20);
BENCHMARK(BM_PlainCopy)->Arg(100)->Arg(2 << 10)->Arg(1 << 20);

BENCHMARK_MAIN();
