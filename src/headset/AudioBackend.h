#pragma once
// What the headset's audio adapter asks of a backend: named properties on the playback (output)
// or capture (input) endpoint, read as text and written as a 32-bit integer or float.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv::headset {

enum class Side { Output, Input };

struct PropertyValue {
    enum class Kind { Int, Float } kind = Kind::Int;
    std::int32_t i = 0;
    float f = 0.0f;
    static PropertyValue Int(std::int32_t v) { return {Kind::Int, v, 0.0f}; }
    static PropertyValue Float(float v) { return {Kind::Float, 0, v}; }
};

// The extra argument of a property call: nothing, a channel number (-1 the master channel, 0 the
// monitoring channel) or a small record of 32-bit values.
using Extra = std::vector<std::int32_t>;

// What a backend can do at all; the page offers only these.
struct Capabilities {
    bool equaliser = false;
    bool voiceEffect = false;
    bool microphone = false;
    bool monitoring = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Short name for the debug output ("library", "alsa", "none").
    virtual const char* Name() const = 0;
    // Finds the endpoints. Texts for the message box go to `messages`.
    virtual void Start(std::vector<std::string>& messages) = 0;
    virtual bool Read(Side side, std::string_view property, const Extra& extra, std::string& text) = 0;
    virtual bool Write(Side side, std::string_view property, const PropertyValue& value,
                       const Extra& extra) = 0;
    virtual Capabilities Can() const = 0;
    // Bit field of the input endpoint's first feature (0 when unknown).
    virtual std::int32_t InputFeature0() const { return 0; }
};

// No backend: every property call fails.
class NoAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "none"; }
    void Start(std::vector<std::string>&) override {}
    bool Read(Side, std::string_view, const Extra&, std::string&) override { return false; }
    bool Write(Side, std::string_view, const PropertyValue&, const Extra&) override { return false; }
    Capabilities Can() const override { return {}; }
};

} // namespace zv::headset
