/*
 * Runs the headset's page: lighting, equaliser, microphone, monitoring and voice effect. Settings
 * live in m_settings and m_bands, go to the profile through storeSettings and SaveProfile after
 * changes, and RefreshPage draws every control from them. The audio side is a HeadsetAudio built
 * once per page over a backend chosen in StartAudio. The microphone and monitoring handlers store
 * only what the backend accepted. SendLightState sends each light frame as twelve reports on the
 * command interface, skipping unchanged frames and frames that arrive while a command holds the
 * interface.
 */
#include "devices/HeadsetDevice.h"

#include "common/AppPaths.h"
#include "devices/KindSupport.h"
#include "devices/StripSupport.h"
#include "headset/ConfLibApi.h"
#include "headset/SimulatedAudioBackend.h"
#include "ui/Controls.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>

namespace zv::devices {

using zv::headset::kBandCount;
using zv::headset::kCustomPreset;
using zv::headset::kPresetCount;

namespace {

constexpr int kLedCount = 13;
// Upper bound for every scaled LED component sent to the headset.
constexpr std::uint8_t kChannelLimit = 247;
// A frame is twelve output reports on the interface the commands use too: one that did not change
// is not sent on every 5 ms light tick, which would keep the interface busy for nothing, but only
// this often, so that a headset that missed a report still catches up.
constexpr std::uint32_t kUnchangedResendMs = 250;

// Process-wide factory and sink, set through the static setters; when either is empty it is simply
// not used.
CZentroviHS6533Device::BackendFactory& backendFactory() {
    static CZentroviHS6533Device::BackendFactory f;
    return f;
}

CZentroviHS6533Device::MessageSink& messageSink() {
    static CZentroviHS6533Device::MessageSink s;
    return s;
}

// Milliseconds from a steady clock, cut to 32 bits. The resend check subtracts in unsigned
// arithmetic, so the interval stays correct across the wrap.
std::uint32_t nowMs() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

QString lowerName(const std::string& s) {
    // Case folding lets the duplicate check treat names that differ only in case as equal.
    return QString::fromStdString(s).toCaseFolded();
}

} // namespace

void CZentroviHS6533Device::SetBackendFactory(BackendFactory factory) {
    backendFactory() = std::move(factory);
}

void CZentroviHS6533Device::SetMessageSink(MessageSink sink) {
    messageSink() = std::move(sink);
}

void CZentroviHS6533Device::tell(const QString& text) {
    debugOut(text.toStdString());
    // Every message goes to the debug output, and also to the sink when one is set.
    if (messageSink()) messageSink()(this, text);
}

QWidget* CZentroviHS6533Device::control(const QString& name) {
    return zv::ui::FindSubControlByName(this, name);
}

QWidget* CZentroviHS6533Device::control(const char* name) {
    return control(QString::fromLatin1(name));
}

// ---- Page and device -----------------------------------------------------------------------------

void CZentroviHS6533Device::BuildPage() {
    CZentroviUSBDevice::BuildPage();
    // Until the profile is read the panels act on the factory settings, never on zeros.
    UseFactoryLightSettings();
    // The custom name field takes a name of a length the list can show.
    if (QWidget* edit = control("custom_eq_name_edit")) zv::ui::SetMaxChar(edit, kMaxEqNameLength);
    for (int i = 0; i < kBandCount; ++i)
        if (QWidget* s = control(zv::ui::IndexedName(QStringLiteral("6533_eq_hz_slider_"), i))) {
            zv::ui::SetMinValue(s, -20);
            zv::ui::SetMaxValue(s, 20);
        }
    // The audio side starts while the page is being built, before any profile has been loaded.
    StartAudio();
}

void CZentroviHS6533Device::LoadFromDevice() {
    // The headset loads its profile instead of reading device information. The audio state read
    // afterwards overrides the profile's microphone, monitoring and voice settings before the page
    // is drawn.
    LoadProfile();
    ReadAudioState();
    RefreshPage();
    StartLightEffects();
    // The light engine, when there is one, takes the profile's light list and steps.
    if (auto* engine = Engine())
        engine->ApplyProfile(m_profile.GetLightList(), m_profile.GetLightEffectSteps());
}

void CZentroviHS6533Device::SendLightState() {
    if (!LightControl()) return;
    PreviewLeds();
    std::array<std::uint8_t, 3 * kLedCount> values{}; // red 0-12, green 0-12, blue 0-12
    // Only as many LEDs as both the device and the frame hold are filled; the rest stay 0.
    const int count = std::min(LedCount(), kLedCount);
    for (int i = 0; i < count; ++i) {
        const zv::lighting::LedColour c = ledLightState().get(i);
        // Each component is scaled by the LED's brightness over 256 and then clamped. For example,
        // 200 at brightness 128 gives 100, while 255 at brightness 255 gives 254, which is clamped
        // to 247.
        auto scaled = [&c](std::uint8_t v) {
            return static_cast<std::uint8_t>(
                std::min<unsigned>((unsigned{v} * c.brightness) >> 8, kChannelLimit));
        };
        values[static_cast<std::size_t>(i)] = scaled(c.r);
        values[static_cast<std::size_t>(kLedCount + i)] = scaled(c.g);
        values[static_cast<std::size_t>(2 * kLedCount + i)] = scaled(c.b);
    }
    const std::uint32_t now = nowMs();
    // An unchanged frame is resent at most every 250 ms; the first frame and any changed frame are
    // sent at once.
    if (m_sentOnce && values == m_lastValues && now - m_lastSentMs < kUnchangedResendMs) return;
    static constexpr std::uint8_t kOrder[12][2] = {{0x22, 0xAA}, {0x22, 0xAD}, {0x44, 0xAA}, {0x44, 0xAD},
                                                   {0x22, 0xAB}, {0x22, 0xAE}, {0x44, 0xAB}, {0x44, 0xAE},
                                                   {0x22, 0xAC}, {0x22, 0xAF}, {0x44, 0xAC}, {0x44, 0xAF}};
    // m_reports is rebuilt with all twelve reports on every frame, whether or not they end up
    // written.
    m_reports.clear();
    // A command exchange holds the interface: this frame is skipped, the next tick sends.
    zv::hid::CommandChannel& ch = Channel();
    // try_to_lock never waits. Without the lock the reports are still built, but none is written.
    std::unique_lock lock(ch.transportLock, std::try_to_lock);
    for (const auto& o : kOrder) {
        // The channel and the half come from the second byte. For example, 0xAE gives
        // (0xAE-0xAA)%3 = 1, the green row, and since it is at least 0xAD it is the second half,
        // LEDs 7 to 12.
        const int channel = (o[1] - 0xAA) % 3; // AA/AD red, AB/AE green, AC/AF blue
        const bool second = o[1] >= 0xAD;
        m_report[0] = 0xFF;
        m_report[1] = o[0];
        m_report[2] = o[1];
        m_report[3] = 0;
        // a second-half report leaves byte 10 as the report before it left it
        for (int i = 0; i < (second ? 6 : 7); ++i)
            m_report[static_cast<std::size_t>(4 + i)] =
                values[static_cast<std::size_t>(channel * kLedCount + (second ? 7 : 0) + i)];
        // A first-half report fills bytes 4 to 10 with LEDs 0 to 6, and a second-half report fills
        // bytes 4 to 9 with LEDs 7 to 12. Everything from byte 11 on is zero.
        std::fill(m_report.begin() + 11, m_report.end(), 0);
        m_reports.push_back(m_report);
        // Its result does not matter: the next tick sends the next frame.
        if (lock.owns_lock() && ch.wired.IsOpen())
            ch.wired.Write(m_report.data(), kLedReportSize, nullptr, 100);
    }
    // Without the lock nothing is recorded as sent, so the next tick tries the same values again
    // instead of waiting 250 ms.
    if (!lock.owns_lock()) return;
    m_lastValues = values;
    m_lastSentMs = now;
    m_sentOnce = true;
}

// ---- Profile -------------------------------------------------------------------------------------

int CZentroviHS6533Device::LoadProfile() {
    // The document is loaded and its light settings applied before the headset settings and names
    // are taken from it.
    LoadProfileDocument();
    ApplyLightSettings();
    m_settings = m_profile.GetHeadsetSettings();
    m_customNames = m_profile.GetCustomEqNames();
    // Custom mode takes the bands of the selected custom entry; any other type takes its preset's
    // stored bands. The resize pads a short list with 0 and cuts a long one to kBandCount.
    if (m_settings.eqType == kCustomPreset)
        m_bands = m_profile.GetCustomEqBands(m_settings.customEqSeletIndex);
    else
        m_bands = m_profile.GetEqBands(m_settings.eqType);
    m_bands.resize(kBandCount, 0);
    // Always reports success.
    return 1;
}

void CZentroviHS6533Device::ReloadProfile() {
    // Resets to the factory document, writes it back as the profile and redraws the page.
    LoadFactoryDocument();
    ApplyLightSettings();
    SaveProfile();
    RefreshPage();
}

void CZentroviHS6533Device::storeSettings() {
    m_profile.SetHeadsetSettings(m_settings);
}

void CZentroviHS6533Device::RefreshPage() {
    using namespace zv::ui;
    if (auto* panel = strip::LightPanelOf(*this)) panel->ShowLightEffect(m_profile.GetLightInfo());
    if (QWidget* w = control("magic_enable_option")) SetSelected(w, m_settings.magicEnable != 0, false);
    if (QWidget* w = control("magic_option_layout")) SetEnabled(w, m_settings.magicEnable != 0);
    for (int t = 1; t <= 4; ++t)
        if (QWidget* w = control(IndexedName(QStringLiteral("magic_option_"), t)))
            SetSelected(w, m_settings.magicType == t, false);
    if (QWidget* w = control("6533_MicIn_option")) SetSelected(w, m_settings.micInSelect != 0, false);
    if (QWidget* w = control("6533_MicIn_slider")) SetValue(w, m_settings.micInValue, false);
    if (QWidget* w = control("6533_MicMoniter_option"))
        SetSelected(w, m_settings.micMoniterSelect != 0, false);
    if (QWidget* w = control("6533_MicMoniter_slider")) SetValue(w, m_settings.micMoniterValue, false);
    showEqOption(m_settings.eqType);
    fillCustomNames();
    // The combo is set only when the stored index names an existing entry; otherwise it stays as
    // fillCustomNames left it.
    if (QWidget* combo = control("custom_eq_name_combo"))
        if (m_settings.customEqSeletIndex >= 0 &&
            m_settings.customEqSeletIndex < static_cast<int>(m_customNames.size()))
            SelectItem(combo, m_settings.customEqSeletIndex, false);
    enableCustomArea(m_settings.eqType == kCustomPreset);
    showBands(m_bands);
    showAvailability();
}

// ---- Audio side ----------------------------------------------------------------------------------

void CZentroviHS6533Device::StartAudio() {
    if (m_audio) return; // once per page
    std::unique_ptr<zv::headset::AudioBackend> backend;
    // The backend comes from the installed factory first. Next comes the simulator, when
    // ZENTROVI_DEVSIM is set and non-empty. Otherwise the backend is chosen from the configuration
    // library for the interface's vendor and product ids.
    if (backendFactory()) {
        backend = backendFactory()(*this);
    } else if (!qEnvironmentVariableIsEmpty("ZENTROVI_DEVSIM")) {
        // A simulated headset has no card and no chip to reach: its audio side is simulated too.
        backend = std::make_unique<zv::headset::SimulatedAudioBackend>();
    } else {
        const auto& r = GetInterfaceRecord();
        backend = zv::headset::HeadsetAudio::ChooseBackend(
            zv::paths::dataDir() / zv::headset::kConfLibRelativePath, r.vendorId, r.productId);
    }
    m_audio = std::make_unique<zv::headset::HeadsetAudio>(std::move(backend));
    debugOut(std::string("HS audio: ") + m_audio->BackendName());
    std::vector<std::string> messages;
    m_audio->Start(messages);
    // The boxes wait for the window: the page is being built now.
    for (const std::string& m : messages) {
        const QString text = QString::fromStdString(m);
        // Each message reaches tell on a later pass of the event loop. The lambda copies the text
        // because the loop variable does not outlive this call.
        QMetaObject::invokeMethod(
            this, [this, text] { tell(text); }, Qt::QueuedConnection);
    }
    showAvailability();
}

void CZentroviHS6533Device::ReadAudioState() {
    if (!m_audio) return;
    const zv::headset::AudioState s = m_audio->ReadState();
    // Each value the backend reports overrides the stored setting; any value it leaves empty keeps
    // the profile's setting.
    if (s.micOn) {
        m_micMuted = !*s.micOn;
        m_settings.micInSelect = *s.micOn ? 1 : 0;
    }
    if (s.micLevel) m_settings.micInValue = *s.micLevel;
    if (s.monitorOn) {
        m_monitorMuted = !*s.monitorOn;
        m_settings.micMoniterSelect = *s.monitorOn ? 1 : 0;
    }
    if (s.monitorLevel) m_settings.micMoniterValue = *s.monitorLevel;
    if (s.voiceEffectOn) m_settings.magicEnable = *s.voiceEffectOn ? 1 : 0;
    if (s.voiceEffectType) m_settings.magicType = *s.voiceEffectType;
    // When the backend gives no on/off state, the mute flags follow the stored selections, so the
    // toggles start from what the page shows.
    if (!s.micOn) m_micMuted = m_settings.micInSelect == 0;
    if (!s.monitorOn) m_monitorMuted = m_settings.micMoniterSelect == 0;
}

void CZentroviHS6533Device::showAvailability() {
    using namespace zv::ui;
    // Without an audio side, the capabilities are default-constructed.
    const zv::headset::Capabilities can = m_audio ? m_audio->Can() : zv::headset::Capabilities{};
    // What this system cannot reach is said in words instead of offering a control that does nothing.
    auto area = [this](const char* controls, const char* note, bool available) {
        if (QWidget* w = control(controls)) SetVisible(w, available);
        if (QWidget* n = control(note)) SetVisible(n, !available);
    };
    area("6533_eq_layout", "6533_eq_unavailable", can.equaliser);
    area("magic_controls_layout", "magic_unavailable", can.voiceEffect);
    area("6533_MicIn_layout", "6533_MicIn_unavailable", can.microphone);
    area("6533_MicMoniter_layout", "6533_MicMoniter_unavailable", can.monitoring);
}

void CZentroviHS6533Device::showBands(const std::vector<int>& bands) {
    // Only indices below both kBandCount and the list size are shown; any other slider keeps its
    // value.
    for (int i = 0; i < kBandCount && i < static_cast<int>(bands.size()); ++i)
        if (QWidget* s = control(zv::ui::IndexedName(QStringLiteral("6533_eq_hz_slider_"), i)))
            zv::ui::SetValue(s, bands[static_cast<std::size_t>(i)], false);
}

void CZentroviHS6533Device::showEqOption(int preset) {
    // Options 1 to kCustomPreset are named by preset number. Only the matching option is selected,
    // and none is selected for a number outside that range.
    for (int p = 1; p <= kCustomPreset; ++p)
        if (QWidget* w = control(zv::ui::IndexedName(QStringLiteral("6533_eq_option_"), p)))
            zv::ui::SetSelected(w, p == preset, false);
}

void CZentroviHS6533Device::enableCustomArea(bool on) {
    if (QWidget* w = control("custom_eq_option_layout")) zv::ui::SetEnabled(w, on);
}

void CZentroviHS6533Device::fillCustomNames() {
    QWidget* combo = control("custom_eq_name_combo");
    if (!combo) return;
    // The combo is emptied and refilled, so its indices match m_customNames.
    zv::ui::RemoveAllItems(combo);
    for (const std::string& n : m_customNames) {
        const QString name = QString::fromStdString(n);
        zv::ui::AddPlainItem(combo, name, name);
    }
}

int CZentroviHS6533Device::selectedCustom() {
    QWidget* combo = control("custom_eq_name_combo");
    const int k = combo ? zv::ui::GetCurSel(combo) : -1;
    // Returns -1 when there is no combo, nothing is selected, or the selection lies past the name
    // list.
    return k >= 0 && k < static_cast<int>(m_customNames.size()) ? k : -1;
}

void CZentroviHS6533Device::SelectEqPreset(int p) {
    // Presets run from 1 to kCustomPreset; anything else is ignored.
    if (p <= 0 || p > kCustomPreset) return;
    // Choosing custom applies the selected custom entry. With no entry selected, it only switches
    // the mode and stores it.
    if (p == kCustomPreset) {
        m_settings.eqType = kCustomPreset;
        showEqOption(kCustomPreset);
        enableCustomArea(true);
        ApplyCustomEq();
        storeSettings();
        SaveProfile();
        return;
    }
    // Preset p sits at index p-1 of the built-in table. The equaliser is enabled, each band is
    // written in turn, and the bands are then stored as that preset's bands in the profile.
    const auto& preset = zv::headset::EqPresets()[static_cast<std::size_t>(p - 1)];
    if (m_audio) m_audio->EnableEqualiser();
    for (int i = 0; i < kBandCount; ++i) {
        m_bands[static_cast<std::size_t>(i)] = preset[static_cast<std::size_t>(i)];
        if (m_audio) m_audio->WriteBand(i, preset[static_cast<std::size_t>(i)]);
    }
    showBands(m_bands);
    m_settings.eqType = p;
    showEqOption(p);
    enableCustomArea(false);
    storeSettings();
    m_profile.SetEqBands(p, m_bands);
    SaveProfile();
}

void CZentroviHS6533Device::ChangeEqBand(int i) {
    if (i < 0 || i >= kBandCount) return;
    // Moving a slider while a preset is active switches the equaliser to custom and clears the
    // combo selection, so the bands belong to no saved entry until one is saved or chosen.
    if (m_settings.eqType != kCustomPreset) {
        m_settings.eqType = kCustomPreset;
        showEqOption(kCustomPreset);
        if (QWidget* combo = control("custom_eq_name_combo")) zv::ui::SelectItem(combo, -1, false);
        enableCustomArea(true);
    }
    QWidget* s = control(zv::ui::IndexedName(QStringLiteral("6533_eq_hz_slider_"), i));
    const int value = s ? zv::ui::GetValue(s) : 0;
    // A missing slider counts as 0. The value goes to the headset at once, but the profile is not
    // saved here; SaveCustomEq does that.
    m_bands[static_cast<std::size_t>(i)] = value;
    if (m_audio) m_audio->WriteBand(i, value);
}

void CZentroviHS6533Device::ApplyCustomEq() {
    const int k = selectedCustom();
    if (k < 0) return;
    std::vector<int> bands = m_profile.GetCustomEqBands(k);
    // Padding keeps the loop below in range when the profile holds fewer bands.
    bands.resize(kBandCount, 0);
    if (m_audio) m_audio->EnableEqualiser();
    m_bands = bands;
    showBands(bands);
    for (int i = 0; i < kBandCount; ++i)
        if (m_audio) m_audio->WriteBand(i, bands[static_cast<std::size_t>(i)]);
    m_settings.customEqSeletIndex = k;
    storeSettings();
    SaveProfile();
}

// Returns one of the kEq results. With an empty name, the sliders overwrite the selected custom
// entry, and the save is refused when none is selected. Otherwise the name is checked for length,
// then list size, then case-insensitive duplicates, before a new entry is appended.
int CZentroviHS6533Device::SaveCustomEq() {
    QWidget* edit = control("custom_eq_name_edit");
    const QString name = edit ? zv::ui::GetText(edit).trimmed() : QString();
    std::vector<int> bands(kBandCount, 0);
    for (int i = 0; i < kBandCount; ++i)
        if (QWidget* s = control(zv::ui::IndexedName(QStringLiteral("6533_eq_hz_slider_"), i)))
            bands[static_cast<std::size_t>(i)] = zv::ui::GetValue(s);
    if (name.isEmpty()) {
        const int k = selectedCustom();
        if (k < 0) return kEqRefused;
        m_bands = bands;
        m_settings.customEqSeletIndex = k;
        storeSettings();
        m_profile.SetCustomEqBands(k, bands);
        SaveProfile();
        return kEqSaved;
    }
    if (name.size() > kMaxEqNameLength) return kEqNameTooLong;
    if (static_cast<int>(m_customNames.size()) >= kMaxCustomEq) return kEqListFull;
    // For example, saving "Bass" when "bass" already exists returns kEqDuplicate.
    const QString folded = name.toCaseFolded();
    for (const std::string& n : m_customNames)
        if (lowerName(n) == folded) return kEqDuplicate;
    m_customNames.push_back(name.toStdString());
    // The new entry is the last one, so its index is the list size minus one, and it becomes the
    // selection.
    const int k = static_cast<int>(m_customNames.size()) - 1;
    fillCustomNames();
    if (QWidget* combo = control("custom_eq_name_combo")) zv::ui::SelectItem(combo, k, false);
    if (edit) zv::ui::SetPlainText(edit, QString());
    m_bands = bands;
    m_settings.customEqSeletIndex = k;
    storeSettings();
    m_profile.SetCustomEqBands(k, bands);
    m_profile.SetCustomEqNames(m_customNames);
    SaveProfile();
    return kEqSaved;
}

void CZentroviHS6533Device::DeleteCustomEq() {
    const int k = selectedCustom();
    // Nothing is selected, so there is nothing to delete.
    if (k < 0) return;
    // The name and its bands are removed at the same index, so later entries shift down together.
    m_customNames.erase(m_customNames.begin() + k);
    m_profile.RemoveCustomEqBands(k);
    fillCustomNames();
    // With no custom entry left, the equaliser falls back to preset 1. Otherwise the first
    // remaining entry is selected and shown.
    if (m_customNames.empty()) {
        showEqOption(1);
        m_settings.eqType = 1;
        m_settings.customEqSeletIndex = 0;
        storeSettings();
        m_bands = m_profile.GetEqBands(1);
        showBands(m_bands);
        enableCustomArea(false);
    } else {
        m_settings.customEqSeletIndex = 0;
        if (QWidget* combo = control("custom_eq_name_combo")) zv::ui::SelectItem(combo, 0, false);
        storeSettings();
        m_bands = m_profile.GetCustomEqBands(0);
        showBands(m_bands);
    }
    m_profile.SetCustomEqNames(m_customNames);
    SaveProfile();
}

void CZentroviHS6533Device::ToggleMicrophone() {
    // The switch is flipped before the backend is asked, and put back if the call fails or there
    // is no audio side. The flag and the settings change only on success.
    const bool muted = !m_micMuted;
    if (QWidget* w = control("6533_MicIn_option")) zv::ui::SetSelected(w, !muted, false);
    if (!m_audio || !m_audio->SetMicrophoneMuted(muted)) {
        // The headset kept its state: so does the switch.
        if (QWidget* w = control("6533_MicIn_option")) zv::ui::SetSelected(w, !m_micMuted, false);
        return;
    }
    m_micMuted = muted;
    m_settings.micInSelect = muted ? 0 : 1;
    storeSettings();
    SaveProfile();
}

void CZentroviHS6533Device::ToggleMonitoring() {
    // Same order as ToggleMicrophone: the switch flips first and is reverted on failure.
    const bool muted = !m_monitorMuted;
    if (QWidget* w = control("6533_MicMoniter_option")) zv::ui::SetSelected(w, !muted, false);
    if (!m_audio || !m_audio->SetMonitoringMuted(muted)) {
        if (QWidget* w = control("6533_MicMoniter_option")) zv::ui::SetSelected(w, !m_monitorMuted, false);
        return;
    }
    m_monitorMuted = muted;
    m_settings.micMoniterSelect = muted ? 0 : 1;
    storeSettings();
    SaveProfile();
}

void CZentroviHS6533Device::SetMicrophoneLevel() {
    QWidget* s = control("6533_MicIn_slider");
    if (!s) return;
    // The slider value is clamped to 0-100 before it is sent, and the setting is stored only if
    // the backend accepts it.
    const int level = std::clamp(zv::ui::GetValue(s), 0, 100);
    if (!m_audio || !m_audio->SetMicrophoneLevel(level)) return;
    m_settings.micInValue = level;
    storeSettings();
    SaveProfile();
}

void CZentroviHS6533Device::SetMonitoringLevel() {
    QWidget* s = control("6533_MicMoniter_slider");
    if (!s) return;
    const int level = std::clamp(zv::ui::GetValue(s), 0, 100);
    if (!m_audio || !m_audio->SetMonitoringLevel(level)) return;
    m_settings.micMoniterValue = level;
    storeSettings();
    SaveProfile();
}

void CZentroviHS6533Device::ToggleVoiceEffect() {
    QWidget* option = control("magic_enable_option");
    // The option's current selection state is the new value, and a missing option reads as off.
    // The setting is stored whatever the backend does with it.
    const bool on = option && zv::ui::IsSelected(option);
    if (QWidget* w = control("magic_option_layout")) zv::ui::SetEnabled(w, on);
    if (m_audio) m_audio->SetVoiceEffect(on);
    m_settings.magicEnable = on ? 1 : 0;
    storeSettings();
    SaveProfile();
}

void CZentroviHS6533Device::SelectVoiceEffect(int t) {
    // Type 0 is ignored. Types 1 to 4 each have their own option, and the matching one is
    // selected.
    if (t == 0) return;
    if (m_audio) m_audio->SelectVoiceEffect(t);
    m_settings.magicType = t;
    for (int i = 1; i <= 4; ++i)
        if (QWidget* w = control(zv::ui::IndexedName(QStringLiteral("magic_option_"), i)))
            zv::ui::SetSelected(w, i == t, false);
    storeSettings();
    SaveProfile();
}

} // namespace zv::devices
