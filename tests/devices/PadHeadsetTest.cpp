// The mouse pad and the headset on their page skins and on the simulator: the lighting record in
// both directions, the status on the power panel, the light settings in the profile document and
// the device, the headset's LED reports, its command replies among events, and the audio panels
// over a backend of the test.
#include "devices/DeviceTestSupport.h"

#include "controls/DeviceKeyButton.h"
#include "controls/LightControl.h"
#include "controls/MpDevicePower.h"
#include "controls/SelectPanel.h"
#include "devices/DeviceKinds.h"
#include "devices/HeadsetPanels.h"
#include "hid/Catalogue.h"
#include "profiles/JsonFile.h"
#include "sim/Firmware.h"
#include "ui/Builder.h"
#include "ui/ColorPalette.h"
#include "ui/Controls.h"
#include "ui/Resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

using namespace zv::devices;
using zv::sim::Kind;
using zv::ui::FindSubControlByName;

// Maps the class names a skin asks for to new widgets while a page is built; any name not listed
// yields nullptr, and "DeviceProfile" gets a bare QWidget with no behaviour of its own.
class Elements : public zv::ui::IDialogBuilderCallback {
public:
    QWidget* CreateControl(const QString& cls) override {
        if (cls == QLatin1String("ZentroviMousePadDevice")) return new CZentroviMousePadDevice;
        if (cls == QLatin1String("ZentroviHS6533Device")) return new CZentroviHS6533Device;
        if (cls == QLatin1String("SelectPanel")) return new zv::controls::CSelectPanelUI;
        if (cls == QLatin1String("DeviceKeyButton")) return new zv::controls::CDeviceKeyButtonUI;
        if (cls == QLatin1String("Voice6533Control")) return new CVoice6533ControlUI;
        if (cls == QLatin1String("MagicControl")) return new CMagicControlUI;
        if (cls == QLatin1String("MpDevicePower")) return new zv::controls::CMpDevicePowerUI;
        if (cls == QLatin1String("DeviceProfile")) return new QWidget;
        return nullptr;
    }
};

// Builds the skin and hands back its root only when the root is a T; a failed build is reported
// with the builder's last error, and a root of another type is deleted, so the caller gets an
// empty pointer in both cases.
template <class T> std::unique_ptr<T> buildPage(const char* skin) {
    Elements e;
    zv::ui::CDialogBuilder builder;
    QWidget* root = builder.Create(QString::fromLatin1(skin), &e);
    EXPECT_TRUE(root) << builder.LastError().toStdString();
    auto* page = qobject_cast<T*>(root);
    if (!page) delete root;
    return std::unique_ptr<T>(page);
}

// mode, light, speed, fx | multicolour, red, green, blue
void setLight(CZentroviUSBDevice& d, int mode, int light, int speed, int fx, int multi, int r, int g, int b) {
    // Packs one byte per argument into the first two settings words, low byte first: setLight(d,
    // 5, 3, 1, 1, 0, 10, 20, 30) gives 0x01010305 and 0x1E140A00, and the last two words are zero.
    // Each argument must lie in 0..255, or its high bits spill into the next field.
    d.SetLightSettings(
        std::uint32_t(mode) | std::uint32_t(light) << 8 | std::uint32_t(speed) << 16 |
            std::uint32_t(fx) << 24,
        std::uint32_t(multi) | std::uint32_t(r) << 8 | std::uint32_t(g) << 16 | std::uint32_t(b) << 24, 0, 0);
}

class PadHeadset : public ::testing::Test {
protected:
    // Runs once for the whole suite: the Qt application, the skin folder and the English strings,
    // then the three control classes the skins refer to by name.
    static void SetUpTestSuite() {
        zvtest::qtApp();
        auto& res = zv::ui::CResourceManager::Instance();
        res.SetResourcePath(QStringLiteral(ZENTROVI_SOURCE_DIR "/skin"));
        res.LoadLanguage(QStringLiteral("lan_en.xml"));
        // The unary plus turns each capture-less lambda into a plain function pointer, so the
        // braced list has one element type and can be looped over.
        for (auto reg :
             {+[] {
                  zv::ui::RegisterControl<zv::controls::CLightControlUI>(QStringLiteral("CLightControlUI"));
              },
              +[] { zv::ui::RegisterControl<zv::ui::CColorPaletteUI>(QStringLiteral("CColorPaletteUI")); },
              +[] {
                  zv::ui::RegisterControl<zv::controls::CMpDevicePowerUI>(QStringLiteral("CMpDevicePowerUI"));
              }})
            reg();
    }
    // Points XDG_DATA_HOME at the bench's own "data" folder before each test, overwriting any
    // value already set, so profile documents are read and written there and not in the user's
    // data.
    void SetUp() override { ::setenv("XDG_DATA_HOME", (bench.dir.path / "data").c_str(), 1); }
    // Clears the backend factory after every test; the one HeadsetAudioPanels installs captures
    // that fixture's this, which no longer exists once the test ends.
    void TearDown() override { CZentroviHS6533Device::SetBackendFactory(nullptr); }

