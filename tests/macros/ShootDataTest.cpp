// The gun pattern documents, their image for the mouse, and the import, export and reset copies with
// what they refuse.
#include "macros/ShootData.h"

#include "profiles/JsonFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace zv::macros;
namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        // mkdtemp fills in XXXXXX in place. The folder and everything in it are removed on
        // destruction, and errors are ignored.
        std::string tmpl = (fs::temp_directory_path() / "zv-shoot.XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Binary mode, so the byte comparisons below see exactly what was written.
void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Any parse failure, including empty text, gives a null value, which the readers treat as missing.
Json::Value parse(const std::string& text) {
    Json::Value v;
    std::istringstream in(text);
    std::string errors;
    if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &v, &errors)) return Json::Value();
    return v;
}
// A document with `bullets` bullets, bullet b: x = b to the left, y = 2b downwards, delay 80.
Json::Value pattern(int bullets) {
    Json::Value doc;
    for (int b = 0; b < bullets; ++b) SetBullet(doc, b, Bullet{true, false, b, 2 * b, 80});
    return doc;
}
// Little-endian 16-bit value at i and i + 1.
unsigned at16(const std::vector<std::uint8_t>& v, std::size_t i) {
    return v[i] | (v[i + 1] << 8);
}

TEST(ShootData, BulletIsSixEventsInItsPlace) {
    // Setting bullet 2 in an empty document grows Events to 18 entries: bullet b takes events 6b
    // to 6b + 5, and earlier slots stay null.
    Json::Value doc;
    SetBullet(doc, 2, Bullet{true, true, 4, 7, 95});
    const Json::Value& events = doc["Events"];
    ASSERT_EQ(events.size(), 18u);
    for (Json::ArrayIndex i = 0; i < 12; ++i) EXPECT_TRUE(events[i].isNull()) << i;
    struct Row {
        const char* action;
        int button, delay, type;
    };
    // Two Type 1 rows come first. Then come the horizontal move (Type 4, delay 5, Button x), the
    // vertical move (Type 5, Button y) with the bullet's delay, and two moves of 0. A set
    // direction flag writes action down.
    const Row want[] = {{"down", 1, 10, 1}, {"up", 1, 0, 1},   {"down", 4, 5, 4},
                        {"down", 7, 95, 5}, {"down", 0, 0, 4}, {"down", 0, 0, 5}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(12 + i);
        const Json::Value& e = events[12 + i];
        EXPECT_EQ(e["Action"].asString(), want[i].action);
        EXPECT_EQ(e["Button"].asInt(), want[i].button);
        EXPECT_TRUE(e["Delay"].isIntegral());
        EXPECT_EQ(e["Delay"].asInt(), want[i].delay);
        EXPECT_EQ(e["Type"].asInt(), want[i].type);
        EXPECT_EQ(e.size(), 4u);
    }
    // Packing gives the delay, then Type with 0x80 added for action down, then Button; here 4 |
    // 0x80 = 0x84.
    EXPECT_EQ(PackShootEvent(events[14]), (MacroEvent{0x84, 4, 5})); // 05 00 84 04
    EXPECT_EQ(ReadBullet(doc, 2), (Bullet{true, true, 4, 7, 95}));
    // Right and down are "up"; the other members and later bullets stay.
    doc["Name"] = "kept";
    // Rewriting bullet 0 touches only events 0 to 5. With both flags clear its moves become action
    // up, Name stays, and bullet 2 reads back unchanged.
    SetBullet(doc, 0, Bullet{false, false, 1, 2, 3});
    EXPECT_EQ(doc["Events"][2]["Action"].asString(), "up");
    EXPECT_EQ(doc["Events"][3]["Action"].asString(), "up");
    EXPECT_EQ(doc["Name"].asString(), "kept");
    EXPECT_EQ(ReadBullet(doc, 2), (Bullet{true, true, 4, 7, 95}));
}

