/*
 * Builds the main window with its handlers and saves PNG pictures of its pages, message boxes,
 * tray menu, palettes and device pages into a directory. It prints "wrote" or "FAILED" for each
 * file and returns 1 when a counted save or a window creation fails. Without ZENTROVI_DEVSIM, each
 * device kind's page skin is built by hand, with empty containers for unregistered device classes.
 * With it, the tour waits for the simulated devices, photographs their live pages, and repeats
 * them at 144 DPI in a "150" subfolder. Chinese variants load lan_cn.xml and then restore the
 * window's chosen language.
 */
#include "app/Tour.h"

#include "app/DeviceManager.h"
#include "app/ElementCreators.h"
#include "app/KeyboardHandlers.h"
#include "app/LanguageList.h"
#include "app/LightHandlers.h"
#include "app/MacroHandlers.h"
#include "app/MainWnd.h"
#include "app/MouseTour.h"
#include "app/MusicHandlers.h"
#include "app/PadHeadsetTour.h"
#include "app/ProfileHandlers.h"
#include "app/SettingsFeature.h"
#include "app/SettingsTour.h"
#include "app/ShootHandlers.h"
#include "controls/DeviceKeyButton.h"
#include "controls/DeviceOption.h"
#include "controls/MpDevicePower.h"
#include "devices/ZentroviUSBDevice.h"
#include "profiles/DeviceProfileUI.h"
#include "ui/Builder.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"
#include "ui/Tray.h"
#include "windows/ColorSelectWnd.h"
#include "windows/MsgWnd.h"

#include "sim/Simulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QStackedWidget>
#include <QStandardPaths>

#include <cstdio>
#include <unistd.h>

