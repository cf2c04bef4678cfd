/*
 * Implements the program's free-function control API on top of Qt widgets, keeping most
 * per-control state in dynamic properties such as kTextKey, zv_lastIndex and the zv_base* values.
 * BindControls walks a tree and runs BindOne on each widget: it installs the shared EventBridge
 * filter, records text and tooltip keys, and connects Qt signals to SendNotify. It then resolves
 * all texts through CResourceManager. SendNotify builds a TNotifyUI and hands it, now or queued,
 * to DeliverNotify, which calls the control's own Notify and then its window. Looks become
 * per-widget style sheets selected by zv_sid, option groups become one exclusive QButtonGroup per
 * name and scope, and ApplyZoom rescales from the recorded 100 % values, so repeated zooms never
 * compound.
 */
#include "ui/Controls.h"

#include "common/IndexedName.h"

#include "ui/ColorPalette.h"
#include "ui/Resource.h"
#include "ui/UiInternal.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace zv::ui {

using namespace detail;

QString TNotifyUI::SenderName() const {
    // Empty when the message has no sender.
    return pSender ? pSender->objectName() : QString();
}

namespace {

bool OnUiThread(const QObject* o) {
    // A null object is compared with the application's thread.
    return QThread::currentThread() == (o ? o->thread() : qApp->thread());
}

// Blocks the signals of several controls for one scope: each once (a second blocker on the same
// control would leave it blocked when the first is released), released in reverse order.
class MultiBlocker {
public:
    explicit MultiBlocker(const std::vector<QObject*>& objects) {
        // Capacity is reserved up front, so the blockers are not moved while the list grows. Null
        // entries are skipped.
        m_blockers.reserve(objects.size());
        for (QObject* o : objects)
            if (o && std::find(m_objects.begin(), m_objects.end(), o) == m_objects.end()) {
                m_objects.push_back(o);
                m_blockers.emplace_back(o);
            }
    }
    ~MultiBlocker() {
        while (!m_blockers.empty()) m_blockers.pop_back();
    }
    MultiBlocker(const MultiBlocker&) = delete;
    MultiBlocker& operator=(const MultiBlocker&) = delete;

private:
    std::vector<QObject*> m_objects;
    std::vector<QSignalBlocker> m_blockers;
};

// Depth-first, tree order.
QWidget* FindIn(QWidget* w, const QString& name) {
    // The root itself is checked first, then children in order; when names repeat, the first one
    // found wins.
    if (w->objectName() == name) return w;
    for (QObject* child : w->children()) {
        if (auto* cw = qobject_cast<QWidget*>(child)) {
            if (cw->isWindow()) continue; // secondary windows are searched on their own
            if (QWidget* hit = FindIn(cw, name)) return hit;
        }
    }
    return nullptr;
}

void CollectWidgets(QWidget* w, std::vector<QWidget*>& out) {
    // Pre-order, root first. Callers collect the whole list before acting, so handlers that add or
    // remove children during the walk cannot disturb it.
    out.push_back(w);
    for (QObject* child : w->children())
        if (auto* cw = qobject_cast<QWidget*>(child); cw && !cw->isWindow()) CollectWidgets(cw, out);
}

bool IsNamed(const QObject* o) {
    return !o->objectName().isEmpty();
}

// ---- Option groups: one exclusive QButtonGroup per group name and scope ----

// The scope of a button's groups: the nearest container marked "groupscope" (a device page holds
// the same names as every other page), else the top-level widget.
QWidget* GroupScope(QWidget* button) {
    // The search starts at the parent and stops at the first window or "groupscope" container. The
    // fallback after the loop covers a button with no parent, whose window() is the button itself.
    for (QWidget* w = button->parentWidget(); w; w = w->parentWidget())
        if (w->isWindow() || w->property("groupscope").toBool()) return w;
    return button->window();
}

QButtonGroup* GroupFor(QWidget* button, const QString& group, bool create) {
    if (group.isEmpty()) return nullptr;
    QWidget* top = GroupScope(button);
    // A group is found by object name among the scope's direct children. For example, group "rate"
    // on two pages each marked "groupscope" gives two separate QButtonGroups named
    // "zv_group:rate".
    const QString objName = QStringLiteral("zv_group:") + group;
    for (QObject* child : top->children())
        if (auto* g = qobject_cast<QButtonGroup*>(child); g && g->objectName() == objName) return g;
    // With create false, a missing group gives nullptr rather than a new one.
    if (!create) return nullptr;
    auto* g = new QButtonGroup(top);
    g->setObjectName(objName);
    g->setExclusive(true);
    return g;
}

void JoinGroup(QAbstractButton* b, const QString& group) {
    // The button leaves its previous group first, so an empty name only takes it out of any group.
    if (QButtonGroup* old = b->group()) old->removeButton(b);
    if (group.isEmpty()) return;
    b->setCheckable(true);
    // Auto-exclusivity is turned off so that exclusivity comes from the group alone, not from
    // sibling radios that share the same parent.
    if (auto* radio = qobject_cast<QRadioButton*>(b)) radio->setAutoExclusive(false);
    GroupFor(b, group, true)->addButton(b);
}

void SelectBoundTab(QAbstractButton* b) {
    const QString layoutName = b->property("bindtablayoutname").toString();
    if (layoutName.isEmpty()) return;
    // The tab target is searched within the button's window, or its top-level widget when WindowOf
    // finds none. SelectItem is called with notify on, so the page change is reported like a
    // user's.
    const int index = b->property("bindtabindex").toInt();
    QWidget* scope = WindowOf(b);
    if (!scope) scope = b->window();
    QWidget* target = FindSubControlByName(scope, layoutName);
    if (target) SelectItem(target, index, true);
}

// ---- Edits ----

void UpdateEditValidator(QLineEdit* e) {
    if (!e->property("numberonly").toBool()) {
        // With number-only off, only a regular-expression validator is removed; any other
        // validator the edit has is left in place.
        if (qobject_cast<const QRegularExpressionValidator*>(e->validator())) e->setValidator(nullptr);
        return;
    }
    const QVariant minV = e->property("minvalue");
    // A minus sign is allowed only when the minimum is negative. For example, minvalue -10 gives
    // "-?[0-9]*", which also accepts a lone "-" while typing. The pattern depends on the minimum
    // only, so a new maximum needs no new validator.
    const bool negative = minV.isValid() && minV.toInt() < 0;
    const QString pattern = negative ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*");
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
}

void ClampEdit(QLineEdit* e) {
    const QVariant minV = e->property("minvalue");
    const QVariant maxV = e->property("maxvalue");
    if (!minV.isValid() && !maxV.isValid()) return;
    bool ok = false;
    // For example, with minvalue 1 and maxvalue 100, "250" becomes "100" and "0" becomes "1".
    const qlonglong v = e->text().toLongLong(&ok);
    if (!ok) return; // empty or not a number: left to the logic
    qlonglong clamped = v;
    if (minV.isValid() && clamped < minV.toLongLong()) clamped = minV.toLongLong();
    if (maxV.isValid() && clamped > maxV.toLongLong()) clamped = maxV.toLongLong();
    if (clamped != v) {
        // Signals are blocked, so the clamp itself does not send textchanged.
        const QSignalBlocker block(e);
        e->setText(QString::number(clamped));
    }
}

// ---- Events -> notifications ----

class EventBridge : public QObject {
public:
    static EventBridge* Instance() {
        // One bridge for the whole process, owned by the application object and shared by every
        // bound widget.
        static auto* bridge = new EventBridge(qApp);
        return bridge;
    }
    using QObject::QObject;

protected:
    // A click or menu request the control under the pointer ignores goes on to its parents; only
    // the control under the pointer reports it.
    bool FirstSight(QWidget* w, QEvent* event) {
        QPointF global;
        if (event->type() == QEvent::ContextMenu)
            global = static_cast<QContextMenuEvent*>(event)->globalPos();
        else
            global = static_cast<QMouseEvent*>(event)->globalPosition();
        // For example, a double click on a named label inside a named panel reaches the label
        // first. If the label ignores it, Qt passes it to the panel with the same type and
        // position, and the panel is an ancestor of the recorded label. The panel's copy is then
        // seen as propagated and sends no second dbclick. m_lastTarget becomes null if that
        // control is deleted.
        const bool propagated = event->type() == m_lastType && global == m_lastGlobal && m_lastTarget &&
                                w->isAncestorOf(m_lastTarget);
        m_lastType = event->type();
        m_lastGlobal = global;
        m_lastTarget = w;
        return !propagated;
    }
    QEvent::Type m_lastType = QEvent::None;
    QPointF m_lastGlobal;
    QPointer<QWidget> m_lastTarget;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        // Always returns false, so every control still receives all of its own events.
        if (!w) return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            if (IsNamed(w)) SendNotify(w, msgtype::setfocus);
            break;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason) break; // a combo's list or a menu opened
            // The edit is clamped before killfocus is sent, so the logic reading the value on
            // killfocus sees the clamped number.
            if (auto* e = qobject_cast<QLineEdit*>(w)) ClampEdit(e);
            if (IsNamed(w)) SendNotify(w, msgtype::killfocus);
            break;
        }
        case QEvent::Enter:
            if (IsNamed(w)) SendNotify(w, msgtype::msenter);
            break;
        case QEvent::Leave:
            if (IsNamed(w)) SendNotify(w, msgtype::msleave);
            break;
        case QEvent::MouseButtonDblClick:
            if (IsNamed(w) && FirstSight(w, event)) SendNotify(w, msgtype::dbclick);
            break;
        case QEvent::ContextMenu:
            if (IsNamed(w) && FirstSight(w, event)) SendNotify(w, msgtype::menu);
            break;
        default: break;
        }
        return false;
    }
};

