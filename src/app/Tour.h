#pragma once
// Off-screen screenshots of the program's windows, and the built-in simulator of --demo.

#include <QString>
#include <QStringList>

class QWidget;

#include <memory>

namespace zv::app {

// Saves a PNG of each window into `dir` (created when missing); 0 when all were written.
int runTour(const QString& dir);

class CMainWnd;
// The main window laid out afresh at its skin size for its DPI, before a screenshot: fixed-size
// drawings do not tell their layouts of a zoom, and a page shown last at another zoom would
// otherwise hold the window at that size.
void fitMainWindow(CMainWnd& main);
// The shown labels and buttons of a window whose text does not fit them, as "name: text" (empty
// when everything fits): a zoom or a language that outgrows the skin.
QStringList clippedTexts(QWidget* window);

// The in-process device simulator with the mouse through its receiver, the wired keyboard, the
// mouse pad and the headset plugged; the program's HID layer is pointed at its socket.
class DemoSimulator {
public:
    virtual ~DemoSimulator() = default;
};
std::unique_ptr<DemoSimulator> startDemoSimulator();

} // namespace zv::app
