/*
 * Routes the macro panel's notifications on the main window to the panel and its device. Each
 * routed handler first resolves a Target (the panel and the device holding it) from the sender's
 * parent chain and drops the message when no panel is found. Changes to the list of macros pass
 * the new names on to the key panel and the device's name lists. Edits to a macro's events save
 * it, and moves, inserts and delay changes also call SyncMacros. A removed macro's number is first
 * renumbered out of every profile's key list, and the action menu's choice comes back through
 * kMacroMenuMessage to the panel remembered when the menu opened.
 */
#include "app/MacroHandlers.h"

#include "app/FileChoice.h"
#include "app/KeySetHandlers.h"
#include "app/MainWnd.h"
#include "app/ProfileHandlers.h"
#include "devices/ZentroviUSBDevice.h"
#include "macros/MacroControl.h"
#include "macros/MacroDocuments.h"
#include "profiles/BasicProfiledata.h"
#include "profiles/DeviceProfileUI.h"
#include "profiles/KeyCodes.h"
#include "profiles/KeySetControl.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Tray.h"
#include "windows/MsgWnd.h"

#include <QCursor>
#include <QPointer>

#include <memory>

namespace zv::app {

using zv::devices::CZentroviUSBDevice;
using zv::macros::CMacroControlUI;
using zv::macros::MacroEditor;
using zv::ui::TNotifyUI;
namespace msgtype = zv::ui::msgtype;

namespace {

// Used by both the open and the save dialog; export also passes "mac" as the default suffix.
constexpr char kFilter[] = "Macro Files(*.mac)";
constexpr char kMenuSkin[] = "XML\\Menus\\macro_action_menu.xml";

// Checks w itself first, then each parent in turn; gives null when w is null or no widget on the
// chain casts to T.
template <class T> T* ancestor(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

// Only the panel decides truthiness, so a Target can be valid with a null device; every user of
// device checks it first.
struct Target {
    CMacroControlUI* panel = nullptr;
    CZentroviUSBDevice* device = nullptr;
    explicit operator bool() const { return panel != nullptr; }
};

// The device is searched upward from the panel when one was found, so it is the device holding
// that panel. A sender outside any panel but inside a device page falls back to that device's own
// panel through macroPanelOf.
Target targetOf(const TNotifyUI& msg) {
    Target t;
    t.panel = ancestor<CMacroControlUI>(msg.pSender);
    t.device = ancestor<CZentroviUSBDevice>(t.panel ? t.panel : msg.pSender);
    if (!t.panel && t.device) t.panel = macroPanelOf(*t.device);
    return t;
}

// The key is handed to the message window as its text, sized for the main window's DPI.
void tell(CMainWnd& wnd, const char* key) {
    zv::windows::CMsgWnd::Tell(&wnd, QString::fromLatin1(key), wnd.GetDPI());
}
// The flows below go on only when this returns true.
bool ask(CMainWnd& wnd, const char* key) {
    return zv::windows::CMsgWnd::Ask(&wnd, QString::fromLatin1(key), wnd.GetDPI());
}

// The list of names changed: the key panel's choices and the device's name lists follow.
void namesChanged(CZentroviUSBDevice* device, CMacroControlUI& panel) {
    // Without a device only the panel knows the new names; nothing else is updated.
    if (!device) return;
    if (zv::profiles::CKeySetControlUI* keys = device->KeySetControl())
        keys->SetMacroNames(panel.GetMacroNames());
    device->LoadNameLists();
}

// The panel saves first, then SyncMacros gets the device, which may be null.
void saveAndSync(CMainWnd& wnd, const Target& t) {
    t.panel->SaveMacro();
    SyncMacros(wnd, t.device);
}

// An empty path means the dialog gave nothing back and nothing happens.
void importMacro(CMainWnd& wnd, const Target& t) {
    const QString path = chooseOpenFile(&wnd, QString::fromLatin1(kFilter));
    if (path.isEmpty()) return;
    int error = 0;
    const QString name = t.panel->ImportMacro(path.toStdString(), &error);
    // An empty name means the import failed; the error code only picks between the list-full text
    // and the general refusal.
    if (name.isEmpty()) {
        tell(wnd, error == zv::macros::MacroFolder::kImportFull ? "macro_list_full_text"
                                                                : "macro_import_refused_text");
        return;
    }
    namesChanged(t.device, *t.panel);
}

void exportMacro(CMainWnd& wnd, const Target& t) {
    // A negative index means no macro is selected, and no dialog is shown.
    if (t.panel->SelectedMacro() < 0) return;
    const QString path = chooseSaveFile(&wnd, QString::fromLatin1(kFilter), QStringLiteral("mac"));
    if (path.isEmpty()) return;
    if (!t.panel->ExportMacro(path.toStdString())) tell(wnd, "macro_export_failed_text");
}

// Key lists of every profile: references to macro `removed` return to the factory code, later
// numbers move down. The other profiles' documents are written at once; the current profile's key
// list changes as the page edits it and is saved with the sync. True when it changed.
bool renumberProfiles(CZentroviUSBDevice& device, int removed) {
    // The current profile is skipped in the loop because its key list is taken from the device
    // below, not from its file.
    const std::filesystem::path current = device.ProfileDocument();
    // With no profile panel only the current profile's keys are renumbered.
    if (auto* profiles = profilePanelOf(device)) {
        for (int i = 0; i < profiles->GetProfileCount(); ++i) {
            const std::filesystem::path path = profiles->GetProfileDocumentPath(i);
            // Empty paths and files whose JSON is not an object are left alone.
            if (path == current || path.empty() || !zv::json::ReadJson(path).isObject()) continue;
            CBasicProfiledata data;
            data.SetProfilePath(path);
            data.LoadDocument(path);
            std::vector<KeyAssignment> keys = data.GetKeyList();
            // A false result means no key changed, so that file is not rewritten.
            if (!zv::keys::RenumberForDelete(keys, removed)) continue;
            data.SetKeyList(keys);
            data.Save();
        }
    }
    std::vector<KeyAssignment> keys = device.KeyList();
    // Here false means the current key list is untouched, which tells the caller that no refresh
    // or sync is needed.
    if (!zv::keys::RenumberForDelete(keys, removed)) return false;
    device.SetKeyList(keys);
    return true;
}

// Only macro-kind keys count, and their param1 holds the macro's number; other profiles are not
// checked.
bool currentProfileUses(const CZentroviUSBDevice& device, int macro) {
    for (const KeyAssignment& k : device.KeyList())
        if (zv::keys::isMacroKind(k.kind) && k.param1 == macro) return true;
    return false;
}

void renameMacro(const Target& t) {
    const CMacroControlUI::RenameOutcome r = t.panel->RenameMacro();
    // A negative index means nothing was renamed; without a device there is no key panel or page
    // to update.
    if (r.index < 0 || !t.device) return;
    namesChanged(t.device, *t.panel);
    // Keys showing the macro's old name are redrawn with the new one.
    t.device->RefreshPage();
    t.device->RefreshKeyNames();
}

// One menu pointer for all devices; QPointer reads as null once the menu is destroyed, so a closed
// menu needs no clearing.
QPointer<zv::ui::CMenuWnd>& openMenu() {
    static QPointer<zv::ui::CMenuWnd> menu;
    return menu;
}
// The panel the open menu acts for; it also turns null if that panel is destroyed before the
// reply.
QPointer<CMacroControlUI>& menuPanel() {
    static QPointer<CMacroControlUI> panel;
    return panel;
}

void showActionMenu(CMainWnd& wnd, const TNotifyUI& msg) {
    const Target t = targetOf(msg);
    if (!t) return;
    // The row under the sender is selected first, so the chosen item acts on it.
    t.panel->SelectActionRow(msg.pSender);
    // Only one action menu is open at a time: a previous one is closed before the new one opens at
    // the cursor.
    if (openMenu()) openMenu()->Close();
    // Set before the menu is created, so the reply message already finds the right panel.
    menuPanel() = t.panel;
    openMenu() =
        zv::ui::CMenuWnd::CreateMenu(&wnd, QString::fromLatin1(kMenuSkin), QCursor::pos(), kMacroMenuMessage);
}

} // namespace

CMacroControlUI* macroPanelOf(CZentroviUSBDevice& device) {
    // Searches the device's children recursively and returns the first macro panel found, or null
    // when the page has none.
    return device.findChild<CMacroControlUI*>();
}

void attachMacroPanel(CMainWnd& wnd, CZentroviUSBDevice& device) {
    CMacroControlUI* panel = macroPanelOf(device);
    if (!panel) return;
    CMainWnd* w = &wnd;
    // The sync hook holds the device through a QPointer, so a device destroyed later reaches
    // SyncMacros as null.
    QPointer<CZentroviUSBDevice> dev = &device;
    panel->SetHooks({[w, dev] { SyncMacros(*w, dev.data()); }, [w](const char* key) { tell(*w, key); }});
    panel->FindControls();
    // The folder must be set before LoadMacroList, which fills the list from it.
    panel->SetMacroFolder(device.UserFolder());
    panel->LoadMacroList();
    if (zv::profiles::CKeySetControlUI* keys = device.KeySetControl())
        keys->SetMacroNames(panel->GetMacroNames());
}

void RemoveMacroFlow(CMainWnd& wnd, CZentroviUSBDevice& device) {
    // Held as a QPointer and checked again after each question, since the panel can be gone by the
    // time an answer returns.
    QPointer<CMacroControlUI> panel = macroPanelOf(device);
    if (!panel) return;
    // Captured before DeleteMacro, so renumbering uses the number of the macro being removed.
    const int selected = panel->SelectedMacro();
    if (selected < 0 || !ask(wnd, "message_text_4") || !panel) return;
    // The second question is asked only when a key in the current profile calls this macro.
    if (currentProfileUses(device, selected) && (!ask(wnd, "message_text_2") || !panel)) return;
    const bool currentChanged = renumberProfiles(device, selected);
    panel->DeleteMacro();
    namesChanged(&device, *panel);
    // Only a changed current key list needs new key names and a sync; the other profiles were
    // already written.
    if (currentChanged) {
        device.RefreshKeyNames();
        SyncMacros(wnd, &device);
    }
}

// Mouse items are named base plus "_down", "_up" or "_click"; a click inserts the down event and
// then the up event. For "right_click" that is 0x204 and then 0x205, both with parameter 0,
// followed by one save.
void ChooseActionMenuItem(CMacroControlUI& panel, const QString& item) {
    struct Insert {
        const char* name;
        std::uint32_t down, up;
        int parameter;
    };
    // "forward" and "back" share their codes and differ only by parameter, 0 or 1.
    static constexpr Insert kInserts[] = {
        {"left", 0x201, 0x202, 0},    {"middle", 0x207, 0x208, 0}, {"right", 0x204, 0x205, 0},
        {"forward", 0x20B, 0x20C, 0}, {"back", 0x20B, 0x20C, 1},
    };
    for (const Insert& in : kInserts) {
        const QString base = QString::fromLatin1(in.name);
        const bool down = item == base + QLatin1String("_down");
        const bool up = item == base + QLatin1String("_up");
        const bool click = item == base + QLatin1String("_click");
        if (!down && !up && !click) continue;
        if (down || click) panel.InsertMouseEvent(in.down, in.parameter);
        if (up || click) panel.InsertMouseEvent(in.up, in.parameter);
        // The macro is saved here but not synced, unlike the move buttons' inserts.
        panel.SaveMacro();
        return;
    }
    struct Record {
        const char* name;
        int mode; // 0: by "macro_check_time"
        int flag;
    };
    // Mode 0 stands for the panel's own StartMode; the flag tells where recorded events go.
    static constexpr Record kRecords[] = {
        {"redio_previous_record_time", 0, zv::macros::kRecordInsertBefore},
        {"redio_previous_constant_time", zv::macros::kRecordConstant, zv::macros::kRecordInsertBefore},
        {"redio_previous_ignore_time", zv::macros::kRecordNoDelay, zv::macros::kRecordInsertBefore},
        {"redio_later_record_time", 0, zv::macros::kRecordInsertAfter},
        {"redio_later_constant_time", zv::macros::kRecordConstant, zv::macros::kRecordInsertAfter},
        {"redio_later_ignore_time", zv::macros::kRecordNoDelay, zv::macros::kRecordInsertAfter},
        {"macro_action_edit", zv::macros::kRecordNoDelay, zv::macros::kRecordReplaceKey},
    };
    // Names are distinct, so at most one entry matches; an unknown item does nothing.
    for (const Record& r : kRecords)
        if (item == QLatin1String(r.name)) panel.RequestStart(r.mode ? r.mode : panel.StartMode(), r.flag);
}

void addMacroHandlers(CMainWnd& wnd) {
    CMainWnd* w = &wnd;
    auto& r = wnd.Routes();
    // Wraps a body so it runs only when targetOf finds a panel; the router's int argument is
    // ignored.
    const auto onPanel = [](auto body) {
        return [body](const TNotifyUI& msg, int) {
            if (const Target t = targetOf(msg)) body(t, msg);
        };
    };
    r.add(msgtype::itemselect, "macro_name_list",
          onPanel([](const Target& t, const TNotifyUI&) { t.panel->ShowSelectedMacro(); }));
    r.add(msgtype::itemselect, "macro_action_list", onPanel([](const Target& t, const TNotifyUI& msg) {
              // wParam carries the selected row's index.
              t.panel->OnActionSelected(static_cast<int>(msg.wParam));
          }));
    r.add(msgtype::click, "macro_btn_name_add", onPanel([w](const Target& t, const TNotifyUI&) {
              // An empty name means no macro was added; the full-list message is shown only once
              // the folder holds kMaxMacros, and other failures stay silent.
              if (t.panel->AddMacro().isEmpty()) {
                  if (t.panel->Folder().Count() >= zv::macros::kMaxMacros) tell(*w, "macro_list_full_text");
                  return;
              }
              namesChanged(t.device, *t.panel);
          }));
    r.add(msgtype::click, "macro_btn_name_sub", onPanel([w](const Target& t, const TNotifyUI&) {
              // Without a device the button does nothing, since RemoveMacroFlow works from the
              // device.
              if (t.device) RemoveMacroFlow(*w, *t.device);
          }));
    r.add(msgtype::click, "macro_btn_name_edit",
          onPanel([](const Target& t, const TNotifyUI&) { renameMacro(t); }));
    r.add(msgtype::click, "macro_btn_import",
          onPanel([w](const Target& t, const TNotifyUI&) { importMacro(*w, t); }));
    r.add(msgtype::click, "macro_btn_export",
          onPanel([w](const Target& t, const TNotifyUI&) { exportMacro(*w, t); }));
    r.add(msgtype::click, "macro_btn_save",
          onPanel([](const Target& t, const TNotifyUI&) { t.panel->SaveMacro(); }));
    r.add(msgtype::click, "macro_btn_cancel",
          onPanel([](const Target& t, const TNotifyUI&) { t.panel->ShowSelectedMacro(); }));
    const std::pair<const char*, MacroEditor::Where> moves[] = {
        {"macro_btn_up", MacroEditor::Where::Up},
        {"macro_btn_down", MacroEditor::Where::Down},
        {"macro_btn_uptop", MacroEditor::Where::Top},
        {"macro_btn_downbottom", MacroEditor::Where::Bottom}};
    for (const auto& [name, where] : moves)
        r.add(msgtype::click, name, onPanel([w, where = where](const Target& t, const TNotifyUI&) {
                  t.panel->MoveEvent(where);
                  saveAndSync(*w, t);
              }));
    r.add(msgtype::click, "macro_btn_delete", onPanel([](const Target& t, const TNotifyUI&) {
              // Deleting events saves the macro but does not sync it.
              t.panel->DeleteEvent();
              t.panel->SaveMacro();
          }));
    r.add(msgtype::click, "macro_btn_deleteall", onPanel([](const Target& t, const TNotifyUI&) {
              t.panel->DeleteAllEvents();
              t.panel->SaveMacro();
          }));
    const char* inserts[] = {"macro_inset_moveleftkey_btn", "macro_inset_moverightkey_btn",
                             "macro_inset_moveupkey_btn", "macro_inset_movedownkey_btn"};
    // d is both the index into inserts and the parameter, so left, right, up and down give
    // parameters 0 to 3 with event 0x200.
    for (int d = 0; d < 4; ++d)
        r.add(msgtype::click, inserts[d], onPanel([w, d](const Target& t, const TNotifyUI&) {
                  t.panel->InsertMouseEvent(0x200, d);
                  saveAndSync(*w, t);
              }));
    // Leaving the delay field saves and syncs, so a typed delay is stored without pressing save.
    r.add(msgtype::killfocus, "macro_delay",
          onPanel([w](const Target& t, const TNotifyUI&) { saveAndSync(*w, t); }));
    // Not wrapped in onPanel: showActionMenu resolves its own target and returns when there is
    // none.
    r.add(msgtype::menu, "macro_action", [w](const TNotifyUI& msg, int) { showActionMenu(*w, msg); });
    r.add(msgtype::click, "macro_btn_starredio", onPanel([](const Target& t, const TNotifyUI&) {
              // Recorded events are appended, in the start mode the panel has chosen.
              t.panel->RequestStart(t.panel->StartMode(), zv::macros::kRecordAppend);
          }));
    r.add(msgtype::click, "macro_btn_stopredio",
          onPanel([](const Target& t, const TNotifyUI&) { t.panel->RequestStop(); }));

    wnd.AddMessageHandler(kMacroMenuMessage, [](zv::ui::WPARAM, zv::ui::LPARAM lParam) -> zv::ui::LRESULT {
        // lParam carries a MenuCmd pointer; the choice is dropped when it is null or the
        // remembered panel is gone.
        const auto* cmd = reinterpret_cast<const zv::ui::MenuCmd*>(lParam);
        if (cmd && menuPanel()) ChooseActionMenuItem(*menuPanel(), cmd->szName);
        return 0;
    });
}

} // namespace zv::app