TEST(ShootData, WhatIsMissingReadsAsZeroRightAndDown) {
    const Bullet none{};
    // Empty text, non-objects, Events of the wrong type and events without members all read as the
    // zero bullet.
    for (const char* text : {"", "[]", "{}", R"({"Events":5})", R"({"Events":[1,2,3]})", "{\"Events\":[{}]}"})
        EXPECT_EQ(ReadBullet(parse(text), 0), none) << text;
    // Values of another type and directions in other case.
    const auto doc = parse(R"({"Events":[null,null,{"Action":"DOWN","Button":"12"},
                             {"Action":"Down","Button":true,"Delay":"40ms"}]})");
    // ReadBullet is lenient: action case is ignored, "12" and true read as 12 and 1, and "40ms"
    // reads as 40. Import refuses such values.
    EXPECT_EQ(ReadBullet(doc, 0), (Bullet{true, true, 12, 1, 40}));
    // Bullet 1's events do not exist, and a negative index reads as no bullet.
    EXPECT_EQ(ReadBullet(doc, 1), none);
    EXPECT_EQ(ReadBullet(doc, -1), none);
}

TEST(ShootData, FourCompleteDocumentsMakeA2920ByteImage) {
    std::array<Json::Value, kGunCount> docs;
    // Thirty full bullets per gun, 180 events each.
    for (auto& d : docs) d = pattern(kBulletCount);
    // A correction of 300 is kept in the document and reaches the mouse as its low eight bits.
    SetBullet(docs[1], 0, Bullet{false, false, 300, 0, 0});
    EXPECT_EQ(ReadBullet(docs[1], 0).x, 300);
    const auto image = BuildShootImage(docs);
    ASSERT_EQ(image.size(), 2920u);
    const std::vector<std::uint8_t> header{0xAA, 0x55, 0x68, 0x0B, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 16), header);
    // Each block is a 4-byte head (the event count, then 0) plus 4 bytes per event, so 4 + 180 × 4
    // = 724. Blocks therefore start at 24, 748, 1472 and 2196 and end at 2920, and the four
    // offsets fill bytes 16 to 23.
    const unsigned offsets[] = {24, 748, 1472, 2196};
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(at16(image, 16 + 2 * g), offsets[g]);
        EXPECT_EQ(at16(image, offsets[g]), 180u);
        EXPECT_EQ(at16(image, offsets[g] + 2), 0u);
    }
    // Gun 1, bullet 0, its horizontal move (element 2): delay 5, right, 300 & 0xff.
    const std::size_t h = 748 + 4 + 4 * 2;
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + h, image.begin() + h + 4),
              (std::vector<std::uint8_t>{0x05, 0x00, 0x04, 44}));
    // Gun 3, bullet 29, its vertical move (element 177): delay 80, down, 58.
    const std::size_t v = 2196 + 4 + 4 * 177;
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + v, image.begin() + v + 4),
              (std::vector<std::uint8_t>{80, 0x00, 0x05, 58}));
}

TEST(ShootData, UnsavedBulletsAndMissingDocumentsEncodeAsZeros) {
    std::array<Json::Value, kGunCount> docs;             // all missing
    SetBullet(docs[2], 1, Bullet{true, false, 9, 0, 0}); // bullet 0 never saved: six nulls
    const auto image = BuildShootImage(docs);
    // Missing guns still get a 4-byte empty block, and gun 2 has 12 events for two bullets. The
    // offsets are 24 and 28 for the empty blocks of guns 0 and 1, 32 for gun 2, and 32 + 4 + 12 ×
    // 4 = 84 for gun 3.
    ASSERT_EQ(image.size(), 16u + 8 + 16 + 4 * 12);
    EXPECT_EQ(at16(image, 16), 24u);
    EXPECT_EQ(at16(image, 18), 28u);
    EXPECT_EQ(at16(image, 20), 32u);
    EXPECT_EQ(at16(image, 22), 84u);
    EXPECT_EQ(at16(image, 32), 12u);
    // Bytes 36 to 59 are bullet 0's six null events, encoded as zeros.
    for (std::size_t i = 36; i < 36 + 24; ++i) EXPECT_EQ(image[i], 0) << i;
    // Bullet 1 starts at 60, and its horizontal move is 8 bytes on. That move's third byte is Type
    // 4 plus 0x80 for left, and its fourth byte is 9.
    EXPECT_EQ(image[36 + 24 + 8 + 2], 0x84); // bullet 1's horizontal move, to the left
    EXPECT_EQ(image[36 + 24 + 8 + 3], 9);
}

