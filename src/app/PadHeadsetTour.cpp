/*
 * Saves screenshots of the mouse pad tab and its power panel, and of the headset's function pages
 * 6 and 7. It does this once with no suffix and once with "_zh" after loading the Chinese texts,
 * then loads English and restores the saved language name. Each shot first pumps events for about
 * 150 ms, so a tab or page that was just shown has painted. A device whose tab is missing or
 * hidden is skipped without failing. The result is true only when every shot that was taken saved.
 */
#include "app/PadHeadsetTour.h"

#include "app/DeviceManager.h"
#include "app/MainWnd.h"
#include "controls/DeviceOption.h"
#include "devices/ZentroviUSBDevice.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace zv::app {

namespace {

// Kind-table rows, used as indices for TabItem, Device and ShowTab.
constexpr int kPad = 2;
constexpr int kHeadset = 3;

// Pumps the event loop in slices of at most 20 ms until 150 ms have passed, then saves `name` +
// ".png" in `dir` and prints "wrote" or "FAILED" with the path.
bool shot(QWidget* w, const QDir& dir, const QString& name) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    const bool ok = zv::ui::SaveScreenshot(w, path);
    std::fprintf(stdout, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

bool SavePadHeadsetShots(CMainWnd& main, DeviceManager& devices, const QDir& dir) {
    auto& res = zv::ui::CResourceManager::Instance();
    const QString language = res.GetLanguage();
    bool ok = true;
    // One pass over both devices; `suffix` is appended to each file name ("" or "_zh").
    auto round = [&](const QString& suffix) {
        if (auto* item = devices.TabItem(kPad); item && item->IsItemVisible()) {
            devices.ShowTab(kPad, true);
            ok &= shot(&main, dir, QStringLiteral("device_mousepad") + suffix);
            // Only pads whose item has a power panel get the second shot.
            if (item->PowerPanel())
                ok &= shot(item->PowerPanel(), dir, QStringLiteral("power_mousepad") + suffix);
        }
        auto* item = devices.TabItem(kHeadset);
        zv::devices::CZentroviUSBDevice* hs = devices.Device(kHeadset);
        // The headset needs its tab item, its device page and a visible tab, or the pass ends
        // here.
        if (!item || !hs || !item->IsItemVisible()) return;
        devices.ShowTab(kHeadset, true);
        // The page showing before the shots is remembered and shown again after them.
        const int page = hs->GetFunctionPage();
        hs->ShowFunctionPage(6);
        ok &= shot(&main, dir, QStringLiteral("voice_hd") + suffix);
        hs->ShowFunctionPage(7);
        ok &= shot(&main, dir, QStringLiteral("magic_hd") + suffix);
        hs->ShowFunctionPage(page);
    };
    round(QString());
    res.LoadLanguage(QStringLiteral("lan_cn.xml"));
    res.ReloadText();
    round(QStringLiteral("_zh"));
    // English is loaded whatever file was loaded before; SetLanguage then puts back the language
    // name read at the start.
    res.LoadLanguage(QStringLiteral("lan_en.xml"));
    res.SetLanguage(language);
    res.ReloadText();
    return ok;
}

} // namespace zv::app
