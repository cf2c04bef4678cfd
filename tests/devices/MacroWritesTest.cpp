// The macro memory of the mouse and the keyboard on the simulator: the macros the keys use, in
// key order, go to the device's macro area; too long an image is refused with its excess.
#include "devices/DeviceKinds.h"
#include "devices/DeviceTestSupport.h"
#include "macros/MacroDocuments.h"
#include "profiles/JsonFile.h"
#include "sim/Firmware.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace zv::devices;

void writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

std::string events(int count) {
    std::string s = "{\"Version\":64,\"Events\":[";
    for (int i = 0; i < count; ++i)
        s += std::string(i ? "," : "") + R"({"Action":"up","Button":5,"Type":10,"Delay":"3"})";
    return s + "]}";
}

class MacroWrites : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zvtest::qtApp(); }
    void SetUp() override { qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path.string())); }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    // Three macros; the keys use 2 (key 0), nothing (key 1), 0 (key 2), 2 again and 7 (past the list).
    void prepare(CZentroviUSBDevice& d, const char* kind, int eventsOfMacro2) {
        d.SetKindName(QString::fromLatin1(kind));
        d.SetKindIndex(std::string(kind) == "mouse" ? 0 : 1);
        d.SetProfileFileName(QStringLiteral("p"));
        const auto folder = d.UserFolder();
        ASSERT_TRUE(
            zv::macros::WriteMacroInfo(folder / "macro.config", {{"a", "m0"}, {"b", "m1"}, {"c", "m2"}}));
        writeText(folder / "m0.mac", events(1));
        writeText(folder / "m2.mac", events(eventsOfMacro2));
        // Past the mouse's 11 buttons and the keyboard's 126 positions a macro (1) is not on the device.
        std::string longTail;
        for (int i = 5; i < 130; ++i)
            longTail += i < 126 ? R"(,{"Assignment":0})" : R"(,{"Assignment":7340288})";
        writeText(d.ProfileDocument(), R"({"Device":[{"KeyList":[
            {"Assignment":7340545,"DefaultAssignment":1048832},{"Assignment":2097156,"DefaultAssignment":0},
            {"Assignment":7405571,"DefaultAssignment":0},{"Assignment":7340544,"DefaultAssignment":0},
            {"Assignment":7341824,"DefaultAssignment":0})" +
                                           longTail + "]}]}");
    }
    zvtest::SimFolder data;
    zvtest::SimBench bench;
};

TEST_F(MacroWrites, KeysMacrosGoToTheMacroAreaInKeyOrder) {
    struct Case {
        zv::sim::Kind kind;
        std::uint16_t productId;
        const char* name;
    };
    for (const Case& c :
         {Case{zv::sim::Kind::Keyboard, 0x505b, "keyboard"}, Case{zv::sim::Kind::Mouse, 0x7c1f, "mouse"}}) {
        SCOPED_TRACE(c.name);
        const int dev = bench.sim.plug(c.kind, zv::sim::Link::Wired);
        std::unique_ptr<CZentroviUSBDevice> d(c.kind == zv::sim::Kind::Mouse
                                                  ? static_cast<CZentroviUSBDevice*>(new CZentroviMouseDevice)
                                                  : new CZentroviKeyboardDevice);
        prepare(*d, c.name, 2);
        ASSERT_TRUE(d->Channel().OpenInterface(1, bench.path(c.productId, 4)));
        const auto list = d->ReadMacroList();
        EXPECT_EQ(list, (std::vector<int>{2, 0}));
        EXPECT_EQ(d->WriteMacros(list), 0);
        const auto expected = zv::macros::BuildImage({{{0x0A, 5, 3}, {0x0A, 5, 3}}, {{0x0A, 5, 3}}});
        EXPECT_EQ(bench.sim.read(dev, zv::sim::Area::Macro, 0, expected.size()), expected);
        EXPECT_FALSE(bench.sim.inConfig(dev));
        // Nothing used: nothing sent.
        const auto before = bench.sim.requests(dev, zv::sim::cmd::WriteMacroData);
        EXPECT_EQ(d->WriteMacros({}), 0);
        EXPECT_EQ(bench.sim.requests(dev, zv::sim::cmd::WriteMacroData), before);
        bench.sim.unplug(dev);
    }
}

