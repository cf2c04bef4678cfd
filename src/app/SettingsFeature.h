#pragma once
// The main window's side of the settings window, the skin pop-up and the about box: "setbtn",
// "skinbtn", message 3093, the rows of the update check and the background skin.

#include "windows/AboutWnd.h"
#include "windows/SetWnd.h"
#include "windows/SkinFrame.h"
#include "windows/UpdateCheck.h"

#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>

namespace zv::app {

class CMainWnd;

class SettingsFeature : public QObject {
    Q_OBJECT
public:
    using DeviceSource = std::function<QVector<zv::windows::ConnectedDevice>()>;

    // Registers the routes and messages on the window (a child of it, object name
    // "SettingsFeature").
    explicit SettingsFeature(CMainWnd& wnd);
    static SettingsFeature* Of(CMainWnd& wnd);

    // The connected devices and the firmware versions they report; by default the devices of the
    // window's DeviceManager.
    void SetDeviceSource(DeviceSource source) { m_devices = std::move(source); }
    QVector<zv::windows::UpdateProduct> PrepareRows() const;

    // Opens the settings window (once: an open one is only brought forward); on the update tab
    // and centred on the screen when `updateTab`.
    zv::windows::CSetWnd* OpenSettings(bool updateTab);
    zv::windows::CSetWnd* Settings() const { return m_settings; }
    zv::windows::CAboutWnd* OpenAbout();
    zv::windows::CSkinFrame* OpenSkinFrame();
    void ApplySkin(const zv::windows::SkinChangedParam& param);

private:
    void FollowLanguageFont(QWidget* window);

    CMainWnd& m_wnd;
    DeviceSource m_devices;
    QPointer<zv::windows::CSetWnd> m_settings;
    QPointer<zv::windows::CAboutWnd> m_about;
};

} // namespace zv::app
