/*
 * Tests the macro documents and the device image built from them. Events are read from JSON and
 * packed into four-byte entries. Whole images are laid out as a 16-byte header, one two-byte
 * offset per macro, then each macro's four-byte head and its events. Against a byte limit, the
 * shortage is the number of events to drop. The list file, identifier checks, document recognition
 * and new-macro naming are also covered, ending with folder images built in key order.
 */
#include "macros/MacroDocuments.h"

#include "profiles/JsonFile.h"
#include "profiles/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace zv::macros;
using zvtest::TempFolder;

namespace {

// Builds a macro document with count identical key-down events, each carrying the given raw JSON
// delay.
std::string eventsDoc(int count, const std::string& delay = "\"50\"") {
    std::string s = "{\"MacroName\":\"m\",\"Guid\":\"g\",\"Version\":64,\"Events\":[";
    for (int i = 0; i < count; ++i) {
        if (i) s += ",";
        s += "{\"Action\":\"down\",\"Button\":4,\"Type\":10,\"Delay\":" + delay + "}";
    }
    return s + "]}";
}

// The worked example: A down (delay 50), A up (delay 0).
TEST(MacroImage, SmallMacroMatchesHandWorkedBytes) {
    // 16 + 6 + 4 × 2 = 30 bytes. After AA 55 comes 0x1E, matching the total of 30, then a macro
    // count of 1. The offset 0x12 (18) at byte 16 points just past the one offset. The block holds
    // a count of 2 and two zero bytes. Each event then stores its delay little-endian, followed by
    // a code and a button.
    const std::vector<std::uint8_t> expected{0xAA, 0x55, 0x1E, 0x00, 0x01, 0x00, 0,    0,    0,    0,
                                             0,    0,    0,    0,    0,    0,    0x12, 0x00, 0x02, 0x00,
                                             0x00, 0x00, 0x32, 0x00, 0x8A, 0x04, 0x00, 0x00, 0x0A, 0x04};
    EXPECT_EQ(BuildImage({{{0x8A, 0x04, 50}, {0x0A, 0x04, 0}}}), expected);

    // Two macros: offsets point at back-to-back blocks; an empty macro still has its block.
    const auto two = BuildImage({{}, {{0x81, 0x01, 0xFFFF}}});
    ASSERT_EQ(two.size(), ImageLength({0, 1}));
    // 16 header bytes, 2 × (2 offset + 4 head) for the two macros, and 4 for the one event.
    EXPECT_EQ(two.size(), 16u + 12u + 4u);
    EXPECT_EQ(two[16], 20);   // block 0 right after the two offsets
    EXPECT_EQ(two[18], 24);   // block 1 after block 0's four-byte head
    EXPECT_EQ(two[24], 1);    // one event
    EXPECT_EQ(two[28], 0xFF); // delay 65535 as FF FF
    EXPECT_EQ(two[29], 0xFF);
}

TEST(MacroImage, EventsPackFromTheirDocuments) {
    struct Case {
        const char* json;
        MacroEvent event;
    };
    for (const Case& c : {
             // Down sets 0x80 on top of the type, and up leaves it clear. Button 300 keeps its low
             // byte, 44. A delay of "12ms" reads as 12. A delay that is not a number, or any field
             // of the wrong type, gives 0. A value that is not an object is refused.
             Case{R"({"Action":"down","Button":4,"Type":10,"Delay":"65535"})", {0x8A, 4, 0xFFFF}},
             Case{R"({"Action":"up","Button":1,"Type":1,"Delay":0})", {0x01, 1, 0}},
             Case{R"({"Action":"up","Button":2,"Type":9,"Delay":"12ms"})", {0x09, 2, 12}},
             Case{R"({"Action":"down","Button":300,"Type":5,"Delay":"abc"})",
                  {0x85, 44, 0}},                                                          // not a number: 0
             Case{R"({"Action":"down","Button":"x","Type":[],"Delay":{}})", {0x80, 0, 0}}, // wrong types
         }) {
        SCOPED_TRACE(c.json);
        Json::Value v;
        ASSERT_TRUE(Json::Reader().parse(c.json, v));
        auto e = PackEvent(v);
        ASSERT_TRUE(e);
        EXPECT_EQ(*e, c.event);
    }
    EXPECT_FALSE(PackEvent(Json::Value(3)));
}

TEST(MacroImage, LimitsAndShortage) {
    // 16 + 6 + 4n = 7168 exactly fits; two more bytes are refused with one event too many.
    EXPECT_EQ(ImageLength({1786}), 7166u);
    // The shortage is the excess divided by 4, plus one. 2 bytes over needs 1 event dropped, and
    // 40 over needs 11.
    EXPECT_EQ(Shortage(7168, kKeyboardMacroBytes), 0);
    EXPECT_EQ(Shortage(7170, kKeyboardMacroBytes), 1);
    EXPECT_EQ(Shortage(7168 + 40, kKeyboardMacroBytes), 11);
}

TEST(MacroDocuments, ListDocumentReadsSafely) {
    TempFolder dir;
    struct Case {
        const char* text;
        std::size_t count;
    };
    // Text that is empty, unreadable, not an object or without a MacroInfo array gives no entries.
    // A three-element array gives three entries even when one is a number and one has a
    // wrong-typed name.
    for (const Case& c :
         {Case{"", 0}, Case{"{", 0}, Case{"[]", 0}, Case{"{\"MacroInfo\":5}", 0},
          Case{"{\"MacroInfo\":[{\"MacroName\":\"a\",\"Guid\":\"x\"},7,{\"MacroName\":[1]}]}", 3}}) {
        SCOPED_TRACE(c.text);
        zvtest::writeText(dir / "macro.config", c.text);
        EXPECT_EQ(ReadMacroInfo(dir / "macro.config").size(), c.count);
    }
    EXPECT_TRUE(ReadMacroInfo(dir / "missing.config").empty());
    // A document above the reader's bound reads as empty.
    { std::ofstream(dir / "big.config") << "{}"; }
    fs::resize_file(dir / "big.config", zv::json::kMaxDocumentBytes + 1);
    EXPECT_TRUE(ReadMacroInfo(dir / "big.config").empty());

    // The round trip must keep a non-ASCII name and a long guid unchanged.
    const std::vector<MacroInfo> list{{"macro_1", "2023_07_04_09_05_03_007"}, {"跳", "b"}};
    ASSERT_TRUE(WriteMacroInfo(dir / "macro.config", list));
    EXPECT_EQ(ReadMacroInfo(dir / "macro.config"), list);
}

TEST(MacroDocuments, IdentifiersStayInsideTheFolder) {
    // Identifiers that are empty, dot names, contain either slash, are absolute or contain a NUL
    // are refused. A plain one maps to folder/guid.mac.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd"})
        EXPECT_FALSE(EventDocumentPath("/dev/folder", bad)) << bad;
    EXPECT_EQ(*EventDocumentPath("/f", "2023_07_04"), fs::path("/f/2023_07_04.mac"));
    EXPECT_FALSE(IsSafeGuid(std::string("a\0b", 3)));
}

TEST(MacroDocuments, RecognisesMacroDocuments) {
    struct Case {
        const char* text;
        bool macro;
    };
    for (const Case& c :
         {Case{R"({"Events":[],"Version":64})", true},
          Case{R"({"MacroName":"x","Guid":"y","Events":[{"Type":10}]})", true},
          Case{R"({"Version":64})", true}, Case{R"({"Events":5})", false}, Case{R"({"Events":[1,2]})", false},
          Case{R"({"MacroName":3,"Events":[]})", false}, Case{R"({"Device":[]})", false},
          Case{R"([1,2,3])", false}, Case{R"("text")", false}}) {
        SCOPED_TRACE(c.text);
        Json::Value v;
        ASSERT_TRUE(Json::Reader().parse(c.text, v));
        EXPECT_EQ(IsMacroDocument(v), c.macro);
    }
}

TEST(MacroDocuments, NamesOfNewMacros) {
    // The lowest free macro_N is chosen, ignoring case. NameFromFile keeps the file's stem unless
    // it is taken, then tries 2, 3 and so on.
    EXPECT_EQ(NextMacroName({}), "macro_1");
    EXPECT_EQ(NextMacroName({"macro_1", "MACRO_2"}), "macro_3");
    EXPECT_EQ(NextMacroName({"macro_2"}), "macro_1");
    EXPECT_EQ(NameFromFile("/home/u/Jump.mac", {"other"}), "Jump");
    EXPECT_EQ(NameFromFile("/home/u/Jump.mac", {"jump"}), "2");
    EXPECT_EQ(NameFromFile("/home/u/Jump.mac", {"jump", "2"}), "3");
}

TEST(MacroDocuments, FolderImageFollowsTheList) {
    TempFolder dir;
    // Macro 0's document is broken, macro 1's guid tries to leave the folder, macros 2 and 3 are fine.
    ASSERT_TRUE(WriteMacroInfo(dir / "macro.config",
                               {{"a", "broken"}, {"b", "../escape"}, {"c", "two"}, {"d", "four"}}));
    zvtest::writeText(dir / "broken.mac", "{\"Events\": [");
    zvtest::writeText(dir / "two.mac", eventsDoc(2));
    zvtest::writeText(dir / "four.mac", eventsDoc(4, "7"));
    zvtest::writeText(dir.path().parent_path() / "escape.mac", eventsDoc(9));
    int shortage = -1;
    // The order is the key order: macro 3 becomes device macro 0.
    auto image = BuildFolderImage(dir.path(), {3, 0, 1, 2}, kKeyboardMacroBytes, shortage);
    EXPECT_EQ(shortage, 0);
    ASSERT_EQ(image.size(), ImageLength({4, 0, 0, 2}));
    EXPECT_EQ(image[4], 4);
    const std::size_t block0 = image[16] | image[17] << 8;
    EXPECT_EQ(image[block0], 4);
    EXPECT_EQ(image[block0 + 4], 7); // delay given as a number

    // Nothing to send: no numbers, or no list.
    EXPECT_TRUE(BuildFolderImage(dir.path(), {}, kKeyboardMacroBytes, shortage).empty());
    EXPECT_EQ(shortage, 0);
    fs::remove(dir / "macro.config");
    EXPECT_TRUE(BuildFolderImage(dir.path(), {0}, kKeyboardMacroBytes, shortage).empty());
    EXPECT_EQ(shortage, 0);
    // This file was written beside the temporary folder, so it is removed here.
    fs::remove(dir.path().parent_path() / "escape.mac");
}

TEST(MacroDocuments, TooManyEventsAreRefusedWithTheirExcess) {
    TempFolder dir;
    ASSERT_TRUE(WriteMacroInfo(dir / "macro.config", {{"big", "big"}}));
    // 16 + 6 + 4 * 1787 = 7170: one event too many for the keyboard.
    zvtest::writeText(dir / "big.mac", eventsDoc(1787));
    int shortage = 0;
    EXPECT_TRUE(BuildFolderImage(dir.path(), {0}, kKeyboardMacroBytes, shortage).empty());
    EXPECT_EQ(shortage, 1);
    zvtest::writeText(dir / "big.mac", eventsDoc(1786));
    EXPECT_EQ(BuildFolderImage(dir.path(), {0}, kKeyboardMacroBytes, shortage).size(), 7166u);
    EXPECT_EQ(shortage, 0);
    // A mouse whose memory is 128 x 2 bytes.
    zvtest::writeText(dir / "big.mac", eventsDoc(60));
    // 60 events need 262 bytes, 6 over 256, so 6 / 4 + 1 = 2 events must go.
    EXPECT_TRUE(BuildFolderImage(dir.path(), {0}, 256, shortage).empty());
    EXPECT_EQ(shortage, (16 + 6 + 240 - 256) / 4 + 1);
}

} // namespace
