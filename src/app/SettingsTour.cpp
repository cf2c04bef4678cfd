/*
 * Writes PNG screenshots of the settings window, the skin pop-up and the about box, in English and
 * Chinese at 96 and 144 dpi. It then shoots the main window with a picture skin and a colour skin,
 * and restores the window's language. Each window lives in its own block on the stack and is
 * closed before the next one is built. The function returns false at once if any Create fails;
 * otherwise it returns whether every screenshot was written.
 */
#include "app/SettingsTour.h"

#include "app/LanguageList.h"
#include "app/MainWnd.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"
#include "windows/AboutWnd.h"
#include "windows/SetWnd.h"
#include "windows/SkinFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace zv::app {

namespace {

using namespace zv::windows;

// Saves `w` as name.png in `dir`, prints "wrote" or "FAILED" with the path, and returns the
// result.
bool save(QWidget* w, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    const bool ok = zv::ui::SaveScreenshot(w, path);
    std::fprintf(stdout, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// A mouse and a keyboard, the keyboard with newer firmware on the server.
QVector<UpdateResult> sampleResults(const QVector<UpdateProduct>& rows) {
    QVector<UpdateResult> results;
    for (const UpdateProduct& row : rows) {
        UpdateResult r;
        r.name = row.displayName;
        r.currentVersionText = CurrentVersionText(row);
        r.status = update_status::UpToDate;
        if (row.displayName == QLatin1String("KB")) {
            r.status = update_status::Need;
            r.serverVersionText = QStringLiteral("V0111");
            r.serverVersionName = QStringLiteral("1.1.1");
        }
        CompleteResult(row, r);
        results << r;
    }
    return results;
}

} // namespace

bool saveSettingsTour(CMainWnd& main, const QDir& dir) {
    bool ok = true;
    auto& res = zv::ui::CResourceManager::Instance();
    // The current language name is kept so it can be set again at the end.
    const QString language = res.GetLanguage();
    QStringList languages;
    for (const LanguageEntry& e : readLanguageList()) languages << e.text;
    // The sample devices are listed in the same field order that connectedDevices in
    // SettingsFeature fills: kind, connection type, product id, version.
    const QVector<UpdateProduct> rows =
        PrepareUpdateRows({{0, 6, 0x7c20, 0x0102}, {1, 1, 0x505b, 0x0110}, {2, 3, 0x1004, 0x0101}},
                          ApplicationVersionNumber(QStringLiteral(ZENTROVI_VERSION)));
    for (const char* lang : {"lan_en.xml", "lan_cn.xml"}) {
        const bool zh = QLatin1String(lang) == QLatin1String("lan_cn.xml");
        res.LoadLanguage(QString::fromLatin1(lang));
        res.ReloadText();
        const QString suffix = zh ? QStringLiteral("_zh") : QString();
        for (int dpi : {96, 144}) {
            // 144 dpi is 1.5 times 96, so those files get "_150"; the 96 dpi files get no size
            // suffix.
            const QString size = dpi == 96 ? QString() : QStringLiteral("_150");
            {
                CSetWnd w(main.GetHWND(), zh ? 0 : 1, languages, rows);
                if (!w.Create(&main, QStringLiteral("SetWnd"))) return false;
                w.SetDpi(dpi);
                w.setFont(main.font());
                w.SetDpi(dpi);
                ok &= save(&w, dir, QStringLiteral("settings_language") + suffix + size);
                w.ShowUpdateTab();
                w.ShowResults(sampleResults(rows));
                ok &= save(&w, dir, QStringLiteral("settings_update") + suffix + size);
                // If the second row has a "check_name_select" box, it is ticked and the update
                // button is clicked so the hint can be shot; without that box this shot is
                // skipped.
                if (auto* check = w.Item(1) ? zv::ui::FindSubControlByName(
                                                  w.Item(1), QStringLiteral("check_name_select"))
                                            : nullptr) {
                    zv::ui::SetSelected(check, true, true);
                    zv::ui::SendNotify(w.FindControl(QStringLiteral("update_fw_and_ap")),
                                       QStringLiteral("click"));
                    ok &= save(&w, dir, QStringLiteral("settings_update_hint") + suffix + size);
                }
                w.Close(0);
            }
            {
                CSetWnd w(main.GetHWND(), zh ? 0 : 1, languages, rows);
                if (!w.Create(&main, QStringLiteral("SetWnd"))) return false;
                w.SetDpi(dpi);
                w.ShowUpdateTab();
                // One result per row, each marked failed, shows the state when the server cannot
                // be reached.
                QVector<UpdateResult> failed(rows.size());
                for (UpdateResult& r : failed) r.failed = true;
                for (int i = 0; i < rows.size(); ++i) CompleteResult(rows[i], failed[i]);
                w.ShowResults(failed);
                ok &= save(&w, dir, QStringLiteral("settings_update_noserver") + suffix + size);
                w.Close(0);
            }
            {
                // No anchor control is passed to this frame.
                CSkinFrame frame(&main, nullptr);
                if (!frame.Create(&main, QStringLiteral("skinframe"))) return false;
                frame.SetDPI(dpi);
                ok &= save(&frame, dir, QStringLiteral("skin_pictures") + suffix + size);
                // Clicking "skin_color" switches the pop-up from its pictures to its colours
                // before the second shot.
                zv::ui::SendNotify(frame.FindControl(QStringLiteral("skin_color")), QStringLiteral("click"));
                ok &= save(&frame, dir, QStringLiteral("skin_colours") + suffix + size);
                frame.Close(0);
            }
            {
                CAboutWnd about(QStringLiteral(ZENTROVI_VERSION));
                if (!about.Create(&main, QStringLiteral("AboutWnd"))) return false;
                about.SetDPI(dpi);
                about.ResetDPIAssets();
                ok &= save(&about, dir, QStringLiteral("about") + suffix + size);
                about.Close(0);
            }
        }
    }
    // The main window with a preset picture and with a colour.
    main.SetDPI(96);
    // Broadcasts reach SkinObserver listeners such as SettingsFeature::ApplySkin; the first is a
    // picture skin, the second a colour skin.
    SkinObserver::Instance().Broadcast({false, 0, QStringLiteral("skin/bg1.png")});
    ok &= save(&main, dir, QStringLiteral("main_skin_picture"));
    SkinObserver::Instance().Broadcast({true, 0xFF231234, {}});
    ok &= save(&main, dir, QStringLiteral("main_skin_colour"));
    // Returns the window to the default background once the shots are taken.
    SkinObserver::Instance().Broadcast({false, 0, QString::fromLatin1(kDefaultBackground)});

    const int index = main.LanguageIndex();
    const auto list = readLanguageList();
    // Reloads the file for the window's language index; an index outside the list falls back to
    // lan_en.xml.
    res.LoadLanguage(index >= 0 && index < list.size() ? list[index].file : QStringLiteral("lan_en.xml"));
    // The language name read at the start is set again after the file load.
    res.SetLanguage(language);
    res.ReloadText();
    return ok;
}

} // namespace zv::app