bool HasSkinFont(const QWidget* w) {
    return w->property("zv_baseFontPx").isValid() || w->property("zv_baseFontPt").isValid();
}
// The font size a control has at 100 %: the skin's (or the code's) before any zoom.
void RecordSkinFont(QWidget* w) {
    const QFont f = w->font();
    // A pixel size above zero means the font is set in pixels; otherwise the point size is
    // recorded.
    if (f.pixelSize() > 0)
        w->setProperty("zv_baseFontPx", f.pixelSize());
    else
        w->setProperty("zv_baseFontPt", f.pointSizeF());
}

void BindOne(QWidget* w) {
    // The kBound mark makes binding a widget a second time do nothing, so a subtree bound again
    // never gets its signals connected twice.
    if (w->property(kBound).toBool()) return;
    w->setProperty(kBound, true);
    // Only fonts set explicitly on the control are recorded; inherited fonts keep following their
    // parents. Windows are handled by ApplyZoom.
    if (w->testAttribute(Qt::WA_SetFont) && !w->isWindow() && !HasSkinFont(w)) RecordSkinFont(w);
    w->installEventFilter(EventBridge::Instance());

    // Text keys: whatever the skin wrote is a key, unless marked "notext".
    const bool plain = w->property("notext").toBool();
    if (!plain) {
        // The first non-empty one of label text, button text and group title becomes the key. Any
        // other widget with a "text" property counts as well, except edits and combos, whose text
        // is content and never a key.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
            w->setProperty(kTextKey, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
            w->setProperty(kTextKey, b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty())
            w->setProperty(kTextKey, g->title());
        else if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) &&
                 w->metaObject()->indexOfProperty("text") >= 0)
            if (const QString t = w->property("text").toString(); !t.isEmpty()) w->setProperty(kTextKey, t);
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->placeholderText().isEmpty())
            w->setProperty(kPlaceholderKey, e->placeholderText());
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                if (!c->itemData(i, kItemKeyRole).isValid()) c->setItemData(i, c->itemText(i), kItemKeyRole);
        }
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* it = list->item(i);
                if (!it->data(kItemKeyRole).isValid()) it->setData(kItemKeyRole, it->text());
                if (!it->toolTip().isEmpty() && !it->data(kItemTipKeyRole).isValid())
                    it->setData(kItemTipKeyRole, it->toolTip());
            }
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            QStringList keys;
            for (int i = 0; i < tabs->count(); ++i) keys << tabs->tabText(i);
            // Tab keys are kept as one list on the widget, matched to the tabs by index when texts
            // are resolved.
            w->setProperty(kTabKeys, keys);
        }
    }
    // A tooltip key set earlier, for example by SetToolTip, is not overwritten by the text now
    // shown.
    if (!w->toolTip().isEmpty() && !w->property(kTipKey).isValid()) w->setProperty(kTipKey, w->toolTip());

    // The skin gives the items' user data as one list on the control (a .ui item keeps only its
    // text), and their height.
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w)) {
        const QStringList data = w->property("itemuserdata").toStringList();
        // For example, itemuserdata ["a","b"] on a three-item combo fills items 0 and 1, and only
        // those that have no user data yet.
        for (int i = 0; i < data.size() && i < GetCount(w); ++i)
            if (GetItemUserData(w, i).isEmpty()) SetItemUserData(w, i, data[i]);
        if (w->property("itemheight").toInt() > 0) SetItemHeight(w, w->property("itemheight").toInt());
    }

    // A control that comes and goes without moving its neighbours keeps its place while hidden.
    if (w->property("keepspace").toBool()) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // A skin "selected" value makes the button checkable and sets its state before the signals
        // below are connected, so that initial state sends nothing.
        if (b->property("selected").isValid()) {
            b->setCheckable(true);
            b->setChecked(b->property("selected").toBool());
        }
        const QString group = b->property("group").toString();
        if (!group.isEmpty()) JoinGroup(b, group);
        // A plain button selects its bound tab on click. A checkable one does so in its toggled
        // handler instead, so the page is selected once per change.
        QObject::connect(b, &QAbstractButton::clicked, b, [b] {
            SendNotify(b, msgtype::click);
            if (!b->isCheckable()) SelectBoundTab(b);
        });
        QObject::connect(b, &QAbstractButton::toggled, b, [b](bool checked) {
            // Sent both when the button is checked and when it is cleared, with wParam 1 or 0.
            SendNotify(b, msgtype::selectchanged, checked ? 1 : 0);
            if (checked) SelectBoundTab(b);
        });
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // The starting index is recorded so the first itemselect can carry the previous index as
        // lParam. For example, a change from 2 to 0 sends wParam 0 and lParam 2.
        c->setProperty("zv_lastIndex", c->currentIndex());
        QObject::connect(c, &QComboBox::currentIndexChanged, c, [c](int index) {
            const int old = c->property("zv_lastIndex").toInt();
            c->setProperty("zv_lastIndex", index);
            SendNotify(c, msgtype::itemselect, static_cast<WPARAM>(index), old);
        });
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        list->setProperty("zv_lastIndex", list->currentRow());
        QObject::connect(list, &QListWidget::currentRowChanged, list, [list](int row) {
            const int old = list->property("zv_lastIndex").toInt();
            list->setProperty("zv_lastIndex", row);
            SendNotify(list, msgtype::itemselect, static_cast<WPARAM>(row), old);
        });
        QObject::connect(list, &QListWidget::itemClicked, list, [list](QListWidgetItem* it) {
            SendNotify(list, msgtype::itemclick, static_cast<WPARAM>(list->row(it)));
        });
        QObject::connect(list, &QListWidget::itemActivated, list, [list](QListWidgetItem* it) {
            SendNotify(list, msgtype::itemactivate, static_cast<WPARAM>(list->row(it)));
        });
    } else if (auto* s = qobject_cast<QSlider*>(w)) {
        QObject::connect(s, &QSlider::valueChanged, s, [s](int v) {
            // While the thumb is dragged, each step sends movevaluechanged; the release then sends
            // valuechanged with the final value. Keyboard and wheel changes send valuechanged at
            // once.
            SendNotify(s, s->isSliderDown() ? msgtype::movevaluechanged : msgtype::valuechanged,
                       static_cast<WPARAM>(v));
        });
        QObject::connect(s, &QSlider::sliderReleased, s,
                         [s] { SendNotify(s, msgtype::valuechanged, static_cast<WPARAM>(s->value())); });
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A skin maxchar of zero or less leaves Qt's own length limit unchanged.
        if (int maxChar = e->property("maxchar").toInt(); maxChar > 0) e->setMaxLength(maxChar);
        UpdateEditValidator(e);
        QObject::connect(e, &QLineEdit::textChanged, e, [e] { SendNotify(e, msgtype::textchanged); });
        QObject::connect(e, &QLineEdit::returnPressed, e, [e] { SendNotify(e, msgtype::return_); });
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        QObject::connect(te, &QTextEdit::textChanged, te, [te] { SendNotify(te, msgtype::textchanged); });
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(pe, &QPlainTextEdit::textChanged, pe,
                         [pe] { SendNotify(pe, msgtype::textchanged); });
    }

    static const char* const kLook[] = {
        "bkcolor",    "bkimage",       "foreimage",        "bordersize",    "bordercolor",    "textcolor",
        "thumbimage", "thumbhotimage", "thumbpushedimage", "selectedimage", "selectedbkcolor"};
    // A style sheet is built only when the skin gave at least one look property, so other controls
    // keep whatever sheet they already had.
    for (const char* p : kLook) {
        if (w->property(p).isValid()) {
            ApplyLook(w);
            break;
        }
    }
}

// ---- Control timers ----

