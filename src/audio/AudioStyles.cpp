/*
 * Converts the music-style record to and from its "AudioLightInfo" JSON object, and keeps the
 * "Device" member of the user style file in memory. Load reads the user copy and falls back to the
 * factory copy when that fails. SaveAudioStyles edits only the in-memory document, and
 * WriteAudioFile is the step that puts it on disk. ResetAudioStyles overwrites the user file with
 * the factory file.
 */
#include "audio/AudioStyles.h"

#include "profiles/JsonFile.h"

#include <system_error>

namespace zv::audio {

namespace {

namespace get = zv::json::get;

const char* const kNameKeys[kStyleCount] = {"nStyleName1", "nStyleName2", "nStyleName3", "nStyleName4"};

std::string levelKey(char colour, int style) {
    // Builds the key from a colour letter and a style digit; for example, 'G' with style 2 gives
    // "nStyleG2". Only styles 0-9 give a single digit.
    return std::string("nStyle") + colour + static_cast<char>('0' + style);
}

std::uint8_t lowByte(long long v) {
    // Truncates to 32 bits, then keeps the low 8. For example, 300 gives 44 and -1 gives 255.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)) & 0xFFu);
}

// "Device" of a document, null when there is none.
Json::Value deviceOf(const Json::Value& root) {
    const Json::Value* d = get::member(root, "Device");
    return d ? *d : Json::Value();
}

} // namespace

const char* DefaultStyleName(int style) {
    static const char* const names[kStyleCount] = {"第一组", "第二组", "第三组", "第四组"};
    // An index outside 0-3 gives an empty name.
    return style >= 0 && style < kStyleCount ? names[style] : "";
}

AudioStyles StylesFromJson(const Json::Value& info) {
    AudioStyles s;
    if (!info.isObject()) return s;
    // The selection also keeps only its low byte: 260 becomes 4, which selects no style.
    s.selected = lowByte(get::intOf(info, "nAudioStyle"));
    for (int i = 0; i < kStyleCount; ++i) {
        s.name[static_cast<std::size_t>(i)] = get::stringOf(info, kNameKeys[i]);
        auto& l = s.levels[static_cast<std::size_t>(i)];
        l[0] = lowByte(get::intOf(info, levelKey('R', i).c_str()));
        l[1] = lowByte(get::intOf(info, levelKey('G', i).c_str()));
        l[2] = lowByte(get::intOf(info, levelKey('B', i).c_str()));
    }
    return s;
}

Json::Value StylesToJson(const AudioStyles& s) {
    Json::Value o(Json::objectValue);
    o["nAudioStyle"] = static_cast<int>(s.selected);
    for (int i = 0; i < kStyleCount; ++i) {
        o[kNameKeys[i]] = s.name[static_cast<std::size_t>(i)];
        const auto& l = s.levels[static_cast<std::size_t>(i)];
        o[levelKey('R', i)] = static_cast<int>(l[0]);
        o[levelKey('G', i)] = static_cast<int>(l[1]);
        o[levelKey('B', i)] = static_cast<int>(l[2]);
    }
    return o;
}

void AudioStyleStore::copyFactory() {
    const Json::Value doc = zv::json::ReadJson(m_factory);
    // With no user path, the factory document is used only in memory. A failure to create the
    // folder is not reported here.
    if (!m_user.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_user.parent_path(), ec);
        zv::json::WriteJson(m_user, doc);
    }
    m_document = deviceOf(doc);
}

AudioStyles AudioStyleStore::Load() {
    m_document = deviceOf(zv::json::ReadJson(m_user));
    // A null "Device" (a file that is missing, unreadable or lacks the member) triggers the
    // fallback to the factory copy.
    if (m_document.isNull()) {
        zv::json::KeepBrokenCopy(m_user);
        copyFactory();
    }
    return LoadAudioStyles();
}

AudioStyles AudioStyleStore::LoadAudioStyles() {
    AudioStyles s;
    // A document without "AudioLightInfo" gives a default record.
    if (const Json::Value* info = get::member(m_document, "AudioLightInfo")) s = StylesFromJson(*info);
    m_styles = s;
    return s;
}

void AudioStyleStore::SaveAudioStyles(const AudioStyles& styles) {
    m_styles = styles;
    zv::json::asObject(m_document)["AudioLightInfo"] = StylesToJson(styles);
}

bool AudioStyleStore::WriteAudioFile() {
    if (m_user.empty()) return false;
    // Rereads the file so that its other top-level members are kept, and only "Device" is
    // replaced.
    Json::Value root = zv::json::ReadJson(m_user);
    zv::json::asObject(root)["Device"] = m_document;
    return zv::json::WriteJson(m_user, root);
}

AudioStyles AudioStyleStore::ResetAudioStyles() {
    copyFactory();
    return LoadAudioStyles();
}

} // namespace zv::audio