TEST_F(MacroWrites, TooLongAnImageIsRefusedAndNothingSent) {
    struct Case {
        zv::sim::Kind kind;
        std::uint16_t productId;
        const char* name;
        int events;   // of macro 2
        int shortage; // the device keeps its macros
    };
    // Keyboard: 16 + 12 + 4 (macro 0) + 4n against 7168; mouse: against 128 x 32 bytes; the excess
    // of 4 bytes past the limit counts as 2 events.
    for (const Case& c : {Case{zv::sim::Kind::Keyboard, 0x505b, "keyboard", 1785, 2},
                          Case{zv::sim::Kind::Keyboard, 0x505b, "keyboard", 1784, 0},
                          Case{zv::sim::Kind::Mouse, 0x7c1f, "mouse", 1017, 2}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.events));
        const int dev = bench.sim.plug(c.kind, zv::sim::Link::Wired);
        std::unique_ptr<CZentroviUSBDevice> d(c.kind == zv::sim::Kind::Mouse
                                                  ? static_cast<CZentroviUSBDevice*>(new CZentroviMouseDevice)
                                                  : new CZentroviKeyboardDevice);
        prepare(*d, c.name, c.events);
        ASSERT_TRUE(d->Channel().OpenInterface(1, bench.path(c.productId, 4)));
        EXPECT_EQ(d->WriteMacros(d->ReadMacroList()), c.shortage);
        EXPECT_EQ(bench.sim.requests(dev, zv::sim::cmd::WriteMacroData) > 0, c.shortage == 0);
        bench.sim.unplug(dev);
    }
}

// The key table of the keyboard and the mouse from the profile's key list: each key's slot is the one holding
// its factory code; macro numbers are compacted in key order and a number past the list writes the factory
// code.
TEST_F(MacroWrites, KeyTableTakesTheKeyListInItsSlots) {
    struct Kind {
        zv::sim::Kind kind;
        std::uint16_t productId;
        const char* name;
    };
    for (const Kind& k :
         {Kind{zv::sim::Kind::Keyboard, 0x505b, "keyboard"}, Kind{zv::sim::Kind::Mouse, 0x7c1f, "mouse"}}) {
        SCOPED_TRACE(k.name);
        const int dev = bench.sim.plug(k.kind, zv::sim::Link::Wired);
        std::unique_ptr<CZentroviUSBDevice> dp(
            k.kind == zv::sim::Kind::Mouse ? static_cast<CZentroviUSBDevice*>(new CZentroviMouseDevice)
                                           : new CZentroviKeyboardDevice);
        CZentroviUSBDevice& d = *dp;
        prepare(d, k.name, 1);
        const auto factory = bench.sim.read(dev, zv::sim::Area::KeyTable, 0, 126 * 3);
        ASSERT_EQ(factory.size(), 126u * 3);
        const auto code = [&](int slot) {
            return (factory[3 * slot] << 16) | (factory[3 * slot + 1] << 8) | factory[3 * slot + 2];
        };
        struct Case {
            int position;
            int assignment;
            int written; // in the key table
        };
        const Case cases[] = {{4, 2097412, 0x200104},   // Ctrl+A as it is
                              {5, 0x700200, 0x700000},  // macro 2, the first used: device macro 0
                              {6, 0x700003, 0x700103},  // macro 0, the second used, play mode 3
                              {7, 0x700700, code(7)},   // macro 7 is not in the list: factory code
                              {8, 0x700201, 0x700001}}; // macro 2 again keeps its device number
        std::string keys;
        for (int j = 0; j < 126; ++j) {
            int assignment = code(j);
            for (const Case& c : cases)
                if (c.position == j) assignment = c.assignment;
            keys += (j ? "," : "") + std::string(R"({"Assignment":)") + std::to_string(assignment) +
                    R"(,"DefaultAssignment":)" + std::to_string(code(j)) + "}";
        }
        writeText(d.ProfileDocument(), R"({"Device":[{"KeyList":[)" + keys + "]}]}");
        ASSERT_TRUE(d.Channel().OpenInterface(1, bench.path(k.productId, 4)));
        EXPECT_EQ(d.WriteCurrentKeyTable(), 1);
        const auto table = bench.sim.read(dev, zv::sim::Area::KeyTable, 0, 126 * 3);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.position);
            EXPECT_EQ((table[3 * c.position] << 16) | (table[3 * c.position + 1] << 8) |
                          table[3 * c.position + 2],
                      c.written);
        }
        EXPECT_FALSE(bench.sim.inConfig(dev));
        // Not connected: nothing written.
        d.Channel().CloseInterfaces();
        EXPECT_EQ(d.WriteCurrentKeyTable(), 0);
        bench.sim.unplug(dev);
    }
}