    // A device of kind row `kind` on its page skin, its profile document named "p1".
    template <class T> std::unique_ptr<T> device(int kind, const char* skin) {
        // An empty pointer from buildPage is returned as is; otherwise the same kind row indexes
        // both the kind table and the page table, so both tables must keep the same row order.
        auto d = buildPage<T>(skin);
        if (!d) return d;
        const auto& k = zv::hid::DeviceKindTable()[static_cast<std::size_t>(kind)];
        const auto& p = zv::hid::DevicePageTable()[static_cast<std::size_t>(kind)];
        d->SetPageXmlName(QString::fromLatin1(p.pageXml));
        d->SetKindName(QString::fromLatin1(k.kindName));
        d->SetKindIndex(kind);
        d->SetDataIndex(k.dataIndex);
        d->SetLedCount(p.ledCount);
        d->SetKeyCount(p.keyCount);
        d->SetLightFileName(QStringLiteral("morva_light"));
        d->SetProfileFileName(QStringLiteral("p1"));
        // Looks up the command interface for this kind's vendor, product and connection; that
        // catalogue record becomes the device's interface record.
        const int row =
            zv::hid::FindCatalogueRow(k.vendorId, k.productId, k.connectionType, zv::hid::kRoleCommand);
        d->SetInterfaceRecord(zv::hid::InterfaceCatalogue()[static_cast<std::size_t>(row)]);
        // Called after every name, count and the interface record are set, so the page is built
        // from them.
        d->BuildPage();
        return d;
    }
    Json::Value profileDoc(CZentroviUSBDevice& d) {
        // The settings sit in the first entry of the "Device" array; tests read the file back to
        // see what SaveProfile and the panels actually stored.
        return zv::json::ReadJson(d.ProfileDocument())["Device"][0];
    }

    // Holds the simulator and the temporary folder whose "data" subfolder SetUp uses.
    zvtest::SimBench bench;
};

// ---- Mouse pad -----------------------------------------------------------------------------------

TEST_F(PadHeadset, PadRecordIsWrittenAndRead64BytesApartForEveryProfileAnEventCanName) {
    const int pad = bench.sim.plug(Kind::MousePad);
    auto d = device<CZentroviMousePadDevice>(2, "XML\\DeviceXml\\mousepaddevice.xml");
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->Channel().OpenInterface(1, bench.path(0x1004, 4)));
    d->LoadProfile();
    struct Case {
        int mode, speed, profile;
        std::uint8_t code, byte3;
    };
    // mode 5 twice writes the same code; a user effect (12) goes as mode 0; profile 15 is the last
    for (const Case c :
         {Case{5, 1, 0, 5, 3}, Case{5, 1, 0, 5, 3}, Case{12, 4, 9, 0, 0}, Case{8, 0, 15, 8, 4}}) {
        // Light 3, effect byte 1 and colour 10, 20, 30 stay fixed; only mode and speed vary. The
        // speed reaches the pad mirrored as 4 minus speed: speed 1 gives 3, speed 4 gives 0, speed
        // 0 gives 4.
        setLight(*d, c.mode, 3, c.speed, 1, 0, 10, 20, 30);
        d->SaveProfile();
        d->ApplyLightSettings();
        ASSERT_EQ(d->WriteProfileSettings(c.profile, 0, 1, 0, 0), zv::hid::kResultSuccess) << c.profile;
        // Each profile's record starts at profile × 64 in the pad's memory, so profile 15 is read
        // from 960; 21 bytes cover the record.
        const auto mem = bench.sim.read(pad, zv::sim::Area::Memory, c.profile * 64u, 21);
        EXPECT_EQ(mem[1], c.code) << c.mode;
        EXPECT_EQ(mem[3], c.byte3);
        // Bytes 4 to 8 hold the effect byte, the multicolour flag and red, green and blue as
        // setLight passed them.
        EXPECT_EQ((std::vector<std::uint8_t>(mem.begin() + 4, mem.begin() + 9)),
                  (std::vector<std::uint8_t>{1, 0, 10, 20, 30}));
        // Mode 12 reaches the pad as code 0, yet the device's own record still says 12.
        EXPECT_EQ(d->Record().current[1], c.mode) << "the host's copy keeps the mode number";
    }
    // the pad switched to profile 9 on its own: its record is read from 9 x 64
    const std::uint8_t record[] = {0, 7, 2, 1, 0, 1, 1, 2, 3};
    // The record is placed at 576, profile 9's slot, before the simulator switches, so the read
    // finds it there.
    bench.sim.write(pad, zv::sim::Area::Memory, 9 * 64, record);
    bench.sim.switchProfile(pad, 9);
    EXPECT_EQ(d->ReadProfileRecord(), 9);
    EXPECT_EQ(d->Record().current[0], 9);
    EXPECT_EQ(d->Record().current[1], 7); // code 7 is mode 7
    // The pad's speed byte 1 comes back through the same mirror: 4 − 1 = 3.
    EXPECT_EQ(d->Record().current[3], 3); // 4 - 1
    EXPECT_EQ(d->LightSettingsBytes()[0], 7) << "the engine shows what the pad holds";
    // the direction is the pad's from now on: the profile's is not written over it
    setLight(*d, 5, 3, 1, 1, 0, 10, 20, 30);
    d->SaveProfile();
    d->ApplyLightSettings();
    // Same settings as the first case, but byte 4 now stays 0 as the pad's record had it, not the
    // 1 setLight passed; bytes 1 to 3 still carry mode 5, light 3 and speed 4 − 1 = 3.
    ASSERT_EQ(d->WriteProfileSettings(9, 0, 1, 0, 0), zv::hid::kResultSuccess);
    EXPECT_EQ(bench.sim.read(pad, zv::sim::Area::Memory, 9 * 64 + 1, 4),
              (std::vector<std::uint8_t>{5, 3, 3, 0}));
    // a failed read keeps the record
    d->Channel().CloseInterfaces();
    // With the interfaces closed the read returns −1 and leaves the record's profile at 9.
    EXPECT_EQ(d->ReadProfileRecord(), -1);
    EXPECT_EQ(d->Record().current[0], 9);
}