TEST(ShootData, AnImageTooLongForItsLengthFieldIsNotBuilt) {
    std::array<Json::Value, kGunCount> docs;
    Json::Value& events = docs[0]["Events"] = Json::Value(Json::arrayValue);
    events.resize(16380); // 16 + 24 + 4 x 16380 > 65535
    EXPECT_TRUE(BuildShootImage(docs).empty());
    // 16 + 24 + 4 × 16370 = 65520 fits, so the image is built; null events count toward the length
    // like any other.
    events.resize(16370);
    EXPECT_EQ(BuildShootImage(docs).size(), 16u + 24 + 4 * 16370);
}

TEST(ShootData, FactoryDocumentsAreCompletePatterns) {
    std::array<Json::Value, kGunCount> docs;
    for (int g = 0; g < kGunCount; ++g) {
        SCOPED_TRACE(g);
        // The shipped factory documents are read from the source tree.
        docs[g] = zv::json::ReadJson(fs::path(ZENTROVI_SOURCE_DIR) / "DefaultData" / ShootDocumentName(g));
        ASSERT_TRUE(IsShootDocument(docs[g]));
        EXPECT_EQ(docs[g]["Events"].size(), 180u);
        for (int b = 0; b < kBulletCount; ++b) {
            const Bullet bullet = ReadBullet(docs[g], b);
            // Every factory bullet has both moves in 0 to 127 and a delay above 0.
            EXPECT_TRUE(bullet.x >= 0 && bullet.x < 128 && bullet.y >= 0 && bullet.y < 128 &&
                        bullet.delay > 0);
        }
    }
    EXPECT_EQ(BuildShootImage(docs).size(), 2920u);
    EXPECT_EQ(ShootDocumentName(3), "ShootData_3.Shoot");
}

class ShootCopies : public ::testing::Test {
protected:
    void SetUp() override {
        // Only gun 1 has a factory copy and a user copy. The factory text ends in a space, so a
        // copy can be seen to keep every byte.
        write(factory.path / ShootDocumentName(1), "{\"Events\":[]} ");
        write(user.path / ShootDocumentName(1), kUser);
    }
    const std::string kUser = "{ \"Events\" : [ null ] }\n";
    Folder factory, user, outside;
};

