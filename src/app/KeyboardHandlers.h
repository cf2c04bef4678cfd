#pragma once
// The keyboard page's own handlers on the main window: the typing settings and the custom colour
// painting of the keys selected together.

class QDir;

namespace zv::app {

class CMainWnd;
class DeviceManager;

void addKeyboardHandlers(CMainWnd& wnd);
// The tour: the keyboard page with each of its function tabs, English and Chinese ("kb_*.png").
bool saveKeyboardTabs(CMainWnd& main, DeviceManager& devices, const QDir& dir);

} // namespace zv::app
