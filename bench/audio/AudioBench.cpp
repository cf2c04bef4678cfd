// The analysis of one 1024-value packet (goal: at most 20 us) and the band update per spectrum
// (goal: at most 2 us), with a plain copy of a packet as the baseline of the same run.
#include "audio/MusicBands.h"
#include "audio/SpectrumAnalyser.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

namespace {

std::vector<std::int16_t> packet(std::size_t n, unsigned seed) {
    std::mt19937 r(seed);
    std::uniform_int_distribution<int> noise(-3000, 3000);
    std::vector<std::int16_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 20.0 * double(i) / 1024) +
                                         noise(r));
    return v;
}

void BM_CopyPacket(benchmark::State& state) {
    const auto p = packet(1024, 1);
    std::vector<std::int16_t> out(1024);
    for (auto _ : state) {
        std::memcpy(out.data(), p.data(), 2048);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPacket);

void BM_AnalysePacket(benchmark::State& state) {
    const auto p = packet(static_cast<std::size_t>(state.range(0)), 2);
    zv::audio::SpectrumAnalyser a;
    zv::audio::Spectrum s{};
    for (auto _ : state) {
        a.AnalysePacket(p.data(), p.size(), s);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_AnalysePacket)->Arg(1024)->Arg(960);

void BM_UpdateMusicBands(benchmark::State& state) {
    std::vector<zv::audio::Spectrum> spectra(8);
    zv::audio::SpectrumAnalyser a;
    for (unsigned i = 0; i < spectra.size(); ++i) {
        const auto p = packet(1024, 10 + i);
        a.Transform(p.data(), spectra[i]);
    }
    zv::audio::MusicState m;
    const int found[] = {1, 9, 2}; // keyboard command and notification, a mouse
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& s = spectra[i++ % spectra.size()];
        benchmark::DoNotOptimize(m.ReceiveSpectrum(s.data(), s.size(), found));
    }
}
BENCHMARK(BM_UpdateMusicBands);

} // namespace

BENCHMARK_MAIN();