namespace zv::app {

namespace {

// Declared ahead because the page functions below call it before its definition.
bool save(QWidget* w, const QDir& dir, const QString& name);

// Element names as the main window resolves them; until the device classes exist a page root
// (and the tab item) is a plain container.
class TourElements : public zv::ui::IDialogBuilderCallback {
public:
    explicit TourElements(CMainWnd& main) : m_main(main) {}
    // The main window's own creators come first. A device class name that the factory has no entry
    // for becomes an empty QWidget so the page skin still builds, and any other unknown name
    // returns null.
    QWidget* CreateControl(const QString& cls) override {
        if (QWidget* w = m_main.CreateControl(cls)) return w;
        const bool deviceClass = cls.startsWith(QLatin1String("Zentrovi"), Qt::CaseInsensitive) ||
                                 cls == QLatin1String("CDeviceOptionUI");
        if (deviceClass && !zv::ui::ControlFactory::Instance().IsRegistered(cls)) return new QWidget;
        return nullptr;
    }

private:
    CMainWnd& m_main;
};

// A rainbow over the LED buttons, as a running light effect paints them.
void paintDemoLights(QWidget* page) {
    const auto buttons = page->findChildren<zv::controls::CDeviceKeyButtonUI*>();
    for (auto* b : buttons) {
        const int x = b->mapTo(page, b->rect().center()).x();
        // Hue follows horizontal position. On a 1000-pixel page, a button centred at x = 500 gets
        // (500*300/1000 + 190) % 360 = 340. max(1, ...) avoids a division by zero on a page that
        // has no width yet.
        const QColor c = QColor::fromHsv((x * 300 / std::max(1, page->width()) + 190) % 360, 230, 255);
        b->SetLedColour(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()), 255);
    }
}

// Each kind's page in the main window, with its tab item selected and its power panel.
bool saveDevicePages(CMainWnd& main, const QDir& dir) {
    TourElements elements(main);
    QWidget* tabs = main.FindControl(QStringLiteral("device_select_layout"));
    auto* powers = main.FindControl<QStackedWidget>(QStringLiteral("device_power_switch"));
    auto* pages = main.FindControl<QStackedWidget>(QStringLiteral("device_switch"));
    // All three containers come from the main window's skin; if any is missing, nothing is built
    // and the tour reports failure.
    if (!tabs || !powers || !pages) return false;
    const struct {
        const char* skin;
        const char* icon;
        const char* name;
        const char* shot;
        int powerKind; // 0: no power panel
        // Passed to ShowStatus as six bytes; kinds without a power panel leave it zeroed.
        std::uint8_t status[6];
    } kinds[] = {
        {"XML\\DeviceXml\\mousedevice.xml",
         "ms",
         "ms_device_name_text",
         "page_mouse",
         zv::controls::CMpDevicePowerUI::kMouse,
         {57, 2, 0, 1, 0, 0}},
        {"XML\\DeviceXml\\keyboarddevice.xml", "kb", "kb_device_name_text", "page_keyboard", 0, {}},
        {"XML\\DeviceXml\\mousepaddevice.xml",
         "hard_mp",
         "hard_mp_device_name_text",
         "page_mousepad",
         zv::controls::CMpDevicePowerUI::kMousePad,
         {100, 1, 0, 0, 0, 2}},
        {"XML\\DeviceXml\\hs6533device.xml", "hd", "hd_device_name_text", "page_headset", 0, {}},
    };
    struct Shown {
        QWidget* select = nullptr;
        QWidget* page = nullptr;
        QWidget* power = nullptr;
    };
    std::vector<Shown> shown;
    for (const auto& k : kinds) {
        Shown s;
        // Each kind gets a tab item built into the tab bar from the DeviceOption skin, plus a page
        // built from the kind's own skin; TourElements lets both resolve device classes.
        QWidget* item = zv::ui::CDialogBuilder().Create(
            QStringLiteral("XML\\CustomControlXML\\DeviceOption.xml"), &elements, tabs);
        s.page = zv::ui::CDialogBuilder().Create(QString::fromLatin1(k.skin), &elements);
        if (!item || !s.page) {
            std::fprintf(stderr, "zentrovi: the skins of %s could not be built\n", k.skin);
            return false;
        }
        zv::ui::AddControl(pages, s.page);
        paintDemoLights(s.page);
        s.select = zv::ui::FindSubControlByName(item, QStringLiteral("device_select"));
        const QString icon = QStringLiteral("common/device_ico/%1_device_").arg(QLatin1String(k.icon));
        // Only the first two entries of kinds use the synchro_ icon variants and have their
        // synchro marker selected.
        const QString synchro = shown.size() < 2 ? QStringLiteral("synchro_") : QString();
        zv::ui::SetBkImage(s.select, icon + synchro + QStringLiteral("normal.png"));
        zv::ui::SetSelectedImage(s.select, icon + synchro + QStringLiteral("selected.png"));
        zv::ui::SetGroup(s.select, QStringLiteral("tab_header_device"));
        zv::ui::SetSelected(zv::ui::FindSubControlByName(item, QStringLiteral("synchro_device_select")),
                            shown.size() < 2, false);
        zv::ui::SetText(zv::ui::FindSubControlByName(item, QStringLiteral("device_select_name")),
                        QString::fromLatin1(k.name));
        if (k.powerKind) {
            auto* power = qobject_cast<zv::controls::CMpDevicePowerUI*>(zv::ui::CDialogBuilder().Create(
                QString::fromLatin1(zv::controls::CMpDevicePowerUI::kSkin), &elements));
            if (!power) return false;
            zv::ui::AddControl(powers, power);
            power->SetKind(k.powerKind, 0);
            power->ShowStatus(k.status, 6);
            s.power = power;
        }
        shown.push_back(s);
    }
    zv::ui::SetVisible(main.FindControl(QStringLiteral("No_device_Link")), false);
    zv::ui::SetVisible(pages, true);
    zv::ui::SetVisible(main.FindControl(QStringLiteral("device_bar")), true);
    main.ResetDPIAssets();

    bool ok = true;
    // For each kind, only its tab is selected and its page shown, and the power stack is visible
    // only when the kind has a panel. It is then saved at 96 and 144 DPI, for example page_mouse
    // and page_mouse_150.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (const Shown& other : shown) zv::ui::SetSelected(other.select, false, false);
        zv::ui::SetSelected(shown[i].select, true, false);
        pages->setCurrentWidget(shown[i].page);
        if (shown[i].power) powers->setCurrentWidget(shown[i].power);
        zv::ui::SetVisible(powers, shown[i].power != nullptr);
        for (int dpi : {96, 144}) {
            main.SetDPI(dpi);
            fitMainWindow(main);
            ok &= save(&main, dir,
                       QString::fromLatin1(kinds[i].shot) + (dpi == 96 ? QString() : QStringLiteral("_150")));
        }
        // Back to 96 so that the next kind's first picture starts at the base size.
        main.SetDPI(96);
    }
    // The mouse's page in Chinese, to check that its texts fit.
    auto& res = zv::ui::CResourceManager::Instance();
    // The current language is remembered so that SetLanguage can put it back after the Chinese
    // picture.
    const QString language = res.GetLanguage();
    res.LoadLanguage(QStringLiteral("lan_cn.xml"));
    res.ReloadText();
    for (const Shown& other : shown) zv::ui::SetSelected(other.select, false, false);
    zv::ui::SetSelected(shown[0].select, true, false);
    pages->setCurrentWidget(shown[0].page);
    // shown[0] is the first entry of kinds, which is the one with the kMouse power panel.
    powers->setCurrentWidget(shown[0].power);
    zv::ui::SetVisible(powers, true);
    fitMainWindow(main);
    ok &= save(&main, dir, QStringLiteral("page_mouse_zh"));
    const int index = main.LanguageIndex();
    const auto list = readLanguageList();
    // The language file is reloaded from the list entry the window has chosen, falling back to
    // lan_en.xml when the index is outside the list.
    res.LoadLanguage(index >= 0 && index < list.size() ? list[index].file : QStringLiteral("lan_en.xml"));
    res.SetLanguage(language);
    res.ReloadText();
    return ok;
}