TEST_F(PadHeadset, PadLightChangeReachesItsProfileDocumentAndThePad) {
    const int pad = bench.sim.plug(Kind::MousePad);
    auto d = device<CZentroviMousePadDevice>(2, "XML\\DeviceXml\\mousepaddevice.xml");
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->Channel().OpenInterface(1, bench.path(0x1004, 4)));
    d->LoadProfile();
    setLight(*d, 3, 2, 1, 1, 0, 10, 20, 30); // the light panel's static mode, dimmer, a colour
    d->SaveProfile();
    d->ApplyLightSettings();
    // Profile 0's record is expected at memory offset 0: byte 0 the profile, then mode 3, light 2,
    // speed 4 − 1 = 3, effect 1, multicolour 0 and the colour.
    d->WriteProfileSettings(0, 0, 1, 1920, 1080);
    const Json::Value light = profileDoc(*d)["LightInfo"];
    EXPECT_EQ(light["SelectItem"].asInt(), 3);
    EXPECT_EQ(light["Light"].asInt(), 2);
    EXPECT_EQ(light["Speed"].asInt(), 1);
    EXPECT_EQ(light["Red"].asInt(), 10);
    EXPECT_EQ(light["Blue"].asInt(), 30);
    EXPECT_EQ(bench.sim.read(pad, zv::sim::Area::Memory, 0, 9),
              (std::vector<std::uint8_t>{0, 3, 2, 3, 1, 0, 10, 20, 30}));
    // loaded again, the profile gives the same settings
    CZentroviMousePadDevice again;
    again.SetKindName(QStringLiteral("MousePad"));
    again.SetDataIndex(2);
    again.SetProfileFileName(QStringLiteral("p1"));
    again.LoadProfile();
    EXPECT_EQ(again.LightSettingsBytes()[0], 3);
    EXPECT_EQ(again.LightSettingsBytes()[5], 10);
}

