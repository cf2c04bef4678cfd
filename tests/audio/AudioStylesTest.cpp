// The music styles document: round trip, what writing keeps, and the fall-backs to the factory copy.
#include "audio/AudioStyles.h"
#include "profiles/JsonFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;
using zv::audio::AudioStyles;
using zv::audio::AudioStyleStore;

// Each test gets a fresh directory with a random suffix, holding a factory copy under DefaultData;
// the user copy's directory is not created, so it starts missing.
class Styles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zv-styles-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "DefaultData");
        user = dir / "user" / "AudioFile.json";
        factory = dir / "DefaultData" / "AudioFile.json";
        Json::Value doc;
        // The styles sit under Device/AudioLightInfo, where the store reads them.
        doc["Device"]["AudioLightInfo"] = zv::audio::StylesToJson(factoryStyles());
        ASSERT_TRUE(zv::json::WriteJson(factory, doc));
    }
    void TearDown() override { fs::remove_all(dir); }

    static AudioStyles factoryStyles() {
        AudioStyles s;
        s.selected = 2;
        s.name = {"Pulse", "Ocean", "Ember", "Aurora"};
        s.levels = {{{9, 0, 3}, {0, 4, 9}, {9, 4, 0}, {2, 9, 5}}};
        return s;
    }
    void writeUser(const std::string& text) {
        fs::create_directories(user.parent_path());
        // Binary mode writes the text byte for byte, including deliberately broken or oversized
        // documents.
        std::ofstream(user, std::ios::binary) << text;
    }

    fs::path dir, user, factory;
};

TEST_F(Styles, SavedStylesComeBackAndOtherMembersStay) {
    // The members outside AudioLightInfo check that writing replaces only the styles and keeps the
    // rest of the document.
    writeUser(R"({"Other": 5, "Device": {"Keep": "me", "AudioLightInfo": {"nAudioStyle": 1}}})");
    AudioStyleStore store(user, factory);
    EXPECT_EQ(store.Load().selected, 1);

    AudioStyles s;
    s.selected = 7; // no option selected: written back unchanged
    s.name = {"第一组", "Bass", "", "Ä"};
    s.levels = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, 9}}};
    store.SaveAudioStyles(s);
    ASSERT_TRUE(store.WriteAudioFile());

    const Json::Value root = zv::json::ReadJson(user);
    EXPECT_EQ(root["Other"].asInt(), 5);
    EXPECT_EQ(root["Device"]["Keep"].asString(), "me");
    EXPECT_EQ(root["Device"]["AudioLightInfo"]["nStyleName2"].asString(), "Bass");
    EXPECT_EQ(root["Device"]["AudioLightInfo"]["nStyleB3"].asInt(), 9);
    EXPECT_EQ(root["Device"]["AudioLightInfo"].size(), 17u); // selection, four names, twelve levels

    AudioStyleStore again(user, factory);
    // Equality covers the out-of-range selection and the non-ASCII and empty names, so all of them
    // survive the write and a fresh read.
    EXPECT_EQ(again.Load(), s);
}

TEST_F(Styles, IntegersKeepTheirLowByte) {
    // A null or an array value gives a default record instead of failing.
    EXPECT_EQ(zv::audio::StylesFromJson(Json::Value()), AudioStyles{});
    EXPECT_EQ(zv::audio::StylesFromJson(Json::Value(Json::arrayValue)), AudioStyles{});
    Json::Value info;
    info["nAudioStyle"] = 258; // 0x102
    info["nStyleR0"] = -1;     // 0xFF
    info["nStyleG0"] = "5";    // wrong type: 0
    info["nStyleName1"] = 12;  // wrong type: empty
    const AudioStyles t = zv::audio::StylesFromJson(info);
    EXPECT_EQ(t.selected, 2);
    EXPECT_EQ(t.levels[0][0], 255);
    EXPECT_EQ(t.levels[0][1], 0);
    EXPECT_EQ(t.name[0], "");
}

TEST_F(Styles, UnusableUserCopiesFallBackToTheFactoryCopy) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Each case leaves a user copy that Load cannot use; "missing" writes nothing at all.
    const std::vector<Case> cases = {
        {"missing", [] {}},
        {"broken", [this] { writeUser("{\"Device\": {"); }},
        {"no Device", [this] { writeUser("{\"Other\": 1}"); }},
        {"huge", [this] { writeUser(std::string(zv::json::kMaxDocumentBytes + 10, ' ') + "{}"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's replaced copy and its .broken file before making the next
        // one.
        fs::remove_all(user.parent_path());
        c.make();
        AudioStyleStore store(user, factory);
        EXPECT_EQ(store.Load(), factoryStyles());
        // the factory copy replaced the user copy
        EXPECT_EQ(zv::json::ReadJson(user), zv::json::ReadJson(factory));
        // what could not be read is kept beside it
        EXPECT_EQ(fs::exists(user.parent_path() / "AudioFile.json.broken"), std::string(c.name) != "missing");
    }
}

// With neither copy usable, Load returns a default record and writes no user file, so ReadJson
// gives null.
TEST_F(Styles, NoFactoryCopyEitherGivesANewRecordAndTriesAgainNextTime) {
    fs::remove(factory);
    AudioStyleStore store(user, factory);
    EXPECT_EQ(store.Load(), AudioStyles{});
    EXPECT_TRUE(zv::json::ReadJson(user).isNull());
    // saving still works: the document becomes an object
    AudioStyles s;
    s.name[0] = "x";
    store.SaveAudioStyles(s);
    ASSERT_TRUE(store.WriteAudioFile());
    // A new store reads back what the first one wrote, so the empty document was written as a full
    // object.
    EXPECT_EQ(AudioStyleStore(user, factory).Load(), s);
}

TEST_F(Styles, ResetReplacesTheUserCopyWhole) {
    writeUser(R"({"Other": 5, "Device": {"AudioLightInfo": {"nAudioStyle": 1}}})");
    AudioStyleStore store(user, factory);
    store.Load();
    // Reset returns the factory styles and rewrites the whole user document, so "Other" is dropped
    // along with the old selection.
    EXPECT_EQ(store.ResetAudioStyles(), factoryStyles());
    EXPECT_FALSE(zv::json::ReadJson(user).isMember("Other"));
    EXPECT_EQ(store.Styles(), factoryStyles());
}

} // namespace
