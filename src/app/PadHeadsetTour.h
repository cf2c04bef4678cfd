#pragma once
// Screenshots of the mouse pad's power panel and the headset's audio pages (English and Chinese).

#include <QDir>

namespace zv::app {

class CMainWnd;
class DeviceManager;

bool SavePadHeadsetShots(CMainWnd& main, DeviceManager& devices, const QDir& dir);

} // namespace zv::app