TEST_F(PadHeadset, StatusBlocksShowOnThePowerPanelAndOddValuesAreHeldSafely) {
    const int pad = bench.sim.plug(Kind::MousePad);
    auto d = device<CZentroviMousePadDevice>(2, "XML\\DeviceXml\\mousepaddevice.xml");
    ASSERT_TRUE(d);
    Elements e;
    // The power panel is built from its own skin with the same name mapping and is owned here,
    // apart from the device.
    std::unique_ptr<QWidget> power(
        zv::ui::CDialogBuilder().Create(QString::fromLatin1(zv::controls::CMpDevicePowerUI::kSkin), &e));
    auto* panel = qobject_cast<zv::controls::CMpDevicePowerUI*>(power.get());
    ASSERT_NE(panel, nullptr);
    // The panel is told it shows a mouse pad before the device is given it, and the device gets it
    // before any status is polled.
    panel->SetKind(zv::controls::CMpDevicePowerUI::kMousePad, 0);
    d->SetPowerPanel(panel);
    ASSERT_TRUE(d->Channel().OpenInterface(1, bench.path(0x1004, 4)));
    auto text = [&](const char* n) {
        return zv::ui::GetText(FindSubControlByName(panel, QString::fromLatin1(n)));
    };
    auto image = [&](const char* n) {
        return zv::ui::GetBkImage(FindSubControlByName(panel, QString::fromLatin1(n)));
    };
    QWidget* progress = FindSubControlByName(panel, QStringLiteral("device_Power_progress"));

    // The bytes traced here: byte 0 is the charge level, byte 1 the charging state (1 charging),
    // byte 3 the link and byte 5 the phone code (2 here). The progress value is the remainder, 100
    // − 57 = 43.
    bench.sim.setStatus(pad, {57, 1, 0, 0, 0, 2}); // charging, a Samsung phone on the charger
    d->PollStatus();
    EXPECT_EQ(text("device_power_value"), QStringLiteral("57%"));
    EXPECT_EQ(zv::ui::GetValue(progress), 43);
    EXPECT_EQ(image("device_power_status"), QStringLiteral("file='power/powering.png'"));
    EXPECT_EQ(image("device_phone_type"), QStringLiteral("file='power/Phone_type_samsung.png'"));

    struct Case {
        std::array<std::uint8_t, 6> s;
        const char* value;
        const char* status;
        const char* phone;
    };
    // Order matters: the second case's unknown charging state 3 keeps the charging image the first
    // case left.
    for (const Case& c : {
             // a link byte from the device is overwritten: the pad is on its cable
             Case{{90, 1, 0, 1, 0, 1},
                  "90%",
                  "file='power/powering.png'",
                  "file='power/Phone_type_iphone.png'"},
             // over 100 %, an unknown charging state (the image stays), an unknown phone
             Case{{150, 3, 7, 0, 9, 9},
                  "100%",
                  "file='power/powering.png'",
                  "file='power/Phone_type_no_device.png'"},
             Case{{100, 0, 0, 0, 0, 3},
                  "100%",
                  "file='power/powered.png'",
                  "file='power/Phone_type_other.png'"},
         }) {
        bench.sim.setStatus(pad, c.s);
        d->PollStatus();
        EXPECT_EQ(text("device_power_value"), QLatin1String(c.value));
        EXPECT_EQ(image("device_power_status"), QLatin1String(c.status));
        EXPECT_EQ(image("device_phone_type"), QLatin1String(c.phone));
        // Whatever link byte the pad reports, the stored status holds 0 there.
        EXPECT_EQ(d->LastStatus()[3], 0);
    }
    // a status read that fails leaves the panel as it was
    bench.sim.addFault(pad,
                       {zv::sim::Fault::StatusFE, 1, std::chrono::milliseconds(0), zv::sim::cmd::ReadStatus});
    bench.sim.setStatus(pad, {10, 2, 0, 0, 0, 0});
    d->PollStatus();
    EXPECT_EQ(text("device_power_value"), QStringLiteral("100%"));
}

// The pad and the headset alike: no status read while the window is away, and (the pad, whose
// events come on an interface of their own) a sync request read half a second after it came.
TEST_F(PadHeadset, StripKindsPauseTheirStatusAndReadASyncRequestHalfASecondLater) {
    struct Case {
        Kind kind;
        int row;
        const char* skin;
        std::uint16_t productId;
        int collection;
    };
    for (const Case& c : {Case{Kind::MousePad, 2, "XML\\DeviceXml\\mousepaddevice.xml", 0x1004, 4},
                          Case{Kind::Headset, 3, "XML\\DeviceXml\\hs6533device.xml", 0x1630, 0}}) {
        SCOPED_TRACE(c.row);
        const int dev = bench.sim.plug(c.kind);
        std::unique_ptr<CZentroviUSBDevice> d;
        if (c.kind == Kind::MousePad)
            d = device<CZentroviMousePadDevice>(c.row, c.skin);
        else
            d = device<CZentroviHS6533Device>(c.row, c.skin);
        ASSERT_TRUE(d);
        ASSERT_TRUE(d->Channel().OpenInterface(1, bench.path(c.productId, c.collection)));
        // While paused, PollStatus sends no status request: the count taken right after pausing
        // must not grow, and one poll after resuming adds exactly one.
        d->SetStatusPaused(true);
        const auto reads = bench.sim.requests(dev, zv::sim::cmd::ReadStatus);
        d->PollStatus();
        EXPECT_EQ(bench.sim.requests(dev, zv::sim::cmd::ReadStatus), reads);
        d->SetStatusPaused(false);
        d->PollStatus();
        EXPECT_EQ(bench.sim.requests(dev, zv::sim::cmd::ReadStatus), reads + 1);

        // The headset's one interface carries replies: its events do not reach a reader.
        if (c.kind == Kind::Headset) continue;
        // The option item is declared after d, so it is destroyed first; the device is given
        // nullptr before the iteration ends so it keeps no pointer to a destroyed item.
        zv::controls::CDeviceOptionUI item;
        item.LinkDevice(d.get(), nullptr);
        d->SetTabItem(&item);
        // Catalogue row 9 serves as the notification interface, its path moved to collection 3 of
        // the same product.
        zv::hid::InterfaceRecord notify = zv::hid::InterfaceCatalogue()[9];
        notify.path = bench.path(c.productId, 3);
        ASSERT_TRUE(d->OpenNotification(notify));
        const auto memoryReads = bench.sim.requests(dev, zv::sim::cmd::ReadMemory);
        const auto asked = std::chrono::steady_clock::now();
        bench.sim.requestSync(dev);
        ASSERT_TRUE(
            zvtest::waitFor([&] { return bench.sim.requests(dev, zv::sim::cmd::ReadMemory) > memoryReads; }));
        // The memory read must come at least 450 ms after the request, 50 ms short of the half
        // second it should wait.
        EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(450));
        d->CloseNotifications();
        d->SetTabItem(nullptr);
    }
}

