/*
 * Carries the headset's voice and equaliser settings over whichever AudioBackend was chosen.
 * ChooseBackend prefers the configuration library, then an ALSA card matching the headset's ids,
 * then a backend that does nothing. Start starts the backend, then walks a fixed list of
 * properties and writes a zero default only for those that cannot be read. ReadState reads
 * properties back as text and parses them into AudioState, leaving a field empty when the read or
 * the parse fails. The setters turn panel values (levels 0-100, effect types 1-4) into property
 * writes.
 */
#include "headset/HeadsetAudio.h"

#include "common/DebugLog.h"
#include "headset/AlsaBackend.h"
#include "headset/ConfLibBackend.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zv::headset {

namespace {

void debugOut(std::string_view text) {
    zv::log::write(zv::log::Channel::Devices, text);
}

// Extra arguments for the volume properties: -1 goes with the master volume ones, 0 with the
// monitoring (AA) ones.
const Extra kMaster{-1};
const Extra kMonitor{0};

// Band property names in band order; WriteBand indexes this with band 0-9, and Start and ReadState
// walk all ten.
const char* const kBands[kBandCount] = {"EQ_Slider1", "EQ_Slider2", "EQ_Slider3", "EQ_Slider4",
                                        "EQ_Slider5", "EQ_Slider6", "EQ_Slider7", "EQ_Slider8",
                                        "EQ_Slider9", "EQ_Slider10"};

// Bit of the backend's first input feature word that ReadState requires before reading
// Enable_MAGICVOICE.
constexpr std::int32_t kMagicVoiceFeature = 0x20000;

} // namespace

// Built once on first call; row 4 (preset 5) is all zeros.
const std::array<std::array<int, kBandCount>, kPresetCount>& EqPresets() {
    static const std::array<std::array<int, kBandCount>, kPresetCount> presets = {{
        {7, 11, 2, -3, -1, 4, 9, 12, 9, 5},
        {7, 11, 6, -3, -11, -1, 6, 13, 6, 13},
        {10, 4, 0, -3, -4, -3, -2, -1, 0, 0},
        {2, 1, -2, -3, -5, -7, 0, 4, 9, 8},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {7, 14, -13, -6, -1, 8, 13, 7, 2, 6},
        {14, 10, 4, 0, -4, -3, -1, 1, 2, 3},
        {2, 1, -2, -3, -5, -1, 7, 11, 15, 13},
        {8, 2, -4, -8, 1, 3, 8, 11, 14, 16},
        {-3, 4, 10, 0, -11, 3, 9, 13, 6, 0},
        {18, 14, 8, 2, -3, -6, -1, 2, 5, 6},
        {2, 1, -2, -4, -8, 4, 12, 16, 18, 15},
    }};
    return presets;
}

bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    // errno is cleared so that only this call's overflow is seen. Empty text, text with trailing
    // characters such as "12 " or "7a", and values outside 32-bit range are all rejected.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseFloat(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Rejects NaN, infinities, trailing text and any result for which strtod sets errno; "0.5"
    // passes and "0.5x" fails.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

HeadsetAudio::HeadsetAudio(std::unique_ptr<AudioBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<NoAudioBackend>()) {}

std::unique_ptr<AudioBackend> HeadsetAudio::ChooseBackend(const std::filesystem::path& library, int vendorId,
                                                          int productId,
                                                          const std::filesystem::path& procAsound) {
    ConfLibBackend::LoadResult why{};
    // A path that is empty or not a regular file gives Missing, which stays silent; every other
    // load failure is logged.
    if (auto lib = ConfLibBackend::Load(library, &why)) return lib;
    if (why != ConfLibBackend::LoadResult::Missing)
        debugOut("headset library unusable; trying the ALSA mixer");
    // The card lookup here decides the choice, and the lambda repeats it with the same arguments
    // so the ALSA backend can look the card up again itself.
    if (FindUsbCard(procAsound, vendorId, productId) >= 0)
        return std::make_unique<AlsaBackend>(MakeAlsaMixer(), [procAsound, vendorId, productId] {
            return FindUsbCard(procAsound, vendorId, productId);
        });
    return std::make_unique<NoAudioBackend>();
}

bool HeadsetAudio::read(Side side, const char* property, const Extra& extra, std::string& text) {
    // Clearing text first means a failed read leaves it empty rather than holding the previous
    // property's answer.
    text.clear();
    return m_backend->Read(side, property, extra, text);
}

bool HeadsetAudio::write(Side side, const char* property, PropertyValue value, const Extra& extra) {
    return m_backend->Write(side, property, value, extra);
}

void HeadsetAudio::readOrDefault(Side side, const char* property, PropertyValue value, const Extra& extra) {
    std::string text;
    // A property that reads back keeps its value; only an unreadable one gets the default, and a
    // failed write is ignored.
    if (!read(side, property, extra, text)) write(side, property, value, extra);
}