class ControlTimers : public QObject {
public:
    // The helper is a child of its control, found again by object name, so there is at most one
    // per control and it is deleted with the control.
    explicit ControlTimers(QWidget* owner) : QObject(owner), m_owner(owner) { setObjectName("zv_timers"); }
    static ControlTimers* Of(QWidget* w, bool create) {
        for (QObject* c : w->children())
            if (c->objectName() == QLatin1String("zv_timers")) return static_cast<ControlTimers*>(c);
        return create ? new ControlTimers(w) : nullptr;
    }
    void Set(UINT id, int ms) {
        // The reference inserts an empty slot the first time an id is seen. The timer is then
        // created once per id, and a later Set only restarts it with the new interval.
        QTimer*& t = m_timers[id];
        if (!t) {
            t = new QTimer(this);
            QObject::connect(t, &QTimer::timeout, this,
                             [this, id] { SendNotify(m_owner, msgtype::timer, id); });
        }
        // A negative interval runs as 0, which fires on the next pass of the event loop.
        t->start(ms < 0 ? 0 : ms);
    }
    void Kill(UINT id) {
        if (QTimer* t = m_timers.take(id)) {
            t->stop();
            // The timer is deleted later rather than now because Kill may run inside that timer's
            // own timeout, from a handler of its notification.
            t->deleteLater();
        }
    }
    void KillAll() {
        for (QTimer* t : std::as_const(m_timers)) {
            t->stop();
            t->deleteLater();
        }
        m_timers.clear();
    }

private:
    QWidget* m_owner;
    QHash<UINT, QTimer*> m_timers;
};

QString ColorToCss(std::uint32_t argb) {
    // For example, 0x80FF0000 gives "rgba(255,0,0,0.502)"; the alpha becomes a fraction with three
    // decimals.
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg((argb >> 16) & 0xFF)
        .arg((argb >> 8) & 0xFF)
        .arg(argb & 0xFF)
        .arg(((argb >> 24) & 0xFF) / 255.0, 0, 'f', 3);
}

bool ParseColor(const QVariant& v, std::uint32_t& out) {
    if (!v.isValid()) return false;
    // A QColor value is used as it is, alpha included.
    if (v.typeId() == QMetaType::QColor) {
        out = v.value<QColor>().rgba();
        return true;
    }
    QString s = v.toString().trimmed();
    if (s.startsWith('#'))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        s.remove(0, 2);
    bool ok = false;
    const uint n = s.toUInt(&ok, 16);
    if (!ok) return false;
    // Six digits or fewer get an opaque alpha added. For example, "#FF0000" gives 0xFFFF0000,
    // while "0x80FF0000" keeps its 0x80 alpha. A name such as "red" fails.
    out = s.size() <= 6 ? (0xFF000000u | n) : n;
    return true;
}

QString CssUrl(const QString& image) {
    // The image name is resolved to a file through the resource manager before it goes into the
    // style sheet.
    return QStringLiteral("url(\"%1\")").arg(CResourceManager::Instance().GetResourceFile(image));
}

} // namespace

// ---- Lookup ----

QWidget* FindSubControlByName(QWidget* root, const QString& name) {
    // A null root or an empty name finds nothing.
    if (!root || name.isEmpty()) return nullptr;
    return FindIn(root, name);
}

IndexName SplitIndexName(const QString& name) {
    const SplitName split = splitIndexedName(name.toStdString());
    // When the name carries no index (index below zero), the whole name is returned as the prefix,
    // unchanged.
    return {split.index < 0 ? name : QString::fromStdString(split.prefix), split.index};
}

// ---- Notifications ----

void SendNotify(QWidget* sender, const QString& type, WPARAM wParam, LPARAM lParam, bool async) {
    if (!sender) return;
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = sender;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Milliseconds since the epoch, taken when the message is created, not when it is delivered.
    msg.dwTimestamp = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    // Queued when asked for, or when the caller is on another thread. The guard drops the message
    // if the sender is deleted before it runs, and the pointer position is read at delivery.
    if (async || !OnUiThread(sender)) {
        QPointer<QWidget> guard(sender);
        QMetaObject::invokeMethod(
            sender,
            [guard, msg]() mutable {
                if (!guard) return;
                msg.ptMouse = guard->window()->mapFromGlobal(QCursor::pos());
                DeliverNotify(msg);
            },
            Qt::QueuedConnection);
        return;
    }
    // The pointer position is relative to the sender's top-level window, not to the sender itself.
    msg.ptMouse = sender->window()->mapFromGlobal(QCursor::pos());
    DeliverNotify(msg);
}

void detail::DeliverNotify(TNotifyUI& msg) {
    // Guards the sender, because the control's own Notify may delete it; the window is then not
    // told.
    QPointer<QWidget> guard(msg.pSender);
    if (auto* self = dynamic_cast<INotifyUI*>(msg.pSender);
        self && !qobject_cast<WindowImplBase*>(msg.pSender)) {
        self->Notify(msg);
        if (!guard) return;
    }
    if (WindowImplBase* wnd = WindowOf(msg.pSender)) wnd->DeliverNotify(msg);
}

void BindControls(QWidget* root) {
    if (!root) return;
    std::vector<QWidget*> all;
    // All widgets are collected first, then bound, and texts are resolved in one pass once every
    // key has been recorded.
    CollectWidgets(root, all);
    for (QWidget* w : all) BindOne(w);
    ResolveTexts(root);
}

// ---- Timers ----

bool SetTimer(QWidget* control, UINT id, int elapseMs) {
    if (!control) return false;
    // A call from another thread is queued to the control's thread and reports success at once;
    // the timer starts only when the queued call runs.
    if (!OnUiThread(control)) {
        QPointer<QWidget> guard(control);
        QMetaObject::invokeMethod(
            control,
            [guard, id, elapseMs] {
                if (guard) SetTimer(guard, id, elapseMs);
            },
            Qt::QueuedConnection);
        return true;
    }
    // The first timer on a control creates its ControlTimers helper.
    ControlTimers::Of(control, true)->Set(id, elapseMs);
    return true;
}

void KillTimer(QWidget* control, UINT id) {
    if (!control) return;
    if (!OnUiThread(control)) {
        QPointer<QWidget> guard(control);
        QMetaObject::invokeMethod(
            control,
            [guard, id] {
                if (guard) KillTimer(guard, id);
            },
            Qt::QueuedConnection);
        return;
    }
    // Killing a timer on a control that never had one does nothing.
    if (ControlTimers* t = ControlTimers::Of(control, false)) t->Kill(id);
}

void KillTimer(QWidget* control) {
    if (!control) return;
    if (!OnUiThread(control)) {
        QPointer<QWidget> guard(control);
        QMetaObject::invokeMethod(
            control,
            [guard] {
                if (guard) KillTimer(guard);
            },
            Qt::QueuedConnection);
        return;
    }
    if (ControlTimers* t = ControlTimers::Of(control, false)) t->KillAll();
}

// ---- Texts ----

namespace {
// The text a control shows now, for the kinds whose text can be a key.
// A wrapped label's text as it is laid out: see BreakAtPhrases.
QString LabelText(QLabel* l, const QString& text) {
    // Only wrapped labels get the joiners; one-line labels show the text as it is.
    return l->wordWrap() ? BreakAtPhrases(text) : text;
}

QString ShownText(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    // For a combo, the placeholder is the text that can carry a key; its items are handled
    // separately.
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->placeholderText();
    if (w->isWindow()) return w->windowTitle();
    if (w->metaObject()->indexOfProperty("text") >= 0) return w->property("text").toString();
    return {};
}
} // namespace

void detail::ResolveControlTexts(QWidget* w) {
    const CResourceManager& res = CResourceManager::Instance();
    QVariant key = w->property(kTextKey);
    // Text put in with Qt's own setter since the key was shown: that text stays.
    if (key.isValid() && w->property("zv_shown").isValid() &&
        ShownText(w) != w->property("zv_shown").toString()) {
        w->setProperty(kTextKey, QVariant());
        key = QVariant();
    }
    if (key.isValid()) {
        QString text = res.GetText(key.toString());
        if (const QStringList args = w->property(kTextArgs).toStringList(); !args.isEmpty()) {
            // Each %d or %s is replaced by the next argument, in order. The search resumes after
            // the inserted text, so an argument that itself contains "%s" is not replaced again.
            // For example, "Copied %d of %s" with ["3","10"] gives "Copied 3 of 10"; extra
            // arguments are ignored.
            static const QRegularExpression placeholder(QStringLiteral("%[ds]"));
            qsizetype from = 0;
            for (const QString& arg : args) {
                const QRegularExpressionMatch m = placeholder.match(text, from);
                if (!m.hasMatch()) break;
                text.replace(m.capturedStart(), m.capturedLength(), arg);
                from = m.capturedStart() + arg.size();
            }
        }
        // The label text is broken into phrases before it is stored in zv_shown, so the comparison
        // above matches what the label really holds.
        if (auto* l = qobject_cast<QLabel*>(w)) text = LabelText(l, text);
        w->setProperty("zv_shown", text);
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(text);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setPlaceholderText(text);
        else if (w->isWindow())
            w->setWindowTitle(text);
        else if (w->metaObject()->indexOfProperty("text") >= 0)
            w->setProperty("text", text);
    }
    if (const QVariant tip = w->property(kTipKey); tip.isValid()) {
        // Tooltips follow the same rule as texts: one set through Qt's setter since the last
        // resolve drops the key and stays.
        if (w->property("zv_tipShown").isValid() && w->toolTip() != w->property("zv_tipShown").toString()) {
            w->setProperty(kTipKey, QVariant());
        } else {
            w->setToolTip(res.GetText(tip.toString()));
            w->setProperty("zv_tipShown", w->toolTip());
        }
    }
    if (const QVariant ph = w->property(kPlaceholderKey); ph.isValid())
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setPlaceholderText(res.GetText(ph.toString()));
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Combo signals stay blocked while item texts are rewritten.
        const QSignalBlocker block(c);
        for (int i = 0; i < c->count(); ++i) {
            if (const QVariant k = c->itemData(i, kItemKeyRole); k.isValid())
                c->setItemText(i, res.GetText(k.toString()));
            if (const QVariant k = c->itemData(i, kItemTipKeyRole); k.isValid())
                c->setItemData(i, res.GetText(k.toString()), Qt::ToolTipRole);
        }
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* it = list->item(i);
            if (it->data(kItemKeyRole).isValid()) it->setText(res.GetText(it->data(kItemKeyRole).toString()));
            if (it->data(kItemTipKeyRole).isValid())
                it->setToolTip(res.GetText(it->data(kItemTipKeyRole).toString()));
        }
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        const QStringList keys = w->property(kTabKeys).toStringList();
        // Tabs beyond the recorded keys, for example ones added later, keep their text.
        for (int i = 0; i < tabs->count() && i < keys.size(); ++i) tabs->setTabText(i, res.GetText(keys[i]));
    }
}