// ---- Headset: LEDs and commands -----------------------------------------------------------------

TEST_F(PadHeadset, HeadsetLedReportsCarryTheColoursLimitedTo247OnBothSides) {
    const int hs = bench.sim.plug(Kind::Headset);
    auto d = device<CZentroviHS6533Device>(3, "XML\\DeviceXml\\hs6533device.xml");
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->Channel().OpenInterface(1, bench.path(0x1630, 0)));
    d->SetLedColour(0, 0xFAFF0000);  // red 255 at brightness 250: 249, sent as 247
    d->SetLedColour(6, 0xFF643200);  // red 100 * 255 >> 8 = 99, green 49
    d->SetLedColour(12, 0x800000FF); // blue 255 at 128: 127
    d->SendLightState();
    // LastLedReports keeps the twelve reports of the last SendLightState. In report 0, LED n's
    // value is at byte 4 + n (LED 0 at 4, LED 6 at 10); in report 1, LEDs 7 to 12 sit at bytes 4
    // to 9 (LED 9 at 6, LED 12 at 9).
    const auto& r = d->LastLedReports();
    ASSERT_EQ(r.size(), 12u);
    EXPECT_EQ(r[0][0], 0xFF);
    EXPECT_EQ(r[0][1], 0x22);
    EXPECT_EQ(r[0][2], 0xAA);
    EXPECT_EQ(r[0][4], 247);
    EXPECT_EQ(r[0][10], 99);
    EXPECT_EQ(r[1][2], 0xAD);
    EXPECT_EQ(r[1][10], 99) << "the second half leaves byte 10 as the first half left it";
    EXPECT_EQ(r[2][1], 0x44);
    EXPECT_EQ(r[11][2], 0xAF);
    EXPECT_EQ(r[11][9], 127);
    // The simulator takes the reports on its own time, so the test waits up to five seconds for
    // all twelve; both sides must then show the same three values, and none may be refused.
    ASSERT_TRUE(bench.sim.waitUntil([&] { return bench.sim.headsetLeds(hs).reports >= 12; },
                                    std::chrono::seconds(5)));
    const auto leds = bench.sim.headsetLeds(hs);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(leds.rgb[side][0][0], 247);
        EXPECT_EQ(leds.rgb[side][6][1], 49);
        EXPECT_EQ(leds.rgb[side][12][2], 127);
    }
    EXPECT_EQ(leds.rejected, 0u);

    // a headset page with 10 LEDs sends zeros for 10-12
    d->SetLedCount(10);
    // White at full brightness gives 255 × 255 >> 8 = 254, held to 247.
    d->SetLedColour(9, 0xFFFFFFFF);
    d->SendLightState();
    EXPECT_EQ(d->LastLedReports()[1][6], 247); // LED 9
    EXPECT_EQ(d->LastLedReports()[1][7], 0);   // LED 10
    EXPECT_EQ(d->LastLedReports()[1][9], 0);   // LED 12

    // reports that cannot be written are let go: the next tick sends the next frame
    d->Channel().CloseInterfaces();
    d->SetLedColour(0, 0xFF102030);
    d->SendLightState();
    EXPECT_EQ(d->LastLedReports()[0][4], 15);
}

TEST_F(PadHeadset, HeadsetCommandRepliesPassOverEventsOnTheSameCollection) {
    const int hs = bench.sim.plug(Kind::Headset);
    // A bare command channel with no device object, so the exchange is tested alone.
    zv::hid::CommandChannel ch;
    ASSERT_TRUE(ch.OpenInterface(1, bench.path(0x1630, 0)));
    // two events arrive before the reply: neither uses up one of the exchange's two reads
    bench.sim.addFault(hs,
                       {zv::sim::Fault::Late, 1, std::chrono::milliseconds(150), zv::sim::cmd::ReadMemory});
    std::thread events([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        bench.sim.notify(hs, 0x0101);
        bench.sim.notify(hs, 0x0102);
    });
    // Starts at 0xEE so a read that stores nothing cannot pass as profile 0.
    std::uint8_t profile = 0xEE;
    const int rc = ch.ReadMemory(&profile, 1, 0);
    events.join();
    EXPECT_EQ(rc, zv::hid::kResultSuccess);
    EXPECT_EQ(profile, 0);
    std::array<std::uint8_t, 21> record{};
    // Offset 15 × 64 = 960, the last profile's record, must be readable.
    EXPECT_EQ(ch.ReadMemory(record.data(), 21, 15 * 64), zv::hid::kResultSuccess) << "room for profile 15";
}

