/*
 * Drives the headset's microphone and monitoring through one card's mixer. FindUsbCard locates the
 * card by its USB ids. On each Read or Write, AlsaBackend opens the card through ensureOpen and
 * picks one capture control for the microphone and one playback control for monitoring by name. It
 * then maps property names onto switch and volume calls. Any failing mixer call goes through
 * lost(), which closes the mixer so the next call looks for the card again. AlsaMixer implements
 * the Mixer seam on libasound, handling pending events before each lookup.
 */
#include "headset/AlsaBackend.h"

#include "common/DebugLog.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace zv::headset {

namespace {

void debugOut(std::string_view text) {
    zv::log::write(zv::log::Channel::Devices, text);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Four decimals: 0.5 gives "0.5000".
std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", v);
    return buffer;
}

} // namespace

// The ids become four lower-case hex digits each: vendor 0x12AB and product 0x3 give "12ab:0003",
// which is compared with each card's lower-cased usbid. Through the error_code overload, a missing
// directory yields no entries and -1 rather than an exception.
int FindUsbCard(const std::filesystem::path& procAsound, int vendorId, int productId) {
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, "%04x:%04x", vendorId & 0xFFFF, productId & 0xFFFF);
    std::error_code ec;
    int found = -1;
    for (const auto& entry : std::filesystem::directory_iterator(procAsound, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) != 0 || name.size() == 4) continue;
        if (!std::all_of(name.begin() + 4, name.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        std::ifstream in(entry.path() / "usbid");
        std::string id;
        // Reads the first word of usbid; a missing or empty file fails the read and skips the
        // card.
        if (!(in >> id) || lower(id) != wanted) continue;
        const int card = std::stoi(name.substr(4));
        if (found < 0 || card < found) found = card; // the lowest of several alike
    }
    return found;
}

AlsaBackend::AlsaBackend(std::unique_ptr<Mixer> mixer, std::function<int()> findCard)
    : m_mixer(std::move(mixer)), m_findCard(std::move(findCard)) {}

// Opens now if the card is present; nothing goes to `messages`, and the next Read or Write retries
// after a failure.
void AlsaBackend::Start(std::vector<std::string>&) {
    ensureOpen();
}

// While closed, findCard is asked on every call, so a card plugged in later is found. The control
// names are cleared before picking, so a card without a matching control leaves them empty, which
// Read, Write and Can treat as unavailable.
bool AlsaBackend::ensureOpen() {
    if (m_open) return true;
    const int card = m_findCard ? m_findCard() : -1;
    if (card < 0 || !m_mixer->Open(card)) return false;
    m_open = true;
    m_mic.clear();
    m_monitor.clear();
    const std::vector<Mixer::Element> elements = m_mixer->Elements();
    // The microphone: a capture control named like one, else the card's first capture control.
    auto pickCapture = [&elements](const char* word) -> const Mixer::Element* {
        for (const auto& e : elements)
            if ((e.captureVolume || e.captureSwitch) &&
                (!word || lower(e.name).find(word) != std::string::npos))
                return &e;
        return nullptr;
    };
    const Mixer::Element* mic = pickCapture("mic");
    if (!mic) mic = pickCapture("headset");
    if (!mic) mic = pickCapture(nullptr);
    if (mic) {
        m_mic = mic->name;
        m_micSwitch = mic->captureSwitch;
        m_micVolume = mic->captureVolume;
    }
    // Monitoring: the sidetone, or the microphone fed back into playback ("Mic Playback Volume").
    auto pickPlayback = [&elements](const char* word) -> const Mixer::Element* {
        // Only controls with a playback volume qualify, so a monitoring control always has a level
        // to read or write.
        for (const auto& e : elements)
            if (e.playbackVolume && lower(e.name).find(word) != std::string::npos) return &e;
        return nullptr;
    };
    const Mixer::Element* monitor = pickPlayback("sidetone");
    if (!monitor) monitor = pickPlayback("mic");
    if (monitor) {
        m_monitor = monitor->name;
        m_monitorSwitch = monitor->playbackSwitch;
    }
    return true;
}

void AlsaBackend::lost() {
    // The card went away (or the call failed for another reason): look for it again next time.
    debugOut("headset audio card lost");
    m_mixer->Close();
    m_open = false;
}