void detail::ResolveTexts(QWidget* root) {
    std::vector<QWidget*> all;
    CollectWidgets(root, all);
    for (QWidget* w : all) ResolveControlTexts(w);
}

namespace {
bool isCjk(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
}
// Punctuation that ends a phrase: a line may break after it.
bool endsPhrase(QChar c) {
    return QStringView(u"，。、；：！？）》」』】”’…,.;:!?)").contains(c);
}
} // namespace

QString BreakAtPhrases(const QString& text) {
    QString out;
    // Room for up to one joiner per two characters, so most texts need no reallocation.
    out.reserve(text.size() + text.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar a = text[i];
        out += a;
        if (i + 1 == text.size()) break;
        const QChar b = text[i + 1];
        // Chinese and Japanese run without spaces: keep each phrase whole, break after its
        // punctuation. A path keeps its folders together.
        const bool inPhrase = isCjk(a) && isCjk(b) && !endsPhrase(a);
        // For example, "C:/Users/x" gets a joiner after each slash that is followed by a letter or
        // digit.
        const bool inPath = a == QLatin1Char('/') && b.isLetterOrNumber();
        // kWordJoiner goes between the two characters; GetText strips it again.
        if (inPhrase || inPath) out += kWordJoiner;
    }
    return out;
}

void SetText(QWidget* control, const QString& keyOrText) {
    if (!control) return;
    // Edits and editable combos always take the string as plain content.
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QTextEdit*>(control) ||
        qobject_cast<QPlainTextEdit*>(control)) {
        SetPlainText(control, keyOrText); // an edit's content is never a key
        return;
    }
    if (auto* c = qobject_cast<QComboBox*>(control); c && c->isEditable()) {
        SetPlainText(control, keyOrText);
        return;
    }
    control->setProperty(kTextKey, keyOrText);
    // Arguments left from an earlier SetFormattedText are cleared, so they are not applied to the
    // new key.
    control->setProperty(kTextArgs, QVariant());
    ResolveControlTexts(control);
}

void SetFormattedText(QWidget* control, const QString& key, const QStringList& args) {
    if (!control) return;
    control->setProperty(kTextKey, key);
    control->setProperty(kTextArgs, args);
    ResolveControlTexts(control);
}

void SetPlainText(QWidget* control, const QString& text) {
    if (!control) return;
    control->setProperty(kTextKey, QVariant());
    control->setProperty(kTextArgs, QVariant());
    // Key and shown text are cleared together, so a later resolve leaves this text alone.
    control->setProperty("zv_shown", QVariant());
    // Blocked, so a text set by the program does not send textchanged.
    const QSignalBlocker block(control);
    if (auto* l = qobject_cast<QLabel*>(control)) {
        // Shown as given: text from files or servers must not turn into markup or load images.
        l->setTextFormat(Qt::PlainText);
        l->setText(LabelText(l, text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(text);
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(text);
    else if (auto* te = qobject_cast<QTextEdit*>(control))
        te->setPlainText(text);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(control))
        pe->setPlainText(text);
    else if (auto* c = qobject_cast<QComboBox*>(control)) {
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setPlaceholderText(text);
    } else if (control->isWindow())
        control->setWindowTitle(text);
    else if (control->metaObject()->indexOfProperty("text") >= 0)
        control->setProperty("text", text);
}

QString GetText(QWidget* control) {
    if (!control) return {};
    // The joiners added for wrapped labels are removed, so the logic gets the text back as it was
    // given.
    if (auto* l = qobject_cast<QLabel*>(control)) return QString(l->text()).remove(kWordJoiner);
    if (auto* b = qobject_cast<QAbstractButton*>(control)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(control)) return g->title();
    if (auto* e = qobject_cast<QLineEdit*>(control)) return e->text();
    if (auto* te = qobject_cast<QTextEdit*>(control)) return te->toPlainText();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(control)) return pe->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(control))
        return c->currentIndex() >= 0 ? c->currentText() : c->placeholderText();
    if (control->isWindow()) return control->windowTitle();
    if (control->metaObject()->indexOfProperty("text") >= 0) return control->property("text").toString();
    return {};
}

QString GetTextKey(QWidget* control) {
    return control ? control->property(kTextKey).toString() : QString();
}

void SetToolTip(QWidget* control, const QString& keyOrText) {
    if (!control) return;
    control->setProperty(kTipKey, keyOrText);
    // The tooltip is resolved at once. zv_tipShown records it so ResolveControlTexts can notice a
    // later change made through Qt's setter.
    control->setToolTip(CResourceManager::Instance().GetText(keyOrText));
    control->setProperty("zv_tipShown", control->toolTip());
}

QString GetToolTipKey(QWidget* control) {
    if (!control) return {};
    const QVariant key = control->property(kTipKey);
    // Falls back to the tooltip now shown when no key was ever recorded.
    return key.isValid() ? key.toString() : control->toolTip();
}

// ---- Plain properties ----

void SetUserData(QWidget* control, const QString& data) {
    if (control) control->setProperty("userdata", data);
}
QString GetUserData(QWidget* control) {
    return control ? control->property("userdata").toString() : QString();
}
void SetTag(QWidget* control, std::uintptr_t tag) {
    // The tag is stored as a qulonglong, so a pointer-sized value round-trips through GetTag.
    if (control) control->setProperty("tag", QVariant::fromValue<qulonglong>(tag));
}
std::uintptr_t GetTag(QWidget* control) {
    return control ? static_cast<std::uintptr_t>(control->property("tag").toULongLong()) : 0;
}

void SetVisible(QWidget* control, bool visible) {
    if (control) control->setVisible(visible);
}
bool IsVisible(QWidget* control) {
    if (!control) return false;
    // Counts as visible unless hidden explicitly. A control whose parent is hidden, or one not yet
    // shown, still counts as visible.
    return !(control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide));
}
void SetEnabled(QWidget* control, bool enabled) {
    if (control) control->setEnabled(enabled);
}
bool IsEnabled(QWidget* control) {
    return control && control->isEnabled();
}

namespace {
// A control of a skin container without a layout (not a part of a Qt control such as a list's
// viewport or a tab widget's pages).
bool IsFreelyPlaced(QWidget* w) {
    QWidget* parent = w->parentWidget();
    // Controls inside a layout, windows, Qt's own parts named "qt_…", and children of Qt classes
    // other than the plain containers listed are not freely placed. Every class whose name does
    // not start with 'Q' counts as a container.
    if (!parent || parent->layout() || w->isWindow()) return false;
    if (w->objectName().startsWith(QLatin1String("qt_")) ||
        parent->objectName().startsWith(QLatin1String("qt_")))
        return false;
    const QString cls = QString::fromLatin1(parent->metaObject()->className());
    return !cls.startsWith('Q') || cls == QLatin1String("QWidget") || cls == QLatin1String("QFrame") ||
           cls == QLatin1String("QGroupBox") || cls == QLatin1String("QLabel");
}
double ZoomOf(QWidget* control) {
    WindowImplBase* w = WindowOf(control);
    // The zoom is the window's DPI over 96, and 1 outside a window.
    return w ? w->GetDPI() / 96.0 : 1.0;
}
int Zoomed(int v, double zoom) {
    // Rounds half up for positive values: 15 × 1.25 = 18.75 gives 19, and 10 × 1.5 gives 15.
    return static_cast<int>(v * zoom + 0.5);
}
} // namespace