TEST_F(ShootCopies, ImportRefusesWhatIsNotAPatternAndKeepsTheGunsDocument) {
    struct Case {
        const char* name;
        std::string text;
        CopyResult result;
    };
    std::string tooMany = "{\"Events\":[";
    // 181 events, one more than 30 bullets of 6.
    for (int i = 0; i < 181; ++i) tooMany += i ? ",{}" : "{}";
    tooMany += "]}";
    // Import is strict where ReadBullet is lenient: wrong member types, text that is not a number
    // and more than 180 events all give NotPattern. A file over kMaxShootFileBytes gives
    // SourceUnreadable, even though it starts with a valid document.
    const Case cases[] = {
        {"broken", "{\"Events\":[", CopyResult::NotPattern},
        {"empty", "", CopyResult::NotPattern},
        {"an array", "[1,2]", CopyResult::NotPattern},
        {"no events", "{\"MacroName\":\"a\"}", CopyResult::NotPattern},
        {"events not a list", "{\"Events\":{}}", CopyResult::NotPattern},
        {"events of numbers", "{\"Events\":[1,2]}", CopyResult::NotPattern},
        {"more than 30 bullets", tooMany, CopyResult::NotPattern},
        {"nested deeper than the reader goes", std::string(1021, '[') + "1", CopyResult::NotPattern},
        {"action a number", R"({"Events":[{"Action":1,"Button":1,"Delay":0,"Type":1}]})",
         CopyResult::NotPattern},
        {"button text", R"({"Events":[{"Action":"up","Button":"x","Delay":0,"Type":1}]})",
         CopyResult::NotPattern},
        {"type text", R"({"Events":[null,{"Action":"up","Button":1,"Delay":0,"Type":"x"}]})",
         CopyResult::NotPattern},
        {"type a list", R"({"Events":[{"Type":[4]}]})", CopyResult::NotPattern},
        {"button true", R"({"Events":[{"Button":true}]})", CopyResult::NotPattern},
        {"delay an object", R"({"Events":[{"Delay":{}}]})", CopyResult::NotPattern},
        {"delay text not a number", R"({"Events":[{"Delay":"5 ms"}]})", CopyResult::NotPattern},
        {"huge", "{\"Events\":[]}" + std::string(kMaxShootFileBytes, ' '), CopyResult::SourceUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path source = outside.path / "in.shoot";
        write(source, c.text);
        EXPECT_EQ(ImportShootDocument(source, user.path, 1), c.result);
        // Every refusal leaves the user's gun 1 document byte for byte as it was.
        EXPECT_EQ(read(user.path / ShootDocumentName(1)), kUser);
    }
    EXPECT_EQ(ImportShootDocument(outside.path / "missing.shoot", user.path, 1),
              CopyResult::SourceUnreadable);
    // A folder and a missing file are both unreadable sources.
    EXPECT_EQ(ImportShootDocument(outside.path, user.path, 1), CopyResult::SourceUnreadable); // a folder
    // A pipe nobody writes to is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo((outside.path / "pipe.shoot").c_str(), 0600), 0);
    EXPECT_EQ(ImportShootDocument(outside.path / "pipe.shoot", user.path, 1), CopyResult::SourceUnreadable);
    EXPECT_EQ(read(user.path / ShootDocumentName(1)), kUser);
    // No temporary file is left beside the document.
    EXPECT_EQ(std::distance(fs::directory_iterator(user.path), fs::directory_iterator()), 1);
}

TEST_F(ShootCopies, ImportTakesThePatternAsItIsOutOfRangeValuesIncluded) {
    // The text has bytes before the object, an extra member and values outside the device's
    // ranges; import takes its shape and copies it unchanged.
    const std::string text =
        "\xEF\xBB\xBF{\"Events\":[null,null,{\"Action\":\"down\",\"Button\":1e12,\"Delay\":-5,"
        "\"Type\":4},{\"Action\":\"up\",\"Button\":-3,\"Delay\":\"70000\",\"Type\":133}],"
        "\"Other\":1}";
    const fs::path source = outside.path / "in.shoot";
    write(source, text);
    ASSERT_EQ(ImportShootDocument(source, user.path, 1), CopyResult::Done);
    EXPECT_EQ(read(user.path / ShootDocumentName(1)), text);
    // Only gun 1 has a document, so the image is the header, the offsets, four block heads and gun
    // 1's four events.
    const auto image = BuildShootFolderImage(user.path);
    // Bytes 40 to 47 are events 2 and 3. Delay -5 as 16 bits is 0xFFFB, Type 4 with down is 0x84,
    // and 1e12 is a multiple of 256, so its low byte is 0. Next, 70000 - 65536 = 4464 = 0x1170,
    // Type 133 is 0x85 and action up leaves 0x05, and -3 as a byte is 0xFD.
    ASSERT_EQ(image.size(), 16u + 24 + 4 * 4);
    // Gun 1's block at 28: two null events, then each value to the device's width.
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 40, image.begin() + 48),
              (std::vector<std::uint8_t>{0xFB, 0xFF, 0x84, 0x00, 0x70, 0x11, 0x05, 0xFD}));
}

TEST_F(ShootCopies, ResetAndExportCopyTheBytesAndKeepTheUsersPatternWithoutAFactoryCopy) {
    // Without a factory copy, reset refuses and creates nothing: gun 0 gets no user file, and gun
    // 1's user document survives the attempt on gun 2.
    EXPECT_EQ(ResetShootDocument(factory.path, user.path, 0), CopyResult::SourceUnreadable);
    EXPECT_FALSE(fs::exists(user.path / ShootDocumentName(0)));
    EXPECT_EQ(ResetShootDocument(factory.path, user.path, 2), CopyResult::SourceUnreadable);
    EXPECT_EQ(read(user.path / ShootDocumentName(1)), kUser);
    // A successful reset copies the factory bytes, trailing space included.
    ASSERT_EQ(ResetShootDocument(factory.path, user.path, 1), CopyResult::Done);
    EXPECT_EQ(read(user.path / ShootDocumentName(1)), "{\"Events\":[]} ");

    EXPECT_EQ(ExportShootDocument(user.path, 1, outside.path / "out.shoot"), CopyResult::Done);
    EXPECT_EQ(read(outside.path / "out.shoot"), "{\"Events\":[]} ");
    // A gun without a user copy exports an empty file; an unwritable place says so.
    EXPECT_EQ(ExportShootDocument(user.path, 3, outside.path / "out.shoot"), CopyResult::Done);
    EXPECT_EQ(read(outside.path / "out.shoot"), "");
    // A target in a folder that does not exist fails to write.
    EXPECT_EQ(ExportShootDocument(user.path, 1, outside.path / "no" / "out.shoot"), CopyResult::WriteFailed);
}

} // namespace
