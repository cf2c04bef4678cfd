// The macro memory of the mouse and the keyboard on the simulator: the macros the keys use, in
// key order, go to the device's macro area; too long an image is refused with its excess.
#include "devices/DeviceTestSupport.h"
#include "devices/ZentroviUSBDevice.h"
#include "macros/MacroDocuments.h"
#include "profiles/JsonFile.h"
#include "sim/Firmware.h"

#include <gtest/gtest.h>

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

} // namespace
