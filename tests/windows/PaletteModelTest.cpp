/*
 * Exercises the palette model against real files in a temporary directory for each test. The
 * fixture makes a user and a factory location, fills the skin preset array with distinct values,
 * and opens a model that loads from both paths. Tests then drive edits, wheel changes and slot
 * choices. They check the model's current colour and its preset and collected arrays, and read the
 * user file back through readPaletteDocument to see what was saved. Other tests write broken,
 * short or oversized documents first, to check which start values survive loading and that an
 * unreadable user file is set aside.
 */
#include "windows/PaletteModel.h"

#include "profiles/JsonFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using zv::windows::PaletteModel;

namespace {

class Palette : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name make the directory unique per run and per test. remove_all
        // first clears anything a crashed earlier run left behind.
        dir = fs::temp_directory_path() / ("zv-palette-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "user");
        fs::create_directories(dir / "factory");
        // Each skin preset gets full alpha plus its slot index, so slot 3 holds 0xFF000003 and a
        // test can tell which slot a kept value came from.
        for (int i = 0; i < zv::windows::kPaletteSlots; ++i)
            skin[static_cast<std::size_t>(i)] = 0xFF000000u + static_cast<std::uint32_t>(i);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path user() const { return dir / "user" / zv::windows::kPaletteFileName; }
    fs::path factory() const { return dir / "factory" / zv::windows::kPaletteFileName; }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    // load runs before the model is returned, so every test starts from the state after reading
    // both paths. The default initial colour is what the wheel test expects to stay current when
    // an empty slot is chosen.
    PaletteModel open(std::uint32_t initial = 0xFF123456) {
        PaletteModel m(skin, initial, false);
        m.load(user(), factory());
        return m;
    }

    fs::path dir;
    std::array<std::uint32_t, zv::windows::kPaletteSlots> skin{};
};

} // namespace

// colourToText pads to eight upper-case digits, so 0x0A becomes 0000000A. textToColour accepts
// either case and gives 0 for empty text, non-hex text, ten digits and embedded spaces.
TEST(PaletteText, WritesEightUpperCaseDigitsAndReadsBase16) {
    EXPECT_EQ(zv::windows::colourToText(0xFF00A0FF), "FF00A0FF");
    EXPECT_EQ(zv::windows::colourToText(0x0000000A), "0000000A");
    EXPECT_EQ(zv::windows::textToColour("FF00A0FF"), 0xFF00A0FFu);
    EXPECT_EQ(zv::windows::textToColour("ff00a0ff"), 0xFF00A0FFu);
    for (const char* bad : {"", "XYZ", "1FF00A0FF0", "FF 00"})
        EXPECT_EQ(zv::windows::textToColour(bad), 0u) << bad;
}

TEST_F(Palette, TypedColourGetsFullAlphaAndIsStoredAsText) {
    PaletteModel m = open();
    // Channels arrive as decimal text: 0, 160 and 255 become 0x00, 0xA0 and 0xFF, and the alpha
    // byte is forced to FF, giving 0xFF00A0FF.
    m.editsChanged("0", "160", "255");
    EXPECT_EQ(m.currentColour(), 0xFF00A0FFu);

    const auto doc = zv::windows::readPaletteDocument(user());
    ASSERT_TRUE(doc);
    // The edit is saved at once. The document always carries 20 collected entries, and the typed
    // colour lands in slot 0, the start collect index.
    ASSERT_EQ(doc->collected.size(), 20u);
    EXPECT_EQ(doc->collected[0].colour, 0xFF00A0FFu);
    std::ifstream in(user());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\"FF00A0FF\""), std::string::npos);
}

TEST_F(Palette, NumberFieldsNeverSpillIntoOtherChannels) {
    PaletteModel m = open();
    struct Case {
        const char *r, *g, *b;
        std::uint32_t want;
    };
    // Each field is parsed and clamped on its own. Non-numbers, trailing junk and empty text count
    // as 0, 256 is capped at 255, -5 becomes 0, and a value past any integer range becomes 255, so
    // no field carries into its neighbour.
    const Case cases[] = {
        {"abc", "", "12x", 0xFF000000u},
        {"256", "0", "0", 0xFFFF0000u},
        {"-5", "99999999999999999999", "1", 0xFF00FF01u},
    };
    for (const Case& c : cases) {
        m.editsChanged(c.r, c.g, c.b);
        EXPECT_EQ(m.currentColour(), c.want) << c.r << "," << c.g << "," << c.b;
    }
}

TEST_F(Palette, WheelFillsTheSelectedEmptyCollectedSlot) {
    PaletteModel m = open();
    // Choosing an empty collected slot only selects it. The next wheel change fills that slot,
    // marks it filled, and saves it with UserData "1" and collectIndex 7.
    m.chooseCollected(7);
    EXPECT_FALSE(m.collected()[7].filled);
    EXPECT_EQ(m.currentColour(), 0xFF123456u) << "an empty slot only becomes selected";
    m.wheelChanged(0xFF336699);
    EXPECT_TRUE(m.collected()[7].filled);
    EXPECT_EQ(m.collected()[7].colour, 0xFF336699u);

    const auto doc = zv::windows::readPaletteDocument(user());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->collected[7].userData, "1");
    EXPECT_EQ(doc->collectIndex, 7);

    // Reopened: the collected colour comes back and choosing it makes it current.
    PaletteModel again = open();
    again.chooseCollected(7);
    EXPECT_EQ(again.currentColour(), 0xFF336699u);
}