// A key given a code of its own keeps its slot: a second assignment to the same key lands there too,
// and the other keys keep theirs.
TEST_F(MacroWrites, AKeyAssignedTwiceKeepsItsSlot) {
    const int dev = bench.sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);
    CZentroviKeyboardDevice d;
    prepare(d, "keyboard", 1);
    ASSERT_TRUE(d.Channel().OpenInterface(1, bench.path(0x505b, 4)));
    ASSERT_EQ(d.ReadKeyTable(), 1);
    d.BuildKeyMaps();
    const auto factory = bench.sim.read(dev, zv::sim::Area::KeyTable, 0, 126 * 3);
    std::vector<std::uint32_t> codes(126);
    for (int j = 0; j < 126; ++j) {
        const auto c = KeyboardFactoryCode(j);
        codes[static_cast<std::size_t>(j)] = (c[0] << 16) | (c[1] << 8) | c[2];
    }
    const std::size_t s = d.SlotMap()[30];
    ASSERT_NE(s, kUnmapped);
    for (const std::uint32_t code : {0x200104u, 0x700000u, 0x200006u}) {
        SCOPED_TRACE(code);
        codes[30] = code;
        ASSERT_EQ(d.WriteKeyTable(codes), 1);
        auto expected = factory;
        expected[3 * s] = static_cast<std::uint8_t>(code >> 16);
        expected[3 * s + 1] = static_cast<std::uint8_t>(code >> 8);
        expected[3 * s + 2] = static_cast<std::uint8_t>(code);
        EXPECT_EQ(bench.sim.read(dev, zv::sim::Area::KeyTable, 0, 126 * 3), expected);
    }
    bench.sim.unplug(dev);
}

// A key list shorter than the device's keys: the keys it has are written, the others keep what the
// device holds, and the macros of the short list are found.
TEST_F(MacroWrites, AKeyListShorterThanTheDeviceWritesTheKeysItHas) {
    const int dev = bench.sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);
    CZentroviKeyboardDevice d;
    prepare(d, "keyboard", 1);
    const auto factory = bench.sim.read(dev, zv::sim::Area::KeyTable, 0, 126 * 3);
    std::string keys;
    for (int j = 0; j < 6; ++j) {
        const int code = (factory[3 * j] << 16) | (factory[3 * j + 1] << 8) | factory[3 * j + 2];
        const int assignment = j == 3 ? 2097412 : j == 5 ? 0x700200 : code;
        keys += (j ? "," : "") + std::string(R"({"Assignment":)") + std::to_string(assignment) +
                R"(,"DefaultAssignment":)" + std::to_string(code) + "}";
    }
    writeText(d.ProfileDocument(), R"({"Device":[{"KeyList":[)" + keys + "]}]}");
    ASSERT_TRUE(d.Channel().OpenInterface(1, bench.path(0x505b, 4)));
    EXPECT_EQ(d.ReadMacroList(), (std::vector<int>{2}));
    EXPECT_EQ(d.WriteCurrentKeyTable(), 1);
    auto expected = factory;
    const std::uint8_t ctrlA[] = {0x20, 0x01, 0x04}, macro[] = {0x70, 0x00, 0x00};
    std::copy(std::begin(ctrlA), std::end(ctrlA), expected.begin() + 9);
    std::copy(std::begin(macro), std::end(macro), expected.begin() + 15);
    EXPECT_EQ(bench.sim.read(dev, zv::sim::Area::KeyTable, 0, 126 * 3), expected);
    bench.sim.unplug(dev);
}