// A game event stores the mode to return to in byte 13 and then applies the profile: every byte
// of the light settings must survive that round, or the event's end brings back the wrong mode.
TEST_F(PadHeadset, EveryLightByteSurvivesSaveAndApplyOnBothKinds) {
    std::unique_ptr<CZentroviUSBDevice> devices[] = {
        device<CZentroviMousePadDevice>(2, "XML\\DeviceXml\\mousepaddevice.xml"),
        device<CZentroviHS6533Device>(3, "XML\\DeviceXml\\hs6533device.xml")};
    for (auto& d : devices) {
        ASSERT_TRUE(d);
        d->LoadProfile();
        // mode 8, static (3) to return to, secondary mode 2, colour group 5
        d->SetLightSettings(8u | 4u << 8, 0u | 254u << 8, 2u << 24, 5u | 3u << 8);
        d->SaveProfile();
        d->ApplyLightSettings();
        const auto& b = d->LightSettingsBytes();
        EXPECT_EQ(b[0], 8) << d->KindName().toStdString();
        EXPECT_EQ(b[11], 2);
        EXPECT_EQ(b[12], 5);
        EXPECT_EQ(b[13], 3) << "the mode to return to";
        EXPECT_EQ(profileDoc(*d)["LightInfo"]["OldLedmode"].asInt(), 3);
    }
}

TEST_F(PadHeadset, AChangeBeforeTheProfileIsReadKeepsTheRestOfTheDocument) {
    auto d = device<CZentroviHS6533Device>(3, "XML\\DeviceXml\\hs6533device.xml");
    ASSERT_TRUE(d);
    // Before LoadProfile the settings bytes already hold the factory light level 4.
    EXPECT_EQ(d->LightSettingsBytes()[1], 4) << "the factory settings, not zeros";
    setLight(*d, 3, 4, 2, 0, 0, 1, 2, 3); // the light panel, before the device was read
    // Saving before any load must merge into the document, not replace it: the light section takes
    // the new colour while the microphone level 80 and the 13 EQ entries remain.
    d->SaveProfile();
    const Json::Value doc = profileDoc(*d);
    EXPECT_EQ(doc["LightInfo"]["Red"].asInt(), 1);
    EXPECT_EQ(doc["SystemSetStages"]["MicInValue"].asInt(), 80) << "the headset's sections are kept";
    EXPECT_EQ(doc["EQHzValueInfo"].size(), 13u);
}

// ---- Headset: audio panels --------------------------------------------------------------------

struct TestBackend : zv::headset::AudioBackend {
    // Read answers from this map by property path; a path not in it reads as a failure.
    std::map<std::string, std::string> values;
    // Each successful Write appends "path=value"; floats go through std::to_string with six
    // decimals, so 0.4 is recorded as "0.400000".
    std::vector<std::string> writes;
    // When set, every Write returns false and records nothing.
    bool fail = false;
    zv::headset::Capabilities can{true, true, true, true};
    const char* Name() const override { return "test"; }
    void Start(std::vector<std::string>&) override {}
    bool Read(zv::headset::Side, std::string_view p, const zv::headset::Extra&, std::string& t) override {
        const auto it = values.find(std::string(p));
        if (it == values.end()) return false;
        t = it->second;
        return true;
    }
    bool Write(zv::headset::Side, std::string_view p, const zv::headset::PropertyValue& v,
               const zv::headset::Extra&) override {
        if (fail) return false;
        writes.push_back(
            std::string(p) + "=" +
            (v.kind == zv::headset::PropertyValue::Kind::Float ? std::to_string(v.f) : std::to_string(v.i)));
        return true;
    }
    zv::headset::Capabilities Can() const override { return can; }
};

class HeadsetAudioPanels : public PadHeadset {
protected:
    void SetUp() override {
        PadHeadset::SetUp();
        // Runs when the device makes its backend: it keeps a raw pointer to a backend the device
        // then owns and copies can into it, which lets a subclass set can before this SetUp runs.
        CZentroviHS6533Device::SetBackendFactory([this](const CZentroviHS6533Device&) {
            auto b = std::make_unique<TestBackend>();
            backend = b.get();
            backend->can = can;
            return b;
        });
        d = device<CZentroviHS6533Device>(3, "XML\\DeviceXml\\hs6533device.xml");
        ASSERT_TRUE(d);
        d->LoadProfile();
        d->RefreshPage();
        // Writes made while loading and refreshing the page are dropped, so each test sees only
        // its own.
        backend->writes.clear();
    }
    // Finds a control by name anywhere under the device page.
    QWidget* c(const QString& n) { return FindSubControlByName(d.get(), n); }
    QWidget* c(const char* n) { return c(QString::fromLatin1(n)); }
    bool selected(const char* n) { return zv::ui::IsSelected(c(n)); }
    // Puts the text into the name field as typing would, so the field's own limit applies.
    void typeName(const QString& name) { zv::ui::SetPlainText(c("custom_eq_name_edit"), name); }

