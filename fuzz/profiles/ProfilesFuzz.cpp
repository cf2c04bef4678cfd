// Arbitrary bytes as every kind of document the profile data reads: profile, factory profile,
// light config, effect file and the light-name document. Every getter and setter must cope.

#include "profiles/Hs6533Profiledata.h"
#include "profiles/KeyboardProfiledata.h"
#include "profiles/LightDocuments.h"
#include "profiles/MouseProfiledata.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A private folder for the documents, removed when the fuzzer exits.
struct Folder {
    // Directory created by mkdtemp; the destructor removes it with everything inside.
    fs::path path;
    Folder() {
        // Memory-backed when possible: every save syncs its file.
        std::error_code ec;
        // The error_code overload makes a missing /dev/shm fall back to the temp directory instead
        // of throwing.
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string tmpl = (base / "zv-fuzz-profiles.XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place in tmpl's buffer. The fuzzer cannot run
        // without the folder, so failure aborts.
        if (!::mkdtemp(tmpl.data())) std::abort();
        path = tmpl;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& folder() {
    // A function-local static, so the folder is created on the first call and removed when the
    // program exits.
    static const Folder f;
    return f.path;
}

void put(const fs::path& p, const std::uint8_t* data, std::size_t size) {
    // A temporary stream with trunc, so a shorter input never leaves bytes from an earlier one
    // behind.
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Paths are set before the loads. Then every getter's result is fed back into its setter, so the
// setters see whatever the input produced.
void common(CBasicProfiledata& d) {
    const fs::path& dir = folder();
    d.SetFactoryPath(dir / "factory.Json");
    d.SetProfilePath(dir / "p.Json");
    d.LoadDocument(dir / "p.Json");
    d.LoadSecondaryDocument(dir / "factory.Json");
    d.LoadLightConfig(dir / "morva_light.config");
    LightEffect e = d.GetLightInfo();
    d.GetAudioLightEffect();
    d.GetLightList();
    d.GetUserLightNames();
    d.GetLightEffectSteps();
    // Selects the first effect so the next GetLightEffectSteps reads that effect's steps.
    e.selectItem = 0;
    d.SetLightInfo(e);
    d.GetLightEffectSteps();
    std::vector<KeyAssignment> keys = d.GetKeyList();
    d.GetSecondaryKeyList();
    // The list written back is one key shorter than the one read, or still empty on empty input.
    if (!keys.empty()) keys.pop_back();
    d.SetKeyList(keys);
    d.SetSecondaryKeyList(keys);
    d.SetAudioLightEffect(d.GetAudioLightEffect());

    // The effect file itself: a config whose first user effect names it.
    d.LoadLightConfig(dir / "fixed.config");
    // Selecting item 0 of fixed.config names "fx", whose file fx.light holds the input bytes.
    e.selectItem = 0;
    d.SetLightInfo(e);
    d.GetLightEffectSteps();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = folder();
    // The lambda runs only on the first input, so fixed.config is written once and its contents
    // never depend on the input.
    static const bool fixedConfig = [&] {
        std::ofstream(dir / "fixed.config") << R"({"LightInfo": [ [ {"LightName": "fx", "Guid": "fx"} ] ]})";
        return true;
    }();
    (void)fixedConfig;
    // Every document gets the same bytes, so one input is tried as each format.
    put(dir / "p.Json", data, size);
    put(dir / "factory.Json", data, size);
    put(dir / "morva_light.config", data, size);
    put(dir / "fx.light", data, size);

    CMouseProfiledata m;
    common(m);
    m.SetDpiStages(m.GetDpiStages());
    m.SetCurrentDpiStage(m.GetCurrentDpiStage());
    m.SetMouseSystemSettings(m.GetMouseSystemSettings());
    m.GetCorrectList();
    m.Save();

    // Rewritten so the keyboard reads the input bytes, whatever the mouse's Save left in the
    // folder.
    put(dir / "p.Json", data, size);
    CKeyboardProfiledata k;
    common(k);
    k.SetKeyboardSystemSettings(k.GetKeyboardSystemSettings());
    const int group = k.GetCustomLightGroup();
    // Round-trips 170 colours of the current group, then reads a different group with a different
    // count.
    k.SetCustomLightColors(k.GetCustomLightColors(group, 170), group);
    k.GetCustomLightColors(3, 17);
    k.SetCustomLightGroup(group);
    k.Save();

    put(dir / "p.Json", data, size);
    CHs6533Profiledata h;
    common(h);
    const HeadsetSettings s = h.GetHeadsetSettings();
    h.SetHeadsetSettings(s);
    // A fixed spread of EQ indexes plus the one the settings name, whatever value the input gave
    // it.
    for (int p : {0, 5, 13, 20, s.eqType}) h.SetEqBands(p, h.GetEqBands(p));
    h.SetCustomEqNames(h.GetCustomEqNames());
    h.SetCustomEqBands(s.customEqSeletIndex, h.GetCustomEqBands(s.customEqSeletIndex));
    h.RemoveCustomEqBands(0);
    h.Save();

    // Indexes 0 to 3 of the light-name lists are read from the same input bytes.
    for (int index = 0; index < 4; ++index) zv::profiles::LoadLightNameLists(dir / "fx.light", index);
    return 0;
}