// Scales the raw value onto 0 to 1: a range of 0 to 100 with value 25 gives "0.2500", and a range
// whose max is not above its min gives 0. Any mixer failure drops the card.
bool AlsaBackend::readLevel(const std::string& name, Mixer::Dir dir, std::string& text) {
    long min = 0, max = 0, v = 0;
    if (!m_mixer->VolumeRange(name, dir, min, max) || !m_mixer->GetVolume(name, dir, v)) {
        lost();
        return false;
    }
    text = number(max > min ? double(v - min) / double(max - min) : 0.0);
    return true;
}

// NaN and infinity are refused without touching the mixer. Other values are clamped to 0 to 1 and
// rounded onto the range: 0.5 over 0 to 31 gives lround(15.5) = 16.
bool AlsaBackend::writeLevel(const std::string& name, Mixer::Dir dir, float scalar) {
    long min = 0, max = 0;
    if (!std::isfinite(scalar)) return false;
    const double s = std::clamp(double(scalar), 0.0, 1.0);
    if (!m_mixer->VolumeRange(name, dir, min, max) ||
        !m_mixer->SetVolume(name, dir, min + std::lround(s * double(max - min)))) {
        lost();
        return false;
    }
    return true;
}

bool AlsaBackend::Read(Side side, std::string_view property, const Extra&, std::string& text) {
    if (side != Side::Input || !ensureOpen()) return false;
    using D = Mixer::Dir;
    // Properties starting with "AA", and GetAAMaxVol, address the monitoring control in the
    // playback direction; all others address the microphone in capture.
    const bool monitoring = property.rfind("AA", 0) == 0 || property == "GetAAMaxVol";
    const std::string& name = monitoring ? m_monitor : m_mic;
    const D dir = monitoring ? D::Playback : D::Capture;
    if (name.empty()) return false;
    if (property == "MuteControl" || property == "AAMuteControl") {
        if (monitoring ? !m_monitorSwitch : !m_micSwitch) return false;
        bool on = false;
        if (!m_mixer->GetSwitch(name, dir, on)) {
            lost();
            return false;
        }
        // A switch that is on means the path is live, so the text is "0" when on and "1" when
        // muted.
        text = on ? "0" : "1";
        return true;
    }
    if (property == "VolumeScalarControl" || property == "VolumeControl" ||
        property == "AAVolumeScalarControl" || property == "AAVolumeControl") {
        // Monitoring needs no flag check, because pickPlayback takes only controls with a playback
        // volume.
        if (!monitoring && !m_micVolume) return false;
        return readLevel(name, dir, text);
    }
    if (property == "GetMaxVol" || property == "GetMinVol" || property == "GetAAMaxVol" ||
        property == "GetAAMinVol") {
        long min = 0, max = 0;
        if ((!monitoring && !m_micVolume) || !m_mixer->VolumeRange(name, dir, min, max)) return false;
        text = std::to_string(property.find("Max") != std::string_view::npos ? max : min);
        return true;
    }
    if (property == "GetVolStep" || property == "GetAAVolStep") {
        text = "1";
        return monitoring || m_micVolume;
    }
    return false; // equaliser, voice effect, surround: not reachable through the mixer
}

bool AlsaBackend::Write(Side side, std::string_view property, const PropertyValue& value, const Extra&) {
    if (side != Side::Input || !ensureOpen()) return false;
    using D = Mixer::Dir;
    // An Int value is used as a scalar too, so 1 means full level and anything larger clamps to
    // it.
    const float scalar = value.kind == PropertyValue::Kind::Float ? value.f : float(value.i);
    if (property == "MuteControl" || property == "AAMuteControl") {
        const bool monitoring = property == "AAMuteControl";
        const std::string& name = monitoring ? m_monitor : m_mic;
        if (name.empty() || (monitoring ? !m_monitorSwitch : !m_micSwitch)) return false;
        // Nonzero means mute; the switch gets the inverse because on means live.
        const bool mute = value.kind == PropertyValue::Kind::Float ? value.f != 0.0f : value.i != 0;
        if (!m_mixer->SetSwitch(name, monitoring ? D::Playback : D::Capture, !mute)) {
            lost();
            return false;
        }
        return true;
    }
    // Only the scalar properties are writable; VolumeControl and the rest fail.
    if (property == "VolumeScalarControl" && !m_mic.empty() && m_micVolume)
        return writeLevel(m_mic, D::Capture, scalar);
    if (property == "AAVolumeScalarControl" && !m_monitor.empty())
        return writeLevel(m_monitor, D::Playback, scalar);
    return false;
}

// Reflects the controls picked at the last open; equaliser and voice effect stay false.
Capabilities AlsaBackend::Can() const {
    Capabilities c;
    c.microphone = !m_mic.empty();
    c.monitoring = !m_monitor.empty();
    return c;
}

