#pragma once
// The headset's microphone and monitoring through the ALSA mixer of its USB audio card: the card
// is found by the USB ids in /proc/asound/cardN/usbid, its controls by name. The equaliser and
// the voice effect live in the chip's own processing, which ALSA does not reach: those calls fail.

#include "headset/AudioBackend.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zv::headset {

// The card number of the USB audio card with these ids below `procAsound`, or -1.
int FindUsbCard(const std::filesystem::path& procAsound, int vendorId, int productId);

// The mixer of one card (a seam: tests give their own).
class Mixer {
public:
    enum class Dir { Capture, Playback };
    struct Element {
        std::string name;
        bool captureVolume = false, captureSwitch = false;
        bool playbackVolume = false, playbackSwitch = false;
    };
    virtual ~Mixer() = default;
    virtual bool Open(int card) = 0;
    virtual void Close() = 0;
    virtual std::vector<Element> Elements() = 0;
    virtual bool VolumeRange(const std::string& name, Dir dir, long& min, long& max) = 0;
    virtual bool GetVolume(const std::string& name, Dir dir, long& value) = 0;
    virtual bool SetVolume(const std::string& name, Dir dir, long value) = 0;
    // On: the path is live (not muted).
    virtual bool GetSwitch(const std::string& name, Dir dir, bool& on) = 0;
    virtual bool SetSwitch(const std::string& name, Dir dir, bool on) = 0;
};

// The mixer of libasound.
std::unique_ptr<Mixer> MakeAlsaMixer();

class AlsaBackend final : public AudioBackend {
public:
    // `findCard` gives the card number (or -1); it is asked again after a card went away.
    AlsaBackend(std::unique_ptr<Mixer> mixer, std::function<int()> findCard);

    const char* Name() const override { return "alsa"; }
    void Start(std::vector<std::string>& messages) override;
    bool Read(Side side, std::string_view property, const Extra& extra, std::string& text) override;
    bool Write(Side side, std::string_view property, const PropertyValue& value, const Extra& extra) override;
    Capabilities Can() const override;

    // The controls in use ("" when none).
    const std::string& MicrophoneControl() const { return m_mic; }
    const std::string& MonitoringControl() const { return m_monitor; }

private:
    bool ensureOpen();
    void lost();
    bool readLevel(const std::string& name, Mixer::Dir dir, std::string& text);
    bool writeLevel(const std::string& name, Mixer::Dir dir, float scalar);

    std::unique_ptr<Mixer> m_mixer;
    std::function<int()> m_findCard;
    bool m_open = false;
    std::string m_mic, m_monitor;
    bool m_micSwitch = false, m_micVolume = false, m_monitorSwitch = false;
};

} // namespace zv::headset
