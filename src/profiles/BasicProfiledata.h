#pragma once
// The profile data of a device: its current profile document, the typed sections read out of it
// and written back into it, and the lighting documents beside it. Setters change only the document
// in memory; Save persists it.

#include "profiles/JsonFile.h"
#include "profiles/ProfileRecords.h"

#include <filesystem>
#include <string>
#include <vector>

#include <json/json.h>

class CBasicProfiledata {
public:
    CBasicProfiledata() = default;
    virtual ~CBasicProfiledata() = default;
    CBasicProfiledata(const CBasicProfiledata&) = default;
    CBasicProfiledata& operator=(const CBasicProfiledata&) = default;

    // Persisting. Each returns false when the document could not be written; the file on disk is
    // then unchanged.
    virtual bool Save(); // current root → profile path
    virtual bool StoreSection(const std::filesystem::path& path,
                              const Json::Value& value);           // "Device"[index] = value
    virtual bool SaveSecondary(const std::filesystem::path& path); // secondary root → path
    virtual bool WriteDocument(const Json::Value& value, const std::filesystem::path& path); // whole document

    void SetProfilePath(const std::filesystem::path& path);
    std::filesystem::path GetProfilePath() const { return m_profilePath; }
    void SetFactoryPath(const std::filesystem::path& path);
    std::filesystem::path GetFactoryPath() const { return m_factoryPath; }
    // The "Device" array index; every device passes 0. Values outside 0..kMaxDeviceIndex are ignored.
    void SetDeviceIndex(int index);
    int GetDeviceIndex() const { return static_cast<int>(m_deviceIndex); }
    static constexpr int kMaxDeviceIndex = 63;

    // Reads the profile at `path` into the current root; a missing or broken profile is recreated
    // from the factory document. Returns a copy of the root.
    Json::Value LoadDocument(const std::filesystem::path& path);
    // The same for the secondary root (comparing and copying profiles).
    Json::Value LoadSecondaryDocument(const std::filesystem::path& path);

    const Json::Value& GetRoot() const { return m_root; }
    Json::Value& GetRoot() { return m_root; }
    const Json::Value& GetSecondaryRoot() const { return m_secondaryRoot; }
    Json::Value& GetSecondaryRoot() { return m_secondaryRoot; }

    // Lighting documents.
    void SetLightConfigPath(const std::filesystem::path& path);
    std::filesystem::path GetLightConfigPath() const { return m_lightConfigPath; }
    // Reads "morva_light.config" (a null value when missing); the path also becomes the light-config path.
    Json::Value LoadLightConfig(const std::filesystem::path& path);
    const Json::Value& GetLightConfig() const { return m_lightConfig; }
    // The names of the user effects in the loaded config ("LightInfo"[device index]), in order.
    std::vector<std::string> GetUserLightNames() const;
    // Effect indexes at or above this count are user effects (0 at construction).
    void SetBuiltinModeCount(int count) { m_builtinModeCount = count < 0 ? 0 : count; }
    int GetBuiltinModeCount() const { return m_builtinModeCount; }

    // Common sections.
    LightEffect GetLightInfo();
    void SetLightInfo(const LightEffect& effect);
    LightEffect GetCurrentLightEffect() const { return m_lightEffect; } // as last read or set
    AudioLightEffect GetAudioLightEffect();
    void SetAudioLightEffect(const AudioLightEffect& effect);
    std::vector<LightEffect> GetLightList();
    // The steps of the current user effect's ".light" file, looked up in the user folder (the folder
    // of the light-config path). A "Guid" that could name a file elsewhere yields no steps.
    std::vector<LightEffectStep> GetLightEffectSteps();
    std::vector<KeyAssignment> GetKeyList();
    std::vector<KeyAssignment> GetSecondaryKeyList();
    void SetKeyList(const std::vector<KeyAssignment>& list);
    void SetSecondaryKeyList(const std::vector<KeyAssignment>& list);
    // The key list of the profile document at `document` ("Device"[0]) as it is, repairing nothing;
    // empty when the document cannot be read.
    static std::vector<KeyAssignment> ReadKeyList(const std::filesystem::path& document);

protected:
    Json::ArrayIndex deviceIndex() const { return m_deviceIndex; }
    // The current root as an object, made one when it is not (setters build sections in it).
    Json::Value& writableRoot() { return zv::json::asObject(m_root); }
    // The named section of the current root when it is an object, else nullptr.
    const Json::Value* section(const char* key) const;

private:
    Json::Value loadInto(const std::filesystem::path& path, Json::Value& root);
    static std::vector<KeyAssignment> readKeyList(const Json::Value& root);
    static void writeKeyList(Json::Value& root, const std::vector<KeyAssignment>& list);

    std::filesystem::path m_profilePath;
    std::filesystem::path m_factoryPath;
    int m_builtinModeCount = 0;
    LightEffect m_lightEffect{};
    LightEffect m_defaultLightEffect{};
    AudioLightEffect m_audioLightEffect{};
    std::vector<LightEffect> m_lightList;
    Json::Value m_root;
    Json::Value m_secondaryRoot;
    std::filesystem::path m_lightConfigPath;
    Json::Value m_lightConfig;
    std::vector<LightEffectStep> m_steps;
    std::vector<KeyAssignment> m_keyList;
    std::vector<KeyAssignment> m_secondaryKeyList;
    Json::ArrayIndex m_deviceIndex = 0;
};
