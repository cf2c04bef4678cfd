#include "app/ProfileHandlers.h"

#include "app/FileChoice.h"
#include "app/MainWnd.h"
#include "app/MusicHandlers.h"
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
using zv::ui::TNotifyUI;
using zv::windows::CMsgWnd;

namespace {

// Timer 1055: a profile selection is switched to once the user has stopped choosing for 400 ms.
constexpr int kSwitchDelayMs = 400;
constexpr char kFilter[] = "Profile Files(*.json)";
constexpr char kFunctionTabs[][20] = {"deng_Op_tab",   "key_Op_tab",       "macro_Op_tab",
                                      "system_Op_tab", "cursor_Op_tab",    "6533_voice_Op_tab",
                                      "magic_Op_tab",  "Virtual7.1_Op_tab"};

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

bool ask(CMainWnd& wnd, const char* key) {
    return CMsgWnd::Show(&wnd, QString::fromLatin1(key), CMsgWnd::Question, {}, wnd.GetDPI()) == 1;
}

void tell(CMainWnd& wnd, const char* key) {
    CMsgWnd::Show(&wnd, QString::fromLatin1(key), CMsgWnd::Report, {}, wnd.GetDPI());
}

void tellText(CMainWnd& wnd, const QString& text) {
    auto* box = new CMsgWnd;
    if (!box->Create(&wnd, QStringLiteral("MsgWnd"))) {
        delete box;
        return;
    }
    box->SetDpi(wnd.GetDPI());
    box->SetText(text, false);
    box->SetButtons(CMsgWnd::Report);
    box->CenterWindow();
    box->ShowModal(); // the box deletes itself when it closes
}

// The macros are written again for the profile now current; the key table follows in any case.
void rewriteMacros(CMainWnd& wnd, CZentroviUSBDevice& device) {
    const int r = device.WriteMacros(device.ReadMacroList());
    if (r == -1) {
        tell(wnd, "message_text_7");
    } else if (r > 0) {
        QString format = zv::ui::CResourceManager::Instance().GetText(QStringLiteral("message_text_16"));
        tellText(wnd, format.replace(QStringLiteral("%d"), QString::number(r)));
    }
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
    if (!ask(wnd, "message_text_22")) return;
    if (!panel.ResetProfile()) return;
    device.LoadProfile();
    device.RefreshPage();
    writeCurrentProfile(wnd, device);
    if (auto* music = wnd.findChild<MusicFeature*>()) music->ResetAudioStyles();
    switch (panel.DeviceKind()) {
    case CDeviceProfileUI::kKindKeyboard:
        hideKeySet(device);
        rewriteMacros(wnd, device);
        device.WriteCurrentKeyTable();
        break;
    case CDeviceProfileUI::kKindMouse:
        rewriteMacros(wnd, device);
        device.WriteCurrentKeyTable();
        hideKeySet(device);
        break;
    default: break;
    }
}

void importProfile(CMainWnd& wnd, CZentroviUSBDevice* device, CDeviceProfileUI& panel) {
    if (panel.GetSelectedProfile() < 0) return;
    const QString path = chooseOpenFile(&wnd, QString::fromLatin1(kFilter));
    if (path.isEmpty()) return;
    // The mouse's DPI range is its own: known once it has been read.
    int dpiHighest = zv::profiles::bounds::kDpiUnitsLimit;
    if (device && device->KindIndex() == 0)
        if (const int highest = zv::devices::mouse::DpiScale::FromInfo(device->DeviceInfo().data()).highest)
            dpiHighest = highest;
    const auto result = panel.ImportProfile(path.toStdString(), dpiHighest);
    switch (result.outcome) {
    case CDeviceProfileUI::ImportResult::Imported: break;
    case CDeviceProfileUI::ImportResult::NotProfile: tell(wnd, "profile_import_refused_text"); break;
    case CDeviceProfileUI::ImportResult::NotNumber: {
        QString text =
            zv::ui::CResourceManager::Instance().GetText(QStringLiteral("profile_import_not_number_text"));
        tellText(wnd, text.replace(QStringLiteral("%s"), QString::fromStdString(result.field)));
        break;
    }
    case CDeviceProfileUI::ImportResult::NotWritten: tell(wnd, "profile_import_not_written_text"); break;
    }
}

void exportProfile(CMainWnd& wnd, CDeviceProfileUI& panel) {
    if (panel.GetSelectedProfile() < 0) return;
    const QString path = chooseSaveFile(&wnd, QString::fromLatin1(kFilter));
    if (path.isEmpty()) return;
    panel.ExportProfile(path.toStdString());
}

} // namespace

