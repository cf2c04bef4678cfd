/*
 * Starts and runs the whole program. Options are read on a short-lived core application, and what
 * they ask for is passed on through the environment before the real QApplication is built. The
 * program then checks its data, loads fonts, skin and control classes, and either returns early (a
 * missing simulator, a tour, a second instance) or builds the main window with its feature
 * objects. The bus service reaches the light and music features through guarded pointers.
 * Termination signals reach the event loop through a socket pair. Every return after the fonts
 * load unloads them again.
 */
#include "app/Application.h"

#include "app/AppService.h"
#include "app/Automation.h"
#include "app/ControlRegistry.h"
#include "app/DeviceManager.h"
#include "app/ElementCreators.h"
#include "app/KeySetHandlers.h"
#include "app/LightHandlers.h"
#include "app/MacroHandlers.h"
#include "app/MainWnd.h"
#include "app/MusicHandlers.h"
#include "app/RecordingHandlers.h"
#include "app/SettingsFeature.h"
#include "app/ShootHandlers.h"
#include "app/SingleInstance.h"
#include "app/Tour.h"
#include "common/AppPaths.h"
#include "ui/Log.h"
#include "ui/Resource.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>

#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace zv::app {

namespace {

// The program's own fonts; a missing or unreadable file is skipped.
std::vector<int> loadFonts() {
    // Only ids of fonts that loaded are kept; addApplicationFont answers a negative id for a file
    // it cannot read.
    std::vector<int> ids;
    for (const char* file : {"Simplified_Chinese.ttf", "Halvard-Regular.otf", "NotoSansThai-Regular.ttf",
                             "NotoSansCJKtc-Regular.otf"}) {
        const auto path = zv::paths::fontDir() / file;
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path.string()));
        if (id >= 0) ids.push_back(id);
    }
    return ids;
}

void unloadFonts(const std::vector<int>& ids) {
    // Fonts are removed in the reverse order of loading.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) QFontDatabase::removeApplicationFont(*it);
}

// SIGTERM and SIGINT (logout, Ctrl+C) end the program the way the tray's "exit" does.
int g_signalPipe[2] = {-1, -1};

// A signal handler may only use async-signal-safe calls, so it writes one byte and the notifier
// does the work inside the event loop.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], &byte, 1);
}

void watchTerminationSignals(QObject* context, std::function<void()> onTerminate) {
    // If the socket pair cannot be made, no handler is installed and the signals keep their
    // default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
    // The notifier belongs to the context object, so it stops watching when that object is
    // destroyed.
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier, onTerminate] {
        char byte = 0;
        [[maybe_unused]] auto n = ::read(g_signalPipe[0], &byte, 1);
        // The notifier is switched off after the first byte so that a second signal does not run
        // the shutdown again.
        notifier->setEnabled(false);
        onTerminate();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// Empty devsim and tourDir mean that those options were not given.
struct Options {
    bool automation = false;
    bool demo = false;
    QString devsim;
    QString tourDir;
};

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("zentrovi"));
    QCoreApplication::setOrganizationName(QStringLiteral("Talvorn Software"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTROVI_VERSION));
}

// Options are read before the QApplication exists: --help and --version must work without a
// display, and --tour renders off screen. Help, version and bad options end the program here.
Options parseOptions(int& argc, char** argv) {
    // This core application exists only while the options are parsed and is gone before
    // runApplication builds the QApplication, since Qt allows only one application object at a
    // time.
    QCoreApplication core(argc, argv);
    nameApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Configuration suite for Zentrovi gaming peripherals"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption automation(QStringLiteral("automation"),
                                        QStringLiteral("Offer the automation interface on the session bus."));
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Run on a built-in device simulator with every device plugged."));
    const QCommandLineOption devsim(QStringLiteral("devsim"),
                                    QStringLiteral("Reach the devices through the simulator socket."),
                                    QStringLiteral("socket"));
    const QCommandLineOption tour(
        QStringLiteral("tour"), QStringLiteral("Save screenshots of every window into the folder and exit."),
        QStringLiteral("folder"));
    parser.addOptions({automation, demo, devsim, tour});
    // process prints help or version, or reports an unknown option, and ends the program itself.
    parser.process(core);
    Options o;
    o.automation = parser.isSet(automation);
    o.demo = parser.isSet(demo);
    o.devsim = parser.value(devsim);
    o.tourDir = parser.value(tour);
    return o;
}

// A fault that ends the program: on the terminal, and in a dialog where a user can see one.
void reportFatal(const QString& text) {
    std::fprintf(stderr, "zentrovi: %s\n", qPrintable(text));
    // The offscreen and minimal platforms have no screen to show a dialog on, so there the message
    // goes only to the terminal.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox::critical(nullptr, QStringLiteral("Zentrovi"), text);
}

} // namespace

