#pragma once
// Screenshots of the settings window, the skin pop-up and the about box for the tour, in English
// and Chinese at 100 % and 150 %.

#include <QDir>

namespace zv::app {

class CMainWnd;

bool saveSettingsTour(CMainWnd& main, const QDir& dir);

} // namespace zv::app
