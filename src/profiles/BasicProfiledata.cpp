/*
 * Holds one device's profile, taken from element m_deviceIndex of a document's "Device" array, in
 * m_root, plus a second profile in m_secondaryRoot. The Get methods convert sections of a root
 * into plain structs and cache them in members; the Set methods rebuild sections in memory only,
 * until Save or SaveSecondary writes the root back. Saving rereads the file and replaces only that
 * one element. Loading falls back to the factory document's element at the same index, so
 * SetDeviceIndex and SetFactoryPath should come before LoadDocument. Lighting effects defined by
 * the user are listed in a separate light config, and each effect's steps are read from a ".light"
 * file beside it.
 */
#include "profiles/BasicProfiledata.h"

#include "common/DebugLog.h"

namespace fs = std::filesystem;
using namespace zv::json;
using namespace zv::json::get;

namespace {

// Keeps only the low 8 bits: 300 becomes 44 and -1 becomes 255.
std::uint8_t u8(long long v) {
    return static_cast<std::uint8_t>(v);
}
std::uint8_t flag(bool b) {
    return b ? 1 : 0;
}

// "Device"[index] of a document when it is an object; anything else counts as no profile.
Json::Value profileElement(const Json::Value& doc, Json::ArrayIndex index) {
    const Json::Value* devices = member(doc, "Device");
    const Json::Value* element = devices ? get::element(*devices, index) : nullptr;
    return (element && element->isObject()) ? *element : Json::Value();
}

// A Guid names a file in the user folder only: no folders, no parent references, no empty name.
bool safeEffectName(const std::string& name) {
    // Any "..", even inside a name such as "a..b", is refused.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// A profile file that holds something but no readable profile (a hand edit gone wrong, another
// program's text) is about to be replaced by the factory profile: keep its bytes beside it.
void keepBrokenCopy(const fs::path& path) {
    // Logs only when a copy was actually made (a non-empty path comes back).
    if (const fs::path copy = KeepBrokenCopy(path); !copy.empty())
        zv::log::write(zv::log::Channel::Profiles, "unreadable profile kept as " + copy.string());
}

} // namespace

// --- persisting -------------------------------------------------------------------------------

bool CBasicProfiledata::Save() {
    return StoreSection(m_profilePath, m_root);
}

// Rereading the file keeps its other members and the other devices' elements. jsoncpp grows the
// array with nulls, so index 2 of an empty array gives [null, null, value].
bool CBasicProfiledata::StoreSection(const fs::path& path, const Json::Value& value) {
    if (path.empty()) return false;
    Json::Value doc = ReadJson(path);
    asObject(doc);
    asArray(doc["Device"])[m_deviceIndex] = value;
    return WriteDocument(doc, path);
}

bool CBasicProfiledata::SaveSecondary(const fs::path& path) {
    return StoreSection(path, m_secondaryRoot);
}

bool CBasicProfiledata::WriteDocument(const Json::Value& value, const fs::path& path) {
    if (path.empty()) return false;
    return WriteJson(path, value);
}

// --- paths and loading ------------------------------------------------------------------------

void CBasicProfiledata::SetProfilePath(const fs::path& path) {
    // An empty path is ignored and the previous path stays.
    if (!path.empty()) m_profilePath = path;
}

void CBasicProfiledata::SetFactoryPath(const fs::path& path) {
    if (!path.empty()) m_factoryPath = path;
}

void CBasicProfiledata::SetDeviceIndex(int index) {
    // An index outside 0 to kMaxDeviceIndex is ignored, leaving the previous index.
    if (index >= 0 && index <= kMaxDeviceIndex) m_deviceIndex = static_cast<Json::ArrayIndex>(index);
}

Json::Value CBasicProfiledata::loadInto(const fs::path& path, Json::Value& root) {
    Json::Value doc = ReadJson(path);
    root = profileElement(doc, m_deviceIndex);
    if (root.isNull()) {
        // Missing, empty, broken or without a profile: start again from the factory document,
        // keeping whatever else a readable document holds (its name and identifier).
        zv::log::write(zv::log::Channel::Profiles,
                       "profile recreated from the factory document: " + path.string());
        keepBrokenCopy(path);
        // If the factory document also lacks this element, root stays null.
        root = profileElement(ReadJson(m_factoryPath), m_deviceIndex);
        asObject(doc);
        // The factory element is placed at the same index, and the document's other members are
        // kept.
        asArray(doc["Device"])[m_deviceIndex] = root;
        // With an empty path the recreated profile stays in memory only.
        if (!path.empty()) WriteDocument(doc, path);
    }
    return root;
}

Json::Value CBasicProfiledata::LoadDocument(const fs::path& path) {
    return loadInto(path, m_root);
}

Json::Value CBasicProfiledata::LoadSecondaryDocument(const fs::path& path) {
    return loadInto(path, m_secondaryRoot);
}

// Points into m_root, so the pointer goes stale once m_root is replaced or edited.
const Json::Value* CBasicProfiledata::section(const char* key) const {
    return member(m_root, key);
}

// --- lighting documents -----------------------------------------------------------------------

void CBasicProfiledata::SetLightConfigPath(const fs::path& path) {
    m_lightConfigPath = path;
}

Json::Value CBasicProfiledata::LoadLightConfig(const fs::path& path) {
    // An empty path reloads the last config path. An unreadable file leaves m_lightConfig null.
    if (!path.empty()) m_lightConfigPath = path;
    m_lightConfig = ReadJson(m_lightConfigPath);
    return m_lightConfig;
}

std::vector<std::string> CBasicProfiledata::GetUserLightNames() const {
    std::vector<std::string> names;
    const Json::Value* info = member(m_lightConfig, "LightInfo");
    const Json::Value* list = info ? element(*info, m_deviceIndex) : nullptr;
    if (!list || !list->isArray()) return names;
    // Names are kept in list order, so position i matches user effect i in GetLightEffectSteps.
    for (const Json::Value& effect : *list) names.push_back(stringOf(effect, "LightName"));
    return names;
}

// --- common sections --------------------------------------------------------------------------

LightEffect CBasicProfiledata::GetLightInfo() {
    const Json::Value* s = section("LightInfo");
    // A missing or non-object section falls back to the default effect, which is also cached.
    if (!s || !s->isObject()) {
        m_lightEffect = m_defaultLightEffect;
        return m_lightEffect;
    }
    LightEffect e;
    e.selectItem = u8(intOf(*s, "SelectItem"));
    e.light = u8(intOf(*s, "Light"));
    e.speed = u8(intOf(*s, "Speed"));
    e.fx = u8(intOf(*s, "Fx"));
    e.multiColor = flag(boolOf(*s, "MultiColor"));
    e.red = u8(intOf(*s, "Red"));
    e.green = u8(intOf(*s, "Green"));
    e.blue = u8(intOf(*s, "Blue"));
    e.zzccLedMode = u8(intOf(*s, "ZZCCLedMode"));
    e.customGroup = u8(intOf(*s, "CustomGroup"));
    e.oldLedmode = u8(intOf(*s, "OldLedmode"));
    m_lightEffect = e;
    return e;
}

void CBasicProfiledata::SetLightInfo(const LightEffect& e) {
    m_lightEffect = e;
    Json::Value s(Json::objectValue);
    s["SelectItem"] = e.selectItem;
    s["Light"] = e.light;
    s["Speed"] = e.speed;
    s["Fx"] = e.fx;
    // MultiColor is normalised to 0 or 1, matching boolOf on reading.
    s["MultiColor"] = flag(e.multiColor != 0);
    s["Red"] = e.red;
    s["Green"] = e.green;
    s["Blue"] = e.blue;
    s["ZZCCLedMode"] = e.zzccLedMode;
    s["CustomGroup"] = e.customGroup;
    s["OldLedmode"] = e.oldLedmode;
    // The whole section is replaced in memory; the file changes only on Save.
    writableRoot()["LightInfo"] = std::move(s);
}

AudioLightEffect CBasicProfiledata::GetAudioLightEffect() {
    const Json::Value* s = section("AudioLightInfo");
    if (!s || !s->isObject()) {
        m_audioLightEffect = AudioLightEffect{};
        return m_audioLightEffect;
    }
    AudioLightEffect a;
    a.audioMode = u8(intOf(*s, "AudioMode"));
    a.bkColorR = u8(intOf(*s, "BkColorR"));
    a.bkColorG = u8(intOf(*s, "BkColorG"));
    a.bkColorB = u8(intOf(*s, "BkColorB"));
    a.fgColorR = u8(intOf(*s, "FgColorR"));
    a.fgColorG = u8(intOf(*s, "FgColorG"));
    a.fgColorB = u8(intOf(*s, "FgColorB"));
    a.sevenColorFlags = flag(boolOf(*s, "7ColorFlags"));
    a.colorTypeFlags = 1; // a loaded section always edits the foreground first
    m_audioLightEffect = a;
    return a;
}

void CBasicProfiledata::SetAudioLightEffect(const AudioLightEffect& a) {
    m_audioLightEffect = a;
    Json::Value s(Json::objectValue);
    s["AudioMode"] = a.audioMode;
    s["BkColorR"] = a.bkColorR;
    s["BkColorG"] = a.bkColorG;
    s["BkColorB"] = a.bkColorB;
    s["FgColorR"] = a.fgColorR;
    s["FgColorG"] = a.fgColorG;
    s["FgColorB"] = a.fgColorB;
    s["7ColorFlags"] = flag(a.sevenColorFlags != 0);
    // Written to the document, although GetAudioLightEffect ignores it and always sets 1.
    s["ColorTypeFlags"] = flag(a.colorTypeFlags != 0);
    writableRoot()["AudioLightInfo"] = std::move(s);
}

std::vector<LightEffect> CBasicProfiledata::GetLightList() {
    m_lightList.clear();
    const Json::Value* s = section("LightList");
    if (!s || !s->isArray()) return m_lightList;
    // The result has one entry per array element. Non-object entries stay as a default
    // LightEffect, so entry i always matches zone i.
    m_lightList.resize(s->size());
    for (Json::ArrayIndex i = 0; i < s->size(); ++i) {
        const Json::Value& z = (*s)[i];
        if (!z.isObject()) continue; // null (or not a zone): an absent entry
        LightEffect& e = m_lightList[i];
        e.selectItem = u8(intOf(z, "LEDREGMode"));
        e.light = u8(intOf(z, "LEDBrightness"));
        e.speed = u8(intOf(z, "LEDSpeed"));
        // Unlike the other fields, direction is reduced to a 0/1 flag here.
        e.fx = flag(boolOf(z, "LEDDirection"));
        e.multiColor = flag(boolOf(z, "LEDMultiColor"));
        e.red = u8(intOf(z, "red"));
        e.green = u8(intOf(z, "green"));
        e.blue = u8(intOf(z, "blue"));
        e.present = 1;
    }
    return m_lightList;
}

std::vector<LightEffectStep> CBasicProfiledata::GetLightEffectSteps() {
    m_steps.clear();
    // Uses the cached effect, so GetLightInfo or SetLightInfo and LoadLightConfig must run first.
    // Built-in modes have no steps.
    const int effect = m_lightEffect.selectItem;
    if (m_lightConfig.isNull() || effect < m_builtinModeCount) return m_steps;

    const Json::Value* info = member(m_lightConfig, "LightInfo");
    const Json::Value* list = info ? element(*info, m_deviceIndex) : nullptr;
    const Json::Value* entry =
        list ? element(*list, static_cast<Json::ArrayIndex>(effect - m_builtinModeCount)) : nullptr;
    const std::string guid = entry ? stringOf(*entry, "Guid") : std::string();
    if (!safeEffectName(guid)) {
        // The refusal is logged only when an entry existed; a missing entry returns quietly.
        if (entry) zv::log::write(zv::log::Channel::Profiles, "light effect name refused: \"" + guid + "\"");
        return m_steps;
    }
    // Step files sit in the same folder as the light config.
    const fs::path folder = m_lightConfigPath.parent_path();
    if (folder.empty()) return m_steps;

    const Json::Value doc = ReadJson(folder / (guid + ".light"));
    const Json::Value* steps = member(doc, "LEDEffectList");
    if (!steps || !steps->isArray()) return m_steps;
    m_steps.resize(steps->size());
    for (Json::ArrayIndex i = 0; i < steps->size(); ++i) {
        const Json::Value& v = (*steps)[i];
        LightEffectStep& s = m_steps[i];
        s.mode = u8(intOf(v, "LEDREGMode"));
        s.brightness = u8(intOf(v, "LEDBrightness"));
        s.speed = u8(intOf(v, "LEDSpeed"));
        s.direction = u8(intOf(v, "LEDDirection"));
        s.multiColor = u8(intOf(v, "LEDMultiColor"));
        s.red = u8(intOf(v, "red"));
        s.green = u8(intOf(v, "green"));
        s.blue = u8(intOf(v, "blue"));
        // Time and "Cyle" keep 32 bits, while the other fields are cut to a byte.
        s.time = static_cast<std::int32_t>(intOf(v, "Time"));
        s.cycle = static_cast<std::int32_t>(intOf(v, "Cyle"));
    }
    return m_steps;
}

std::vector<KeyAssignment> CBasicProfiledata::readKeyList(const Json::Value& root) {
    std::vector<KeyAssignment> list;
    const Json::Value* keys = member(root, "KeyList");
    if (!keys || !keys->isArray()) return list;
    list.reserve(keys->size());
    for (Json::ArrayIndex i = 0; i < keys->size(); ++i) {
        const Json::Value& k = (*keys)[i];
        const long long a = intOf(k, "Assignment");
        const long long d = intOf(k, "DefaultAssignment");
        const auto index = static_cast<std::uint16_t>(i);
        // Each code unpacks into three bytes, high to low: 0x010203 gives 1, 2, 3. The array
        // position serves as both indexes.
        list.push_back({index, u8(a >> 16), u8(a >> 8), u8(a), index, u8(d >> 16), u8(d >> 8), u8(d)});
    }
    return list;
}

void CBasicProfiledata::writeKeyList(Json::Value& root, const std::vector<KeyAssignment>& list) {
    // Nothing to write touches nothing: a profile without a root must stay without one, or the
    // next load would no longer recreate it from the factory document.
    if (list.empty()) return;
    Json::Value& keys = asArray(asObject(root)["KeyList"]);
    // Only "Assignment" is rewritten; "DefaultAssignment" and any other members stay. The array
    // grows when the list is longer.
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) asObject(keys[i])["Assignment"] = list[i].code();
}

