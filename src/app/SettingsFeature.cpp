/*
 * Wires the main window to the settings window, the about box and the skin pop-up. The constructor
 * routes clicks on "setbtn" and "skinbtn" and the update-tab message to the open methods, and
 * subscribes to skin broadcasts and language changes. The settings and about windows are held in
 * QPointers, so an open window is only brought forward and a closed or destroyed one is created
 * again. The update rows come from an injected device source, or else from the DeviceManager's
 * devices whose command channel is open.
 */
#include "app/SettingsFeature.h"

#include "app/DeviceManager.h"
#include "app/LanguageList.h"
#include "app/MainWnd.h"
#include "devices/ZentroviUSBDevice.h"
#include "hid/Catalogue.h"
#include "ui/Controls.h"
#include "windows/AboutWnd.h"
#include "windows/SetWnd.h"

#include <QGuiApplication>
#include <QScreen>

namespace zv::app {

using namespace zv::ui;
using namespace zv::windows;

// Parented to the window and named, so that Of can find it among the window's direct children.
SettingsFeature::SettingsFeature(CMainWnd& wnd) : QObject(&wnd), m_wnd(wnd) {
    setObjectName(QStringLiteral("SettingsFeature"));
    wnd.Routes().add(msgtype::click, "setbtn", [this](const TNotifyUI&, int) { OpenSettings(false); });
    wnd.Routes().add(msgtype::click, "skinbtn", [this](const TNotifyUI&, int) { OpenSkinFrame(); });
    wnd.AddMessageHandler(wm::OpenUpdateTab, [this](WPARAM, LPARAM) -> LRESULT {
        OpenSettings(true);
        return 0;
    });
    connect(&SkinObserver::Instance(), &SkinObserver::skinChanged, this, &SettingsFeature::ApplySkin);
    // Open secondary windows take the new font families after a language switch; windows that are
    // gone are skipped by the null checks.
    connect(&wnd, &CMainWnd::languageApplied, this, [this] {
        if (m_settings) FollowLanguageFont(m_settings);
        if (m_about) FollowLanguageFont(m_about);
    });
}

// Returns null when no SettingsFeature was made for this window.
SettingsFeature* SettingsFeature::Of(CMainWnd& wnd) {
    return wnd.findChild<SettingsFeature*>(QStringLiteral("SettingsFeature"), Qt::FindDirectChildrenOnly);
}

namespace {

// The devices of the window's device manager whose command interface is open, with the version
// their interface reports (the receiver's while the device is reached through it).
QVector<ConnectedDevice> connectedDevices(CMainWnd& wnd) {
    QVector<ConnectedDevice> out;
    auto* manager =
        wnd.findChild<DeviceManager*>(QStringLiteral("DeviceManager"), Qt::FindDirectChildrenOnly);
    if (!manager) return out;
    // Kinds with no device, or with a closed command channel, are left out; with no DeviceManager
    // the list is empty.
    for (int kind = 0; kind < zv::hid::kKindCount; ++kind) {
        zv::devices::CZentroviUSBDevice* device = manager->Device(kind);
        if (!device || !device->CommandChannelOpen()) continue;
        const zv::hid::HidDevice& hid =
            device->CommandChannelWireless() ? device->Channel().receiver : device->Channel().wired;
        out.push_back(
            {kind, device->ConnectionType(), hid.attributes.productId, hid.attributes.versionNumber});
    }
    return out;
}

} // namespace

QVector<UpdateProduct> SettingsFeature::PrepareRows() const {
    // A source set through SetDeviceSource replaces the DeviceManager lookup.
    const QVector<ConnectedDevice> devices = m_devices ? m_devices() : connectedDevices(m_wnd);
    return PrepareUpdateRows(devices, ApplicationVersionNumber(QStringLiteral(ZENTROVI_VERSION)));
}

// Only the font families are copied, so the window keeps its own size and weight.
void SettingsFeature::FollowLanguageFont(QWidget* window) {
    QFont f = window->font();
    f.setFamilies(m_wnd.font().families());
    window->setFont(f);
}

CSetWnd* SettingsFeature::OpenSettings(bool updateTab) {
    if (m_settings && !m_settings->IsClosed()) {
        if (updateTab) m_settings->ShowUpdateTab();
        m_settings->raise();
        m_settings->activateWindow();
        return m_settings;
    }
    QStringList languages;
    for (const LanguageEntry& e : readLanguageList()) languages << e.text;
    auto* w = new CSetWnd(m_wnd.GetHWND(), m_wnd.LanguageIndex(), languages, PrepareRows());
    // On a failed Create the window is deleted and m_settings keeps its old value.
    if (!w->Create(&m_wnd, QStringLiteral("SetWnd"))) {
        delete w;
        return nullptr;
    }
    w->DeleteOnFinal();
    w->SetDpi(m_wnd.GetDPI());
    FollowLanguageFont(w);
    connect(w, &CSetWnd::aboutRequested, this, [this] { OpenAbout(); });
    // Secondary windows are closed first, then the main window with IDOK.
    connect(w, &CSetWnd::quitRequested, this, [this] {
        m_wnd.CloseSecondaryWindows();
        m_wnd.Close(IDOK);
    });
    m_settings = w;
    // Slot 0 is the settings window; OpenAbout uses slot 1.
    m_wnd.SetSecondaryWindow(0, w);
    if (updateTab) {
        w->ShowUpdateTab();
        w->CenterWindow();
    } else {
        const QRect main = m_wnd.frameGeometry();
        // Right-aligns the window 30 scaled pixels inside the main frame. For example, a frame at
        // x 100 that is 1000 wide has right() 1099, and +1 gives 1100; with Scale(30) at 30 and a
        // 400-wide window, x is 1100 - 30 - 400 = 670.
        w->move(main.right() + 1 - m_wnd.Scale(30) - w->width(), main.top() + m_wnd.Scale(60));
    }
    w->ShowWindow();
    return w;
}

CAboutWnd* SettingsFeature::OpenAbout() {
    if (m_about && !m_about->IsClosed()) {
        m_about->raise();
        return m_about;
    }
    // The about box is owned by the settings window while one exists, otherwise by the main
    // window.
    QWidget* owner = m_settings ? static_cast<QWidget*>(m_settings.data()) : &m_wnd;
    m_about = CAboutWnd::Open(owner, QStringLiteral(ZENTROVI_VERSION), m_wnd.GetDPI());
    // A null result from Open registers nothing and is returned as is.
    if (m_about) {
        FollowLanguageFont(m_about);
        m_wnd.SetSecondaryWindow(1, m_about);
    }
    return m_about;
}

CSkinFrame* SettingsFeature::OpenSkinFrame() {
    return CSkinFrame::Open(&m_wnd, m_wnd.FindControl(QStringLiteral("skinbtn")));
}

void SettingsFeature::ApplySkin(const SkinChangedParam& param) {
    QWidget* body = m_wnd.FindControl(QStringLiteral("body"));
    if (!body) return;
    // One background at a time: a colour first clears the image, and an image first clears the
    // "bkcolor" property.
    if (param.colour) {
        SetBkImage(body, QString());
        SetBkColor(body, param.bkColor);
    } else {
        body->setProperty("bkcolor", QVariant());
        SetBkImage(body, param.bkImage);
    }
}

} // namespace zv::app
