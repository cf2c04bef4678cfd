#pragma once
// Building control trees from skin files (.ui files under the skin folder), the control factory
// for the program's own control classes, and the creation callback for element names.

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zv::ui {

// Creation callback: asked first for every element of a skin while it is built. Returns a new
// control (or a tree built from another skin) for the element's class name, or nullptr to leave
// the element to the factory and to Qt. Windows are callbacks themselves (CreateControl).
class IDialogBuilderCallback {
public:
    virtual ~IDialogBuilderCallback() = default;
    virtual QWidget* CreateControl(const QString& className) = 0;
};

// Registered class names -> the program's control classes. The registry is global and meant to
// be filled at start-up, before the first window is built.
class ControlFactory {
public:
    using Creator = std::function<QWidget*()>;
    static ControlFactory& Instance();

    void Register(const QString& className, Creator create);
    template <class T> void Register(const QString& className) {
        Register(className, [] { return static_cast<QWidget*>(new T); });
    }
    bool IsRegistered(const QString& className) const;
    // A new control of a registered class, nullptr when unknown.
    QWidget* Create(const QString& className) const;
    QStringList RegisteredNames() const;
};

// Shorthand: zv::ui::RegisterControl<CDeviceOptionUI>("CDeviceOptionUI").
template <class T> void RegisterControl(const QString& className) {
    ControlFactory::Instance().Register<T>(className);
}

// Maps a skin name in the program's form to its file under the skin folder:
// "XML\\CustomControlXML\\DeviceProfile.xml" -> <skin>/XML/CustomControlXML/DeviceProfile.ui,
// "XML_MAIN" -> <skin>/XML_MAIN.ui, "menu.xml" -> <skin>/menu.ui. Letter case is matched
// loosely when the exact path does not exist. Empty when there is no such file.
QString SkinFilePath(const QString& skinName);

class CDialogBuilder {
public:
    // Builds the tree of `skinName`. Each element is created by the callback, else by the
    // factory, else by Qt. With a parent the tree is added to the parent's layout (a plain
    // vertical one is made when it has none). The tree is bound (BindControls), its text keys
    // resolved and, inside a window, zoomed to the window's DPI. nullptr when the skin is missing
    // or broken (the reason goes to the "zentrovi.ui" debug output).
    QWidget* Create(const QString& skinName, IDialogBuilderCallback* callback = nullptr,
                    QWidget* parent = nullptr);
    QString LastError() const { return m_error; }
    // The size the skin gives its root (its geometry in the file).
    QSize LastRootSize() const { return m_rootSize; }

private:
    QString m_error;
    QSize m_rootSize;
};

} // namespace zv::ui
