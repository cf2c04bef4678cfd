#pragma once
// The tour's pictures of the mouse page: each function tab and the drawing's DPI test page, in
// English and in Chinese.

class QDir;

namespace zv::app {

class CMainWnd;
class DeviceManager;

// mouse_<tab>.png and mouse_<tab>_zh.png; true when every picture was written (or no mouse shows).
bool saveMouseTour(CMainWnd& main, DeviceManager& devices, const QDir& dir);

} // namespace zv::app
