// The keyboard page's function tabs in the screenshot tour, in English and Chinese.
#include "app/KeyboardHandlers.h"

#include "app/DeviceManager.h"
#include "app/LanguageList.h"
#include "app/MainWnd.h"
#include "controls/LightControl.h"
#include "devices/KeyboardDevice.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstdio>

namespace zv::app {

namespace {

// Pumps the event loop for at least `ms` milliseconds, in slices of up to 20 ms, so that page
// switches and repaints are processed before a screenshot is taken.
void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Writes `w` as <name>.png in `dir` and prints each result on standard output as "wrote" or
// "FAILED" followed by the path.
bool shot(QWidget* w, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    const bool ok = zv::ui::SaveScreenshot(w, path);
    std::fprintf(stdout, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

// Without a keyboard in device slot 1 nothing is shot and the result is true. Otherwise every
// visible tab is shot once in the language already loaded and once after lan_cn.xml with a "_zh"
// suffix. The result is false if any shot failed.
bool saveKeyboardTabs(CMainWnd& main, DeviceManager& devices, const QDir& dir) {
    auto* kb = qobject_cast<zv::devices::CZentroviKeyboardDevice*>(devices.Device(1));
    if (!kb) return true;
    const struct {
        const char* tab;
        int page;
        const char* name;
    } tabs[] = {{"deng_Op_tab", 1, "kb_light"},
                {"key_Op_tab", 2, "kb_keys"},
                {"macro_Op_tab", 3, "kb_macro"},
                {"system_Op_tab", 4, "kb_system"},
                {"cursor_Op_tab", 5, "kb_cursor"}};
    auto& res = zv::ui::CResourceManager::Instance();
    const QString language = res.GetLanguage();
    bool ok = true;
    devices.ShowTab(1, true);
    // Only the Chinese pass reloads text and refreshes the page; the first pass uses whatever
    // language is current.
    for (const bool chinese : {false, true}) {
        if (chinese) {
            res.LoadLanguage(QStringLiteral("lan_cn.xml"));
            res.ReloadText();
            kb->RefreshPage();
        }
        for (const auto& t : tabs) {
            QWidget* tab = zv::ui::FindSubControlByName(kb, QString::fromLatin1(t.tab));
            // Tabs missing from the skin or hidden are skipped without counting as failures.
            if (!tab || !zv::ui::IsVisible(tab)) continue;
            zv::ui::SetSelected(tab, true, false);
            kb->ShowFunctionPage(t.page);
            settle(250);
            ok &=
                shot(&main, dir, QString::fromLatin1(t.name) + (chinese ? QStringLiteral("_zh") : QString()));
            // The lighting tab once more with the custom mode's group choice (shown only).
            auto* panel = qobject_cast<zv::controls::CLightControlUI*>(kb->LightPanel());
            if (t.page != 1 || !panel) continue;
            const auto& bytes = kb->LightSettingsBytes();
            std::array<std::uint8_t, LightEffect::kSize> b{};
            // copy_n reads exactly kSize bytes from the device's light settings to rebuild the
            // effect.
            std::copy_n(bytes.begin(), LightEffect::kSize, b.begin());
            LightEffect custom = LightEffect::fromBytes(b);
            const LightEffect current = custom;
            // The changed effect goes only to the panel and never to the device; `current` is put
            // back on the panel right after the shot.
            custom.selectItem = 20;
            custom.multiColor = 0;
            panel->ShowLightEffect(custom);
            settle(150);
            ok &=
                shot(&main, dir, QStringLiteral("kb_custom") + (chinese ? QStringLiteral("_zh") : QString()));
            panel->ShowLightEffect(current);
        }
    }
    // Restores the language file of the window's language index, or lan_en.xml when that index is
    // outside the list, then the saved language name. The page then returns to the lighting tab.
    const int index = main.LanguageIndex();
    const auto list = readLanguageList();
    res.LoadLanguage(index >= 0 && index < list.size() ? list[index].file : QStringLiteral("lan_en.xml"));
    res.SetLanguage(language);
    res.ReloadText();
    kb->RefreshPage();
    if (QWidget* tab = zv::ui::FindSubControlByName(kb, QStringLiteral("deng_Op_tab")))
        zv::ui::SetSelected(tab, true, false);
    kb->ShowFunctionPage(1);
    return ok;
}

} // namespace zv::app
