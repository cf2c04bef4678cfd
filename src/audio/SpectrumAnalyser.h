#pragma once
// The frequency analysis of captured audio: a 1024-point radix-2 transform of 16-bit sample
// values into a 500-value magnitude spectrum. Fixed buffers: nothing is allocated per packet.

#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>

namespace zv::audio {

inline constexpr int kFftPoints = 1024;
inline constexpr int kSpectrumSize = 500;
inline constexpr std::int32_t kMagnitudeCap = 8192;
// 2 pi to eight significant digits: the transform's angle constant.
inline constexpr double kAngleConstant = 6.2831852;

using Spectrum = std::array<std::int32_t, kSpectrumSize>;

class SpectrumAnalyser {
public:
    // Transforms exactly 1024 values: element 0 of `out` is 0, element k (1..499) the magnitude of
    // bin k, integer part of sqrt(|X[k]|^2 / 1024), at most 8192.
    void Transform(const std::int16_t* values, Spectrum& out);

    // One captured packet of `count` values (channels interleaved as they come). A packet of 1024
    // values or more gives its first 1024. A shorter one (a 10 ms packet of 48 kHz stereo holds
    // 960) is completed in front with the values that came just before it, so every spectrum
    // stands for 1024 consecutive values of the stream; before any came, those are 0.
    void AnalysePacket(const std::int16_t* values, std::size_t count, Spectrum& out);

    // Keeps a packet's values for the next short packet without analysing it.
    void Remember(const std::int16_t* values, std::size_t count);

    // Forgets the values kept for the next short packet (a new stream).
    void Reset() { m_recent.fill(0); }

private:
    std::array<std::complex<double>, kFftPoints> m_data{};
    std::array<std::int16_t, kFftPoints> m_recent{}; // the last 1024 values, oldest first
};

} // namespace zv::audio
