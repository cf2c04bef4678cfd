#pragma once
// The backend of the headset chip's configuration library, loaded with dlopen() from the data
// folder. The library's endpoints are chosen as the chip maker's tools do: the first ready
// playback endpoint of type 1 (else 12, 7, 4) and the first capture endpoint of type 2.

#include "headset/AudioBackend.h"
#include "headset/ConfLibApi.h"

#include <array>
#include <filesystem>
#include <memory>

namespace zv::headset {

class ConfLibBackend final : public AudioBackend {
public:
    enum class LoadResult { Loaded, Missing, NotLoadable, SymbolMissing };

    ~ConfLibBackend() override;
    // Loads the library and looks up its entry points; nullptr (with the reason) when it cannot be
    // used. The library is never unloaded while the backend lives.
    static std::unique_ptr<ConfLibBackend> Load(const std::filesystem::path& path,
                                                LoadResult* result = nullptr);

    const char* Name() const override { return "library"; }
    // ConfLibInit, the device list and the endpoints with their features.
    void Start(std::vector<std::string>& messages) override;
    bool Read(Side side, std::string_view property, const Extra& extra, std::string& text) override;
    bool Write(Side side, std::string_view property, const PropertyValue& value, const Extra& extra) override;
    Capabilities Can() const override;
    std::int32_t InputFeature0() const override { return m_input.features[0]; }

    // True once ConfLibInit succeeded.
    bool Initialised() const { return m_initialised; }

    struct Endpoint {
        XearDevice device{};
        bool present = false;
        std::array<std::int32_t, 3> features{}; // features 0, 4 and 6
    };
    const Endpoint& Output() const { return m_output; }
    const Endpoint& Input() const { return m_input; }

private:
    ConfLibBackend() = default;
    bool call(const Endpoint& e, std::string_view property, void* value, const Extra& extra, bool set);
    void queryFeatures(Endpoint& e, std::vector<std::string>& messages);

    void* m_handle = nullptr;
    ConfLibInitFn m_init = nullptr;
    CreateDeviceListFn m_createList = nullptr;
    GetDeviceCountFn m_count = nullptr;
    GetDeviceByIdFn m_byId = nullptr;
    PropertyControlFn m_property = nullptr;
    bool m_initialised = false;
    Endpoint m_output, m_input;
    // The exchange buffers: value out, extra out, value in, extra in.
    std::array<std::array<unsigned char, 1024>, 4> m_buffers{};
};

} // namespace zv::headset
