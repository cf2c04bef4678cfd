/*
 * Runs the colour chooser as a view over a PaletteModel. InitWindow reads the skin's preset
 * colours, builds the model and loads the saved palette. Notify passes each user action to the
 * model, and Refresh then pushes the model's whole state back into the controls. Open creates the
 * chooser, runs it modally and collects the outcome. A file-level QPointer records the open
 * chooser so that a second one is refused, and the chosen colour is read back from the preview
 * button's background.
 */
#include "windows/ColorSelectWnd.h"

#include "common/AppPaths.h"
#include "ui/ColorPalette.h"
#include "ui/Controls.h"

#include "ui/Log.h"
#include <QPointer>

namespace zv::windows {

using namespace zv::ui;

namespace {

QPointer<CColorSelectWnd> g_open;
constexpr char kSevenColourImage[] = "common/base1.png";
constexpr char kEmptySlotImage[] = "common/slot_empty.svg";
constexpr char kEmptySlotSelectedImage[] = "common/slot_empty_selected.svg";

} // namespace

CColorSelectWnd::CColorSelectWnd(std::uint32_t initialColour, bool sevenColourAllowed)
    : m_initial(initialColour), m_sevenAllowed(sevenColourAllowed) {}

CColorSelectWnd::~CColorSelectWnd() = default;

QWidget* CColorSelectWnd::Find(const char* name) const {
    return FindControl(QString::fromLatin1(name));
}

void CColorSelectWnd::InitWindow() {
    std::array<std::uint32_t, kPaletteSlots> skinPresets{};
    for (int i = 0; i < kPaletteSlots; ++i) {
        QWidget* option = FindControl(IndexedName(QStringLiteral("color_option_"), i));
        // A preset control that the skin lacks gets opaque white until the saved palette gives it
        // a colour.
        skinPresets[static_cast<std::size_t>(i)] = option ? GetBkColor(option) : 0xFFFFFFFF;
    }
    m_model = std::make_unique<PaletteModel>(skinPresets, m_initial, m_sevenAllowed);
    // The user file is read first, and the default-data copy is used only when the user file
    // cannot be read.
    m_model->load(zv::paths::userDataDir() / kPaletteFileName,
                  zv::paths::defaultDataDir() / kPaletteFileName);

    // The toggle and its layout are both hidden and disabled unless the caller allows the
    // seven-colour choice.
    for (const char* name : {"7color", "7color_layout"}) {
        if (QWidget* c = Find(name)) {
            SetVisible(c, m_sevenAllowed);
            SetEnabled(c, m_sevenAllowed);
        }
    }
    // The toggle starts cleared; Refresh below sets it to whatever the model holds.
    if (QWidget* seven = Find("7color")) SetSelected(seven, false, false);
    Refresh();
}

void CColorSelectWnd::Refresh() {
    const PaletteModel& m = *m_model;
    const std::uint32_t colour = m.currentColour();
    if (QWidget* preview = Find("color_show_btn")) {
        SetBkColor(preview, colour);
        SetBkImage(preview, m.sevenColour() ? QString::fromLatin1(kSevenColourImage) : QString());
    }
    if (auto* wheel = qobject_cast<CColorPaletteUI*>(Find("Pallet"))) wheel->SetSelectColor(colour, false);
    // Colours are 0xAARRGGBB, so 0xFF3080C0 fills the fields with 48, 128 and 192; alpha is not
    // shown.
    const std::uint32_t channels[] = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
    const char* edits[] = {"color_edit_r", "color_edit_g", "color_edit_b"};
    for (int i = 0; i < 3; ++i)
        if (QWidget* edit = Find(edits[i])) SetPlainText(edit, QString::number(channels[i]));
    for (int i = 0; i < kPaletteSlots; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (QWidget* option = FindControl(IndexedName(QStringLiteral("color_option_"), i))) {
            SetBkColor(option, m.presets()[at]);
            // Only the model's selected index is set, and only when it is not already selected, so
            // a Refresh does not select it again.
            if (i == m.presetIndex() && !IsSelected(option)) SetSelected(option, true, false);
        }
        if (QWidget* slot = FindControl(IndexedName(QStringLiteral("collect_color_option_"), i))) {
            const auto& s = m.collected()[at];
            SetBkColor(slot, s.filled ? s.colour : 0xFFFFFFFF);
            // UserData "1" marks a filled slot, the same marker the model saves and loads.
            SetUserData(slot, s.filled ? QStringLiteral("1") : QString());
            // An empty slot keeps white as its colour but is drawn as a free place, not as a
            // collected white.
            SetStyleName(slot, s.filled ? QString() : QStringLiteral("palette_empty_slot"));
            SetBkImage(slot, s.filled ? QString() : QString::fromLatin1(kEmptySlotImage));
            SetSelectedImage(slot, s.filled ? QString() : QString::fromLatin1(kEmptySlotSelectedImage));
            if (s.filled) {
                SetSelectedBkColor(slot, s.colour);
                SetBorderSize(slot, 0);
            }
            if (i == m.collectIndex() && !IsSelected(slot)) SetSelected(slot, true, false);
        }
    }
    // The toggle is touched only when it disagrees with the model, for example after a wheel
    // change has cleared the seven-colour choice.
    if (QWidget* seven = Find("7color"); seven && IsSelected(seven) != m.sevenColour())
        SetSelected(seven, m.sevenColour(), false);
}

std::uint32_t CColorSelectWnd::ChosenColour() const {
    // The preview holds what the last Refresh showed. Without a preview the model's colour is
    // used, and before InitWindow the initial colour.
    if (QWidget* preview = Find("color_show_btn")) return GetBkColor(preview);
    return m_model ? m_model->currentColour() : m_initial;
}

void CColorSelectWnd::Notify(TNotifyUI& msg) {
    const QString name = msg.SenderName();
    const QString& type = msg.sType;
    if (type == QLatin1String(msgtype::click)) {
        // "okbtn" gives 1 when the skin has a wheel and 2 when it has none; Open treats both as a
        // confirmation.
        if (name == QLatin1String("okbtn"))
            Close(Find("Pallet") ? 1 : 2);
        else if (name == QLatin1String("closebtn") || name == QLatin1String("laterbtn"))
            Close(0);
        else if (name == QLatin1String("minbtn"))
            showMinimized();
        else if (name == QLatin1String("maxbtn"))
            showMaximized();
        else if (name == QLatin1String("restorebtn"))
            showNormal();
        return;
    }
    // Clicks are handled above; every other message needs the model that InitWindow builds.
    if (!m_model) return;
    if (type == QLatin1String(msgtype::selectchanged)) {
        if (name == QLatin1String("7color")) {
            m_model->setSevenColour(IsSelected(msg.pSender));
            Refresh();
            return;
        }
        // A selectchanged also arrives for the option that lost the selection; only the newly
        // selected option changes the model.
        if (!IsSelected(msg.pSender)) return; // the option that lost the selection
        // "color_option_12" splits into "color_option_" and 12. A name with another prefix, or
        // with no trailing digits, is ignored.
        const IndexName split = SplitIndexName(name);
        if (split.prefix == QLatin1String("color_option_"))
            m_model->choosePreset(split.index);
        else if (split.prefix == QLatin1String("collect_color_option_"))
            m_model->chooseCollected(split.index);
        else
            return;
        Refresh();
    } else if (type == QLatin1String(msgtype::colorchanged) && name == QLatin1String("Pallet")) {
        // The wheel passes its new colour in wParam.
        m_model->wheelChanged(static_cast<std::uint32_t>(msg.wParam));
        Refresh();
    } else if ((type == QLatin1String(msgtype::killfocus) || type == QLatin1String(msgtype::return_)) &&
               (name == QLatin1String("color_edit_r") || name == QLatin1String("color_edit_g") ||
                name == QLatin1String("color_edit_b"))) {
        auto text = [this](const char* edit) {
            QWidget* c = Find(edit);
            // A missing field yields empty text, which the model reads as 0.
            return c ? GetText(c).trimmed().toStdString() : std::string();
        };
        // Leaving or confirming any one field reads all three, so the colour is rebuilt whole from
        // them.
        m_model->editsChanged(text("color_edit_r"), text("color_edit_g"), text("color_edit_b"));
        Refresh();
    }
}

LRESULT CColorSelectWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (uMsg == WM_CLOSE) {
        bHandled = true;
        Close(0);
        return 0;
    }
    if (uMsg == WM_DPICHANGED) {
        // The low word of WM_DPICHANGED's wParam is the new horizontal DPI.
        SetDpi(static_cast<int>(wParam & 0xFFFF));
        bHandled = true;
        return 0;
    }
    if (uMsg == 3089) { // language changed: texts follow by themselves
        update();
        bHandled = true;
        return 0;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam, bHandled);
}

