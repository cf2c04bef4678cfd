/*
 * Wraps QSystemTrayIcon and QMenu so they report to a WindowImplBase through SendMessage, with
 * window-message codes. Each CTrayIcon adds itself to a static set when constructed and removes
 * itself when destroyed, so ReloadTrayTexts can translate each tooltip again from the language key
 * stored on its tray object. CreateMenu builds a skin, copies its actions into a new self-deleting
 * QMenu, and makes the CMenuWnd a child of that menu so both go away together.
 */
#include "ui/Tray.h"

#include "ui/Builder.h"
#include "ui/Resource.h"
#include "ui/UiInternal.h"
#include "ui/Window.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSet>
#include <QSystemTrayIcon>

namespace zv::ui {

namespace {
QSet<CTrayIcon*>& Trays() {
    static QSet<CTrayIcon*> trays;
    return trays;
}

QIcon IconFrom(const QString& icon) {
    const QString path = CResourceManager::Instance().GetResourceFile(icon);
    // An existing skin file wins; otherwise the string is tried as a theme icon name.
    if (!path.isEmpty() && QFileInfo::exists(path)) return QIcon(path);
    return QIcon::fromTheme(icon);
}
} // namespace

void detail::ReloadTrayTexts() {
    for (CTrayIcon* t : std::as_const(Trays()))
        if (t->Tray()) t->SetToolTip(t->Tray()->property(detail::kTipKey).toString());
}

CTrayIcon::CTrayIcon() {
    Trays().insert(this);
}

CTrayIcon::~CTrayIcon() {
    Trays().remove(this);
    Delete();
}

bool CTrayIcon::Create(WindowImplBase* owner, const QString& icon, const QString& toolTip, UINT callbackMsg) {
    // Create can be called again; the previous tray object is removed first.
    Delete();
    m_owner = owner;
    m_msg = callbackMsg;
    m_tray = new QSystemTrayIcon(IconFrom(icon), this);
    SetToolTip(toolTip);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (!m_owner) return;
        LPARAM code = 0;
        switch (reason) {
        case QSystemTrayIcon::Trigger: code = WM_LBUTTONUP; break;
        case QSystemTrayIcon::Context: code = WM_RBUTTONUP; break;
        case QSystemTrayIcon::DoubleClick: code = WM_LBUTTONDBLCLK; break;
        // Other activation reasons, such as a middle click, are not reported.
        default: return;
        }
        m_owner->SendMessage(m_msg, 0, code);
    });
    m_tray->show();
    // The icon is shown either way; the return value only reports whether a notification area
    // exists now.
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void CTrayIcon::Delete() {
    if (!m_tray) return;
    m_tray->hide();
    delete m_tray;
    m_tray = nullptr;
}

void CTrayIcon::SetToolTip(const QString& keyOrText) {
    if (!m_tray) return;
    // The raw key is stored on the tray so a language change can translate it again; text that is
    // not a key comes back from GetText unchanged.
    m_tray->setProperty(detail::kTipKey, keyOrText);
    m_tray->setToolTip(CResourceManager::Instance().GetText(keyOrText));
}

void CTrayIcon::SetIcon(const QString& icon) {
    if (m_tray) m_tray->setIcon(IconFrom(icon));
}

bool CTrayIcon::IsVisible() const {
    return m_tray && m_tray->isVisible();
}

// ---- Menus ----

CMenuWnd* CMenuWnd::CreateMenu(WindowImplBase* owner, const QString& skinName, QPoint globalPos, UINT msg) {
    CDialogBuilder builder;
    QWidget* skin = builder.Create(skinName);
    if (!skin) return nullptr;
    auto* menu = new QMenu(owner);
    // The CMenuWnd is a child of this menu, which deletes itself when closed, so the returned
    // pointer does not outlive the menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(skin->objectName());
    auto* self = new CMenuWnd;
    self->setParent(menu);
    self->m_menu = menu;
    self->m_owner = owner;
    self->m_msg = msg;
    const CResourceManager& res = CResourceManager::Instance();
    for (QAction* a : skin->actions()) {
        if (a->isSeparator()) {
            menu->addSeparator();
            continue;
        }
        // Item texts in the skin are language keys, translated once when the menu is built.
        QAction* item = menu->addAction(a->icon(), res.GetText(a->text()));
        item->setObjectName(a->objectName());
        item->setCheckable(a->isCheckable());
        item->setChecked(a->isChecked());
        item->setEnabled(a->isEnabled());
        item->setProperty("userdata", a->property("userdata"));
        connect(item, &QAction::triggered, self, [self, item] {
            if (!self->m_owner) return;
            MenuCmd cmd;
            cmd.szName = item->objectName();
            cmd.szUserData = item->property("userdata").toString();
            cmd.szText = item->text();
            cmd.bChecked = item->isChecked();
            // The MenuCmd is a local of this lambda and is destroyed as soon as SendMessage
            // returns.
            self->m_owner->SendMessage(self->m_msg, 0, reinterpret_cast<LPARAM>(&cmd));
        });
    }
    // The skin widget only supplies the actions, and everything needed from it has been copied by
    // this point.
    delete skin;
    menu->popup(globalPos);
    return self;
}

bool CMenuWnd::Choose(const QString& itemName) {
    if (!m_menu) return false;
    for (QAction* a : m_menu->actions())
        if (a->objectName() == itemName && a->isEnabled() && !a->isSeparator()) {
            a->trigger();
            // Closing after the trigger is what a click does, and it also deletes the menu.
            m_menu->close();
            return true;
        }
    return false;
}

void CMenuWnd::Close() {
    if (m_menu) m_menu->close();
}

} // namespace zv::ui