int runApplication(int argc, char** argv) {
    const Options early = parseOptions(argc, argv);
    // The platform is chosen when QApplication is constructed, so the variable must be set before
    // that.
    if (!early.tourDir.isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!early.devsim.isEmpty()) qputenv("ZENTROVI_DEVSIM", early.devsim.toLocal8Bit());

    QApplication app(argc, argv);
    nameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("zentrovi"));
    QApplication::setQuitOnLastWindowClosed(false); // the tray keeps the program

    const std::filesystem::path data = zv::paths::dataDir();
    // This check comes before the fonts load, so this early return has nothing to unload.
    if (!zv::paths::dataComplete(data)) {
        reportFatal(QStringLiteral("The program's data is missing: %1 holds no skin and factory data. "
                                   "Install Zentrovi again, or name the data folder in ZENTROVI_DATA_DIR.")
                        .arg(QString::fromStdString(data.string())));
        return 1;
    }

    zv::ui::InstallLogBridge();
    const std::vector<int> fonts = loadFonts();
    auto& resources = zv::ui::CResourceManager::Instance();
    resources.SetResourcePath(QString::fromStdString(zv::paths::skinDir().string()));
    resources.LoadStyleSheet();
    registerControlClasses();

    std::unique_ptr<DemoSimulator> demo;
    if (early.demo) {
        // The simulator must live longer than the main window, so it is only reset after the
        // window's block ends.
        demo = startDemoSimulator();
        if (!demo) {
            std::fprintf(stderr, "zentrovi: the device simulator could not be started\n");
            unloadFonts(fonts);
            return 1;
        }
    }

    if (!early.tourDir.isEmpty()) {
        // A tour returns before the single-instance claim, so it never touches the bus name.
        const int rc = runTour(early.tourDir);
        unloadFonts(fonts);
        return rc;
    }

    const InstanceRole role = claimSingleInstance();
    // A second start ends here with success.
    if (role == InstanceRole::Secondary) {
        unloadFonts(fonts);
        return 0;
    }
    AppService service;
    // onBus is false for any role other than Primary or when registration fails; the window then
    // gets no service and automation stays off even with --automation.
    const bool onBus = role == InstanceRole::Primary && service.registerObject();
    std::unique_ptr<Automation> automation;
    if (early.automation && onBus) {
        automation = std::make_unique<Automation>();
        automation->registerObject();
    }

    int rc = 0;
    {
        // The window lives in this block so that it is destroyed before automation, the simulator
        // and the fonts are released below.
        CMainWnd main(onBus ? &service : nullptr);
        addElementCreators(main);
        new SettingsFeature(main);
        addKeySetHandlers(main);
        addShootHandlers(main);
        addMacroHandlers(main);
        // The queued connection lets the shutDown emission finish before the loop quits.
        QObject::connect(&main, &CMainWnd::shutDown, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        new DeviceManager(main); // a child of the window
        new MacroRecorder(main);
        // The service outlives the window, so the QPointer turns null once the handlers are gone
        // and later bus calls are refused with "no main window".
        QPointer<LightHandlers> lights = new LightHandlers(main);
        service.setGameEventHandler([lights](int event, qint64 variant, qint64 mode) {
            return lights ? lights->GameEvent(event, variant, mode) : QStringLiteral("no main window");
        });
        QPointer<MusicFeature> music = new MusicFeature(main);
        service.setAudioDataHandler([music](int id, const QList<int>& values) {
            return music ? music->ReceiveFromBus(id, values) : QStringLiteral("no main window");
        });
        // Returning from inside the block destroys the window before the fonts are unloaded.
        if (!main.Create(nullptr, QStringLiteral("Talvorn Software"))) {
            reportFatal(QStringLiteral("The main window's skin could not be loaded from %1.")
                            .arg(QString::fromStdString(zv::paths::skinDir().string())));
            unloadFonts(fonts);
            return 1;
        }
        // The window is captured by reference, which holds because the notifier is its child and
        // dies with it.
        watchTerminationSignals(&main, [&main] {
            main.CloseSecondaryWindows();
            main.Close(zv::ui::IDOK);
        });
        main.CenterWindow();
        main.ShowWindow();
        rc = app.exec();
        // If the loop ended some other way, the window is still closed through the same path.
        if (!main.IsClosed()) main.Close(zv::ui::IDOK);
    }
    // Release runs in the reverse order of setup: automation, then the simulator, then the fonts.
    automation.reset();
    demo.reset();
    unloadFonts(fonts);
    return rc;
}

} // namespace zv::app
