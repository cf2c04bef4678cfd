#pragma once
// The mouse page's recoil panel on the main window: its routes, its set-up when the page is built,
// and its pictures in the tour.

class QDir;

namespace zv::devices {
class CZentroviUSBDevice;
}

namespace zv::app {

class CMainWnd;

// Registers the panel's routes (guns, bullets, fields, import, export, reset, save).
void addShootHandlers(CMainWnd& wnd);
// After the page is built: the panel (if the page has one) takes the device's folders, restores
// missing patterns and shows gun 1, bullet 1.
void attachShootPanel(zv::devices::CZentroviUSBDevice& device);
// The tour: the panel of the device's page, English and Chinese ("shoot_<kind>.png", "..._zh.png").
bool saveShootPanelShots(CMainWnd& wnd, zv::devices::CZentroviUSBDevice& device, const QDir& dir);

} // namespace zv::app