bool save(QWidget* w, const QDir& dir, const QString& name) {
    // Pictures are named NAME.png inside dir, and each result line goes to stdout so a run can be
    // checked file by file.
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    const bool ok = zv::ui::SaveScreenshot(w, path);
    std::fprintf(stdout, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// The mouse page with its profile operations spread, in English and in Chinese.
bool saveProfileMenu(CMainWnd& main, zv::devices::CZentroviUSBDevice& device, const QDir& dir) {
    zv::profiles::CDeviceProfileUI* panel = profilePanelOf(device);
    // A device without a profile panel is not a failure; there is simply nothing to photograph.
    if (!panel) return true;
    panel->ShowProfileMenu(true);
    bool ok = save(&main, dir, QStringLiteral("profile_menu"));
    auto& res = zv::ui::CResourceManager::Instance();
    const QString language = res.GetLanguage();
    res.LoadLanguage(QStringLiteral("lan_cn.xml"));
    res.ReloadText();
    ok &= save(&main, dir, QStringLiteral("profile_menu_zh"));
    const int index = main.LanguageIndex();
    const auto list = readLanguageList();
    res.LoadLanguage(index >= 0 && index < list.size() ? list[index].file : QStringLiteral("lan_en.xml"));
    res.SetLanguage(language);
    res.ReloadText();
    // The menu is folded again so that later pictures of this page do not show it.
    panel->ShowProfileMenu(false);
    return ok;
}

// With devices present (--demo): each kind's page with its tab selected, and the mouse's power
// panel on its own.
bool saveDevicePages(CMainWnd& main, DeviceManager& devices, const QDir& dir) {
    QElapsedTimer waited;
    waited.start();
    // the demo's four devices: the mouse's tab comes once its receiver reports the link
    while (devices.VisibleTabs() < 4 && waited.elapsed() < 8000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    bool ok = true;
    for (int kind = 0; kind < zv::hid::kKindCount; ++kind) {
        zv::controls::CDeviceOptionUI* item = devices.TabItem(kind);
        // Kinds without a tab item, or with a hidden one, are skipped.
        if (!item || !item->IsItemVisible()) continue;
        devices.ShowTab(kind, true);
        const QElapsedTimer settle = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        // A page takes changes (and shows its device's settings) once they are read.
        while (settle.elapsed() < 300 || (!devices.Device(kind)->SettingsKnown() && settle.elapsed() < 5000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The file name uses the device's kind name in lower case.
        ok &= save(&main, dir, QStringLiteral("device_") + devices.Device(kind)->KindName().toLower());
        if (kind == 0 && item->PowerPanel())
            ok &= save(item->PowerPanel(), dir, QStringLiteral("power_mouse"));
        // The key-assignment panel with a key on Ctrl+A.
        zv::devices::CZentroviUSBDevice* dev = devices.Device(kind);
        if (zv::profiles::CKeySetControlUI* keys = dev->KeySetControl()) {
            // The shown function page and the selected tab are recorded here and restored after
            // the pictures, so the device's page is left as it was.
            const int page = dev->GetFunctionPage();
            // The Keys tab is the selected one in the picture, as after a user's click.
            QWidget* shownTab = nullptr;
            for (QWidget* w : dev->findChildren<QWidget*>())
                if (w->objectName().endsWith(QLatin1String("_Op_tab")) && zv::ui::IsSelected(w)) shownTab = w;
            if (QWidget* keysTab = zv::ui::FindSubControlByName(dev, QStringLiteral("key_Op_tab")))
                zv::ui::SetSelected(keysTab, true, false);
            dev->ShowFunctionPage(2);
            KeyAssignment k;
            zv::keys::setCurrent(k, zv::keys::fromStored(2097412));
            keys->LoadKey(k);
            if (QWidget* layout = keys->Control("keyset_layout")) zv::ui::SetVisible(layout, true);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            ok &= save(&main, dir, QStringLiteral("keys_") + dev->KindName().toLower());
            // and in Chinese, to check that its texts fit
            auto& res = zv::ui::CResourceManager::Instance();
            const QString language = res.GetLanguage();
            res.LoadLanguage(QStringLiteral("lan_cn.xml"));
            res.ReloadText();
            // LoadKey runs again after each language change so that the panel's texts are rebuilt
            // in that language.
            keys->LoadKey(k);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            ok &=
                save(&main, dir, QStringLiteral("keys_") + dev->KindName().toLower() + QStringLiteral("_zh"));
            const int index = main.LanguageIndex();
            const auto list = readLanguageList();
            res.LoadLanguage(index >= 0 && index < list.size() ? list[index].file
                                                               : QStringLiteral("lan_en.xml"));
            res.SetLanguage(language);
            res.ReloadText();
            keys->LoadKey(k);
            if (shownTab) zv::ui::SetSelected(shownTab, true, false);
            dev->ShowFunctionPage(page);
        }
        // The macro tour is handed this file's save function, so its pictures follow the same
        // naming and stdout reporting.
        ok &= saveMacroTour(main, *dev, dir, save);
        if (kind == 0) ok &= saveProfileMenu(main, *devices.Device(kind), dir);
        if (kind == 0) ok &= saveShootPanelShots(main, *devices.Device(kind), dir);
        // Kind 0 gets the mouse's extra pictures above, and kind 1 gets the keyboard tabs, which
        // are saved through the manager rather than through this one device.
        if (kind == 1) ok &= saveKeyboardTabs(main, devices, dir);
    }
    return ok;
}

} // namespace

int runTour(const QString& dirName) {
    QDir dir(dirName);
    // mkpath(".") creates the directory with any missing parents and also succeeds when it already
    // exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zentrovi: cannot create %s\n", qPrintable(dirName));
        return 1;
    }
    bool ok = true;
    CMainWnd main(nullptr);
    addElementCreators(main);
    // These handlers are attached before Create is called; devices and lights are kept for the
    // device pictures later.
    auto* devices = new DeviceManager(main); // a child of the window
    new SettingsFeature(main);
    auto* lights = new LightHandlers(main);
    if (!main.Create(nullptr, QStringLiteral("Talvorn Software"))) return 1;
    main.SendNotify(main.GetRoot(), QStringLiteral("windowinit"));
    for (int dpi : {96, 144}) {
        main.SetDPI(dpi);
        ok &= save(&main, dir, dpi == 96 ? QStringLiteral("main") : QStringLiteral("main_150"));
    }
    main.SetDPI(96);
    // The no-device page in each of its states, in both languages at both sizes; the tour sets the
    // state itself, the probe would only find the one of this machine.
    const DeviceAccess probed = main.ShownDeviceAccess();
    const QString socket = QStringLiteral("/run/user/1000/zentrovi-devsim.sock");
    auto noDevicePages = [&](const QString& suffix) {
        const struct {
            DeviceAccess access;
            const char* name;
        } states[] = {{DeviceAccess::Searching, "nodevice_searching"},
                      {DeviceAccess::NoAccess, "nodevice_noaccess"},
                      {DeviceAccess::SimulatorUnreachable, "nodevice_nosim"}};
        for (int dpi : {96, 144}) {
            main.SetDPI(dpi);
            for (const auto& state : states) {
                main.ShowDeviceAccess(state.access, socket);
                ok &= save(&main, dir,
                           QString::fromLatin1(state.name) + suffix +
                               (dpi == 96 ? QString() : QStringLiteral("_150")));
            }
        }
        main.SetDPI(96);
        // Restores the probed state with the socket path that the probe reports, not the fixed one
        // used for the pictures.
        main.ShowDeviceAccess(probed, QString::fromStdString(SystemDeviceAccessProbe().devsimSocket));
    };
    noDevicePages(QString());
    // The light switch with its longer text, while other programs control the lighting.
    main.SetDPI(144);
    main.SetLightControl(false, false);
    ok &= save(&main, dir, QStringLiteral("main_lighting_others_150"));
    main.SetLightControl(true, false);
    main.SetDPI(96);
    {
        // The same window in Chinese, to check that the texts fit; the saved choice is untouched.
        auto& res = zv::ui::CResourceManager::Instance();
        const QString language = res.GetLanguage();
        res.LoadLanguage(QStringLiteral("lan_cn.xml"));
        res.ReloadText();
        ok &= save(&main, dir, QStringLiteral("main_zh"));
        noDevicePages(QStringLiteral("_zh"));
        // A one-element loop; mode 1 is the same button set used for msgbox_question below.
        for (int mode : {1}) {
            zv::windows::CMsgWnd box;
            if (box.Create(&main, QStringLiteral("MsgWnd"))) {
                box.SetText(QStringLiteral("message_text_22"));
                box.SetButtons(mode);
                ok &= save(&box, dir, QStringLiteral("msgbox_question_zh"));
                box.Close(0);
            }
        }
        // The longest of the input capture's messages (a recording that cannot run).
        {
            zv::windows::CMsgWnd box;
            if (box.Create(&main, QStringLiteral("MsgWnd"))) {
                box.SetText(QStringLiteral("capture_text_noxinput"));
                box.SetButtons(0);
                ok &= save(&box, dir, QStringLiteral("msgbox_capture_zh"));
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
        // Unlike a failed save, a message box that cannot be created ends the tour with 1 at once.
        if (!box.Create(&main, QStringLiteral("MsgWnd"))) return 1;
        box.SetText(mode ? QStringLiteral("message_text_22") : QStringLiteral("message_text_5"));
        box.SetButtons(mode);
        // The default button as keyboard focus shows it.
        box.activateWindow();
        if (QWidget* confirm = box.FindControl(QStringLiteral("confirm_btn")))
            confirm->setFocus(Qt::TabFocusReason);
        ok &= save(&box, dir, mode ? QStringLiteral("msgbox_question") : QStringLiteral("msgbox_report"));
        box.Close(0);
    }
    for (const char* key : {"capture_text_noxinput", "capture_text_grabbed"}) {
        zv::windows::CMsgWnd box;
        if (!box.Create(&main, QStringLiteral("MsgWnd"))) return 1;
        box.SetText(QString::fromLatin1(key));
        box.SetButtons(0);
        ok &= save(&box, dir, QStringLiteral("msgbox_") + QString::fromLatin1(key));
        box.Close(0);
    }
    // With the seven-colour choice at both sizes; as a DPI stage's colour opens it, without.
    const struct {
        int dpi;
        bool seven;
        const char* name;
    } palettes[] = {{96, true, "palette"}, {144, true, "palette_150"}, {144, false, "palette_dpi_stage_150"}};
    for (const auto& p : palettes) {
        // Each palette window is created, sized with SetDpi, saved and closed in turn, and all
        // three receive the same starting colour.
        zv::windows::CColorSelectWnd palette(0xFF00A0FF, p.seven);
        if (!palette.Create(&main, QStringLiteral("PalletDialog"))) return 1;
        palette.SetDpi(p.dpi);
        ok &= save(&palette, dir, QString::fromLatin1(p.name));
        palette.Close(0);
    }
    // With --demo the pages of the devices found; without devices the page skins on their own.
    if (qEnvironmentVariableIsEmpty("ZENTROVI_DEVSIM"))
        ok &= saveDevicePages(main, dir);
    else
        ok &= saveDevicePages(main, *devices, dir) && lights->SaveLightPanelShots(dir.absolutePath()) &&
              SavePadHeadsetShots(main, *devices, dir);
    saveMouseTour(main, *devices, dir);
    if (!qEnvironmentVariableIsEmpty("ZENTROVI_DEVSIM")) {
        // Every page and panel again at 150 %, under DIR/150.
        const QDir zoomed(dir.filePath(QStringLiteral("150")));
        ok &= zoomed.mkpath(QStringLiteral("."));
        // The window is refitted after each DPI change so that the pictures show it at the new
        // size.
        main.SetDPI(144);
        fitMainWindow(main);
        ok &= saveDevicePages(main, *devices, zoomed) && lights->SaveLightPanelShots(zoomed.absolutePath()) &&
              SavePadHeadsetShots(main, *devices, zoomed);
        saveMouseTour(main, *devices, zoomed);
        main.SetDPI(96);
        fitMainWindow(main);
    }
    ok &= saveSettingsTour(main, dir);
    ok &= saveMusicTour(main, dir);
    // The window is closed with IDOK before returning, and the exit code is 0 only when every
    // counted save succeeded.
    main.Close(zv::ui::IDOK);
    return ok ? 0 : 1;
}

namespace {

class InProcessSimulator : public DemoSimulator {
public:
    // Plugs in one mouse through a receiver and a wired keyboard, mouse pad and headset, matching
    // the four tabs the device-page wait expects.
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
    // The socket goes in the user's runtime directory, or in the temp directory when Qt reports
    // none. The process id in its name keeps two concurrent runs from sharing one socket.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    const std::filesystem::path socket = std::filesystem::path(runtime.toStdString()) /
                                         ("zentrovi-demo-" + std::to_string(::getpid()) + ".sock");
    try {
        // The variable is set only after the simulator is built, so a constructor exception leaves
        // the environment unchanged and the caller gets null.
        auto sim = std::make_unique<InProcessSimulator>(socket);
        qputenv("ZENTROVI_DEVSIM", QByteArray::fromStdString(socket.string()));
        return sim;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrovi: %s\n", e.what());
        return nullptr;
    }
}

} // namespace zv::app