// A key position without a slot on the keyboard (its slot holds another code) plays nothing: its
// macro takes no device macro number, so the keys after it keep the numbers the image gives them.
TEST_F(MacroWrites, KeysWithoutASlotTakeNoDeviceMacro) {
    const int dev = bench.sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);
    CZentroviKeyboardDevice d;
    prepare(d, "keyboard", 1);
    ASSERT_TRUE(d.Channel().OpenInterface(1, bench.path(0x505b, 4)));
    std::vector<std::uint32_t> codes(126);
    for (int j = 0; j < 126; ++j) {
        const auto c = KeyboardFactoryCode(j);
        codes[static_cast<std::size_t>(j)] = (c[0] << 16) | (c[1] << 8) | c[2];
    }
    std::string keys;
    for (int j = 0; j < 126; ++j) {
        const std::uint32_t assignment = j == 40 ? 0x700200u : j == 50 ? 0x700001u : codes[j];
        keys += (j ? "," : "") + std::string(R"({"Assignment":)") + std::to_string(assignment) +
                R"(,"DefaultAssignment":)" + std::to_string(codes[j]) + "}";
    }
    writeText(d.ProfileDocument(), R"({"Device":[{"KeyList":[)" + keys + "]}]}");
    codes[40] = 0x200104; // written by another program: position 40 no longer finds its slot
    ASSERT_EQ(d.WriteKeyTable(codes), 1);
    ASSERT_EQ(d.ReadKeyTable(), 1);
    d.BuildKeyMaps();
    ASSERT_EQ(d.SlotMap()[40], kUnmapped);
    const std::size_t s = d.SlotMap()[50];
    ASSERT_NE(s, kUnmapped);

    EXPECT_EQ(d.ReadMacroList(), (std::vector<int>{0}));
    EXPECT_EQ(d.WriteCurrentKeyTable(), 1);
    EXPECT_EQ(bench.sim.read(dev, zv::sim::Area::KeyTable, 3 * s, 3),
              (std::vector<std::uint8_t>{0x70, 0, 1}));
    bench.sim.unplug(dev);
}

// After macros are removed, keys on a number past the list take their factory code; the others
// stay, and a list with nothing to change is left as it is.
TEST_F(MacroWrites, RenumberingResetsKeysPastTheMacroList) {
    CZentroviKeyboardDevice d;
    prepare(d, "keyboard", 1);
    const auto assignments = [&d] {
        std::vector<int> out;
        const Json::Value doc = zv::json::ReadJson(d.ProfileDocument());
        for (const auto& k : doc["Device"][0]["KeyList"]) out.push_back(k["Assignment"].asInt());
        return out;
    };
    d.RenumberMacros();
    auto after = assignments();
    ASSERT_EQ(after.size(), 130u);
    EXPECT_EQ((std::vector<int>(after.begin(), after.begin() + 5)),
              (std::vector<int>{7340545, 2097156, 7405571, 7340544, 0}));
    EXPECT_EQ(after[127], 7340288); // macro 1 is still in the list
    ASSERT_TRUE(zv::macros::WriteMacroInfo(d.UserFolder() / "macro.config", {{"a", "m0"}}));
    d.RenumberMacros();
    after = assignments();
    EXPECT_EQ((std::vector<int>(after.begin(), after.begin() + 5)),
              (std::vector<int>{1048832, 2097156, 7405571, 0, 0}));
    EXPECT_EQ(after[127], 0);
}

} // namespace