    zv::headset::Capabilities can{true, true, true, true};
    TestBackend* backend = nullptr;
    std::unique_ptr<CZentroviHS6533Device> d;
};

TEST_F(HeadsetAudioPanels, APresetIsWrittenAndStoredAndABandMoveSavesNothing) {
    // Preset 5 turns the equaliser on and sets all ten bands to 0; the stored EqType and the
    // selected option follow the preset.
    d->SelectEqPreset(5);
    std::vector<std::string> want{"Enable_EQ_GFX=1"};
    for (int i = 1; i <= 10; ++i) want.push_back("EQ_Slider" + std::to_string(i) + "=0");
    EXPECT_EQ(backend->writes, want);
    EXPECT_EQ(profileDoc(*d)["SystemSetStages"]["EqType"].asInt(), 5);
    EXPECT_TRUE(selected("6533_eq_option_5"));

    d->SelectEqPreset(7);
    EXPECT_EQ(zv::ui::GetValue(c("6533_eq_hz_slider_0")), 14);
    backend->writes.clear();
    // Band index 3 is slider 4 on the backend, since the sliders are numbered from 1. Moving a
    // band selects custom option 13, enables the custom list and writes only that band.
    zv::ui::SetValue(c("6533_eq_hz_slider_3"), 6, false);
    d->ChangeEqBand(3);
    EXPECT_TRUE(selected("6533_eq_option_13"));
    EXPECT_FALSE(selected("6533_eq_option_7"));
    EXPECT_TRUE(zv::ui::IsEnabled(c("custom_eq_option_layout")));
    EXPECT_EQ(backend->writes, (std::vector<std::string>{"EQ_Slider4=6"}));
    EXPECT_EQ(profileDoc(*d)["SystemSetStages"]["EqType"].asInt(), 7) << "nothing saved until a custom save";

    // 0, 14 and −1 are outside the presets, so none of them writes: the list still holds the
    // single band write.
    for (int p : {0, 14, -1}) d->SelectEqPreset(p); // no choice
    EXPECT_EQ(backend->writes.size(), 1u);
}

TEST_F(HeadsetAudioPanels, CustomNamesAreCheckedBeforeTheyAreStored) {
    struct Case {
        QString name;
        int result;
        std::size_t names;
    };
    // A name of spaces is refused like an empty one, and names are compared without case. An empty
    // name while a custom setting is selected saves over that one, so the count stays 2.
    const Case cases[] = {
        {QString(), CZentroviHS6533Device::kEqRefused, 0}, // nothing typed, nothing selected
        {QStringLiteral("   "), CZentroviHS6533Device::kEqRefused, 0},
        {QStringLiteral("Bass Boost"), CZentroviHS6533Device::kEqSaved, 1},
        {QStringLiteral("bASS bOOST"), CZentroviHS6533Device::kEqDuplicate, 1},
        {QStringLiteral("耳机 设置"), CZentroviHS6533Device::kEqSaved, 2},
        {QString(), CZentroviHS6533Device::kEqSaved, 2}, // overwrites the selected one
    };
    for (const Case& k : cases) {
        typeName(k.name);
        EXPECT_EQ(d->SaveCustomEq(), k.result) << k.name.toStdString();
        EXPECT_EQ(d->CustomEqNames().size(), k.names) << k.name.toStdString();
    }
    // a long name is cut at the field's limit as it is typed
    typeName(QString(40, QLatin1Char('x')));
    EXPECT_EQ(zv::ui::GetText(c("custom_eq_name_edit")).size(), CZentroviHS6533Device::kMaxEqNameLength);
    typeName(QString());
    const Json::Value doc = profileDoc(*d);
    EXPECT_EQ(doc["CustomEQNameInfo"].size(), 2u);
    EXPECT_EQ(doc["CustomEQNameInfo"][1]["Name"].asString(), "耳机 设置");
    // The second saved name stays selected, index 1.
    EXPECT_EQ(doc["SystemSetStages"]["CustomEqSeletIndex"].asInt(), 1);
    // Fills the list up to kMaxCustomEq; the size check of 20 below holds only while that constant
    // is 20.
    for (int i = 2; i < CZentroviHS6533Device::kMaxCustomEq; ++i) {
        typeName(QStringLiteral("eq %1").arg(i));
        ASSERT_EQ(d->SaveCustomEq(), CZentroviHS6533Device::kEqSaved);
    }
    typeName(QStringLiteral("one too many"));
    EXPECT_EQ(d->SaveCustomEq(), CZentroviHS6533Device::kEqListFull);
    EXPECT_EQ(profileDoc(*d)["CustomEQNameInfo"].size(), 20u);
}