void CColorSelectWnd::SetDpi(int dpi) {
    if (!SetDPI(dpi)) DebugWrite(zv::log::Channel::App, QStringLiteral("SET_WND DPI SET ERROR"));
    ResetDPIAssets();
}

bool CColorSelectWnd::IsOpen() {
    // The QPointer becomes null by itself if the window is deleted, and Open also clears it after
    // the modal run.
    return !g_open.isNull() && !g_open->IsClosed();
}

CColorSelectWnd::Choice CColorSelectWnd::Open(QWidget* owner, std::uint32_t initialColour,
                                              bool sevenColourAllowed, int dpi) {
    Choice choice{0, initialColour, false};
    // A second request gets result 0 and its own initial colour back, without showing anything.
    if (IsOpen()) return choice;
    auto* wnd = new CColorSelectWnd(initialColour, sevenColourAllowed);
    if (!wnd->Create(owner, QStringLiteral("PalletDialog"))) {
        delete wnd;
        return choice;
    }
    g_open = wnd;
    wnd->SetDpi(dpi);
    wnd->CenterWindow();
    choice.result = wnd->ShowModal();
    // Any other value the modal run returns counts as cancelled.
    if (choice.result != 1 && choice.result != 2) choice.result = 0;
    choice.colour = wnd->ChosenColour();
    choice.sevenColour = wnd->Model().sevenColour();
    g_open = nullptr;
    // The window is freed once control returns to the event loop, after its colour and flag have
    // been read above.
    wnd->deleteLater();
    return choice;
}

} // namespace zv::windows