void SetPos(QWidget* control, const QRect& rect) {
    if (!control) return;
    // The unzoomed rectangle is kept, so ApplyZoom and GetPos work from skin units. For example,
    // (10,20,100,30) at 144 DPI is placed at (15,30,150,45).
    control->setProperty("zv_basePos", rect);
    const double z = ZoomOf(control);
    control->setGeometry(
        QRect(Zoomed(rect.x(), z), Zoomed(rect.y(), z), Zoomed(rect.width(), z), Zoomed(rect.height(), z)));
}
QRect GetPos(QWidget* control) {
    if (!control) return {};
    const QVariant base = control->property("zv_basePos");
    // The stored rectangle is returned while the current size still matches it at this zoom
    // (150×45 / 1.5 = 100×30). Once something else has resized the control, its current geometry
    // is unzoomed instead.
    if (base.isValid() && base.toRect().size() == control->geometry().size() / ZoomOf(control))
        return base.toRect();
    const double z = ZoomOf(control);
    const QRect g = control->geometry();
    return QRect(Zoomed(g.x(), 1 / z), Zoomed(g.y(), 1 / z), Zoomed(g.width(), 1 / z),
                 Zoomed(g.height(), 1 / z));
}

void SetFixedWidth(QWidget* control, int width) {
    if (!control) return;
    QSize mn = control->property("zv_baseMin").isValid() ? control->property("zv_baseMin").toSize()
                                                         : control->minimumSize();
    QSize mx = control->property("zv_baseMax").isValid() ? control->property("zv_baseMax").toSize()
                                                         : control->maximumSize();
    // Minimum and maximum get the same width in skin units and are stored, so ApplyZoom rescales
    // them; the other dimension keeps its recorded values.
    mn.setWidth(width);
    mx.setWidth(width);
    control->setProperty("zv_baseMin", mn);
    control->setProperty("zv_baseMax", mx);
    control->setFixedWidth(Zoomed(width, ZoomOf(control)));
}
void SetFixedHeight(QWidget* control, int height) {
    if (!control) return;
    QSize mn = control->property("zv_baseMin").isValid() ? control->property("zv_baseMin").toSize()
                                                         : control->minimumSize();
    QSize mx = control->property("zv_baseMax").isValid() ? control->property("zv_baseMax").toSize()
                                                         : control->maximumSize();
    mn.setHeight(height);
    mx.setHeight(height);
    control->setProperty("zv_baseMin", mn);
    control->setProperty("zv_baseMax", mx);
    control->setFixedHeight(Zoomed(height, ZoomOf(control)));
}
int GetFixedWidth(QWidget* control) {
    if (!control) return 0;
    const QSize mn = control->property("zv_baseMin").isValid() ? control->property("zv_baseMin").toSize()
                                                               : control->minimumSize();
    const QSize mx = control->property("zv_baseMax").isValid() ? control->property("zv_baseMax").toSize()
                                                               : control->maximumSize();
    // A control counts as fixed only when its recorded minimum and maximum widths are equal;
    // otherwise the result is 0.
    return mn.width() == mx.width() ? mn.width() : 0;
}
int GetFixedHeight(QWidget* control) {
    if (!control) return 0;
    const QSize mn = control->property("zv_baseMin").isValid() ? control->property("zv_baseMin").toSize()
                                                               : control->minimumSize();
    const QSize mx = control->property("zv_baseMax").isValid() ? control->property("zv_baseMax").toSize()
                                                               : control->maximumSize();
    return mn.height() == mx.height() ? mn.height() : 0;
}

// ---- Look ----

void detail::ApplyLook(QWidget* w) {
    // Each widget gets its own number for the process's lifetime. The selector [zv_sid="n"] keeps
    // these rules to that widget, whereas bare declarations in its sheet would also style the
    // controls it holds.
    static int s_nextId = 1;
    QVariant sid = w->property("zv_sid");
    if (!sid.isValid()) {
        sid = QString::number(s_nextId++);
        w->setProperty("zv_sid", sid);
    }
    const QString sel = QStringLiteral("[zv_sid=\"%1\"]").arg(sid.toString());
    QString body;
    std::uint32_t c = 0;
    if (ParseColor(w->property("bkcolor"), c))
        body += QStringLiteral("background-color:%1;").arg(ColorToCss(c));
    if (const QString img = w->property("bkimage").toString(); !img.isEmpty())
        body += QStringLiteral("border-image:%1 0 0 0 0 stretch stretch;").arg(CssUrl(img));
    if (const QString img = w->property("foreimage").toString(); !img.isEmpty())
        body += QStringLiteral("image:%1;").arg(CssUrl(img));
    if (const QVariant b = w->property("bordersize"); b.isValid() && b.toInt() > 0) {
        // Without a readable bordercolor, the border is opaque black. Its width is zoomed like
        // other lengths.
        std::uint32_t bc = 0xFF000000u;
        ParseColor(w->property("bordercolor"), bc);
        body += QStringLiteral("border:%1px solid %2;").arg(Zoomed(b.toInt(), ZoomOf(w))).arg(ColorToCss(bc));
    }
    if (ParseColor(w->property("textcolor"), c)) body += QStringLiteral("color:%1;").arg(ColorToCss(c));
    // Plain QWidget subclasses paint a style-sheet background only when asked to.
    if (w->property("bkcolor").isValid() || w->property("bkimage").isValid())
        w->setAttribute(Qt::WA_StyledBackground, true);
    QString sheet;
    if (!body.isEmpty()) sheet += sel + QStringLiteral("{") + body + QStringLiteral("}");
    // Checked-state rules apply to buttons only.
    if (ParseColor(w->property("selectedbkcolor"), c) && qobject_cast<QAbstractButton*>(w)) {
        sheet += sel + QStringLiteral(":checked{background-color:%1;}").arg(ColorToCss(c));
        w->setAttribute(Qt::WA_StyledBackground, true);
    }
    if (const QString img = w->property("selectedimage").toString();
        !img.isEmpty() && qobject_cast<QAbstractButton*>(w)) {
        sheet += sel + QStringLiteral(":checked{border-image:%1 0 0 0 0 stretch stretch;}").arg(CssUrl(img));
        w->setAttribute(Qt::WA_StyledBackground, true);
    }
    // Thumb images are used only on sliders; empty names add no rule.
    if (qobject_cast<QSlider*>(w)) {
        const QString normal = w->property("thumbimage").toString();
        const QString hot = w->property("thumbhotimage").toString();
        const QString pushed = w->property("thumbpushedimage").toString();
        if (!normal.isEmpty()) sheet += sel + QStringLiteral("::handle{image:%1;}").arg(CssUrl(normal));
        if (!hot.isEmpty()) sheet += sel + QStringLiteral("::handle:hover{image:%1;}").arg(CssUrl(hot));
        if (!pushed.isEmpty())
            sheet += sel + QStringLiteral("::handle:pressed{image:%1;}").arg(CssUrl(pushed));
    }
    // The sheet is rebuilt whole each time, so a property that was removed loses its rule. When no
    // property is left, the sheet is empty.
    w->setStyleSheet(sheet);
}