void HeadsetAudio::Start(std::vector<std::string>& messages) {
    // The backend starts first so the library's endpoints are chosen before any property is
    // touched.
    m_backend->Start(messages);
    using S = Side;
    const PropertyValue zero = PropertyValue::Int(0);
    const PropertyValue zeroF = PropertyValue::Float(0.0f);
    readOrDefault(S::Output, "VirtualSurroundEffectControl", zero, Extra{4, -1, 0});
    readOrDefault(S::Input, "Enable_ENC_LFX", zero);
    readOrDefault(S::Input, "VolumeControl", zeroF, kMaster);
    readOrDefault(S::Output, "Enable_EQ_GFX", zero);
    for (const char* band : kBands) readOrDefault(S::Output, band, zero);
    for (const char* p : {"Enable_RFX_GFX", "RFX_ENVIRONMENT", "RFX_ROOMSIZE"})
        readOrDefault(S::Output, p, zero);
    readOrDefault(S::Input, "MuteControl", zero);
    readOrDefault(S::Input, "VolumeScalarControl", zeroF, kMaster);
    readOrDefault(S::Input, "AAVolumeControl", zeroF, kMonitor);
    readOrDefault(S::Input, "AAMuteControl", zero);
    readOrDefault(S::Input, "AAVolumeScalarControl", zeroF, kMonitor);
    readOrDefault(S::Input, "Enable_MAGICVOICE", zero);
    readOrDefault(S::Input, "MagicVoice_Selection", zero);
}

namespace {

// A level of 0-100 from the 0-1 scale it was written as. Rounded: a level that went through a
// coarser or finer scale (a mixer's steps, a float) comes back as written, not one lower.
int levelOf(double scalar) {
    // For example, 0.29f is stored just under 0.29 and gives 28.99…, which rounds to 29 where
    // truncation would give 28; 1.2 clamps to 100 and negatives clamp to 0.
    return static_cast<int>(std::clamp(std::lround(scalar * 100.0), 0L, 100L));
}

} // namespace

AudioState HeadsetAudio::ReadState() {
    AudioState s;
    std::string text;
    int i = 0;
    double f = 0;
    for (const char* p : {"GetMaxVol", "GetMinVol", "GetVolStep"}) read(Side::Input, p, {}, text);
    read(Side::Input, "VolumeControl", kMaster, text);
    // MuteControl 0 means not muted, so micOn is true only for 0; monitorOn below reads
    // AAMuteControl the same way.
    if (read(Side::Input, "MuteControl", {}, text) && ParseInt(text, i)) s.micOn = i == 0;
    if (read(Side::Input, "VolumeScalarControl", kMaster, text) && ParseFloat(text, f))
        s.micLevel = levelOf(f);
    // The monitoring block runs only when GetAAMaxVol reads, so a backend without it leaves
    // monitorOn and monitorLevel empty.
    if (read(Side::Input, "GetAAMaxVol", {}, text)) {
        read(Side::Input, "GetAAMinVol", {}, text);
        read(Side::Input, "GetAAVolStep", {}, text);
        read(Side::Input, "AAVolumeControl", kMonitor, text);
        if (read(Side::Input, "AAMuteControl", {}, text) && ParseInt(text, i)) s.monitorOn = i == 0;
        if (read(Side::Input, "AAVolumeScalarControl", kMonitor, text) && ParseFloat(text, f))
            s.monitorLevel = levelOf(f);
    }
    for (const char* band : kBands) read(Side::Output, band, {}, text);
    // Enable_MAGICVOICE is read only when the backend reports that bit, otherwise voiceEffectOn
    // stays empty; the selection below is read regardless.
    if ((m_backend->InputFeature0() & kMagicVoiceFeature) &&
        read(Side::Input, "Enable_MAGICVOICE", {}, text) && ParseInt(text, i))
        s.voiceEffectOn = i != 0;
    // The device's selection 0-3 becomes type 1-4; any other number leaves voiceEffectType empty.
    if (read(Side::Input, "MagicVoice_Selection", {}, text) && ParseInt(text, i) && i >= 0 && i <= 3)
        s.voiceEffectType = i + 1;
    return s;
}

bool HeadsetAudio::EnableEqualiser() {
    return write(Side::Output, "Enable_EQ_GFX", PropertyValue::Int(1));
}

bool HeadsetAudio::WriteBand(int band, int value) {
    // An out-of-range band gives false without a write; the value itself is passed on unchanged.
    if (band < 0 || band >= kBandCount) return false;
    return write(Side::Output, kBands[band], PropertyValue::Int(value));
}

bool HeadsetAudio::SetMicrophoneMuted(bool muted) {
    return write(Side::Input, "MuteControl", PropertyValue::Int(muted ? 1 : 0));
}

bool HeadsetAudio::SetMicrophoneLevel(int level) {
    // Level 75 is written as 0.75f, and 150 is clamped to 100 and written as 1.0f.
    return write(Side::Input, "VolumeScalarControl", PropertyValue::Float(std::clamp(level, 0, 100) / 100.0f),
                 kMaster);
}

bool HeadsetAudio::SetMonitoringMuted(bool muted) {
    return write(Side::Input, "AAMuteControl", PropertyValue::Int(muted ? 1 : 0));
}

bool HeadsetAudio::SetMonitoringLevel(int level) {
    return write(Side::Input, "AAVolumeScalarControl",
                 PropertyValue::Float(std::clamp(level, 0, 100) / 100.0f), kMonitor);
}

bool HeadsetAudio::SetVoiceEffect(bool on) {
    // Turning the effect on also turns Enable_MICECHO off; the result reflects only the
    // Enable_MAGICVOICE write.
    const bool ok = write(Side::Input, "Enable_MAGICVOICE", PropertyValue::Int(on ? 1 : 0));
    if (on) write(Side::Input, "Enable_MICECHO", PropertyValue::Int(0));
    return ok;
}

bool HeadsetAudio::SelectVoiceEffect(int type) {
    // Types 1-4 are written as 0-3, the inverse of the mapping in ReadState.
    if (type < 1 || type > 4) return false;
    return write(Side::Input, "MagicVoice_Selection", PropertyValue::Int(type - 1));
}

} // namespace zv::headset
