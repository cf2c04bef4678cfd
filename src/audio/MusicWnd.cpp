/*
 * Binds the music window's controls to the copy of the style record it edits. For each style the
 * record holds a name and three colour levels from 0 to 9, and it also holds which style is
 * selected. The window's init message fills the controls from the record, and later notifications
 * flow back. Choosing a tab shows that style's levels, a slider's value-changed message stores a
 * level for the selected style, and leaving a name field stores its text. Controls are looked up
 * by name each time, and every notification is passed on to the base window afterwards.
 */
#include "audio/MusicWnd.h"

#include "ui/Controls.h"
#include "ui/Log.h"

#include <QPainter>

namespace zv::audio {

using namespace zv::ui;

namespace {

// The position in this array is the colour index used in levels: 0, 1 and 2 for the r, g and b
// sliders.
const char* const kSliders[3] = {"audio_r_slider", "audio_g_slider", "audio_b_slider"};

void reportMissing() {
    DebugWrite(zv::log::Channel::Audio, QStringLiteral("GetAudioLightInfo control is NULL"));
}

} // namespace

void MusicWnd::InitControls() {
    for (const char* s : kSliders) {
        if (QWidget* slider = FindControl(QString::fromLatin1(s))) {
            // This range matches the clamp in levelChanged, so a stored level always fits the
            // slider.
            SetMinValue(slider, 0);
            SetMaxValue(slider, 9);
        }
    }
    // A selected value outside 0..kStyleCount-1 means no style is chosen. Tab names count from 1,
    // so style 0 is audio_select_tab1.
    if (m_styles.selected < kStyleCount) {
        if (QWidget* tab =
                FindControl(IndexedName(QStringLiteral("audio_select_tab"), m_styles.selected + 1)))
            SetSelected(tab, true, false);
        showLevels(m_styles.selected);
    } else {
        // no option is chosen: the sliders show style 0, which they also change
        for (int i = 1; i <= kStyleCount; ++i)
            if (QWidget* tab = FindControl(IndexedName(QStringLiteral("audio_select_tab"), i)))
                SetSelected(tab, false, false);
        showLevels(0);
    }
    // Name fields are numbered like the tabs: style i fills audio_edit_name<i+1>.
    for (int i = 0; i < kStyleCount; ++i)
        if (QWidget* edit = FindControl(IndexedName(QStringLiteral("audio_edit_name"), i + 1)))
            SetPlainText(edit, QString::fromStdString(m_styles.name[static_cast<std::size_t>(i)]));
}

// Stops at the first slider it cannot find, after logging it, so the remaining sliders keep their
// previous values.
void MusicWnd::showLevels(int style) {
    const auto& l = m_styles.levels[static_cast<std::size_t>(style)];
    for (int c = 0; c < 3; ++c) {
        QWidget* slider = FindControl(QString::fromLatin1(kSliders[c]));
        if (!slider) {
            reportMissing();
            return;
        }
        SetValue(slider, l[static_cast<std::size_t>(c)], false);
        showValue(slider);
    }
}

// The label's name is the slider's name plus "_value", for example audio_g_slider_value.
void MusicWnd::showValue(QWidget* slider) {
    if (QWidget* label = FindControl(slider->objectName() + QStringLiteral("_value")))
        SetPlainText(label, QString::number(GetValue(slider)));
}

// Scans tabs 1..kStyleCount and returns the first selected one. It returns -1 as soon as a tab in
// the scan is missing, and levelChanged then drops the change.
int MusicWnd::chosenStyle() const {
    for (int i = 0; i < kStyleCount; ++i) {
        QWidget* tab = FindControl(IndexedName(QStringLiteral("audio_select_tab"), i + 1));
        if (!tab) {
            reportMissing();
            return -1;
        }
        if (IsSelected(tab)) return i;
    }
    return 0;
}

// The value is clamped before it is stored: 12 becomes 9 and -1 becomes 0.
void MusicWnd::levelChanged(int colour, int value) {
    const int style = chosenStyle();
    if (style < 0) return;
    m_styles.levels[static_cast<std::size_t>(style)][static_cast<std::size_t>(colour)] =
        static_cast<std::uint8_t>(std::clamp(value, 0, 9));
}

// An emptied field is refilled with the style's default name, both on screen and in the record, so
// the record never keeps an empty name.
void MusicWnd::nameEdited(int style, QWidget* field) {
    QString text = GetText(field);
    if (text.isEmpty()) {
        text = QString::fromUtf8(DefaultStyleName(style));
        SetPlainText(field, text);
    }
    m_styles.name[static_cast<std::size_t>(style)] = text.toStdString();
}

void MusicWnd::Notify(TNotifyUI& msg) {
    const QString name = msg.SenderName();
    if (msg.sType == QLatin1String(msgtype::windowinit)) {
        InitControls();
    } else if (msg.sType == QLatin1String(msgtype::click)) {
        if (name == QLatin1String("okbtn"))
            Close(1);
        else if (name == QLatin1String("closebtn"))
            Close(0);
    } else if (msg.sType == QLatin1String(msgtype::selectchanged)) {
        // For audio_select_tab2 the index is 2, which is style 1. The IsSelected check ignores the
        // message from the tab being unselected, so only the newly chosen tab changes selected.
        const auto n = SplitIndexName(name);
        if (n.prefix == QLatin1String("audio_select_tab") && n.index >= 1 && n.index <= kStyleCount &&
            IsSelected(msg.pSender)) {
            m_styles.selected = static_cast<std::uint8_t>(n.index - 1);
            showLevels(n.index - 1);
        }
    } else if (msg.sType == QLatin1String(msgtype::valuechanged) ||
               msg.sType == QLatin1String(msgtype::movevaluechanged)) {
        // A drag (movevaluechanged) only refreshes the number label; the record is written only on
        // valuechanged.
        for (int c = 0; c < 3; ++c) {
            if (name != QLatin1String(kSliders[c])) continue;
            showValue(msg.pSender);
            if (msg.sType == QLatin1String(msgtype::valuechanged)) levelChanged(c, GetValue(msg.pSender));
        }
    } else if (msg.sType == QLatin1String(msgtype::killfocus)) {
        // Leaving a name field commits it; the field's trailing number minus one is the style.
        const auto n = SplitIndexName(name);
        if (n.prefix == QLatin1String("audio_edit_name") && n.index >= 1 && n.index <= kStyleCount)
            nameEdited(n.index - 1, msg.pSender);
    }
    // Runs for every message type, whether or not it was handled above.
    WindowImplBase::Notify(msg);
}

LRESULT MusicWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    // Closing from the window frame ends the same way as closebtn, with Close(0).
    if (uMsg == WM_CLOSE) {
        bHandled = true;
        Close(0);
        return 0;
    }
    if (uMsg == WM_DPICHANGED) {
        // The low 16 bits of wParam carry the new DPI.
        SetDpi(static_cast<int>(wParam & 0xFFFF));
        bHandled = true;
        return 0;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam, bHandled);
}