void SetBkColor(QWidget* control, std::uint32_t argb) {
    if (!control) return;
    // Stored as eight upper-case hex digits with the alpha. For example, 0x80FF0000 becomes
    // "#80FF0000", which ParseColor reads back with its alpha intact.
    control->setProperty("bkcolor", QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper());
    ApplyLook(control);
}
std::uint32_t GetBkColor(QWidget* control) {
    std::uint32_t c = 0;
    if (control) ParseColor(control->property("bkcolor"), c);
    return c;
}
void SetBkImage(QWidget* control, const QString& image) {
    if (!control) return;
    control->setProperty("bkimage", image);
    ApplyLook(control);
}
QString GetBkImage(QWidget* control) {
    return control ? control->property("bkimage").toString() : QString();
}
void SetForeImage(QWidget* control, const QString& image) {
    if (!control) return;
    control->setProperty("foreimage", image);
    ApplyLook(control);
}
QString GetForeImage(QWidget* control) {
    return control ? control->property("foreimage").toString() : QString();
}
void SetSelectedImage(QWidget* option, const QString& image) {
    if (!qobject_cast<QAbstractButton*>(option)) return;
    option->setProperty("selectedimage", image);
    ApplyLook(option);
}
void SetSelectedBkColor(QWidget* option, std::uint32_t argb) {
    if (!qobject_cast<QAbstractButton*>(option)) return;
    option->setProperty("selectedbkcolor",
                        QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper());
    ApplyLook(option);
}
std::uint32_t GetSelectedBkColor(QWidget* option) {
    std::uint32_t c = 0;
    if (option) ParseColor(option->property("selectedbkcolor"), c);
    return c;
}
QString GetSelectedImage(QWidget* option) {
    return option ? option->property("selectedimage").toString() : QString();
}
void SetBorderSize(QWidget* control, int size) {
    if (!control) return;
    control->setProperty("bordersize", size);
    ApplyLook(control);
}
void SetBorderColor(QWidget* control, std::uint32_t argb) {
    if (!control) return;
    // Lower-case digits here; ParseColor reads hex in either case.
    control->setProperty("bordercolor", QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')));
    ApplyLook(control);
}
void SetTextColor(QWidget* control, std::uint32_t argb) {
    if (!control) return;
    control->setProperty("textcolor", QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')));
    ApplyLook(control);
}
std::uint32_t GetTextColor(QWidget* control) {
    std::uint32_t c = 0;
    if (control) ParseColor(control->property("textcolor"), c);
    return c;
}

// ---- Options ----

void SetSelected(QWidget* option, bool selected, bool notify) {
    auto* b = qobject_cast<QAbstractButton*>(option);
    if (!b) return;
    if (!b->isCheckable()) b->setCheckable(true);
    // No change means no signal and no tab selection.
    if (b->isChecked() == selected) return;
    QButtonGroup* g = b->group();
    std::vector<QObject*> silence;
    // A silent change blocks the button and every member of its group, because checking one button
    // clears another, which would also emit toggled.
    if (!notify) {
        silence.push_back(b);
        if (g) {
            for (QAbstractButton* m : g->buttons()) silence.push_back(m);
        } else if (b->autoExclusive() && b->parentWidget()) {
            // Qt clears the checked sibling itself: it must stay quiet too.
            for (QObject* o : b->parentWidget()->children())
                if (auto* sib = qobject_cast<QAbstractButton*>(o); sib && sib->autoExclusive())
                    silence.push_back(sib);
        }
    }
    const MultiBlocker block(silence);
    if (!selected && g && g->exclusive()) {
        // An exclusive group refuses to clear its checked button; the program may do so.
        g->setExclusive(false);
        b->setChecked(false);
        g->setExclusive(true);
    } else {
        b->setChecked(selected);
    }
    if (!notify && selected) SelectBoundTab(b); // a silent select still shows its page
}

bool IsSelected(QWidget* option) {
    auto* b = qobject_cast<QAbstractButton*>(option);
    return b && b->isChecked();
}

QString GetGroup(QWidget* option) {
    return option ? option->property("group").toString() : QString();
}

void SetGroup(QWidget* option, const QString& group) {
    auto* b = qobject_cast<QAbstractButton*>(option);
    if (!b) return;
    b->setProperty("group", group);
    // The property is stored as well as the group joined, so GetGroup and a later binding see the
    // same name.
    JoinGroup(b, group);
}

void BindTabLayout(QWidget* button, const QString& layoutName, int index) {
    if (!button) return;
    button->setProperty("bindtablayoutname", layoutName);
    // Only recorded here; the tab is selected when the button is clicked or checked (see
    // SelectBoundTab).
    button->setProperty("bindtabindex", index);
}

// ---- Items ----

bool SelectItem(QWidget* control, int index, bool notify) {
    if (!control) return false;
    std::vector<QObject*> silence;
    // A silent change blocks the control's signals. It then updates zv_lastIndex itself, so the
    // next user change reports the right old index; with notify on, the signal handler does this.
    if (!notify) silence.push_back(control);
    const MultiBlocker block(silence);
    if (auto* c = qobject_cast<QComboBox*>(control)) {
        // Index -1 clears the selection of a combo or list; stacks and tabs need a real page.
        if (index < -1 || index >= c->count()) return false;
        c->setCurrentIndex(index);
        if (!notify) c->setProperty("zv_lastIndex", index);
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        if (index < -1 || index >= list->count()) return false;
        list->setCurrentRow(index);
        if (!notify) list->setProperty("zv_lastIndex", index);
        return true;
    }
    if (auto* st = qobject_cast<QStackedWidget*>(control)) {
        if (index < 0 || index >= st->count()) return false;
        st->setCurrentIndex(index);
        return true;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
        if (index < 0 || index >= tabs->count()) return false;
        tabs->setCurrentIndex(index);
        return true;
    }
    return false;
}

int GetCurSel(QWidget* control) {
    if (auto* c = qobject_cast<QComboBox*>(control)) return c->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(control)) return list->currentRow();
    if (auto* st = qobject_cast<QStackedWidget*>(control)) return st->currentIndex();
    if (auto* tabs = qobject_cast<QTabWidget*>(control)) return tabs->currentIndex();
    return -1;
}

namespace {
// The controls a container holds, in the order the logic counts them.
void CollectLayoutWidgets(QLayout* layout, std::vector<QWidget*>& out) {
    // Widgets come in layout order with nested layouts flattened; spacers and other items without
    // a widget are skipped.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget())
            out.push_back(w);
        else if (QLayout* sub = item->layout())
            CollectLayoutWidgets(sub, out);
    }
}

std::vector<QWidget*> ContainerItems(QWidget* container) {
    std::vector<QWidget*> out;
    if (!container) return out;
    if (auto* st = qobject_cast<QStackedWidget*>(container)) {
        for (int i = 0; i < st->count(); ++i) out.push_back(st->widget(i));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
        for (int i = 0; i < tabs->count(); ++i) out.push_back(tabs->widget(i));
    } else if (auto* list = qobject_cast<QListWidget*>(container)) {
        // A row without an embedded control gives nullptr, so the count still matches the list's
        // rows.
        for (int i = 0; i < list->count(); ++i) out.push_back(list->itemWidget(list->item(i)));
    } else if (QLayout* l = container->layout()) {
        CollectLayoutWidgets(l, out);
    } else {
        // Without a layout, children are taken in creation order, skipping windows and Qt's own
        // "qt_" parts.
        for (QObject* o : container->children())
            if (auto* w = qobject_cast<QWidget*>(o);
                w && !w->isWindow() && !w->objectName().startsWith(QLatin1String("qt_")))
                out.push_back(w);
    }
    return out;
}

// The layout (the container's own or one nested in it) that holds `w`.
QLayout* LayoutHolding(QLayout* layout, QWidget* w) {
    // Searches nested layouts depth-first and returns nullptr when the widget is in none of them.
    if (layout->indexOf(w) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* sub = layout->itemAt(i)->layout())
            if (QLayout* hit = LayoutHolding(sub, w)) return hit;
    return nullptr;
}

QListView* ComboView(QComboBox* c) {
    return qobject_cast<QListView*>(c->view());
}

// Label items take the height the control asks for; container elements keep their own.
void ApplyItemHeight(QWidget* control, double zoom) {
    const int h = control->property("itemheight").toInt();
    // A hint with zero width sets only the height. An itemheight of 0 or less sets an empty value,
    // which takes the height hint away again.
    const QVariant hint = h > 0 ? QVariant(QSize(0, Zoomed(h, zoom))) : QVariant();
    if (auto* c = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < c->count(); ++i) c->setItemData(i, hint, Qt::SizeHintRole);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        for (int i = 0; i < list->count(); ++i)
            if (QListWidgetItem* it = list->item(i); !list->itemWidget(it))
                it->setData(Qt::SizeHintRole, hint);
    }
}

// A list's current row or a combo's current index after an insertion or removal, remembered as
// the old index of the next "itemselect".
void RememberSelection(QWidget* control) {
    // Called after changes made with signals blocked, so the next itemselect carries the right
    // previous index.
    control->setProperty("zv_lastIndex", GetCurSel(control));
}
} // namespace

int GetCount(QWidget* control) {
    if (auto* c = qobject_cast<QComboBox*>(control)) return c->count();
    if (auto* list = qobject_cast<QListWidget*>(control)) return list->count();
    // Any other widget counts its container items (pages, tabs or layout children).
    return static_cast<int>(ContainerItems(control).size());
}

namespace {
int AddItemImpl(QWidget* control, int index, const QString& text, const QString& userData, bool isKey) {
    const QString shown = isKey ? CResourceManager::Instance().GetText(text) : text;
    if (auto* c = qobject_cast<QComboBox*>(control)) {
        const QSignalBlocker block(c); // adding to an empty combo selects item 0: no user change
        // An index out of range appends. For example, with 3 items, index 7 or -1 inserts at 3.
        const int i = index < 0 || index > c->count() ? c->count() : index;
        c->insertItem(i, shown);
        // Only items added with a key get one, so ResolveControlTexts re-translates those and
        // leaves plain items alone.
        if (isKey) c->setItemData(i, text, kItemKeyRole);
        c->setItemData(i, userData, kItemUserDataRole);
        RememberSelection(c);
        // Every item's height is applied again, which also gives the new item the control's
        // itemheight.
        ApplyItemHeight(c, ZoomOf(c));
        return i;
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QSignalBlocker block(list);
        const int i = index < 0 || index > list->count() ? list->count() : index;
        auto* it = new QListWidgetItem(shown);
        if (isKey) it->setData(kItemKeyRole, text);
        it->setData(kItemUserDataRole, userData);
        list->insertItem(i, it);
        RememberSelection(list);
        ApplyItemHeight(list, ZoomOf(list));
        return i;
    }
    return -1;
}
} // namespace

int AddItem(QWidget* control, const QString& keyOrText, const QString& userData) {
    return AddItemImpl(control, -1, keyOrText, userData, true);
}
int AddPlainItem(QWidget* control, const QString& text, const QString& userData) {
    return AddItemImpl(control, -1, text, userData, false);
}
int AddItemAt(QWidget* control, int index, const QString& keyOrText, const QString& userData) {
    return AddItemImpl(control, index, keyOrText, userData, true);
}
int AddPlainItemAt(QWidget* control, int index, const QString& text, const QString& userData) {
    return AddItemImpl(control, index, text, userData, false);
}

int AddContainerItem(QListWidget* list, QWidget* element) {
    return AddContainerItemAt(list, -1, element);
}

