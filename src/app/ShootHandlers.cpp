// Main-window handlers of the recoil panel: gun and bullet selection, the fields, import, export,
// reset and the save button that writes the four patterns to the mouse.
#include "app/ShootHandlers.h"

#include "app/FileChoice.h"
#include "app/LanguageList.h"
#include "app/MainWnd.h"
#include "app/ProfileHandlers.h"
#include "common/AppPaths.h"
#include "devices/DeviceKinds.h"
#include "macros/ShootControl.h"
#include "profiles/DeviceProfileUI.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"
#include "windows/MsgWnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QStackedWidget>

#include <cstdio>

namespace zv::app {

namespace {

using zv::devices::CZentroviMouseDevice;
using zv::macros::CopyResult;
using zv::macros::CShootControlUI;
using zv::ui::TNotifyUI;
namespace msgtype = zv::ui::msgtype;

// The file-dialog filter shared by import and export.
constexpr char kFilter[] = "Shoot Files(*.shoot)";
constexpr char kShootTab[] = "magic_Op_tab";
// The function tab index that shows the recoil page; it is used with kShootTab in the screenshot
// code.
constexpr int kShootTabNumber = 7;

// Handlers run only when both the mouse device and its recoil panel were found.
struct Target {
    CZentroviMouseDevice* device = nullptr;
    CShootControlUI* panel = nullptr;
    explicit operator bool() const { return device && panel; }
};

// The mouse page holding the sender and its panel, only while that mouse's tab is selected.
Target targetOf(CMainWnd& wnd, const TNotifyUI& msg) {
    // Walks up from the sender: the panel is the nearest CShootControlUI, and the walk stops at
    // the first mouse-device ancestor or at the top. A null sender yields an empty target.
    Target t;
    for (QObject* o = msg.pSender; o && !t.device; o = o->parent()) {
        if (!t.panel) t.panel = qobject_cast<CShootControlUI*>(o);
        t.device = qobject_cast<CZentroviMouseDevice*>(o);
    }
    // Events from the page of a mouse whose tab is not the selected device tab give an empty
    // target and are ignored.
    if (!t.device || !t.panel || !t.device->TabItem() || wnd.SelectedDeviceTab() != t.device->TabItem())
        return {};
    return t;
}

// Done shows nothing. The other results are mapped to a language key for the message box, and
// WriteFailed always uses the fixed write-failure key.
void tell(CMainWnd& wnd, CopyResult r, const char* unreadable, const char* notPattern) {
    const char* key = nullptr;
    switch (r) {
    case CopyResult::Done: return;
    case CopyResult::SourceUnreadable: key = unreadable; break;
    case CopyResult::NotPattern: key = notPattern; break;
    case CopyResult::WriteFailed: key = "shoot_message_write_failed"; break;
    }
    if (key) zv::windows::CMsgWnd::Tell(&wnd, QString::fromLatin1(key));
}

void importGun(CMainWnd& wnd, const Target& t) {
    // An empty path means the dialog was cancelled.
    const QString path = chooseOpenFile(&wnd, QString::fromLatin1(kFilter));
    if (path.isEmpty()) return;
    tell(wnd, t.panel->ImportGun(path.toStdString()), "shoot_message_not_pattern",
         "shoot_message_not_pattern");
}

void exportGun(CMainWnd& wnd, const Target& t) {
    // The save dialog uses "shoot" as its default suffix.
    const QString path = chooseSaveFile(&wnd, QString::fromLatin1(kFilter), QStringLiteral("shoot"));
    if (path.isEmpty()) return;
    tell(wnd, t.panel->ExportGun(path.toStdString()), "shoot_message_write_failed",
         "shoot_message_write_failed");
}

} // namespace

void addShootHandlers(CMainWnd& wnd) {
    auto& r = wnd.Routes();
    // Wraps a handler body so it runs only when targetOf yields a target. The window is captured
    // by reference and must outlive the routes.
    const auto onPanel = [&wnd](auto body) {
        return [&wnd, body](const TNotifyUI& msg, int index) {
            if (const Target t = targetOf(wnd, msg)) body(t, msg, index);
        };
    };
    r.add(msgtype::selectchanged, "shoot_gun_op_", onPanel([](const Target& t, const TNotifyUI& msg, int g) {
              // A wParam of 0 is sent for the gun being deselected, so only the newly selected gun
              // is acted on.
              if (msg.wParam == 0) return; // the gun being left
              t.panel->SelectGun(g);
              t.panel->ShowBullet();
          }));
    // Only the bullet that becomes selected is applied.
    r.add(msgtype::selectchanged, "bullet_op_", onPanel([](const Target& t, const TNotifyUI& msg, int b) {
              if (msg.wParam != 0) t.panel->SelectBullet(b);
          }));
    r.add(msgtype::selectchanged, "bullet_x_check",
          onPanel([](const Target& t, const TNotifyUI&, int) { t.panel->ShowHorizontalDirection(); }));
    r.add(msgtype::selectchanged, "bullet_y_check",
          onPanel([](const Target& t, const TNotifyUI&, int) { t.panel->ShowVerticalDirection(); }));
    r.add(msgtype::click, "bullet_selected_prev", onPanel([](const Target& t, const TNotifyUI&, int) {
              t.panel->SelectBullet(t.panel->SelectedBullet() - 1);
          }));
    r.add(msgtype::click, "bullet_selected_next", onPanel([](const Target& t, const TNotifyUI&, int) {
              t.panel->SelectBullet(t.panel->SelectedBullet() + 1);
          }));
    // Leaving any of the three fields saves the current bullet, and a failed save is reported.
    for (const char* edit : {"bullet_x_eidt", "bullet_y_eidt", "bullet_delay_eidt"})
        r.add(msgtype::killfocus, edit, onPanel([&wnd](const Target& t, const TNotifyUI&, int) {
                  if (!t.panel->SaveBullet())
                      zv::windows::CMsgWnd::Tell(&wnd, QStringLiteral("shoot_message_write_failed"));
              }));
    // Sends the patterns to the mouse through the device.
    r.add(msgtype::click, "shootdate_save_btn",
          onPanel([](const Target& t, const TNotifyUI&, int) { t.device->SendShootData(); }));
    // Resets only the gun that is selected; any non-Done result shows the no-factory message.
    r.add(msgtype::click, "shootdate_reset_btn", onPanel([&wnd](const Target& t, const TNotifyUI&, int) {
              tell(wnd, t.panel->ResetGun(t.panel->SelectedGun()), "shoot_message_no_factory",
                   "shoot_message_no_factory");
          }));
    r.add(msgtype::click, "shootdate_import_btn",
          onPanel([&wnd](const Target& t, const TNotifyUI&, int) { importGun(wnd, t); }));
    r.add(msgtype::click, "shootdate_export_btn",
          onPanel([&wnd](const Target& t, const TNotifyUI&, int) { exportGun(wnd, t); }));
}

// A device without a recoil panel is left unchanged.
void attachShootPanel(zv::devices::CZentroviUSBDevice& device) {
    auto* panel = device.findChild<CShootControlUI*>();
    if (!panel) return;
    // Function tab 7 shows the panel's page; on a page with recoil patterns it is their tab.
    if (QWidget* tab = zv::ui::FindSubControlByName(&device, QString::fromLatin1(kShootTab))) {
        zv::ui::SetText(tab, QStringLiteral("profile_tab_shoot"));
        zv::ui::SetVisible(tab, true);
    }
    // Both folders are given before InitShootPanel; the panel then starts on gun 0 and bullet 0.
    panel->SetUserFolder(device.UserFolder());
    panel->SetFactoryFolder(zv::paths::defaultDataDir());
    panel->InitShootPanel();
    panel->SelectGun(0);
    panel->SelectBullet(0);
}

// Returns true without shooting when the panel or the key-function switch is missing, or when the
// panel is not inside that switch.
bool saveShootPanelShots(CMainWnd& wnd, zv::devices::CZentroviUSBDevice& device, const QDir& dir) {
    auto* panel = device.findChild<CShootControlUI*>();
    auto* keyPages =
        zv::ui::FindSubControlByName<QStackedWidget>(&device, QStringLiteral("device_key_function_switch"));
    if (!panel || !keyPages) return true;
    // The page of the key switch that holds the panel.
    QWidget* page = panel;
    while (page && page->parentWidget() != keyPages) page = page->parentWidget();
    if (!page) return true;
    // As the user sees it: the recoil tab chosen.
    const int function = device.GetFunctionPage();
    auto* profile = profilePanelOf(device);
    device.ShowFunctionPage(kShootTabNumber);
    if (profile) profile->SelectFunctionTab(kShootTabNumber);
    QWidget* shown = keyPages->currentWidget();
    keyPages->setCurrentWidget(page);
    // Gun 1 and bullet 4 are sample choices for the shot.
    panel->SelectGun(1);
    panel->SelectBullet(4);
    auto shot = [&](const QString& name) {
        // Lets pending events run for up to 50 ms so the page is laid out and painted before the
        // capture.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const QString path = dir.filePath(name + QStringLiteral(".png"));
        // The whole main window is captured, not only the panel.
        const bool ok = zv::ui::SaveScreenshot(&wnd, path);
        std::fprintf(stdout, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
        return ok;
    };
    // For example, a KindName of "Mouse" gives "shoot_mouse" and, for the Chinese pass,
    // "shoot_mouse_zh".
    const QString base = QStringLiteral("shoot_") + device.KindName().toLower();
    bool ok = shot(base);
    auto& res = zv::ui::CResourceManager::Instance();
    const QString language = res.GetLanguage();
    // Switches to Chinese for the second shot; the lines after it restore the window's language
    // file and name, falling back to lan_en.xml.
    res.LoadLanguage(QStringLiteral("lan_cn.xml"));
    res.ReloadText();
    ok &= shot(base + QStringLiteral("_zh"));
    const int index = wnd.LanguageIndex();
    const auto list = readLanguageList();
    res.LoadLanguage(index >= 0 && index < list.size() ? list[index].file : QStringLiteral("lan_en.xml"));
    res.SetLanguage(language);
    res.ReloadText();
    // Restores gun 0 and bullet 0, the choice attachShootPanel made, and then the saved pages.
    panel->SelectGun(0);
    panel->SelectBullet(0);
    keyPages->setCurrentWidget(shown);
    device.ShowFunctionPage(function);
    if (profile) profile->SelectFunctionTab(function);
    return ok;
}

} // namespace zv::app
