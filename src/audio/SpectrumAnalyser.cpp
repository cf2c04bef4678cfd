/*
 * Turns 16-bit sample values into a magnitude spectrum with an in-place iterative radix-2
 * transform over a fixed complex buffer. AnalysePacket first slides each packet into a 1024-value
 * history. It then transforms either the packet itself, when it holds 1024 values or more, or that
 * history.
 */
#include "audio/SpectrumAnalyser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zv::audio {

namespace {

constexpr int kBits = 10; // 2^10 = 1024

// Reverses the 10 low bits of each index: 1 maps to 512, 3 to 768 and 512 to 1.
constexpr std::array<std::uint16_t, kFftPoints> makeBitReverse() {
    std::array<std::uint16_t, kFftPoints> r{};
    for (int i = 0; i < kFftPoints; ++i) {
        int v = 0;
        for (int b = 0; b < kBits; ++b)
            if (i & (1 << b)) v |= 1 << (kBits - 1 - b);
        r[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(v);
    }
    return r;
}

constexpr auto kBitReverse = makeBitReverse();

} // namespace

void SpectrumAnalyser::Transform(const std::int16_t* values, Spectrum& out) {
    auto& x = m_data;
    // Loading in bit-reversed order lets the butterfly passes run in natural order and leave the
    // bins in order.
    for (int i = 0; i < kFftPoints; ++i)
        x[kBitReverse[static_cast<std::size_t>(i)]] = {static_cast<double>(values[i]), 0.0};

    for (int b = 2; b <= kFftPoints; b *= 2) {
        const int half = b / 2;
        // With θ = kAngleConstant / b, c = 2 sin²(θ/2) = 1 − cos θ and s2 = sin θ. The update
        // after each m rotates (wr, wi) by θ, giving the twiddle e^{iθm} with no sin or cos call
        // per step.
        const double s1 = std::sin(kAngleConstant / b / 2);
        const double s2 = std::sin(kAngleConstant / b);
        const double c = 2.0 * s1 * s1;
        double wr = 1.0, wi = 0.0;
        for (int m = 0; m < half; ++m) {
            for (int j = m; j < kFftPoints; j += b) {
                const auto a = static_cast<std::size_t>(j);
                const auto o = static_cast<std::size_t>(j + half);
                const double tr = wr * x[o].real() - wi * x[o].imag();
                const double ti = wr * x[o].imag() + wi * x[o].real();
                x[o] = {x[a].real() - tr, x[a].imag() - ti};
                x[a] = {x[a].real() + tr, x[a].imag() + ti};
            }
            const double nr = wr - (c * wr + s2 * wi);
            const double ni = wi - (c * wi - s2 * wr);
            wr = nr;
            wi = ni;
        }
    }

    // Bin 0, the constant offset, is dropped.
    out[0] = 0;
    for (int k = 1; k < kSpectrumSize; ++k) {
        const auto& v = x[static_cast<std::size_t>(k)];
        const double m = std::sqrt((v.real() * v.real() + v.imag() * v.imag()) / kFftPoints);
        // A full-scale sine of amplitude 32767 on bin k gives |X[k]| ≈ 32767 × 512. Divided by 32
        // that is about 524272, so it is capped at 8192.
        out[static_cast<std::size_t>(k)] = m >= kMagnitudeCap ? kMagnitudeCap : static_cast<std::int32_t>(m);
    }
}

void SpectrumAnalyser::Remember(const std::int16_t* values, std::size_t count) {
    constexpr std::size_t n = kFftPoints;
    if (count >= n) {
        std::memcpy(m_recent.data(), values + (count - n), n * sizeof(std::int16_t));
        return;
    }
    // the last 1024 values of the stream, oldest first
    std::memmove(m_recent.data(), m_recent.data() + count, (n - count) * sizeof(std::int16_t));
    if (count) std::memcpy(m_recent.data() + (n - count), values, count * sizeof(std::int16_t));
}

void SpectrumAnalyser::AnalysePacket(const std::int16_t* values, std::size_t count, Spectrum& out) {
    Remember(values, count);
    Transform(count >= static_cast<std::size_t>(kFftPoints) ? values : m_recent.data(), out);
}

} // namespace zv::audio