TEST_F(HeadsetAudioPanels, DeletingTheOnlyCustomSettingReturnsToPresetOneWithoutWriting) {
    // Band 0 set to 9 is saved as the custom setting "Mine"; its value lands at
    // CustomEQHzValueInfo[0][0].
    zv::ui::SetValue(c("6533_eq_hz_slider_0"), 9, false);
    d->ChangeEqBand(0);
    typeName(QStringLiteral("Mine"));
    ASSERT_EQ(d->SaveCustomEq(), CZentroviHS6533Device::kEqSaved);
    EXPECT_EQ(profileDoc(*d)["CustomEQHzValueInfo"][0][0]["value"].asInt(), 9);
    backend->writes.clear();
    // With the only custom setting deleted, the page falls back to preset 1, shows its first band
    // 7 and disables the custom list, but writes nothing to the backend; both custom arrays in the
    // document are emptied.
    d->DeleteCustomEq();
    EXPECT_TRUE(backend->writes.empty());
    EXPECT_TRUE(selected("6533_eq_option_1"));
    EXPECT_FALSE(zv::ui::IsEnabled(c("custom_eq_option_layout")));
    EXPECT_EQ(zv::ui::GetValue(c("6533_eq_hz_slider_0")), 7); // preset 1's first band
    const Json::Value doc = profileDoc(*d);
    EXPECT_EQ(doc["SystemSetStages"]["EqType"].asInt(), 1);
    EXPECT_EQ(doc["CustomEQNameInfo"].size(), 0u);
    EXPECT_EQ(doc["CustomEQHzValueInfo"].size(), 0u);
}

TEST_F(HeadsetAudioPanels, ALevelTheHeadsetRefusesLeavesTheStoredSetting) {
    zv::ui::SetValue(c("6533_MicIn_slider"), 40, false);
    // The slider's 40 is stored and written as the scalar 40 / 100.
    d->SetMicrophoneLevel();
    EXPECT_EQ(profileDoc(*d)["SystemSetStages"]["MicInValue"].asInt(), 40);
    EXPECT_EQ(backend->writes.back(), "VolumeScalarControl=0.400000");

    backend->fail = true; // the card went away
    zv::ui::SetValue(c("6533_MicIn_slider"), 90, false);
    // With every write refused, neither level reaches the document or Settings(), and the toggle
    // leaves the switch as it was.
    d->SetMicrophoneLevel();
    zv::ui::SetValue(c("6533_MicMoniter_slider"), 90, false);
    d->SetMonitoringLevel();
    const bool micOn = selected("6533_MicIn_option");
    d->ToggleMicrophone();
    EXPECT_EQ(selected("6533_MicIn_option"), micOn) << "the switch keeps the headset's state";
    const Json::Value s = profileDoc(*d)["SystemSetStages"];
    EXPECT_EQ(s["MicInValue"].asInt(), 40);
    EXPECT_EQ(d->Settings().micInValue, 40);
    EXPECT_NE(d->Settings().micMoniterValue, 90);
}

TEST_F(HeadsetAudioPanels, VoiceEffectSwitchAndType) {
    zv::ui::SetSelected(c("magic_enable_option"), true, false);
    d->ToggleVoiceEffect();
    // Enabling writes the voice effect on and the echo off; type 3 goes to the backend as 2, one
    // less than the stored MagicType.
    d->SelectVoiceEffect(3);
    EXPECT_EQ(backend->writes, (std::vector<std::string>{"Enable_MAGICVOICE=1", "Enable_MICECHO=0",
                                                         "MagicVoice_Selection=2"}));
    EXPECT_TRUE(zv::ui::IsEnabled(c("magic_option_layout")));
    EXPECT_TRUE(selected("magic_option_3"));
    const Json::Value s = profileDoc(*d)["SystemSetStages"];
    EXPECT_EQ(s["MagicEnable"].asInt(), 1);
    EXPECT_EQ(s["MagicType"].asInt(), 3);
}

class HeadsetWithoutAudio : public HeadsetAudioPanels {
protected:
    void SetUp() override {
        // can is set before the base SetUp so the factory copies it; only the third flag is true,
        // and the microphone-in layout is the only one left shown.
        can = {false, false, true, false}; // as the ALSA backend on a card without sidetone
        HeadsetAudioPanels::SetUp();
    }
};

TEST_F(HeadsetWithoutAudio, ThePageSaysWhatIsNotAvailableInsteadOfOfferingIt) {
    auto shown = [&](const char* n) { return zv::ui::IsVisible(c(n)); };
    // The page is shown first so its children's visibility can be checked; each hidden layout has
    // an "unavailable" label shown in its place.
    d->show();
    EXPECT_FALSE(shown("6533_eq_layout"));
    EXPECT_TRUE(shown("6533_eq_unavailable"));
    EXPECT_FALSE(shown("magic_controls_layout"));
    EXPECT_TRUE(shown("magic_unavailable"));
    EXPECT_TRUE(shown("6533_MicIn_layout"));
    EXPECT_FALSE(shown("6533_MicIn_unavailable"));
    EXPECT_FALSE(shown("6533_MicMoniter_layout"));
    EXPECT_TRUE(shown("6533_MicMoniter_unavailable"));
}

} // namespace
