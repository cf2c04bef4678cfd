// The key panel's handlers on the main window, with the keyboard on the simulator in this process:
// what an apply changes, what the save button writes, and what cancel, reset and a macro image that
// does not fit leave behind.
#include "app/KeySetHandlers.h"
#include "app/ControlRegistry.h"
#include "app/DeviceManager.h"
#include "app/ElementCreators.h"
#include "app/MacroHandlers.h"
#include "app/MainWnd.h"
#include "app/QtTestApp.h"
#include "devices/KeyboardDevice.h"
#include "hid/HidBackend.h"
#include "macros/MacroFolder.h"
#include "profiles/BasicProfiledata.h"
#include "profiles/KeyCodes.h"
#include "sim/Firmware.h"
#include "sim/Simulator.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "windows/MsgWnd.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

using zv::app::CMainWnd;
using zv::app::DeviceManager;
using zv::devices::CZentroviKeyboardDevice;
using zv::sim::Area;
using zv::sim::Kind;
using zv::sim::Link;

// kKey indexes the key list and kFactory is that key's code as read from every source before any
// change.
constexpr int kKey = 30; // factory code: the key "9"
constexpr std::int32_t kFactory = 0x200026;

// Answers every message box with its confirm button and keeps the texts it showed.
class BoxAnswerer {
public:
    // Every 20 ms, each visible message box not yet seen has its text recorded and its confirm
    // button clicked. The set keeps a box that stays visible over several ticks from being counted
    // twice. The timer stops when the answerer is destroyed.
    BoxAnswerer() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<zv::windows::CMsgWnd*>(w);
                if (!box || !box->isVisible() || m_seen.count(box)) continue;
                m_seen.insert(box);
                texts << zv::ui::GetText(box->FindControl(QStringLiteral("MessageText")));
                if (auto* b = qobject_cast<QAbstractButton*>(box->FindControl(QStringLiteral("confirm_btn"))))
                    b->click();
            }
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
    std::set<QObject*> m_seen;
};

