/*
 * Builds Qt widget trees from .ui skin files and keeps a global registry of the program's own
 * control classes. For each element whose class is not one of Qt's built-in widget classes, the
 * loader asks the caller's callback first, then the ControlFactory, and only then Qt. SkinFilePath
 * turns a skin name into a relative .ui path and resolves it under the resource folder, matching
 * letter case loosely. CDialogBuilder::Create loads the file, logs classes nobody could build, and
 * places the root in the parent's layout. Only the outermost of any nested builds binds the tree
 * and zooms it to its window's DPI.
 */
#include "ui/Builder.h"

#include "ui/ColorPalette.h"
#include "ui/Controls.h"
#include "ui/Log.h"
#include "ui/Resource.h"
#include "ui/UiInternal.h"
#include "ui/Window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLayout>
#include <QMutex>
#include <QSet>
#include <QUiLoader>
#include <QVBoxLayout>

namespace zv::ui {

namespace {

// One mutex guards the whole creator map. Every ControlFactory method goes through Data() rather
// than through members, so all callers share this one registry.
struct FactoryData {
    mutable QMutex mutex;
    QHash<QString, ControlFactory::Creator> creators;
};

// A function-local static is built on first use, so a Register call made during another file's
// static initialisation still finds the map ready, whatever order those files initialise in.
FactoryData& Data() {
    static FactoryData d;
    return d;
}

// Builds nest when a creation callback builds a sub-skin; only the outermost build binds.
thread_local int t_buildDepth = 0;

class SkinLoader : public QUiLoader {
public:
    SkinLoader(IDialogBuilderCallback* callback) : m_callback(callback) {
        // Qt's own class names are read once per process, on the first loader built; later loaders
        // reuse the set and the lambda never runs again.
        static const QSet<QString> builtIn = [this] {
            const QStringList names = availableWidgets();
            return QSet<QString>(names.begin(), names.end());
        }();
        m_builtIn = &builtIn;
    }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        // Qt's built-in class names never reach the callback or the factory, so neither can
        // replace a plain QLabel or QPushButton element.
        if (!m_builtIn->contains(className)) {
            QWidget* w = m_callback ? m_callback->CreateControl(className) : nullptr;
            if (!w) w = ControlFactory::Instance().Create(className);
            if (w) {
                // Reparents only when the creator did not already give the control this parent.
                if (parent && w->parentWidget() != parent) w->setParent(parent);
                w->setObjectName(name);
                // Stores the skin's class name on the control, so GetClass reports that name
                // rather than the C++ class name.
                w->setProperty(detail::kSkinClass, className);
                return w;
            }
            // A name that neither the callback nor the factory knows is recorded for the log after
            // loading, and Qt's loader is left to try it.
            m_unknown << className;
        }
        return QUiLoader::createWidget(className, parent, name);
    }

    QStringList m_unknown;

private:
    IDialogBuilderCallback* m_callback;
    const QSet<QString>* m_builtIn = nullptr;
};

// Resolves one path loosely: each component matched ignoring case when the exact one is missing.
QString FindLoosely(const QString& base, const QString& relative) {
    // The exact path is tried first, so the directory scans below cost nothing when the case
    // already matches.
    const QString exact = QDir(base).filePath(relative);
    if (QFileInfo::exists(exact)) return exact;
    QString current = base;
    // Empty parts are skipped, so "XML//menu.ui" walks the same folders as "XML/menu.ui".
    const QStringList parts = relative.split('/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("..")) return {}; // skins stay inside the skin folder
        const QDir dir(current);
        QString match;
        // Hidden entries are listed too, so a hidden file or folder is still found. The first
        // entry that matches ignoring case wins.
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& e : entries)
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                match = e;
                break;
            }
        if (match.isEmpty()) return {};
        current = dir.filePath(match);
    }
    // The last part must be a file: a folder that happens to match the name gives an empty result.
    return QFileInfo(current).isFile() ? current : QString();
}

} // namespace

ControlFactory& ControlFactory::Instance() {
    static ControlFactory factory;
    // The program's built-in control is registered once, on the first call to Instance, before any
    // caller can ask the factory for it.
    static const bool builtIns = [] {
        factory.Register<CColorPaletteUI>(QStringLiteral("CColorPaletteUI"));
        return true;
    }();
    (void)builtIns;
    return factory;
}

