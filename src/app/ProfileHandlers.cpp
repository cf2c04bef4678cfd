/*
 * Connects each device page's profile panel to the main window. addProfileHandlers registers the
 * "DeviceProfile" element and routes for the panel's buttons, combo, name field and function tabs.
 * Each handler finds its panel and device by walking up the parent chain from the control that
 * sent the notification. Actions that change which profile is current end in switchProfile, which
 * loads the selected profile into the device and writes its settings, macros and key table. Combo
 * selections share one single-shot timer and a shared pointer to the last panel, so a quick run of
 * choices switches only once.
 */
#include "app/ProfileHandlers.h"

#include "app/FileChoice.h"
#include "app/KeySetHandlers.h"
#include "app/MainWnd.h"
#include "app/MusicHandlers.h"
#include "app/Notices.h"
#include "common/DebugLog.h"
#include "devices/MouseRecord.h"
#include "devices/ZentroviUSBDevice.h"
#include "profiles/DeviceProfileUI.h"
#include "ui/Builder.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "windows/MsgWnd.h"

#include <QPointer>
#include <QTimer>

namespace zv::app {

using zv::devices::CZentroviUSBDevice;
using zv::profiles::CDeviceProfileUI;
using zv::ui::NoticeKind;
using zv::ui::TNotifyUI;
using zv::windows::CMsgWnd;

namespace {

// Timer 1055: a profile selection is switched to once the user has stopped choosing for 400 ms.
constexpr int kSwitchDelayMs = 400;
// File dialog filter shared by import and export.
constexpr char kFilter[] = "Profile Files(*.json)";
// Control names of the function tabs; entry n - 1 is routed to page n, counting from 1.
constexpr char kFunctionTabs[][20] = {"deng_Op_tab",   "key_Op_tab",       "macro_Op_tab",
                                      "system_Op_tab", "cursor_Op_tab",    "6533_voice_Op_tab",
                                      "magic_Op_tab",  "Virtual7.1_Op_tab"};

// Checks `w` itself first, then each parent in turn, and returns the first one of type T. Returns
// nullptr when none matches or `w` is null.
template <class T> T* ancestor(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

CZentroviUSBDevice* deviceOf(const TNotifyUI& msg) {
    return ancestor<CZentroviUSBDevice>(msg.pSender);
}

CDeviceProfileUI* panelOf(const TNotifyUI& msg) {
    return ancestor<CDeviceProfileUI>(msg.pSender);
}

// True only when the question box returns 1; any other answer counts as no.
bool ask(CMainWnd& wnd, const char* key) {
    return CMsgWnd::Show(&wnd, QString::fromLatin1(key), CMsgWnd::Question, {}, wnd.GetDPI()) == 1;
}

void tell(CMainWnd& wnd, const char* key) {
    CMsgWnd::Show(&wnd, QString::fromLatin1(key), CMsgWnd::Report, {}, wnd.GetDPI());
}

// The combo's text at the selected index. Empty when nothing is selected (index -1) or the panel
// has no "device_profile_combo".
QString selectedName(CDeviceProfileUI& panel) {
    const int s = panel.GetSelectedProfile();
    QWidget* combo = zv::ui::FindSubControlByName(&panel, QStringLiteral("device_profile_combo"));
    return s >= 0 && combo ? zv::ui::GetItemText(combo, s) : QString();
}

// The directory holding the profile list file, named in failure notices.
QString folderOf(const CDeviceProfileUI& panel) {
    return QString::fromStdString(panel.ListPath().parent_path().string());
}

// The name field's text becomes the selected profile's name: by the save button, by Enter and by
// leaving the field alike. A name that did not change is left alone.
void applyName(CMainWnd& wnd, CDeviceProfileUI& panel) {
    const QString name = panel.GetNameEditText();
    // An empty field or the current name causes no rename, no notice and no message box.
    if (name.isEmpty() || name == selectedName(panel)) return;
    const int result = panel.RenameProfile(name);
    if (result == CDeviceProfileUI::RenameDone) {
        Notice(&panel, "notice_profile_renamed_text", {name});
        return;
    }
    // The field shows the name the profile keeps, so leaving it again does not ask again.
    panel.SetNameEditText(selectedName(panel));
    // A duplicate name gets message_text_5; any other refusal gets message_text_25.
    tell(wnd, result == CDeviceProfileUI::RenameDuplicate ? "message_text_5" : "message_text_25");
}

void hideKeySet(CZentroviUSBDevice& device) {
    if (QWidget* keyset = zv::ui::FindSubControlByName(&device, QStringLiteral("keyset_layout")))
        zv::ui::SetVisible(keyset, false);
}

void writeCurrentProfile(CMainWnd& wnd, CZentroviUSBDevice& device) {
    const QSize screen = wnd.ScreenSize();
    device.WriteProfileSettings(0, 0, 1, screen.width(), screen.height());
}

void resetProfile(CMainWnd& wnd, CZentroviUSBDevice& device, CDeviceProfileUI& panel) {
    // If the user declines, nothing changes.
    if (!ask(wnd, "message_text_22")) return;
    if (!panel.ResetProfile()) {
        Notice(&panel, "notice_profile_failed_text", {folderOf(panel)}, NoticeKind::Failed);
        return;
    }
    // The reset profile is reloaded into the device and written before the kind-specific steps
    // run.
    device.LoadProfile();
    device.RefreshPage();
    writeCurrentProfile(wnd, device);
    if (auto* music = wnd.findChild<MusicFeature*>()) music->ResetAudioStyles();
    // The keyboard hides its key set before writing, and the mouse writes first.
    switch (panel.DeviceKind()) {
    case CDeviceProfileUI::kKindKeyboard:
        hideKeySet(device);
        WriteMacrosTelling(wnd, device);
        device.WriteCurrentKeyTable();
        break;
    case CDeviceProfileUI::kKindMouse:
        WriteMacrosTelling(wnd, device);
        device.WriteCurrentKeyTable();
        hideKeySet(device);
        break;
    // Mouse pad and headset stop here: they write no macros or key table, keep their pending key
    // edits and get no reset notice.
    default: return;
    }
    // The profile's own key list is current again: nothing left to save.
    SetKeyEditsPending(device, false);
    Notice(&panel, "notice_profile_reset_text", {selectedName(panel)});
}

// `device` may be null; the DPI limit then stays at the general bound.
void importProfile(CMainWnd& wnd, CZentroviUSBDevice* device, CDeviceProfileUI& panel) {
    if (panel.GetSelectedProfile() < 0) return;
    const QString path = chooseOpenFile(&wnd, QString::fromLatin1(kFilter));
    if (path.isEmpty()) return;
    // The mouse's DPI range is its own: known once it has been read.
    int dpiHighest = zv::profiles::bounds::kDpiUnitsLimit;
    // Only the mouse (kind 0) uses its own highest DPI, and only when the value read from its
    // device info is nonzero. A mouse whose info gives 0 keeps kDpiUnitsLimit.
    if (device && device->KindIndex() == 0)
        if (const int highest = zv::devices::mouse::DpiScale::FromInfo(device->DeviceInfo().data()).highest)
            dpiHighest = highest;
    // Success is judged by the combo growing. An Imported outcome that leaves the count unchanged
    // still reports a failure with the folder.
    const int before = panel.GetComboCount();
    const auto result = panel.ImportProfile(path.toStdString(), dpiHighest);
    switch (result.outcome) {
    case CDeviceProfileUI::ImportResult::Imported: break;
    case CDeviceProfileUI::ImportResult::NotProfile: tell(wnd, "profile_import_refused_text"); return;
    case CDeviceProfileUI::ImportResult::NotNumber: {
        QString text =
            zv::ui::CResourceManager::Instance().GetText(QStringLiteral("profile_import_not_number_text"));
        // This text marks its placeholder with "%s", not "%1", so it is replaced by hand with the
        // offending field's name.
        CMsgWnd::TellText(&wnd, text.replace(QStringLiteral("%s"), QString::fromStdString(result.field)),
                          wnd.GetDPI());
        return;
    }
    case CDeviceProfileUI::ImportResult::NotWritten: tell(wnd, "profile_import_not_written_text"); return;
    }
    if (panel.GetComboCount() == before) {
        Notice(&panel, "notice_profile_failed_text", {folderOf(panel)}, NoticeKind::Failed);
        return;
    }
    QWidget* combo = zv::ui::FindSubControlByName(&panel, QStringLiteral("device_profile_combo"));
    // The imported profile is named from the last combo item.
    Notice(&panel, "notice_profile_imported_text", {zv::ui::GetItemText(combo, panel.GetComboCount() - 1)});
}

void exportProfile(CMainWnd& wnd, CDeviceProfileUI& panel) {
    if (panel.GetSelectedProfile() < 0) return;
    const QString path = chooseSaveFile(&wnd, QString::fromLatin1(kFilter));
    if (path.isEmpty()) return;
    if (panel.ExportProfile(path.toStdString()))
        Notice(&panel, "notice_profile_exported_text", {path});
    else
        Notice(&panel, "notice_export_failed_text", {path}, NoticeKind::Failed);
}

// "New" makes the new profile the current one at once: the combo, the list and the device agree.
void newProfile(CMainWnd& wnd, CZentroviUSBDevice& device, CDeviceProfileUI& panel) {
    // On failure the notice names the folder, and nothing is selected or written.
    if (!panel.NewProfile()) {
        Notice(&panel, "notice_profile_failed_text", {folderOf(panel)}, NoticeKind::Failed);
        return;
    }
    // The new profile is the last combo item; switchProfile then makes it the device's current
    // profile.
    panel.SelectProfile(panel.GetComboCount() - 1, false);
    switchProfile(wnd, device, panel);
    Notice(&panel, "notice_profile_new_text",
           {selectedName(panel), zv::ui::CResourceManager::Instance().GetText(device.KindName())});
}

} // namespace

// Unknown kind indices map to 0.
int profilePanelKind(int kindIndex) {
    switch (kindIndex) {
    case 0: return CDeviceProfileUI::kKindMouse;
    case 1: return CDeviceProfileUI::kKindKeyboard;
    case 2: return CDeviceProfileUI::kKindMousePad;
    case 3: return CDeviceProfileUI::kKindHeadset;
    default: return 0;
    }
}

// Finds the first CDeviceProfileUI anywhere under the page, since findChild searches recursively
// by default.
CDeviceProfileUI* profilePanelOf(CZentroviUSBDevice& device) {
    return device.findChild<CDeviceProfileUI*>();
}

// The kind and folders are set before the list loads. The panel then opens function tab 1, and the
// device takes the current profile's uuid as its file name.
void attachProfilePanel(CZentroviUSBDevice& device) {
    CDeviceProfileUI* panel = profilePanelOf(device);
    if (!panel) return;
    panel->SetDeviceKind(profilePanelKind(device.KindIndex()));
    panel->SetProfileFolders(device.UserFolder(), device.DefaultDataDocument());
    panel->LoadProfileList();
    panel->SelectFunctionTab(1);
    device.SetProfileFileName(panel->GetCurrentProfileUuid());
}

// The selection is applied and the device's file name set before LoadProfile, and loading comes
// before the writes, so the device receives the new profile's values. RenumberMacros runs before
// the macros are written.
void switchProfile(CMainWnd& wnd, CZentroviUSBDevice& device, CDeviceProfileUI& panel) {
    panel.SelectProfile(panel.GetSelectedProfile(), false);
    device.SetProfileFileName(panel.GetCurrentProfileUuid());
    device.LoadProfile();
    device.RenumberMacros();
    device.RefreshPage();
    writeCurrentProfile(wnd, device);
    WriteMacrosTelling(wnd, device);
    device.WriteCurrentKeyTable();
    Notice(&panel, "notice_profile_current_text",
           {zv::ui::CResourceManager::Instance().GetText(device.KindName()), selectedName(panel)});
}

void addProfileHandlers(CMainWnd& wnd) {
    wnd.AddElementCreator(QStringLiteral("DeviceProfile"), [](CMainWnd& w) -> QWidget* {
        return zv::ui::CDialogBuilder().Create(QStringLiteral("XML\\CustomControlXML\\DeviceProfile.xml"),
                                               &w);
    });

    auto& r = wnd.Routes();
    CMainWnd* w = &wnd;
    // Guarded pointers, because the modal question lets the panel or device be destroyed
    // meanwhile; both are checked again after it. When the list is full, the box says so and
    // nothing is added whatever the answer.
    r.add("click", "device_add_btn", [w](const TNotifyUI& msg, int) {
        QPointer<CDeviceProfileUI> panel = panelOf(msg);
        QPointer<CZentroviUSBDevice> device = deviceOf(msg);
        if (!panel || !device) return;
        const bool full = panel->GetComboCount() >= CDeviceProfileUI::kMaxAddedProfiles;
        if (ask(*w, full ? "message_text_4_3" : "message_text_4_1") && !full && panel && device)
            newProfile(*w, *device, *panel);
    });
    // One timer for every page: only the last selection within the delay is switched to.
    auto* timer = new QTimer(&wnd);
    timer->setSingleShot(true);
    timer->setInterval(kSwitchDelayMs);
    auto pending = std::make_shared<QPointer<CDeviceProfileUI>>();
    // If the pending panel was destroyed, the guarded pointer is null and nothing switches.
    QObject::connect(timer, &QTimer::timeout, &wnd, [w, pending] {
        CDeviceProfileUI* panel = pending->data();
        CZentroviUSBDevice* device = panel ? ancestor<CZentroviUSBDevice>(panel) : nullptr;
        if (panel && device) switchProfile(*w, *device, *panel);
    });
    // Each selection restarts the 400 ms wait. For example, choices 100 ms apart switch once, to
    // the last one, 400 ms after it.
    r.add("itemselect", "device_profile_combo", [timer, pending](const TNotifyUI& msg, int) {
        *pending = panelOf(msg);
        timer->start();
    });

    // The guarded pointers are checked again after the modal question. A failed DeleteProfile
    // leaves everything unchanged.
    r.add("click", "device_sub_btn", [w, timer, pending](const TNotifyUI& msg, int) {
        QPointer<CDeviceProfileUI> panel = panelOf(msg);
        QPointer<CZentroviUSBDevice> device = deviceOf(msg);
        if (!panel || !device || !ask(*w, "message_text_4_2") || !panel || !device) return;
        const QString name = selectedName(*panel);
        if (!panel->DeleteProfile()) return;
        // The combo shows another profile now: it becomes current at once, and one notice says both.
        if (pending->data() == panel) timer->stop();
        switchProfile(*w, *device, *panel);
        Notice(
            panel, "notice_profile_deleted_text",
            {name, zv::ui::CResourceManager::Instance().GetText(device->KindName()), selectedName(*panel)});
    });
    // With no profile selected, a failed copy is silent.
    r.add("click", "device_copy_btn", [](const TNotifyUI& msg, int) {
        CDeviceProfileUI* panel = panelOf(msg);
        if (!panel) return;
        if (panel->CopyProfile()) {
            QWidget* combo = zv::ui::FindSubControlByName(panel, QStringLiteral("device_profile_combo"));
            Notice(panel, "notice_profile_copied_text",
                   {zv::ui::GetItemText(combo, panel->GetComboCount() - 1)});
        } else if (panel->GetSelectedProfile() >= 0) {
            Notice(panel, "notice_profile_failed_text", {folderOf(*panel)}, NoticeKind::Failed);
        }
    });
    // One handler for the save button, Enter and loss of focus, since applyName ignores an
    // unchanged name.
    auto name = [w](const TNotifyUI& msg, int) {
        if (CDeviceProfileUI* panel = panelOf(msg)) applyName(*w, *panel);
    };
    r.add("click", "device_profile_edit_save_btn", name);
    r.add("return", "device_profile_name_edit", name);
    r.add("killfocus", "device_profile_name_edit", name);
    r.add("click", "device_import_btn", [w](const TNotifyUI& msg, int) {
        if (CDeviceProfileUI* panel = panelOf(msg)) importProfile(*w, deviceOf(msg), *panel);
    });
    r.add("click", "device_export_btn", [w](const TNotifyUI& msg, int) {
        if (CDeviceProfileUI* panel = panelOf(msg)) exportProfile(*w, *panel);
    });
    r.add("click", "device_reset_btn", [w](const TNotifyUI& msg, int) {
        QPointer<CDeviceProfileUI> panel = panelOf(msg);
        QPointer<CZentroviUSBDevice> device = deviceOf(msg);
        if (panel && device) resetProfile(*w, *device, *panel);
    });
    r.add("click", "profile_fun_spread_btn", [](const TNotifyUI& msg, int) {
        if (CDeviceProfileUI* panel = panelOf(msg)) panel->ShowProfileMenu(!panel->IsProfileMenuShown());
    });

    // Routes tabs 1 to kFunctionTabs by name, so that count must not exceed the eight names above.
    for (int n = 1; n <= CDeviceProfileUI::kFunctionTabs; ++n) {
        r.add("selectchanged", kFunctionTabs[n - 1], [n](const TNotifyUI& msg, int) {
            // wParam 0 comes from the tab losing its selection; only the newly selected tab
            // switches the page and the panel.
            if (msg.wParam == 0) return; // the tab being left
            if (CZentroviUSBDevice* device = deviceOf(msg)) device->ShowFunctionPage(n);
            if (CDeviceProfileUI* panel = panelOf(msg)) panel->SelectFunctionTab(n);
        });
    }
}

} // namespace zv::app