int AddContainerItemAt(QListWidget* list, int index, QWidget* element) {
    if (!list || !element) return -1;
    // The element is zoomed before its size hint is read, so the row gets its height in zoomed
    // pixels.
    if (const double z = ZoomOf(list); z != 1.0) ApplyZoom(element, z);
    const QSignalBlocker block(list);
    const int i = index < 0 || index > list->count() ? list->count() : index;
    auto* it = new QListWidgetItem;
    // The row takes the element's size hint, raised to its minimum and capped at its maximum.
    it->setSizeHint(element->sizeHint().expandedTo(element->minimumSize()).boundedTo(element->maximumSize()));
    list->insertItem(i, it);
    list->setItemWidget(it, element);
    BindControls(element); // in the window by now: option groups are the window's
    RememberSelection(list);
    return i;
}

bool RemoveItemAt(QWidget* control, int index, bool notify) {
    // An out-of-range index, or a control that is not a combo or list, removes nothing and returns
    // false.
    if (index < 0 || index >= GetCount(control)) return false;
    auto* c = qobject_cast<QComboBox*>(control);
    auto* list = qobject_cast<QListWidget*>(control);
    if (!c && !list) return false;
    const int before = GetCurSel(control);
    {
        const QSignalBlocker block(control);
        if (c)
            c->removeItem(index);
        else
            delete list->takeItem(index);
    }
    RememberSelection(control);
    // The control now shows another item: the logic hears it as a selection.
    const int after = GetCurSel(control);
    // Sent only when the removed item was the current one and another item is now current; the old
    // index is the removed one.
    if (notify && index == before && after >= 0)
        SendNotify(control, msgtype::itemselect, static_cast<WPARAM>(after), before);
    return true;
}

void RemoveAllItems(QWidget* control) {
    if (auto* c = qobject_cast<QComboBox*>(control)) {
        const QSignalBlocker block(c);
        c->clear();
        // An empty control has no selection, so the next itemselect reports -1 as its previous
        // index.
        c->setProperty("zv_lastIndex", -1);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QSignalBlocker block(list);
        list->clear();
        list->setProperty("zv_lastIndex", -1);
    }
}

QString GetItemText(QWidget* control, int index) {
    if (auto* c = qobject_cast<QComboBox*>(control)) return c->itemText(index);
    if (auto* list = qobject_cast<QListWidget*>(control))
        if (QListWidgetItem* it = list->item(index)) return it->text();
    return {};
}

QString GetItemUserData(QWidget* control, int index) {
    if (auto* c = qobject_cast<QComboBox*>(control)) return c->itemData(index, kItemUserDataRole).toString();
    if (auto* list = qobject_cast<QListWidget*>(control))
        if (QListWidgetItem* it = list->item(index)) return it->data(kItemUserDataRole).toString();
    return {};
}

QWidget* GetItemControl(QListWidget* list, int index) {
    if (!list) return nullptr;
    QListWidgetItem* it = list->item(index);
    return it ? list->itemWidget(it) : nullptr;
}

namespace {
// Sets one role of an item of a combo or list; false when there is no such item.
bool SetItemRole(QWidget* control, int index, int role, const QVariant& value) {
    // Combos are bounds-checked here; for lists, item() gives null out of range.
    if (auto* c = qobject_cast<QComboBox*>(control); c && index >= 0 && index < c->count()) {
        const QSignalBlocker block(c);
        c->setItemData(index, value, role);
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(control))
        if (QListWidgetItem* it = list->item(index)) {
            const QSignalBlocker block(list);
            it->setData(role, value);
            return true;
        }
    return false;
}
QVariant ItemRole(QWidget* control, int index, int role) {
    if (auto* c = qobject_cast<QComboBox*>(control)) return c->itemData(index, role);
    if (auto* list = qobject_cast<QListWidget*>(control))
        if (QListWidgetItem* it = list->item(index)) return it->data(role);
    return {};
}
} // namespace

void SetItemText(QWidget* control, int index, const QString& keyOrText) {
    // The display text is written only when the key was stored, that is, only when the item
    // exists.
    if (SetItemRole(control, index, kItemKeyRole, keyOrText))
        SetItemRole(control, index, Qt::DisplayRole, CResourceManager::Instance().GetText(keyOrText));
}
void SetPlainItemText(QWidget* control, int index, const QString& text) {
    // The key is cleared first, so later text resolution leaves the plain text alone.
    if (SetItemRole(control, index, kItemKeyRole, QVariant()))
        SetItemRole(control, index, Qt::DisplayRole, text);
}
void SetItemUserData(QWidget* control, int index, const QString& data) {
    SetItemRole(control, index, kItemUserDataRole, data);
}
void SetItemToolTip(QWidget* control, int index, const QString& keyOrText) {
    if (SetItemRole(control, index, kItemTipKeyRole, keyOrText))
        SetItemRole(control, index, Qt::ToolTipRole, CResourceManager::Instance().GetText(keyOrText));
}
QString GetItemToolTip(QWidget* control, int index) {
    return ItemRole(control, index, Qt::ToolTipRole).toString();
}

void SetItemVisible(QWidget* control, int index, bool visible) {
    if (auto* c = qobject_cast<QComboBox*>(control); c && index >= 0 && index < c->count()) {
        // The row is hidden in the popup list only; the hidden state is read back from that view.
        if (QListView* view = ComboView(c)) view->setRowHidden(index, !visible);
        // A disabled item is passed over by the arrow keys and the wheel.
        if (auto* model = qobject_cast<QStandardItemModel*>(c->model()))
            if (QStandardItem* item = model->item(index)) item->setEnabled(visible);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        if (QListWidgetItem* it = list->item(index)) it->setHidden(!visible);
    }
}

bool IsItemVisible(QWidget* control, int index) {
    if (auto* c = qobject_cast<QComboBox*>(control)) {
        if (index < 0 || index >= c->count()) return false;
        QListView* view = ComboView(c);
        // A combo whose view is not a list view reports every item as visible.
        return !view || !view->isRowHidden(index);
    }
    if (auto* list = qobject_cast<QListWidget*>(control))
        if (QListWidgetItem* it = list->item(index)) return !it->isHidden();
    return false;
}

void SetItemHeight(QWidget* control, int height) {
    if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QListWidget*>(control)) return;
    // The unzoomed height is stored, so ApplyZoom can apply it again at any zoom.
    control->setProperty("itemheight", height);
    ApplyItemHeight(control, ZoomOf(control));
}

// ---- Scrolling ----

void EnsureVisible(QWidget* list, int index) {
    if (auto* l = qobject_cast<QListWidget*>(list))
        if (QListWidgetItem* it = l->item(index)) l->scrollToItem(it);
}

namespace {
QScrollBar* VerticalBar(QWidget* control) {
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    return area ? area->verticalScrollBar() : nullptr;
}
} // namespace

void ScrollToStart(QWidget* control) {
    if (QScrollBar* bar = VerticalBar(control)) bar->setValue(bar->minimum());
}
void ScrollToEnd(QWidget* control) {
    if (QScrollBar* bar = VerticalBar(control)) bar->setValue(bar->maximum());
}
void ScrollLines(QWidget* control, int lines) {
    QScrollBar* bar = VerticalBar(control);
    if (!bar) return;
    if (auto* view = qobject_cast<QAbstractItemView*>(control);
        view && view->verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
        bar->setValue(bar->value() + lines); // one step is one item
        return;
    }
    // In pixel scrolling mode, one line is the bar's single step.
    bar->setValue(bar->value() + lines * bar->singleStep());
}

// ---- Containers ----