int profilePanelKind(int kindIndex) {
    switch (kindIndex) {
    case 0: return CDeviceProfileUI::kKindMouse;
    case 1: return CDeviceProfileUI::kKindKeyboard;
    case 2: return CDeviceProfileUI::kKindMousePad;
    case 3: return CDeviceProfileUI::kKindHeadset;
    default: return 0;
    }
}

CDeviceProfileUI* profilePanelOf(CZentroviUSBDevice& device) {
    return device.findChild<CDeviceProfileUI*>();
}

void attachProfilePanel(CZentroviUSBDevice& device) {
    CDeviceProfileUI* panel = profilePanelOf(device);
    if (!panel) return;
    panel->SetDeviceKind(profilePanelKind(device.KindIndex()));
    panel->SetProfileFolders(device.UserFolder(), device.DefaultDataDocument());
    panel->LoadProfileList();
    panel->SelectFunctionTab(1);
    device.SetProfileFileName(panel->GetCurrentProfileUuid());
}

void switchProfile(CMainWnd& wnd, CZentroviUSBDevice& device, CDeviceProfileUI& panel) {
    panel.SelectProfile(panel.GetSelectedProfile(), false);
    device.SetProfileFileName(panel.GetCurrentProfileUuid());
    device.LoadProfile();
    device.RenumberMacros();
    device.RefreshPage();
    writeCurrentProfile(wnd, device);
    rewriteMacros(wnd, device);
    device.WriteCurrentKeyTable();
}

void addProfileHandlers(CMainWnd& wnd) {
    wnd.AddElementCreator(QStringLiteral("DeviceProfile"), [](CMainWnd& w) -> QWidget* {
        return zv::ui::CDialogBuilder().Create(QStringLiteral("XML\\CustomControlXML\\DeviceProfile.xml"),
                                               &w);
    });

    auto& r = wnd.Routes();
    CMainWnd* w = &wnd;
    r.add("click", "device_add_btn", [w](const TNotifyUI& msg, int) {
        CDeviceProfileUI* panel = panelOf(msg);
        if (!panel) return;
        const bool full = panel->GetComboCount() >= CDeviceProfileUI::kMaxAddedProfiles;
        if (ask(*w, full ? "message_text_4_3" : "message_text_4_1") && !full) panel->NewProfile();
    });
    r.add("click", "device_sub_btn", [w](const TNotifyUI& msg, int) {
        QPointer<CDeviceProfileUI> panel = panelOf(msg);
        if (panel && ask(*w, "message_text_4_2") && panel) panel->DeleteProfile();
    });
    r.add("click", "device_copy_btn", [](const TNotifyUI& msg, int) {
        if (CDeviceProfileUI* panel = panelOf(msg)) panel->CopyProfile();
    });
    r.add("click", "device_profile_edit_save_btn", [w](const TNotifyUI& msg, int) {
        CDeviceProfileUI* panel = panelOf(msg);
        if (!panel) return;
        const QString name = panel->GetNameEditText();
        if (name.isEmpty()) return;
        const int result = panel->RenameProfile(name);
        if (result == CDeviceProfileUI::RenameDuplicate)
            tell(*w, "message_text_5");
        else if (result == CDeviceProfileUI::RenameBlank)
            tell(*w, "message_text_25");
    });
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

    // One timer for every page: only the last selection within the delay is switched to.
    auto* timer = new QTimer(&wnd);
    timer->setSingleShot(true);
    timer->setInterval(kSwitchDelayMs);
    auto pending = std::make_shared<QPointer<CDeviceProfileUI>>();
    QObject::connect(timer, &QTimer::timeout, &wnd, [w, pending] {
        CDeviceProfileUI* panel = pending->data();
        CZentroviUSBDevice* device = panel ? ancestor<CZentroviUSBDevice>(panel) : nullptr;
        if (panel && device) switchProfile(*w, *device, *panel);
    });
    r.add("itemselect", "device_profile_combo", [timer, pending](const TNotifyUI& msg, int) {
        *pending = panelOf(msg);
        timer->start();
    });

    for (int n = 1; n <= CDeviceProfileUI::kFunctionTabs; ++n) {
        r.add("selectchanged", kFunctionTabs[n - 1], [n](const TNotifyUI& msg, int) {
            if (msg.wParam == 0) return; // the tab being left
            if (CZentroviUSBDevice* device = deviceOf(msg)) device->ShowFunctionPage(n);
            if (CDeviceProfileUI* panel = panelOf(msg)) panel->SelectFunctionTab(n);
        });
    }
}

} // namespace zv::app
