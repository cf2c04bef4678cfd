#pragma once
// The notification-area icon and pop-up menus built from skin files.

#include "ui/UiTypes.h"

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QMenu;
class QSystemTrayIcon;

namespace zv::ui {

class WindowImplBase;

// The tray icon reports to its window as the message `callbackMsg` (default 1025) with
// lParam WM_LBUTTONUP (left click), WM_RBUTTONUP (right click / context) or WM_LBUTTONDBLCLK.
class CTrayIcon : public QObject {
    Q_OBJECT
public:
    CTrayIcon();
    ~CTrayIcon() override;
    // icon: a skin-relative image path or a theme icon name. Returns false when the desktop
    // has no notification area (the icon is still kept and shows when one appears).
    bool Create(WindowImplBase* owner, const QString& icon, const QString& toolTip,
                UINT callbackMsg = WM_TRAYICON);
    void Delete();
    void SetToolTip(const QString& keyOrText);
    void SetIcon(const QString& icon);
    bool IsVisible() const;
    QSystemTrayIcon* Tray() const { return m_tray; }

private:
    QSystemTrayIcon* m_tray = nullptr;
    QPointer<WindowImplBase> m_owner;
    UINT m_msg = WM_TRAYICON;
};

// What the owner receives with WM_MENUCLICK (lParam points to it during the call).
struct MenuCmd {
    QString szName;     // the item's name in the menu skin ("exit")
    QString szUserData; // its "userdata" property
    QString szText;     // its text as shown
    bool bChecked = false;
};

// A pop-up menu from a skin file ("menu.xml" -> <skin>/menu.ui). The skin's root holds the items
// as actions (<addaction name="exit"/> with <action name="exit">...); texts are language keys; an
// action with "checkable" keeps a check mark; a separator is <addaction name="separator"/>.
// Choosing an item sends WM_MENUCLICK (or `msg`) to the owner with lParam = &MenuCmd.
class CMenuWnd : public QObject {
    Q_OBJECT
public:
    // Opens the menu at `globalPos` without blocking; returns nullptr when the skin is missing.
    static CMenuWnd* CreateMenu(WindowImplBase* owner, const QString& skinName, QPoint globalPos,
                                UINT msg = WM_MENUCLICK);
    QMenu* Menu() const { return m_menu; }
    // Chooses an item as a click would (for keyboard-less use and tests).
    bool Choose(const QString& itemName);
    void Close();

private:
    CMenuWnd() = default;
    QMenu* m_menu = nullptr;
    QPointer<WindowImplBase> m_owner;
    UINT m_msg = WM_MENUCLICK;
};

} // namespace zv::ui