// SetUp plugs the keyboard before creating the window and selects its tab. It waits until the slot
// map has a slot for kKey, then opens the key operation tab and waits for function page 2, so each
// test starts on the key panel.
class KeySetHandlers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        zvtest::qtApp();
        zv::app::registerControlClasses();
    }
    void SetUp() override {
        char tmpl[] = "/tmp/zv-keyset-XXXXXX";
        dir = ::mkdtemp(tmpl);
        // Each test starts from the factory documents.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "config").string()));
        sim = std::make_unique<zv::sim::Simulator>(dir / "sim.sock");
        zv::hid::UseDevsim((dir / "sim.sock").string());
        zv::app::addElementCreators(wnd);
        zv::app::addKeySetHandlers(wnd);
        zv::app::addMacroHandlers(wnd);
        devices = new DeviceManager(wnd);
        board = sim->plug(Kind::Keyboard, Link::Wired);
        ASSERT_TRUE(wnd.Create(nullptr, QStringLiteral("Talvorn Software")));
        wnd.ShowWindow();
        ASSERT_TRUE(
            zvtest::waitFor([&] { return devices->TabItem(1) && devices->TabItem(1)->IsItemVisible(); }));
        devices->ShowTab(1, true);
        device = qobject_cast<CZentroviKeyboardDevice*>(devices->Device(1));
        ASSERT_NE(device, nullptr);
        // The slot map stays at kUnmapped until the keyboard's tables have been read, so the slot
        // is taken only after the wait.
        ASSERT_TRUE(zvtest::waitFor([&] { return device->SlotMap()[kKey] != zv::devices::kUnmapped; }));
        slot = device->SlotMap()[kKey];
        zv::ui::SetSelected(control("key_Op_tab"), true);
        ASSERT_TRUE(zvtest::waitFor([&] { return device->GetFunctionPage() == 2; }));
    }
    void TearDown() override {
        if (!wnd.IsClosed()) wnd.Close(zv::ui::IDOK);
        sim.reset();
        zv::hid::SetDefaultBackend(nullptr);
        std::filesystem::remove_all(dir);
    }

    QWidget* control(const char* name) {
        return zv::ui::FindSubControlByName(device, QString::fromLatin1(name));
    }
    void click(const char* name) {
        auto* b = qobject_cast<QAbstractButton*>(control(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    void selectKey(int n) {
        auto* b = qobject_cast<QAbstractButton*>(
            zv::ui::FindSubControlByName(device, QStringLiteral("key_%1").arg(n)));
        ASSERT_NE(b, nullptr);
        b->click();
        ASSERT_TRUE(zvtest::waitFor([&] { return device->SelectedKey() == n; }));
    }
    // Key kKey on the keyboard-key function, then a key captured for it.
    void capture(std::uint8_t scan, bool extended) {
        selectKey(kKey);
        zv::ui::SelectItem(control("keyset_function_combo"), 6, true);
        // Hands the scan code and extended flag to the panel as if the key had been pressed, and
        // asserts the panel accepted it.
        ASSERT_TRUE(zv::app::CaptureKeyForPanel(*device, scan, extended));
    }
    // The three views of kKey's code compared throughout: the page's key list, the saved profile
    // document, and the keyboard's key table.
    std::int32_t inMemory() { return device->KeyList().at(kKey).code(); }
    std::int32_t inDocument() {
        return CBasicProfiledata::ReadKeyList(device->ProfileDocument()).at(kKey).code();
    }
    std::int32_t inDevice() {
        // Three bytes per slot, high byte first; for example, slot 5 reads bytes 15 to 17, and
        // bytes 0x20 0x00 0x26 give 0x200026.
        const auto t = sim->read(board, Area::KeyTable, 3 * slot, 3);
        return (t[0] << 16) | (t[1] << 8) | t[2];
    }
    // An edit counts as pending exactly when the save button is enabled.
    bool pending() { return zv::ui::IsEnabled(control("key_butt_prosave")); }
    QString text(const char* key) {
        return zv::ui::CResourceManager::Instance().GetText(QString::fromLatin1(key));
    }

    std::filesystem::path dir;
    std::unique_ptr<zv::sim::Simulator> sim;
    CMainWnd wnd;
    DeviceManager* devices = nullptr;
    CZentroviKeyboardDevice* device = nullptr;
    int board = -1;
    std::size_t slot = 0;
};

// An apply changes only the key list in memory. The save then brings the document and the keyboard
// to the same 0x204000.
TEST_F(KeySetHandlers, ApplyEditsTheKeyListAndSaveWritesDocumentAndKeyboardTogether) {
    capture(0x38, true); // right Alt
    EXPECT_EQ(inMemory(), 0x204000);
    EXPECT_EQ(inDocument(), kFactory);
    EXPECT_EQ(inDevice(), kFactory);
    EXPECT_TRUE(pending());
    // The key's names follow the apply: its row in the key-name list and its button's tip.
    QWidget* names = control("device_setkeyinfo_list");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(zv::ui::GetItemText(names, kKey), text("keyboard_key_RAlt"));
    EXPECT_TRUE(zv::ui::FindSubControlByName(device, QStringLiteral("key_%1").arg(kKey))
                    ->toolTip()
                    .endsWith(text("keyboard_key_RAlt")));

    // Opening another key leaves the edit pending.
    selectKey(kKey + 1);
    EXPECT_TRUE(pending());

    click("key_butt_prosave");
    // The keyboard write completes later, so it is waited for; the document is checked after it.
    ASSERT_TRUE(zvtest::waitFor([&] { return inDevice() == 0x204000; }));
    EXPECT_EQ(inDocument(), 0x204000);
    EXPECT_FALSE(pending());
}

// A key's name in the key-name list and on its button: each part in the user's language, a shortcut
// by its own name.
TEST_F(KeySetHandlers, KeyNamesShowEachPartInTheUsersLanguage) {
    // The first capture gives the modifier and the second the key. The third row's pair yields one
    // shortcut name instead of two parts.
    struct Case {
        std::uint8_t modifierScan;
        bool modifierExtended;
        std::uint8_t keyScan;
        QStringList parts;
    } cases[] = {{0x2A, false, 0x1E, {"keyboard_key_LShift", "keyboard_key_A"}},
                 {0x2A, false, 0x4E, {"keyboard_key_LShift", "keyboard_key_Num +"}},
                 {0x1D, true, 0x2E, {"custem_copy"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts.join(QLatin1Char(' ')).toStdString());
        capture(c.modifierScan, c.modifierExtended);
        ASSERT_TRUE(zv::app::CaptureKeyForPanel(*device, c.keyScan, false));
        QStringList shown;
        for (const QString& part : c.parts) shown << text(part.toLatin1().constData());
        const QString name = shown.join(QLatin1Char('+'));
        EXPECT_EQ(zv::ui::GetItemText(control("device_setkeyinfo_list"), kKey), name);
        EXPECT_TRUE(zv::ui::FindSubControlByName(device, QStringLiteral("key_%1").arg(kKey))
                        ->toolTip()
                        .endsWith(name));
    }
}

// Cancel restores the factory code and name without a question. Reset asks one, answered by
// BoxAnswerer, and puts memory, document and keyboard back to the factory code.
TEST_F(KeySetHandlers, CancelAndResetLeaveDocumentAndKeyboardAsTheyWere) {
    capture(0x1E, false); // A
    EXPECT_EQ(inMemory(), 0x200004);
    click("key_butt_keycancel");
    EXPECT_EQ(inMemory(), kFactory);
    EXPECT_EQ(zv::ui::GetItemText(control("device_setkeyinfo_list"), kKey), text("keyboard_key_9"));
    EXPECT_FALSE(pending());

    capture(0x1E, false);
    ASSERT_TRUE(pending());
    // Created before the click, so its timer is running while the reset question is open.
    BoxAnswerer answer;
    click("device_reset_btn");
    ASSERT_TRUE(zvtest::waitFor([&] { return !answer.texts.isEmpty() && !pending(); }));
    EXPECT_EQ(inMemory(), kFactory);
    EXPECT_EQ(inDocument(), kFactory);
    EXPECT_EQ(inDevice(), kFactory);
}

// A macro image too long for the keyboard: the user reads by how much, the key returns to its
// factory code, and neither the keyboard nor the document changes.
TEST_F(KeySetHandlers, SaveWithMacrosThatDoNotFitRevertsTheKeyAndWritesNothing) {
    // The macro is added and saved in the keyboard's own user folder, with alternating down and up
    // events.
    zv::macros::MacroFolder folder;
    folder.SetFolder(device->UserFolder());
    folder.Load();
    ASSERT_FALSE(folder.Add().empty());
    Json::Value events(Json::arrayValue);
    for (int i = 0; i < 1800; ++i) { // 16 + 6 + 4 x 1800 bytes: 14 events too many
        Json::Value e;
        e["Action"] = i % 2 ? "up" : "down";
        e["Button"] = 4;
        e["Type"] = 10;
        e["Delay"] = "1";
        events.append(e);
    }
    ASSERT_TRUE(folder.SaveEvents(0, events));
    device->KeySetControl()->SetMacroNames({QStringLiteral("long")});
    // Snapshots of the first 64 macro bytes and of the whole key table (126 slots of 3 bytes),
    // later compared to show nothing was written.
    const auto macroArea = sim->read(board, Area::Macro, 0, 64);
    const auto table = sim->read(board, Area::KeyTable, 0, 126 * 3);

    selectKey(kKey);
    zv::ui::SelectItem(control("keyset_function_combo"), 9, true);
    zv::ui::SelectItem(control("keyset_macro_combo"), 0, true);
    // Shifting out the low byte leaves 0x7000, so the top two bytes are 0x70 and 0x00 once the
    // macro function is chosen.
    ASSERT_EQ(inMemory() >> 8, 0x7000);
    BoxAnswerer answer;
    click("key_butt_prosave");
    ASSERT_TRUE(zvtest::waitFor([&] { return !answer.texts.isEmpty(); }));
    // Exactly one box, the message with its %d replaced by the 14 events that do not fit.
    EXPECT_EQ(answer.texts,
              QStringList{text("message_text_16").replace(QLatin1String("%d"), QStringLiteral("14"))});
    EXPECT_EQ(inMemory(), kFactory);
    EXPECT_EQ(inDocument(), kFactory);
    EXPECT_EQ(sim->read(board, Area::Macro, 0, 64), macroArea);
    EXPECT_EQ(sim->read(board, Area::KeyTable, 0, 126 * 3), table);
    // The save button stays enabled after the revert.
    EXPECT_TRUE(pending());
}

// Every editing button of the macro panel saves the macro; those that change the order or the moves
// and a delay that loses the focus also write the macros to the keyboard.
TEST_F(KeySetHandlers, MacroButtonsSaveAndSomeAlsoWriteTheKeyboard) {
    // Adds a macro, assigns it to kKey and saves, then waits until the keyboard's slot holds 0x70
    // in its top byte, so the macro exists on the keyboard before the buttons are tried.
    click("macro_btn_name_add");
    selectKey(kKey);
    zv::ui::SelectItem(control("keyset_function_combo"), 9, true);
    zv::ui::SelectItem(control("keyset_macro_combo"), 0, true);
    click("key_butt_prosave");
    ASSERT_TRUE(zvtest::waitFor([&] { return (inDevice() >> 16) == 0x70; }));
    zv::macros::MacroFolder folder;
    folder.SetFolder(device->UserFolder());
    folder.Load();
    const std::filesystem::path document = folder.EventDocument(0);
    // Counts WriteMacroData requests, so each case can tell whether its button wrote macros to the
    // keyboard.
    const auto writes = [&] { return sim->requests(board, zv::sim::cmd::WriteMacroData); };
    // The delay field has no button; a killfocus notification stands for leaving it.
    const auto delay = [&] {
        if (QWidget* field = control("macro_delay")) zv::ui::SendNotify(field, QStringLiteral("killfocus"));
    };
    struct Case {
        const char* control;
        bool sync;
    } cases[] = {{"macro_inset_moveleftkey_btn", true},
                 {"macro_inset_moverightkey_btn", true},
                 {"macro_btn_up", true},
                 {"macro_btn_down", true},
                 {"macro_btn_uptop", true},
                 {"macro_btn_downbottom", true},
                 {"macro_delay", true},
                 {"macro_btn_save", false},
                 {"macro_btn_delete", false},
                 {"macro_btn_deleteall", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Overwriting the macro document with a plain string makes any JSON object found later
        // proof that this case saved again.
        zv::json::WriteJson(document, Json::Value("not saved yet"));
        const auto before = writes();
        if (std::string(c.control) == "macro_delay")
            delay();
        else
            click(c.control);
        ASSERT_TRUE(zvtest::waitFor([&] { return zv::json::ReadJson(document).isObject(); })) << "not saved";
        // Sync cases must raise the write count; the others must leave it exactly as before.
        if (c.sync)
            EXPECT_TRUE(zvtest::waitFor([&] { return writes() > before; })) << "not written";
        else
            EXPECT_EQ(writes(), before);
    }
}

} // namespace
