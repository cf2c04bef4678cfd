#pragma once
// A window built from one shipped skin, with the program's element names resolved the way the
// main window resolves them; device page roots are stood in for by plain containers.

#include "ui/UiLib.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace zvtest {

struct Note {
    QString type;
    QString sender;
    zv::ui::WPARAM wParam = 0;
};

class SkinWnd : public zv::ui::WindowImplBase {
    Q_OBJECT
public:
    explicit SkinWnd(QString skin) : m_skin(std::move(skin)) {}
    QString GetSkinFile() override { return m_skin; }
    QString GetWindowClassName() const override { return QStringLiteral("SkinWnd"); }
    QWidget* CreateControl(const QString& cls) override;
    void Notify(zv::ui::TNotifyUI& msg) override;

    std::vector<Note> NotesOf(const QString& type) const;
    std::vector<Note> notes;

private:
    QString m_skin;
};

// The element names a device page skin may use, made as the main window makes them.
QWidget* CreateElement(const QString& cls);

// Runs events until `done` holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000);

} // namespace zvtest