QWidget* GetItemAt(QWidget* container, int index) {
    const std::vector<QWidget*> items = ContainerItems(container);
    // Out-of-range indexes give nullptr, so do list rows that hold no embedded control.
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

int GetItemIndex(QWidget* container, QWidget* control) {
    if (!control) return -1;
    const std::vector<QWidget*> items = ContainerItems(container);
    const auto at = std::find(items.begin(), items.end(), control);
    return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

int AddControl(QWidget* container, QWidget* control) {
    return AddControlAt(container, -1, control);
}

int AddControlAt(QWidget* container, int index, QWidget* control) {
    // A control cannot be added to itself, and null arguments add nothing.
    if (!container || !control || control == container) return -1;
    if (auto* list = qobject_cast<QListWidget*>(container)) return AddContainerItemAt(list, index, control);
    // Combos and other scroll areas do not take controls as items, and return -1.
    if (qobject_cast<QComboBox*>(container) || qobject_cast<QAbstractScrollArea*>(container)) return -1;
    const int count = GetCount(container);
    const int at = index < 0 || index > count ? count : index;
    if (auto* st = qobject_cast<QStackedWidget*>(container)) {
        st->insertWidget(at, control);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
        tabs->insertTab(at, control, QString());
    } else {
        QLayout* layout = container->layout();
        if (!layout) {
            layout = new QVBoxLayout(container);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        // The new control goes before the one now at that index, inside the nested box layout that
        // holds it. When there is no such control, or its layout is not a box layout, it is
        // appended to the container's layout.
        QWidget* before = at < count ? GetItemAt(container, at) : nullptr;
        QLayout* holder = before ? LayoutHolding(layout, before) : nullptr;
        if (auto* box = qobject_cast<QBoxLayout*>(holder))
            box->insertWidget(box->indexOf(before), control);
        else
            layout->addWidget(control);
    }
    // The control is bound first, then zoomed. The index returned is where it ended up, which may
    // differ from the one asked for.
    BindControls(control);
    if (const double z = ZoomOf(control); z != 1.0) ApplyZoom(control, z);
    return GetItemIndex(container, control);
}

QString GetClass(QWidget* control) {
    if (!control) return {};
    const QString skinClass = control->property(kSkinClass).toString();
    // The skin class recorded by the loader, else the C++ class name.
    return skinClass.isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : skinClass;
}

// ---- Mouse input and styles ----

void SetMouseEnabled(QWidget* control, bool enabled) {
    // Qt looks for the control under the pointer past a transparent control and all it holds.
    if (control) control->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}
bool IsMouseEnabled(QWidget* control) {
    return control && !control->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void SetStyleName(QWidget* control, const QString& styleName) {
    if (!control) return;
    // An empty name removes the property rather than storing an empty string.
    control->setProperty("skinstyle", styleName.isEmpty() ? QVariant() : QVariant(styleName));
    // Style sheet rules that select on a property are matched when the control is polished.
    control->style()->unpolish(control);
    control->style()->polish(control);
    control->update();
}
QString GetStyleName(QWidget* control) {
    return control ? control->property("skinstyle").toString() : QString();
}

// ---- Values ----

void SetValue(QWidget* control, int value, bool notify) {
    if (auto* s = qobject_cast<QSlider*>(control)) {
        std::vector<QObject*> silence;
        if (!notify) silence.push_back(s);
        const MultiBlocker block(silence);
        s->setValue(value);
    } else if (auto* p = qobject_cast<QProgressBar*>(control)) {
        // A progress bar's value is set as it is; it is not one of the controls BindOne connects
        // to notifications.
        p->setValue(value);
    }
}

int GetValue(QWidget* control) {
    if (auto* s = qobject_cast<QSlider*>(control)) return s->value();
    if (auto* p = qobject_cast<QProgressBar*>(control)) return p->value();
    return 0;
}

void SetMinValue(QWidget* control, int value) {
    if (auto* s = qobject_cast<QSlider*>(control)) {
        const QSignalBlocker block(s);
        s->setMinimum(value);
    } else if (auto* p = qobject_cast<QProgressBar*>(control)) {
        p->setMinimum(value);
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        // On an edit, the limit is stored for ClampEdit, and the validator is renewed because a
        // negative minimum allows a minus sign.
        e->setProperty("minvalue", value);
        UpdateEditValidator(e);
    }
}

void SetMaxValue(QWidget* control, int value) {
    if (auto* s = qobject_cast<QSlider*>(control)) {
        const QSignalBlocker block(s);
        s->setMaximum(value);
    } else if (auto* p = qobject_cast<QProgressBar*>(control)) {
        p->setMaximum(value);
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        // Only stored; the maximum is enforced when the edit loses focus.
        e->setProperty("maxvalue", value);
    }
}

int GetMinValue(QWidget* control) {
    if (auto* s = qobject_cast<QSlider*>(control)) return s->minimum();
    if (auto* p = qobject_cast<QProgressBar*>(control)) return p->minimum();
    // Other controls return the stored edit limit, or 0 when none was set.
    if (control) return control->property("minvalue").toInt();
    return 0;
}

int GetMaxValue(QWidget* control) {
    if (auto* s = qobject_cast<QSlider*>(control)) return s->maximum();
    if (auto* p = qobject_cast<QProgressBar*>(control)) return p->maximum();
    if (control) return control->property("maxvalue").toInt();
    return 0;
}

void SetThumbImages(QWidget* slider, const QString& normal, const QString& hot, const QString& pushed) {
    if (!qobject_cast<QSlider*>(slider)) return;
    if (!normal.isEmpty()) slider->setProperty("thumbimage", normal);
    if (!hot.isEmpty()) slider->setProperty("thumbhotimage", hot);
    if (!pushed.isEmpty()) slider->setProperty("thumbpushedimage", pushed);
    ApplyLook(slider);
}

// ---- Edits ----

void SetNumberOnly(QWidget* edit, bool numberOnly) {
    auto* e = qobject_cast<QLineEdit*>(edit);
    if (!e) return;
    e->setProperty("numberonly", numberOnly);
    UpdateEditValidator(e);
}

bool IsNumberOnly(QWidget* edit) {
    return edit && edit->property("numberonly").toBool();
}

void SetEditLimits(QWidget* edit, int minValue, int maxValue) {
    auto* e = qobject_cast<QLineEdit*>(edit);
    if (!e) return;
    e->setProperty("minvalue", minValue);
    e->setProperty("maxvalue", maxValue);
    UpdateEditValidator(e);
}

void SetMaxChar(QWidget* edit, int maxChars) {
    auto* e = qobject_cast<QLineEdit*>(edit);
    if (!e) return;
    e->setProperty("maxchar", maxChars);
    // Zero or less restores 32767, Qt's default limit.
    e->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

int GetMaxChar(QWidget* edit) {
    auto* e = qobject_cast<QLineEdit*>(edit);
    return e ? e->maxLength() : 0;
}

// ---- Zoom ----

void detail::ApplyZoom(QWidget* root, double zoom) {
    // The style sheet's lengths follow the window: its zoomed copy on the window wins over the
    // application's for everything inside.
    if (root->isWindow()) {
        const QString sheet = CResourceManager::Instance().ZoomedStyleSheet(zoom);
        // Set only when it differs, so a repeated zoom does not restyle the whole window again.
        if (root->styleSheet() != sheet) root->setStyleSheet(sheet);
    }
    std::vector<QWidget*> all;
    CollectWidgets(root, all);
    for (QWidget* w : all) {
        // The base minimum and maximum are recorded on the first zoom, and each later zoom scales
        // from them. For example, a base minimum width of 100 gives 150 at 1.5 and then 125 at
        // 1.25, not 187.
        if (!w->property("zv_baseMin").isValid()) w->setProperty("zv_baseMin", w->minimumSize());
        if (!w->property("zv_baseMax").isValid()) w->setProperty("zv_baseMax", w->maximumSize());
        const QSize mn = w->property("zv_baseMin").toSize();
        const QSize mx = w->property("zv_baseMax").toSize();
        // QWIDGETSIZE_MAX means no limit and stays unscaled.
        auto scale = [zoom](int v) { return v >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : Zoomed(v, zoom); };
        w->setMinimumSize(scale(mn.width()), scale(mn.height()));
        w->setMaximumSize(scale(mx.width()), scale(mx.height()));

        // Fonts the skin gave (recorded when bound) and the window's own; a control whose font
        // the style sheet touched (letter spacing, weight) keeps inheriting its size.
        if (w->isWindow() || HasSkinFont(w)) {
            // Only the size is the skin's; the family may change with the language.
            QFont f = w->font();
            // A window with no recorded font records its current one first, so this and later
            // zooms start from that size.
            if (!HasSkinFont(w)) RecordSkinFont(w);
            if (const QVariant px = w->property("zv_baseFontPx"); px.isValid())
                f.setPixelSize(std::max(1, Zoomed(px.toInt(), zoom)));
            else if (const qreal pt = w->property("zv_baseFontPt").toReal(); pt > 0)
                f.setPointSizeF(pt * zoom);
            w->setFont(f);
        }
        if (QLayout* l = w->layout()) {
            // Margins and spacing are recorded once, at the first zoom.
            if (!l->property("zv_baseMargins").isValid()) {
                l->setProperty("zv_baseMargins", QVariant::fromValue(l->contentsMargins()));
                l->setProperty("zv_baseSpacing", l->spacing());
            }
            const QMargins m = l->property("zv_baseMargins").value<QMargins>();
            l->setContentsMargins(Zoomed(m.left(), zoom), Zoomed(m.top(), zoom), Zoomed(m.right(), zoom),
                                  Zoomed(m.bottom(), zoom));
            // A spacing of -1 means the style's default and is left alone.
            if (const int sp = l->property("zv_baseSpacing").toInt(); sp >= 0)
                l->setSpacing(Zoomed(sp, zoom));
        }
        // Controls placed freely (no layout of their parent) keep their skin position zoomed.
        if (w != root && IsFreelyPlaced(w)) {
            // The position is recorded at the first zoom, unless SetPos already stored one.
            if (!w->property("zv_basePos").isValid()) w->setProperty("zv_basePos", w->geometry());
            const QRect r = w->property("zv_basePos").toRect();
            w->setGeometry(Zoomed(r.x(), zoom), Zoomed(r.y(), zoom), Zoomed(r.width(), zoom),
                           Zoomed(r.height(), zoom));
        }
        // Looks are applied again so the border width follows the zoom.
        if (w->property("bordersize").isValid()) ApplyLook(w);
        // Item heights are applied again at the new zoom.
        if (w->property("itemheight").isValid()) ApplyItemHeight(w, zoom);
    }
}

} // namespace zv::ui