// ---- libasound ----------------------------------------------------------------------------------

namespace {

class AlsaMixer final : public Mixer {
public:
    ~AlsaMixer() override { Close(); }

    // Closes any earlier handle first, so reopening after lost() starts from nothing. The card is
    // addressed as hw:N; if attach, register or load fails, the half-set-up handle is closed.
    bool Open(int card) override {
        Close();
        const std::string device = "hw:" + std::to_string(card);
        if (snd_mixer_open(&m_handle, 0) < 0) {
            m_handle = nullptr;
            return false;
        }
        if (snd_mixer_attach(m_handle, device.c_str()) < 0 ||
            snd_mixer_selem_register(m_handle, nullptr, nullptr) < 0 || snd_mixer_load(m_handle) < 0) {
            Close();
            return false;
        }
        return true;
    }

    void Close() override {
        if (m_handle) snd_mixer_close(m_handle);
        m_handle = nullptr;
    }

    std::vector<Element> Elements() override {
        std::vector<Element> out;
        if (!m_handle) return out;
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(m_handle); e; e = snd_mixer_elem_next(e)) {
            if (!snd_mixer_selem_is_active(e)) continue;
            Element el;
            el.name = snd_mixer_selem_get_name(e);
            el.captureVolume = snd_mixer_selem_has_capture_volume(e) != 0;
            el.captureSwitch = snd_mixer_selem_has_capture_switch(e) != 0;
            el.playbackVolume = snd_mixer_selem_has_playback_volume(e) != 0;
            el.playbackSwitch = snd_mixer_selem_has_playback_switch(e) != 0;
            out.push_back(std::move(el));
        }
        return out;
    }

    bool VolumeRange(const std::string& name, Dir dir, long& min, long& max) override {
        snd_mixer_elem_t* e = find(name);
        if (!e) return false;
        return (dir == Dir::Capture ? snd_mixer_selem_get_capture_volume_range(e, &min, &max)
                                    : snd_mixer_selem_get_playback_volume_range(e, &min, &max)) == 0;
    }

    // Reads the front-left channel only, while SetVolume writes every channel.
    bool GetVolume(const std::string& name, Dir dir, long& value) override {
        snd_mixer_elem_t* e = find(name);
        if (!e) return false;
        return (dir == Dir::Capture
                    ? snd_mixer_selem_get_capture_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &value)
                    : snd_mixer_selem_get_playback_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &value)) == 0;
    }

    bool SetVolume(const std::string& name, Dir dir, long value) override {
        snd_mixer_elem_t* e = find(name);
        if (!e) return false;
        return (dir == Dir::Capture ? snd_mixer_selem_set_capture_volume_all(e, value)
                                    : snd_mixer_selem_set_playback_volume_all(e, value)) == 0;
    }

    bool GetSwitch(const std::string& name, Dir dir, bool& on) override {
        snd_mixer_elem_t* e = find(name);
        if (!e) return false;
        int v = 0;
        const int rc = dir == Dir::Capture
                           ? snd_mixer_selem_get_capture_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &v)
                           : snd_mixer_selem_get_playback_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &v);
        on = v != 0;
        return rc == 0;
    }

    bool SetSwitch(const std::string& name, Dir dir, bool on) override {
        snd_mixer_elem_t* e = find(name);
        if (!e) return false;
        return (dir == Dir::Capture ? snd_mixer_selem_set_capture_switch_all(e, on ? 1 : 0)
                                    : snd_mixer_selem_set_playback_switch_all(e, on ? 1 : 0)) == 0;
    }

private:
    // Looks up the simple control of that name at index 0. It returns null when the mixer is
    // closed, when handling pending events fails, or when no such control exists; callers turn
    // that into false and lost().
    snd_mixer_elem_t* find(const std::string& name) {
        if (!m_handle) return nullptr;
        // Events of a card that went away surface here as an error.
        if (snd_mixer_handle_events(m_handle) < 0) return nullptr;
        snd_mixer_selem_id_t* id = nullptr;
        snd_mixer_selem_id_alloca(&id);
        snd_mixer_selem_id_set_index(id, 0);
        snd_mixer_selem_id_set_name(id, name.c_str());
        return snd_mixer_find_selem(m_handle, id);
    }

    snd_mixer_t* m_handle = nullptr;
};

} // namespace

std::unique_ptr<Mixer> MakeAlsaMixer() {
    return std::make_unique<AlsaMixer>();
}

} // namespace zv::headset
