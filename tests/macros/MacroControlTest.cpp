// The macro panel in the shipped mouse page skin: the name list and its operations, the state of
// the editing controls, the messages, the delay fields and the recording look.
#include "macros/MacroControl.h"

#include "app/MacroHandlers.h"
#include "app/QtTestApp.h"
#include "profiles/JsonFile.h"
#include "profiles/TestFolder.h"
#include "ui/Builder.h"
#include "ui/Controls.h"
#include "ui/Resource.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zv::macros;
namespace ui = zv::ui;

namespace {

// MacroControl becomes the real panel. Every other class becomes a bare QWidget, so the mouse page
// builds without the rest of its controls.
class Elements : public ui::IDialogBuilderCallback {
public:
    QWidget* CreateControl(const QString& cls) override {
        if (cls == QLatin1String("MacroControl")) return new CMacroControlUI;
        return new QWidget; // the page's other classes are not looked at here
    }
};

class Panel : public ::testing::Test {
protected:
    // The Qt application must exist before any widget, and the skin path and language must be set
    // before the builder reads the page. The hooks go in before the folder is loaded, so anything
    // the load reports already reaches syncs and told.
    void SetUp() override {
        zvtest::qtApp();
        ui::CResourceManager::Instance().SetResourcePath(QStringLiteral(ZENTROVI_SOURCE_DIR "/skin"));
        ui::CResourceManager::Instance().LoadLanguage(QStringLiteral("lan_en.xml"));
        Elements elements;
        ui::CDialogBuilder builder;
        page.reset(builder.Create(QStringLiteral("XML\\DeviceXml\\mousedevice.xml"), &elements));
        ASSERT_TRUE(page) << builder.LastError().toStdString();
        panel = page->findChild<CMacroControlUI*>();
        ASSERT_NE(panel, nullptr);
        // The first hook counts syncs. The second records each message key it is given.
        panel->SetHooks({[this] { ++syncs; }, [this](const char* key) { told.push_back(key); }});
        panel->FindControls();
        // Each test gets a fresh temporary folder, so the list starts empty.
        panel->SetMacroFolder(dir.path());
        panel->LoadMacroList();
    }
    bool enabled(const char* name) const { return ui::IsEnabled(panel->Control(name)); }
    QString text(const char* name) const { return ui::GetText(panel->Control(name)); }
    // Finds the delay editor inside one action row. It gives null when the row or the editor is
    // missing.
    QLineEdit* delayField(int row) const {
        QWidget* w = ui::GetItemControl(panel->ActionList(), row);
        return w ? w->findChild<QLineEdit*>(QStringLiteral("macro_delay")) : nullptr;
    }