// Reads element 0 of the file's "Device" array, not m_deviceIndex, and caches nothing.
std::vector<KeyAssignment> CBasicProfiledata::ReadKeyList(const std::filesystem::path& document) {
    const Json::Value doc = zv::json::ReadJson(document);
    const Json::Value* devices = member(doc, "Device");
    if (!devices || !devices->isArray() || devices->empty()) return {};
    return readKeyList((*devices)[0]);
}

std::vector<KeyAssignment> CBasicProfiledata::GetKeyList() {
    // Rebuilt from the root on each call, so edits made since SetKeyList that are not yet saved
    // are still visible here.
    m_keyList = readKeyList(m_root);
    return m_keyList;
}

std::vector<KeyAssignment> CBasicProfiledata::GetSecondaryKeyList() {
    m_secondaryKeyList = readKeyList(m_secondaryRoot);
    return m_secondaryKeyList;
}

// Changes m_root only; Save writes it to the file.
void CBasicProfiledata::SetKeyList(const std::vector<KeyAssignment>& list) {
    m_keyList = list;
    writeKeyList(m_root, list);
}

void CBasicProfiledata::SetSecondaryKeyList(const std::vector<KeyAssignment>& list) {
    m_secondaryKeyList = list;
    writeKeyList(m_secondaryRoot, list);
}
