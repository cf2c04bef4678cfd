// Screenshots of the music window for the tour, in English and Chinese at 100 % and 150 %.
#include "app/LanguageList.h"
#include "app/MainWnd.h"
#include "app/MusicHandlers.h"
#include "audio/MusicWnd.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"

#include <cstdio>

namespace zv::app {

// Switches the resource manager to each of the two language files and, for each, builds the music
// window at 96 and 144 DPI, shows the sample styles and saves a screenshot. It returns false at
// once if a window cannot be created; otherwise it returns true only when all four screenshots
// were saved.
bool saveMusicTour(CMainWnd& main, const QDir& dir) {
    bool ok = true;
    auto& res = zv::ui::CResourceManager::Instance();
    const QString language = res.GetLanguage();
    // Sample data: four named styles with the second one selected, each with three level values.
    zv::audio::AudioStyles styles;
    styles.selected = 1;
    styles.name = {"Pulse", "Ocean", "第三组", "Aurora"};
    styles.levels = {{{9, 0, 3}, {0, 4, 9}, {9, 4, 0}, {2, 9, 5}}};
    for (const char* lang : {"lan_en.xml", "lan_cn.xml"}) {
        const bool zh = QLatin1String(lang) == QLatin1String("lan_cn.xml");
        res.LoadLanguage(QString::fromLatin1(lang));
        res.ReloadText();
        // 144 / 96 = 1.5, so the second pass is the 150 % shot and its file takes the "_150"
        // suffix.
        for (int dpi : {96, 144}) {
            zv::audio::MusicWnd w;
            if (!w.Create(&main, QStringLiteral("  "), 0, 0, 369, 276)) return false;
            w.SetDpi(dpi);
            w.SetStyles(styles);
            w.InitControls();
            // For example, Chinese at 144 DPI gives "music_zh_150.png" and English at 96 gives
            // "music.png".
            const QString path =
                dir.filePath(QStringLiteral("music") + (zh ? QStringLiteral("_zh") : QString()) +
                             (dpi == 96 ? QString() : QStringLiteral("_150")) + QStringLiteral(".png"));
            const bool saved = zv::ui::SaveScreenshot(&w, path);
            std::fprintf(stdout, "%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
            ok &= saved;
            w.Close(0);
        }
    }
    // Reloads the file listed at the main window's language index, or "lan_en.xml" when the index
    // is outside the list, then restores the language name saved at the start.
    const int index = main.LanguageIndex();
    const auto list = readLanguageList();
    res.LoadLanguage(index >= 0 && index < list.size() ? list[index].file : QStringLiteral("lan_en.xml"));
    res.SetLanguage(language);
    res.ReloadText();
    return ok;
}

} // namespace zv::app
