/*
 * Takes the tour's pictures of the mouse page: with the first device's tab shown, it selects each
 * function tab, fits the window, lets events run and saves a PNG, first in the current language
 * and then after loading lan_cn.xml. Afterwards it loads the language file matching the main
 * window's language index (lan_en.xml when the index is out of range), restores the resource
 * manager's language name and refreshes the page so its texts follow.
 */
#include "app/MouseTour.h"

#include "app/DeviceManager.h"
#include "app/LanguageList.h"
#include "app/MainWnd.h"
#include "app/Tour.h"
#include "devices/MouseDevice.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace zv::app {

namespace {

// Runs the event loop for ms milliseconds so layout and painting finish before a picture; each
// processEvents call waits at most 20 ms.
void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool shot(CMainWnd& main, const QDir& dir, const QString& name) {
    fitMainWindow(main);
    settle(120);
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    const bool ok = zv::ui::SaveScreenshot(&main, path);
    // Each picture's outcome is printed as "wrote" or "FAILED" with its path.
    std::fprintf(stdout, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

void selectTab(zv::devices::CZentroviMouseDevice& mouse, const char* tab, int page) {
    // A missing tab control is skipped, yet the page is still shown.
    if (QWidget* t = zv::ui::FindSubControlByName(&mouse, QString::fromLatin1(tab)))
        zv::ui::SetSelected(t, true, false);
    mouse.ShowFunctionPage(page);
}

} // namespace

bool saveMouseTour(CMainWnd& main, DeviceManager& devices, const QDir& dir) {
    auto* mouse = qobject_cast<zv::devices::CZentroviMouseDevice*>(devices.Device(0));
    zv::controls::CDeviceOptionUI* item = devices.TabItem(0);
    // No mouse, no tab item or a hidden tab is not a failure: true is returned and nothing is
    // written.
    if (!mouse || !item || !item->IsItemVisible()) return true;
    devices.ShowTab(0, true);
    struct Tab {
        const char* control;
        int page;
        const char* name;
    };
    static constexpr Tab tabs[] = {{"deng_Op_tab", 1, "mouse_lighting"},
                                   {"key_Op_tab", 2, "mouse_keys"},
                                   {"macro_Op_tab", 3, "mouse_macros"},
                                   {"system_Op_tab", 4, "mouse_pointer"},
                                   {"cursor_Op_tab", 5, "mouse_dpi"}};
    auto& res = zv::ui::CResourceManager::Instance();
    const QString language = res.GetLanguage();
    bool ok = true;
    // The empty suffix keeps the current language; "_zh" first loads lan_cn.xml and reloads the
    // texts.
    for (const char* suffix : {"", "_zh"}) {
        if (*suffix) {
            res.LoadLanguage(QStringLiteral("lan_cn.xml"));
            res.ReloadText();
        }
        mouse->RefreshPage(); // texts made by the page follow the language
        for (const Tab& t : tabs) {
            selectTab(*mouse, t.control, t.page);
            ok &= shot(main, dir, QString::fromLatin1(t.name) + QString::fromLatin1(suffix));
        }
        // The DPI test picture is taken on the lighting tab with setting page 1, then page 0 is
        // put back.
        selectTab(*mouse, "deng_Op_tab", 1);
        mouse->ShowSettingPage(1);
        ok &= shot(main, dir, QStringLiteral("mouse_dpi_test") + QString::fromLatin1(suffix));
        mouse->ShowSettingPage(0);
    }
    const int index = main.LanguageIndex();
    const auto list = readLanguageList();
    // Uses the file of the main window's language, not the Chinese one just loaded.
    res.LoadLanguage(index >= 0 && index < list.size() ? list[index].file : QStringLiteral("lan_en.xml"));
    res.SetLanguage(language);
    res.ReloadText();
    mouse->RefreshPage();
    return ok;
}

} // namespace zv::app
