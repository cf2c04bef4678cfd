#pragma once
// The about box: the program's name and version.

#include "ui/Window.h"

namespace zv::windows {

class CAboutWnd : public zv::ui::WindowImplBase {
    Q_OBJECT
public:
    explicit CAboutWnd(QString version) : m_version(std::move(version)) {}

    QString GetSkinFile() override { return QStringLiteral("AboutWnd.xml"); }
    QString GetWindowClassName() const override { return QStringLiteral("AboutWnd"); }
    void InitWindow() override;
    void Notify(zv::ui::TNotifyUI& msg) override;
    zv::ui::LRESULT HandleMessage(zv::ui::UINT uMsg, zv::ui::WPARAM wParam, zv::ui::LPARAM lParam,
                                  bool& bHandled) override;
    void OnFinalMessage() override;

    // A heap box owned by `owner`, shown and deleting itself when closed.
    static CAboutWnd* Open(QWidget* owner, const QString& version, int dpi = 96);

private:
    void ShowVersion();

    QString m_version;
    bool m_deleteOnFinal = false;
};

} // namespace zv::windows
