#pragma once
// The audio side of a simulated headset (the program on the device simulator): it keeps what is
// written and reads it back, so that the panels behave as with a headset whose processing is
// reachable.

#include "headset/AudioBackend.h"

#include <map>
#include <string>

namespace zv::headset {

class SimulatedAudioBackend final : public AudioBackend {
public:
    SimulatedAudioBackend() {
        m_values = {{"in:MuteControl", "0"},        {"in:VolumeScalarControl", "0.8000"},
                    {"in:VolumeControl", "0.8000"}, {"in:GetMaxVol", "100"},
                    {"in:GetMinVol", "0"},          {"in:GetVolStep", "1"},
                    {"in:GetAAMaxVol", "100"},      {"in:GetAAMinVol", "0"},
                    {"in:GetAAVolStep", "1"},       {"in:AAVolumeControl", "0.5000"},
                    {"in:AAMuteControl", "1"},      {"in:AAVolumeScalarControl", "0.5000"},
                    {"in:Enable_MAGICVOICE", "0"},  {"in:MagicVoice_Selection", "0"},
                    {"out:Enable_EQ_GFX", "0"}};
    }
    const char* Name() const override { return "simulated"; }
    void Start(std::vector<std::string>&) override {}
    bool Read(Side side, std::string_view property, const Extra&, std::string& text) override {
        const auto it = m_values.find(key(side, property));
        if (it == m_values.end()) return false;
        text = it->second;
        return true;
    }
    bool Write(Side side, std::string_view property, const PropertyValue& value, const Extra&) override {
        m_values[key(side, property)] =
            value.kind == PropertyValue::Kind::Float ? std::to_string(value.f) : std::to_string(value.i);
        return true;
    }
    Capabilities Can() const override { return {true, true, true, true}; }
    std::int32_t InputFeature0() const override { return 0x20000; }
    // What was last written (or preset) for a property, "" when nothing.
    std::string Value(Side side, std::string_view property) const {
        const auto it = m_values.find(key(side, property));
        return it == m_values.end() ? std::string() : it->second;
    }

private:
    static std::string key(Side side, std::string_view property) {
        return (side == Side::Input ? "in:" : "out:") + std::string(property);
    }
    std::map<std::string, std::string> m_values;
};

} // namespace zv::headset
