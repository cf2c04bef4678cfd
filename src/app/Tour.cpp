#include "app/Tour.h"

#include "app/ElementCreators.h"
#include "app/LanguageList.h"
#include "app/MainWnd.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"
#include "ui/Tray.h"
#include "windows/ColorSelectWnd.h"
#include "windows/MsgWnd.h"

#include "sim/Simulator.h"

#include <QDir>
#include <QMenu>
#include <QStandardPaths>

#include <cstdio>
#include <unistd.h>

namespace zv::app {

namespace {

bool save(QWidget* w, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    const bool ok = zv::ui::SaveScreenshot(w, path);
    std::fprintf(stdout, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

int runTour(const QString& dirName) {
    QDir dir(dirName);
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zentrovi: cannot create %s\n", qPrintable(dirName));
        return 1;
    }
    bool ok = true;
    CMainWnd main(nullptr);
    addElementCreators(main);
    if (!main.Create(nullptr, QStringLiteral("Talvorn Software"))) return 1;
    main.SendNotify(main.GetRoot(), QStringLiteral("windowinit"));
    for (int dpi : {96, 144}) {
        main.SetDPI(dpi);
        ok &= save(&main, dir, dpi == 96 ? QStringLiteral("main") : QStringLiteral("main_150"));
    }
    main.SetDPI(96);
    {
        // The same window in Chinese, to check that the texts fit; the saved choice is untouched.
        auto& res = zv::ui::CResourceManager::Instance();
        const QString language = res.GetLanguage();
        res.LoadLanguage(QStringLiteral("lan_cn.xml"));
        res.ReloadText();
        ok &= save(&main, dir, QStringLiteral("main_zh"));
        for (int mode : {1}) {
            zv::windows::CMsgWnd box;
            if (box.Create(&main, QStringLiteral("MsgWnd"))) {
                box.SetText(QStringLiteral("message_text_22"));
                box.SetButtons(mode);
                ok &= save(&box, dir, QStringLiteral("msgbox_question_zh"));
                box.Close(0);
            }
        }
        const int index = main.LanguageIndex();
        const auto list = readLanguageList();
        res.LoadLanguage(index >= 0 && index < list.size() ? list[index].file : QStringLiteral("lan_en.xml"));
        res.SetLanguage(language);
        res.ReloadText();
    }

    if (zv::ui::CMenuWnd* menu =
            zv::ui::CMenuWnd::CreateMenu(&main, QStringLiteral("menu.xml"), QPoint(0, 0))) {
        ok &= save(menu->Menu(), dir, QStringLiteral("tray_menu"));
        menu->Close();
    }
    for (int mode : {0, 1}) {
        zv::windows::CMsgWnd box;
        if (!box.Create(&main, QStringLiteral("MsgWnd"))) return 1;
        box.SetText(mode ? QStringLiteral("message_text_22") : QStringLiteral("message_text_5"));
        box.SetButtons(mode);
        ok &= save(&box, dir, mode ? QStringLiteral("msgbox_question") : QStringLiteral("msgbox_report"));
        box.Close(0);
    }
    for (int dpi : {96, 144}) {
        zv::windows::CColorSelectWnd palette(0xFF00A0FF, dpi == 96);
        if (!palette.Create(&main, QStringLiteral("PalletDialog"))) return 1;
        palette.SetDpi(dpi);
        ok &= save(&palette, dir, dpi == 96 ? QStringLiteral("palette") : QStringLiteral("palette_150"));
        palette.Close(0);
    }
    main.Close(zv::ui::IDOK);
    ok &= saveDevicePageFrames(dirName);
    return ok ? 0 : 1;
}

namespace {

class InProcessSimulator : public DemoSimulator {
public:
    explicit InProcessSimulator(const std::filesystem::path& socket) : sim(socket) {
        const int mouse = sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Receiver);
        (void)mouse;
        sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);
        sim.plug(zv::sim::Kind::MousePad, zv::sim::Link::Wired);
        sim.plug(zv::sim::Kind::Headset, zv::sim::Link::Wired);
    }
    zv::sim::Simulator sim;
};

} // namespace

std::unique_ptr<DemoSimulator> startDemoSimulator() {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    const std::filesystem::path socket = std::filesystem::path(runtime.toStdString()) /
                                         ("zentrovi-demo-" + std::to_string(::getpid()) + ".sock");
    try {
        auto sim = std::make_unique<InProcessSimulator>(socket);
        qputenv("ZENTROVI_DEVSIM", QByteArray::fromStdString(socket.string()));
        return sim;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrovi: %s\n", e.what());
        return nullptr;
    }
}

} // namespace zv::app