void ControlFactory::Register(const QString& className, Creator create) {
    QMutexLocker lock(&Data().mutex);
    Data().creators.insert(className, std::move(create));
}

bool ControlFactory::IsRegistered(const QString& className) const {
    QMutexLocker lock(&Data().mutex);
    return Data().creators.contains(className);
}

QWidget* ControlFactory::Create(const QString& className) const {
    Creator create;
    {
        QMutexLocker lock(&Data().mutex);
        // The creator is copied out under the lock and called after it is released. A creator that
        // itself builds a skin, and so calls Create or Register again, would otherwise block on
        // this same non-recursive mutex.
        create = Data().creators.value(className);
    }
    return create ? create() : nullptr;
}

QStringList ControlFactory::RegisteredNames() const {
    QMutexLocker lock(&Data().mutex);
    QStringList names = Data().creators.keys();
    names.sort();
    return names;
}

QString SkinFilePath(const QString& skinName) {
    // Worked example: " \XML\menu.xml" is trimmed to "\XML\menu.xml", becomes "/XML/menu.xml",
    // then loses its leading slash to give "XML/menu.xml".
    QString rel = skinName.trimmed();
    rel.replace('\\', '/');
    while (rel.startsWith('/')) rel.remove(0, 1);
    if (rel.isEmpty()) return {};
    if (rel.split('/').contains(QStringLiteral(".."))) return {}; // skins stay inside the skin folder
    const QFileInfo info(rel);
    // The suffix is compared in lower case, so "menu.XML" becomes "menu.ui" (chop removes the last
    // three letters whatever their case), "a.UI" stays as it is, and "XML_MAIN" gets ".ui" added.
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("xml")) {
        rel.chop(3);
        rel += QStringLiteral("ui");
    } else if (suffix != QLatin1String("ui"))
        rel += QStringLiteral(".ui");
    const QString skinDir = CResourceManager::Instance().GetResourcePath();
    return FindLoosely(skinDir, rel);
}

QWidget* CDialogBuilder::Create(const QString& skinName, IDialogBuilderCallback* callback, QWidget* parent) {
    // Cleared first, so LastError describes only this call; it stays empty on success.
    m_error.clear();
    const QString path = SkinFilePath(skinName);
    if (path.isEmpty()) {
        m_error = QStringLiteral("skin not found: %1").arg(skinName);
        DebugWrite(zv::log::Channel::Ui, m_error);
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("skin unreadable: %1").arg(path);
        DebugWrite(zv::log::Channel::Ui, m_error);
        return nullptr;
    }
    SkinLoader loader(callback);
    loader.setWorkingDirectory(QDir(CResourceManager::Instance().GetResourcePath()));
    loader.setTranslationEnabled(false);
    // The counter is per thread. It is raised around load, so a callback that builds a sub-skin
    // during this load sees a depth above zero and skips binding and zoom. The outermost build
    // then binds and zooms the whole tree, sub-skins included, once.
    ++t_buildDepth;
    QWidget* root = loader.load(&file, parent);
    --t_buildDepth;
    if (!root) {
        m_error = QStringLiteral("skin broken: %1: %2").arg(path, loader.errorString());
        DebugWrite(zv::log::Channel::Ui, m_error);
        return nullptr;
    }
    // Unknown classes are logged only after a successful load; a failed load reports just the
    // loader's error.
    for (const QString& cls : std::as_const(loader.m_unknown))
        DebugWrite(zv::log::Channel::Ui, QStringLiteral("skin %1: unknown class %2").arg(skinName, cls));
    // Read before the root goes into the parent's layout, so it is the size the skin file gave the
    // root.
    m_rootSize = root->size();
    if (parent) {
        QLayout* layout = parent->layout();
        if (!layout) {
            // A parent without a layout gets a vertical one with no margins and no spacing, so the
            // root fills the parent.
            layout = new QVBoxLayout(parent);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        layout->addWidget(root);
    }
    if (t_buildDepth == 0) {
        BindControls(root);
        // The zoom is the window's DPI over 96: for example 144 DPI gives 1.5, and 96 DPI skips
        // the zoom entirely.
        if (WindowImplBase* wnd = WindowOf(root); wnd && wnd->GetDPI() != 96)
            detail::ApplyZoom(root, wnd->GetDPI() / 96.0);
    }
    return root;
}

} // namespace zv::ui