TEST_F(Palette, ShortArraysKeepTheSkinPresets) {
    // Three presets, the middle one marked nocolor, and two collected entries with UserData "1"
    // and "0". Presets past the array's end and the nocolor entry keep the skin's value. A
    // collected entry with UserData "0" loads as empty even though a colour is stored.
    write(user(), R"({"coloroptioninfo":{
        "palletDialogcoloroption":[{"color":"FFAA0000"},{"nocolor":1},{"color":"FF00BB00"}],
        "palletDialogcoloroption_selectitem":2,
        "palletDialogcollectcoloroption":[{"color":"FF0000CC","UserData":"1"},{"color":"FF0000DD","UserData":"0"}],
        "palletDialogcollectcoloroption_selectitem":1}})");
    PaletteModel m = open();
    EXPECT_EQ(m.presets()[0], 0xFFAA0000u);
    EXPECT_EQ(m.presets()[1], skin[1]);
    EXPECT_EQ(m.presets()[2], 0xFF00BB00u);
    for (std::size_t i = 3; i < 20; ++i) EXPECT_EQ(m.presets()[i], skin[i]) << i;
    EXPECT_EQ(m.presetIndex(), 2);
    EXPECT_EQ(m.collectIndex(), 1);
    EXPECT_TRUE(m.collected()[0].filled);
    EXPECT_FALSE(m.collected()[1].filled);
    EXPECT_EQ(m.collected()[1].colour, 0xFFFFFFFFu) << "an empty slot shows white";

    // Choosing a preset makes it current and saves the new preset index straight away.
    m.choosePreset(0);
    EXPECT_EQ(m.currentColour(), 0xFFAA0000u);
    EXPECT_EQ(zv::windows::readPaletteDocument(user())->presetIndex, 0);
}

TEST_F(Palette, BrokenOrOversizedUserFileIsKeptAsideAndReplacedByTheFactoryCopy) {
    // A factory file with a byte-order mark still gives the user a document without one.
    write(factory(), "\xEF\xBB\xBF"
                     R"({"coloroptioninfo":{"palletDialogcoloroption":[{"color":"FF010203"}],
        "palletDialogcoloroption_selectitem":0}})");
    const std::string collected =
        R"({"coloroptioninfo":{"palletDialogcollectcoloroption":[{"color":"FF445566","UserData":"1"}]}})";
    // Two unreadable user files: text that is not JSON, and a valid document padded with spaces
    // past zv::json::kMaxDocumentBytes. Either way the factory preset is taken, the user file is
    // rewritten so it parses and starts with '{', and the old bytes survive unchanged in size
    // under the name with .broken appended.
    for (const std::string& unreadable :
         {std::string("{ not json"), collected + std::string(zv::json::kMaxDocumentBytes, ' ')}) {
        write(user(), unreadable);
        PaletteModel m = open();
        EXPECT_EQ(m.presets()[0], 0xFF010203u);
        EXPECT_EQ(m.presetIndex(), 0);
        EXPECT_TRUE(zv::windows::readPaletteDocument(user()));
        std::ifstream in(user(), std::ios::binary);
        EXPECT_EQ(in.get(), '{');
        // The user's colours are still there to recover.
        fs::path copy = user();
        copy += ".broken";
        EXPECT_EQ(fs::file_size(copy), unreadable.size());
    }
}

TEST_F(Palette, NoFileAnywhereKeepsStartValues) {
    // With no factory file written, these cases all leave the skin presets, preset index 4 and
    // collect index 0 in place: empty text, a top-level array, coloroptioninfo as an array, and a
    // string preset list with a string index.
    for (
        const char* broken :
        {"", "[]", R"({"coloroptioninfo":[1,2]})",
         R"({"coloroptioninfo":{"palletDialogcoloroption":"x","palletDialogcoloroption_selectitem":"3"}})"}) {
        write(user(), broken);
        PaletteModel m = open();
        EXPECT_EQ(m.presets(), skin) << broken;
        EXPECT_EQ(m.presetIndex(), 4) << broken;
        EXPECT_EQ(m.collectIndex(), 0) << broken;
    }
}

TEST_F(Palette, TheFactoryFileParsesWithTwentyOfEach) {
    // Reads the shipped default document from the source tree's DefaultData directory, taken from
    // a compile-time macro. Each of its 20 preset entries must hold a value.
    const auto doc = zv::windows::readPaletteDocument(fs::path(ZENTROVI_SOURCE_DIR) / "DefaultData" /
                                                      zv::windows::kPaletteFileName);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->presets.size(), 20u);
    EXPECT_EQ(doc->collected.size(), 20u);
    for (const auto& p : doc->presets) EXPECT_TRUE(p.has_value());
}