    // Members are destroyed in reverse order, so the page and its panel go before the temporary
    // folder does.
    zvtest::TempFolder dir;
    std::unique_ptr<QWidget> page;
    CMacroControlUI* panel = nullptr;
    int syncs = 0;
    std::vector<std::string> told;
};

// With no macro, the editing area is disabled. Adding one names it macro_1 and enables it. One
// mouse event makes one row.
TEST_F(Panel, TheOnlyMacroRemovedLeavesNothingToEdit) {
    EXPECT_FALSE(enabled("macro_action_layout"));
    ASSERT_EQ(panel->AddMacro(), QStringLiteral("macro_1"));
    for (const char* name : {"macro_action_layout", "mouse_move_layout", "macro_btn_export",
                             "macro_btn_name_sub", "macro_btn_name_edit"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_EQ(text("macro_edit_macroname"), QStringLiteral("macro_1"));
    panel->InsertMouseEvent(0x201, 0);
    EXPECT_EQ(ui::GetCount(panel->ActionList()), 1);

    // Removing the only macro returns 0 and clears the rows, the name and the enabled state. A
    // second delete, with nothing left, returns -1.
    EXPECT_EQ(panel->DeleteMacro(), 0);
    EXPECT_EQ(ui::GetCount(panel->ActionList()), 0);
    EXPECT_EQ(text("macro_edit_macroname"), QString());
    for (const char* name : {"macro_action_layout", "mouse_move_layout", "macro_btn_export",
                             "macro_btn_name_sub", "macro_btn_name_edit"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_EQ(panel->DeleteMacro(), -1);
}

TEST_F(Panel, RenameRules) {
    panel->AddMacro();
    panel->AddMacro();
    struct Case {
        const char* typed;
        const char* text;
        int index;
        bool duplicate;
    };
    // Blank input reports "IsEmpty" with index -1. A name matching another macro ignoring case, or
    // the selected macro's own name, is refused with message_text_5. "Jump " is taken with its
    // trailing space, at index 1, the second macro.
    const Case cases[] = {
        {"   ", "IsEmpty", -1, false},
        {"Macro_1", "", -1, true}, // another macro, case ignored
        {"MACRO_2", "", -1, true}, // the selected one itself
        {"Jump ", "Jump ", 1, false},
    };
    for (const Case& c : cases) {
        told.clear();
        ui::SetPlainText(panel->Control("macro_edit_macroname"), QString::fromUtf8(c.typed));
        const auto r = panel->RenameMacro();
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(r.index, c.index) << c.typed;
        // A case passes only if exactly that one message was given, and only for the duplicate
        // cases.
        EXPECT_EQ(told == std::vector<std::string>{"message_text_5"}, c.duplicate) << c.typed;
    }
    EXPECT_EQ(ui::GetItemText(panel->NameList(), 1), QStringLiteral("Jump "));
    // The rename is written through to macro.config, not just the list.
    EXPECT_EQ(ReadMacroInfo(dir / "macro.config")[1].name, "Jump ");
}

TEST_F(Panel, SavedDelaysAreTheFieldsAndTheDocument) {
    panel->AddMacro();
    for (int i = 0; i < 3; ++i) panel->InsertMouseEvent(0x201, 0);
    // On save, an empty delay becomes "0" and 999999 is clamped to 65535. The fields are rewritten
    // with the saved values. The document stores each delay as a string, records version 64, and
    // no message is shown.
    delayField(0)->setText(QString());
    delayField(1)->setText(QStringLiteral("999999"));
    delayField(2)->setText(QStringLiteral("7"));
    ASSERT_TRUE(panel->SaveMacro());
    EXPECT_EQ(delayField(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(delayField(1)->text(), QStringLiteral("65535"));
    const Json::Value doc = zv::json::ReadJson(panel->Folder().EventDocument(0));
    EXPECT_EQ(doc["Events"][0]["Delay"].asString(), "0");
    EXPECT_EQ(doc["Events"][1]["Delay"].asString(), "65535");
    EXPECT_EQ(doc["Events"][2]["Delay"].asString(), "7");
    EXPECT_EQ(doc["Version"].asInt(), 64);
    EXPECT_TRUE(told.empty());

    // Cancel reloads what was saved.
    delayField(2)->setText(QStringLiteral("300"));
    // Showing the selected macro again reloads the saved document, so the unsaved 300 is dropped.
    panel->ShowSelectedMacro();
    EXPECT_EQ(delayField(2)->text(), QStringLiteral("7"));
}

TEST_F(Panel, TwoHundredFiftyRowsAreSavedWithTheMessage) {
    panel->AddMacro();
    // One insert past the limit is ignored. Saving reports message_text_17, and the document holds
    // 250 events.
    for (int i = 0; i < kMaxEditorEvents + 1; ++i) panel->InsertMouseEvent(0x204, 0);
    EXPECT_EQ(ui::GetCount(panel->ActionList()), kMaxEditorEvents);
    ASSERT_TRUE(panel->SaveMacro());
    EXPECT_EQ(told, std::vector<std::string>{"message_text_17"});
    EXPECT_EQ(ReadMacroEvents(panel->Folder().EventDocument(0)).size(), 250u);
}

TEST_F(Panel, RecordingLookAndTheRecordedRows) {
    panel->AddMacro();
    // Starting a constant-time recording clamps 80000 to 65535. It also swaps the start and stop
    // buttons, blocks the name tab and disables the delay editor.
    ui::SetPlainText(panel->Control("macro_fixed_time_edit"), QStringLiteral("80000"));
    panel->BeginRecording(kRecordConstant);
    EXPECT_EQ(text("macro_fixed_time_edit"), QStringLiteral("65535"));
    EXPECT_FALSE(ui::IsVisible(panel->Control("macro_btn_starredio")));
    EXPECT_TRUE(ui::IsVisible(panel->Control("macro_btn_stopredio")));
    EXPECT_FALSE(ui::IsMouseEnabled(panel->Control("macro_name_tab")));
    EXPECT_FALSE(enabled("macro_tab_macrodelay_edit"));
    // A down and an up of key 0x1E give two rows. Each row takes the fixed delay, and the second
    // row's user data carries "up".
    panel->RecordKey(kRecordAppend, {true, 0x1E, false});
    panel->RecordKey(kRecordAppend, {false, 0x1E, false});
    ASSERT_EQ(ui::GetCount(panel->ActionList()), 2);
    EXPECT_EQ(delayField(0)->text(), QStringLiteral("65535"));
    QWidget* row = ui::GetItemControl(panel->ActionList(), 1);
    EXPECT_NE(ui::GetUserData(row).indexOf(QLatin1String("\"Action\" : \"up\"")), -1);
    panel->EndRecording();
    EXPECT_TRUE(ui::IsVisible(panel->Control("macro_btn_starredio")));
    EXPECT_TRUE(ui::IsMouseEnabled(panel->Control("macro_name_tab")));
    // Saving and syncing fires the sync hook once and writes both recorded events.
    panel->SaveAndSync();
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(ReadMacroEvents(panel->Folder().EventDocument(0)).size(), 2u);

    // Without requests from the main window the record buttons do nothing.
    panel->RequestStart(panel->StartMode(), kRecordAppend);
    int started = 0;
    panel->SetRecordingRequests({[&](int mode, int flag) { started = mode * 100 + flag; }, {}});
    ui::SetSelected(panel->Control("macro_check_time"), true, false);
    panel->RequestStart(panel->StartMode(), kRecordAppend);
    EXPECT_EQ(started, 204);
    panel->RequestStop();
}

TEST_F(Panel, ActionMenuItems) {
    panel->AddMacro();
    // back_click adds a down (0x81) and an up (0x01) for button 0x08. middle_up adds one up for
    // button 0x04. Each has delay 50, and each item saves at once.
    zv::app::ChooseActionMenuItem(*panel, QStringLiteral("back_click"));
    zv::app::ChooseActionMenuItem(*panel, QStringLiteral("middle_up"));
    const auto events = ReadMacroEvents(panel->Folder().EventDocument(0)); // saved at once
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (MacroEvent{0x81, 0x08, 50}));
    EXPECT_EQ(events[1], (MacroEvent{0x01, 0x08, 50}));
    EXPECT_EQ(events[2], (MacroEvent{0x01, 0x04, 50}));

    int mode = 0, flag = 0;
    panel->SetRecordingRequests({[&](int m, int f) { mode = m, flag = f; }, {}});
    const struct {
        const char* item;
        bool fixedChecked;
        int mode, flag;
    } cases[] = {
        {"redio_previous_record_time", false, 1, 8},   {"redio_previous_record_time", true, 2, 8},
        {"redio_previous_constant_time", false, 2, 8}, {"redio_previous_ignore_time", true, 3, 8},
        {"redio_later_record_time", true, 2, 16},      {"redio_later_constant_time", false, 2, 16},
        {"redio_later_ignore_time", false, 3, 16},     {"macro_action_edit", true, 3, 32},
    };
    for (const auto& c : cases) {
        mode = flag = 0;
        ui::SetSelected(panel->Control("macro_check_time"), c.fixedChecked, false);
        zv::app::ChooseActionMenuItem(*panel, QString::fromLatin1(c.item));
        EXPECT_EQ(mode, c.mode) << c.item;
        EXPECT_EQ(flag, c.flag) << c.item;
    }
}

} // namespace