void MusicWnd::SetDpi(int dpi) {
    // The DPI assets are reset even when SetDPI reports a failure.
    if (!SetDPI(dpi)) DebugWrite(zv::log::Channel::Audio, QStringLiteral("SET_WND DPI SET ERROR"));
    ResetDPIAssets();
}

// ---- CAudioRecordUI ---------------------------------------------------------------------------

CAudioRecordUI::CAudioRecordUI(QWidget* parent) : QWidget(parent) {
    // Only the first 256 entries get 0..255. The rest stay zero from the member initializer, so
    // they draw nothing.
    for (int i = 0; i < 256; ++i) m_values[static_cast<std::size_t>(i)] = i;
}

void CAudioRecordUI::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, QColor::fromRgba(0xFFFFFFFF));
    const int h = r.height();
    const QColor black = QColor::fromRgba(0xFF000000);
    // Bars sit at every second x from the left edge and stop at 500 bars or at the widget's width,
    // whichever comes first.
    for (int i = 0; i < 500 && 2 * i < r.width(); ++i) {
        const int x = r.left() + 2 * i;
        // Height is value * h / 8192 in integer arithmetic. With h = 100, a value of 255 gives 3,
        // so the bar covers the bottom 3 rows. Values below 82 give 0, which puts top below bottom
        // so nothing is drawn.
        const int top = r.top() + (h - m_values[static_cast<std::size_t>(i)] * h / 8192);
        const int bottom = r.bottom(); // bottom - 1 of the exclusive rectangle
        if (top <= bottom) p.fillRect(QRect(x, top, 1, bottom - top + 1), black);
    }
}

} // namespace zv::audio
