/*
 * A Qt widget that is at once a device's page and the code that drives the device. Light state
 * changes through SetLedColour and SetLightSettings, and each change wakes the lighting engine.
 * SendLightState then previews the LEDs on the page's buttons, no more often than the screen
 * refreshes, builds a brightness-scaled RGB frame and streams it on the wired command channel.
 * Writes run on a WriteQueue that is created on first use; their results come back through this
 * object's event queue, and writesSettled fires once none are pending. Each notification side has
 * its own reader thread, whose events are queued back to the object and dropped after Shutdown.
 */
#include "devices/ZentroviUSBDevice.h"

#include "common/AppPaths.h"
#include "common/DebugLog.h"
#include "controls/DeviceKeyButton.h"
#include "controls/LightControl.h"
#include "devices/WriteQueue.h"
#include "devices/lighting/BaseEffects.h"
#include "macros/MacroDocuments.h"
#include "profiles/BasicProfiledata.h"
#include "profiles/KeySetControl.h"
#include "ui/Controls.h"
#include "ui/Notice.h"
#include "ui/Resource.h"

#include <QMetaObject>
#include <QScreen>

#include <chrono>
#include <utility>

namespace zv::devices {

using zv::hid::CommandChannel;
using zv::hid::HidDevice;

using zv::lighting::LedColour;

namespace {

void debugOut(std::string_view text) {
    zv::log::write(zv::log::Channel::Devices, text);
}

// LED index whose three frame bytes BuildFrame never writes.
constexpr int kNoKeyPosition = 170;
// How long StreamFrame sends nothing after a send fails.
constexpr std::uint32_t kFailedFrameHoldMs = 200;

// The number after `prefix` in `text`, or -1 when text is not prefix + digits.
int numberAfter(const QString& text, QLatin1String prefix) {
    // Examples with prefix "key_": "key_12" gives 12, "key_" gives -1 because no digits follow,
    // "key_x" gives -1 because toInt fails, and "key_-3" gives -1 because the value is negative.
    if (!text.startsWith(prefix) || text.size() == prefix.size()) return -1;
    bool ok = false;
    const int n = text.mid(prefix.size()).toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

std::uint8_t scaleChannel(std::uint8_t c, std::uint8_t brightness) {
    // The channel is multiplied by brightness and divided by 256, e.g. c=200 at brightness 128
    // gives 25600>>8 = 100.
    return static_cast<std::uint8_t>((unsigned{c} * brightness) >> 8);
}

} // namespace

// The light state starts with zero LEDs; SetLedCount sizes it.
CZentroviUSBDevice::CZentroviUSBDevice(QWidget* parent)
    : QWidget(parent), m_led(std::make_unique<zv::lighting::LedLightState>(0)),
      m_effectState(std::make_unique<zv::lighting::LightingState>()) {
    // Every page holds options of the same group names; each page's groups are its own.
    setProperty("groupscope", true);
}

CZentroviUSBDevice::~CZentroviUSBDevice() {
    Shutdown();
}

void CZentroviUSBDevice::Shutdown() {
    // Cleared first, so events already queued to this object return without being handled once
    // Shutdown has begun.
    m_alive = false;
    // The engine and the readers stop before the command channel closes under its transport lock.
    StopLightEffects();
    CloseNotifications();
    {
        std::lock_guard lock(m_channel.transportLock);
        m_channel.CloseInterfaces();
    }
    // The running write ends with the closed channel; the queued ones are dropped.
    if (m_writer) m_writer->Stop();
}

// ---- Device writes -----------------------------------------------------------------------------

void CZentroviUSBDevice::PostWrite(std::function<int()> io, std::function<void(int)> done) {
    // Created on the first write. Its deliver queues the result lambda to this object, so done,
    // the counter and the signal run on this object's thread, not on the writer.
    if (!m_writer) {
        // The writer stops (Shutdown) before the device goes; a result still on its way to a
        // device that has gone is dropped with the device's pending events.
        m_writer = std::make_unique<WriteQueue>([this](std::function<void()> result) {
            QMetaObject::invokeMethod(this, std::move(result), Qt::QueuedConnection);
        });
    }
    // Counted up here and down in the queued callback. Example: with two writes posted, the first
    // result leaves 1 and emits nothing; the second reaches 0 and emits writesSettled.
    ++m_writesPending;
    m_writer->Post(std::move(io), [this, done = std::move(done)](int rc) {
        --m_writesPending;
        if (done) done(rc);
        if (m_writesPending == 0) {
            // Reads and resets the flag that ReportWriteFailure sets, so each settle reports only
            // the failures since the last one.
            const bool failed = std::exchange(m_writeFailedSinceSettled, false);
            emit writesSettled(failed);
        }
    });
}

void CZentroviUSBDevice::ReportWriteFailure() {
    auto& res = zv::ui::CResourceManager::Instance();
    const QString key = m_tabItem ? m_tabItem->NameKey() : QString();
    // Uses the tab item's name text when the resources have it; otherwise uses the kind name.
    const QString name = !key.isEmpty() && res.HasText(key) ? res.GetText(key) : m_kindName;
    QString text = res.GetText(QStringLiteral("device_write_failed_text"));
    // Each "%s" in the message text becomes the device name.
    text.replace(QLatin1String("%s"), name);
    debugOut("device write failed");
    // Read and cleared by the next settle in PostWrite.
    m_writeFailedSinceSettled = true;
    zv::ui::ShowNotice(this, text, zv::ui::NoticeKind::Failed);
}

// ---- Page --------------------------------------------------------------------------------------

void CZentroviUSBDevice::SetKeyCount(int count) {
    // A negative count becomes 0.
    m_keyCount = std::max(0, count);
}

void CZentroviUSBDevice::SetLedCount(int count) {
    m_ledCount = std::max(0, count);
    // The engine, which was built with this object as owner, is stopped before the light state it
    // works on is replaced; it is not restarted here.
    StopLightEffects();
    m_led = std::make_unique<zv::lighting::LedLightState>(m_ledCount);
    // The frame becomes LED count × 3 zero bytes.
    m_frame.assign(static_cast<std::size_t>(m_ledCount) * 3, 0);
}

void CZentroviUSBDevice::BuildPage() {
    m_keyButtons.clear();
    m_ledButtons.clear();
    m_shownLeds.clear();
    // With no page skin there is nothing to map, so both counts drop to zero.
    if (m_pageXml.isEmpty()) {
        m_keyCount = 0;
        SetLedCount(0);
        return;
    }
    // Both tables are indexed by key or LED number. A slot stays null when no button carries that
    // number.
    m_keyButtons.assign(static_cast<std::size_t>(m_keyCount), nullptr);
    m_ledButtons.assign(static_cast<std::size_t>(m_ledCount), nullptr);
    // This differs from the dark cell {0,0,0,0}, so the first preview repaints dark cells as well.
    m_shownLeds.assign(static_cast<std::size_t>(m_ledCount), LedColour{0, 0, 0, 1}); // shown once
    m_selectPanel = nullptr;
    // Takes the first key-set child, if the page has one.
    m_keySet = findChild<zv::profiles::CKeySetControlUI*>();
    if (m_keySet) {
        m_keySet->FindControls();
        // Flag 1 for keyboard lighting, 0 for every other kind.
        m_keySet->SetDeviceFlag(lightingKind() == zv::lighting::LightingKind::Keyboard ? 1 : 0);
        // Nothing to edit until a key is chosen; nothing unsaved yet.
        if (QWidget* layout = m_keySet->Control("keyset_layout")) zv::ui::SetVisible(layout, false);
        for (const char* b : {"key_butt_keysave", "key_butt_keycancel", "key_butt_prosave"})
            if (QWidget* w = m_keySet->Control(b)) zv::ui::SetEnabled(w, false);
    }
    // The first widget of class SelectPanel holds the buttons. Without one, every table slot stays
    // null.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (zv::ui::GetClass(w) == QLatin1String("SelectPanel")) {
            m_selectPanel = w;
            break;
        }
    }
    if (!m_selectPanel) return;
    for (QWidget* b : m_selectPanel->findChildren<QWidget*>()) {
        if (zv::ui::GetClass(b) != QLatin1String("DeviceKeyButton")) continue;
        // The key number comes from the object name ("key_5" → slot 5) and the LED number from the
        // user data ("light_5"). A button carrying both ends up tinted red, because the LED tint
        // is applied second.
        const int key = numberAfter(b->objectName(), QLatin1String("key_"));
        if (key >= 0 && key < m_keyCount) {
            m_keyButtons[static_cast<std::size_t>(key)] = b;
            ShowLedOnButton(b, {255, 255, 255, 255});
        }
        const int led = numberAfter(zv::ui::GetUserData(b), QLatin1String("light_"));
        if (led >= 0 && led < m_ledCount) {
            m_ledButtons[static_cast<std::size_t>(led)] = b;
            ShowLedOnButton(b, {255, 0, 0, 255}); // the value 255: red
        }
    }
}

QWidget* CZentroviUSBDevice::KeyButton(int i) const {
    // Out of range gives null, and so does a button already deleted, since the QPointer clears
    // itself.
    return i >= 0 && i < KeyButtonCount() ? m_keyButtons[static_cast<std::size_t>(i)].data() : nullptr;
}

QWidget* CZentroviUSBDevice::LedButton(int i) const {
    return i >= 0 && i < LedButtonCount() ? m_ledButtons[static_cast<std::size_t>(i)].data() : nullptr;
}

void CZentroviUSBDevice::ShowLedOnButton(QWidget* button, const LedColour& c) {
    // A DeviceKeyButton takes the colour directly. Any other widget gets properties instead.
    if (auto* key = qobject_cast<zv::controls::CDeviceKeyButtonUI*>(button)) {
        key->SetLedColour(c.r, c.g, c.b, c.brightness);
        return;
    }
    // The button draws its tint from these; a button class of its own may take them as it likes.
    button->setProperty("ledcolour", QVariant::fromValue<uint>((uint{c.r} << 16) | (uint{c.g} << 8) | c.b));
    button->setProperty("ledbrightness", c.brightness);
    button->update();
}

void CZentroviUSBDevice::ShowFunctionPage(int page) {
    m_functionPage = page;
    // Looked up only when the pointer is null, that is, the first time or after the control was
    // deleted.
    if (!m_functionSwitch)
        m_functionSwitch = zv::ui::FindSubControlByName(this, QStringLiteral("device_function_switch"));
    if (!m_keyFunctionSwitch)
        m_keyFunctionSwitch =
            zv::ui::FindSubControlByName(this, QStringLiteral("device_key_function_switch"));
    int function = 0;
    int key = 0; // -1: left as it is
    // Examples: page 2 gives function 0 and key 1. Page 4 on a wired connection gives function 3
    // and leaves the key switch as it is; on any other connection it gives function 0 and key 2.
    // Any unlisted page gives 0 and 0.
    switch (page) {
    case 2:
    case 6: key = 1; break;
    case 3:
    case 8:
        function = 1;
        key = -1;
        break;
    case 4:
        if (m_connectionType == zv::hid::kConnKeyboardWired || m_connectionType == zv::hid::kConnMouseWired) {
            function = 3;
            key = -1;
        } else {
            key = 2;
        }
        break;
    case 7: key = 2; break;
    case 5:
        function = 2;
        key = -1;
        break;
    default: break;
    }
    if (m_functionSwitch) zv::ui::SelectItem(m_functionSwitch, function, false);
    if (key >= 0 && m_keyFunctionSwitch) zv::ui::SelectItem(m_keyFunctionSwitch, key, false);
}

void CZentroviUSBDevice::SetInterfaceRecord(const zv::hid::InterfaceRecord& record) {
    // The connection type and role are also kept separately for the getters and the checks in this
    // class.
    m_record = record;
    m_connectionType = record.connectionType;
    m_role = record.role;
}

void CZentroviUSBDevice::Notify(zv::ui::TNotifyUI&) {}

zv::lighting::LightingKind CZentroviUSBDevice::lightingKind() const {
    // Index 2, the default -1 and any other index all count as MousePad.
    switch (m_kindIndex) {
    case 0: return zv::lighting::LightingKind::Mouse;
    case 1: return zv::lighting::LightingKind::Keyboard;
    case 3: return zv::lighting::LightingKind::Headset;
    default: return zv::lighting::LightingKind::MousePad;
    }
}

// ---- Light state and effects ---------------------------------------------------------------------

void CZentroviUSBDevice::SetLedColour(int index, std::uint32_t value) {
    // Out-of-range indices are ignored. A stored colour wakes the engine so it is rendered.
    if (index < 0 || index >= m_ledCount) return;
    m_led->setValue(index, value);
    WakeLightEffects();
}

std::uint32_t CZentroviUSBDevice::GetLedColour(int index) const {
    return index >= 0 && index < m_ledCount ? m_led->getValue(index) : 0;
}

void CZentroviUSBDevice::SetLightSettings(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                          std::uint32_t d) {
    const std::uint32_t words[4] = {a, b, c, d};
    // Each word is split low byte first: byte i of word w goes to m_lightBytes[w*4+i]. For example
    // a=0x04030201 gives bytes 1,2,3,4, so selectItem=1, light=2, speed=3, fx=4.
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i)
            m_lightBytes[static_cast<std::size_t>(w * 4 + i)] =
                static_cast<std::uint8_t>(words[w] >> (8 * i));
    // Only the first eight bytes feed the effect; all 16 stay readable through LightSettingsBytes.
    LightEffect e;
    e.selectItem = m_lightBytes[0];
    e.light = m_lightBytes[1];
    e.speed = m_lightBytes[2];
    e.fx = m_lightBytes[3];
    e.multiColor = m_lightBytes[4];
    e.red = m_lightBytes[5];
    e.green = m_lightBytes[6];
    e.blue = m_lightBytes[7];
    // The effect functions and the engine read this snapshot through m_packed.load().
    m_packed.store(e);
    m_lightSettingsKnown = true;
    WakeLightEffects();
}

void CZentroviUSBDevice::SetAudioLightColour(int r, int g, int b) {
    // Stored even when there is no light panel.
    m_audioColour = {r, g, b};
    // The panel shows the colour being edited: the foreground or the background one.
    auto* panel = qobject_cast<zv::controls::CLightControlUI*>(m_lightPanel.data());
    if (!panel) return;
    AudioLightEffect a = panel->KeptAudioLightInfo();
    // Values are clamped to a byte, e.g. 300 → 255 and -5 → 0.
    const auto c = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    // A non-zero colorTypeFlags means the foreground colour is being edited.
    if (a.colorTypeFlags)
        a.fgColorR = c(r), a.fgColorG = c(g), a.fgColorB = c(b);
    else
        a.bkColorR = c(r), a.bkColorG = c(g), a.bkColorB = c(b);
    panel->SetAudioLightInfo(a);
}

std::array<int, 3> CZentroviUSBDevice::GetAudioLightColour() {
    return m_audioColour;
}

zv::lighting::RenderContext CZentroviUSBDevice::effectContext(LightEffect& fx, AudioLightEffect& audio) {
    // fx is filled from the packed settings. The clock is the test clock when one is set,
    // otherwise the steady clock.
    fx = m_packed.load();
    zv::lighting::Clock& clock = m_effectClock ? *m_effectClock : m_steadyClock;
    return zv::lighting::RenderContext{*m_effectState, *m_led, fx, audio, m_random, clock.nowMs()};
}

// Each generated method builds a context over local fx and audio and calls the zv::lighting
// function of the same name.
#define ZV_BASE_EFFECT(Name)                                                                                 \
    void CZentroviUSBDevice::Name() {                                                                        \
        LightEffect fx;                                                                                      \
        AudioLightEffect audio;                                                                              \
        zv::lighting::RenderContext ctx = effectContext(fx, audio);                                          \
        zv::lighting::Name(ctx);                                                                             \
    }
ZV_BASE_EFFECT(EffectBreathing)
ZV_BASE_EFFECT(EffectFourColourBreathing)
ZV_BASE_EFFECT(EffectStatic)
ZV_BASE_EFFECT(EffectColourCycle)
ZV_BASE_EFFECT(EffectBlink)
ZV_BASE_EFFECT(EffectFourColourBlink)
ZV_BASE_EFFECT(EffectOff)
#undef ZV_BASE_EFFECT

void CZentroviUSBDevice::SendLightState() {
    // With light control 0, nothing is previewed, built or sent.
    if (!m_lightControl) return;
    PreviewLeds();
    BuildFrame();
    StreamFrame(m_frame.data(), static_cast<int>(m_frame.size()));
}

void CZentroviUSBDevice::PreviewLeds() {
    // A page that is not on screen, or a window the user is not looking at, shows nothing; what
    // changed meanwhile shows when it is again.
    if (!isVisible() || !m_windowActive) return;
    // The preview is for the eye: painting every 5 ms light tick would cost far more than the
    // frames themselves, so the cells follow the LEDs once per refresh of the screen at most.
    const std::uint32_t now = m_steadyClock.nowMs();
    // The first call always paints. After that, with a 16 ms interval and 5 ms ticks, roughly one
    // tick in four paints. The unsigned subtraction stays correct across a wrap of the counter.
    if (m_previewShown && now - m_lastPreviewMs < previewIntervalMs()) return;
    m_previewShown = true;
    m_lastPreviewMs = now;
    // A page without LED buttons has LedButtonCount 0, so nothing is painted.
    const int count = std::min(m_ledCount, LedButtonCount());
    for (int i = 0; i < count; ++i) {
        QWidget* b = m_ledButtons[static_cast<std::size_t>(i)];
        if (!b) continue;
        const LedColour c = PreviewCellLit(i) ? m_led->get(i) : LedColour{0, 0, 0, 0};
        // Only cells whose colour changed are repainted and counted.
        if (m_shownLeds[static_cast<std::size_t>(i)] == c) continue;
        ShowLedOnButton(b, c);
        m_shownLeds[static_cast<std::size_t>(i)] = c;
        ++m_previewRepaints;
    }
}

std::uint32_t CZentroviUSBDevice::previewIntervalMs() const {
    const QScreen* s = screen();
    const double hz = s ? s->refreshRate() : 0.0;
    // An unknown or implausible rate counts as 60 Hz.
    return hz >= 20.0 && hz <= 500.0 ? static_cast<std::uint32_t>(1000.0 / hz) : 16u;
}

void CZentroviUSBDevice::BuildFrame() {
    const int count = m_ledCount;
    // resize keeps the bytes already there, so skipped entries keep their earlier content.
    m_frame.resize(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        if (i == kNoKeyPosition) continue;
        const LedColour c = m_led->get(i);
        // LED i fills bytes 3i to 3i+2 in r, g, b order; LED 2, for example, fills bytes 6 to 8.
        std::uint8_t* p = m_frame.data() + 3 * i;
        p[0] = scaleChannel(c.r, c.brightness);
        p[1] = scaleChannel(c.g, c.brightness);
        p[2] = scaleChannel(c.b, c.brightness);
    }
}

void CZentroviUSBDevice::StreamFrame(const std::uint8_t* frame, int length) {
    // A wireless channel gets no frames, and the hold state is left as it is.
    if (m_channel.wireless.load()) return;
    // A device that refused or missed a frame gets no frame for 200 ms; the window goes on.
    const std::uint32_t now = m_steadyClock.nowMs();
    // The signed difference survives a wrap of the ms counter. Example: a failure at 1000 holds
    // until 1200; at 1100 the difference is -100, so nothing is sent; at 1200 it is 0, so sending
    // resumes.
    if (m_holding && static_cast<std::int32_t>(now - m_holdFramesUntil) < 0) return;
    m_holding = false;
    if (m_channel.SendLightFrame(frame, length) != zv::hid::kResultSuccess) {
        m_holding = true;
        m_holdFramesUntil = now + kFailedFrameHoldMs;
    }
}

void CZentroviUSBDevice::SetLightControl(int value) {
    m_lightControl = value;
    // Lighting is claimed only for a non-zero value on a wired keyboard connection; setting 0
    // claims nothing and releases nothing here.
    if (value != 0 && m_connectionType == zv::hid::kConnKeyboardWired) m_channel.ClaimLighting();
}

void CZentroviUSBDevice::StartLightEffects() {
    // The engine is built once, with this object as its owner, and reused on every restart.
    if (!m_engine) m_engine = std::make_unique<zv::lighting::LightingPreviewEngine>(*this);
    m_engine->Start();
}

void CZentroviUSBDevice::WakeLightEffects() {
    if (m_engine) m_engine->Wake();
}

void CZentroviUSBDevice::StopLightEffects() {
    if (m_engine) m_engine->Stop();
}

// ---- Reactive state ------------------------------------------------------------------------------

void CZentroviUSBDevice::SetKeyMap(int which, const std::map<int, int>& map) {
    // The low bit chooses the map, e.g. 2 → map 0 and 3 → map 1.
    m_keyMaps[static_cast<std::size_t>(which & 1)] = map;
}

// ---- Files -------------------------------------------------------------------------------------

std::filesystem::path CZentroviUSBDevice::UserFolder() const {
    return zv::paths::userKindDir(m_kindName.toStdString());
}

std::filesystem::path CZentroviUSBDevice::DefaultDataDocument() const {
    return zv::paths::defaultDataDir() / (m_kindName.toStdString() + ".Json");
}

std::filesystem::path CZentroviUSBDevice::ProfileDocument() const {
    return UserFolder() / (m_profileFile.toStdString() + ".Json");
}

std::vector<KeyAssignment> CZentroviUSBDevice::KeyList() const {
    if (m_editedKeys) return *m_editedKeys;
    if (m_profileFile.isEmpty()) return {};
    // Without edits the document is read again on every call.
    return CBasicProfiledata::ReadKeyList(ProfileDocument());
}

void CZentroviUSBDevice::RefreshKeyNames() {
    RefreshKeyLabels();
    QWidget* list = zv::ui::FindSubControlByName(this, QStringLiteral("device_setkeyinfo_list"));
    // A page without the list still gets its key labels refreshed.
    if (!list) return;
    std::vector<std::string> macros;
    if (!m_profileFile.isEmpty())
        for (const auto& m : zv::macros::ReadMacroInfo(MacroListDocument())) macros.push_back(m.name);
    zv::ui::RemoveAllItems(list);
    for (const KeyAssignment& k : KeyList())
        zv::ui::AddPlainItem(list, zv::profiles::KeyNameText(zv::keys::currentOf(k), macros));
}

bool CZentroviUSBDevice::SaveKeyList() {
    // With nothing edited it returns true and leaves the file untouched.
    if (!m_editedKeys) return true;
    const auto path = ProfileDocument();
    // Gives up, keeping the edits, when there is no profile or the document is not a JSON object.
    if (m_profileFile.isEmpty() || !zv::json::ReadJson(path).isObject()) return false;
    CBasicProfiledata data;
    data.SetProfilePath(path);
    data.LoadDocument(path);
    data.SetKeyList(*m_editedKeys);
    if (!data.Save()) return false;
    // Edits are dropped only after a successful save, so KeyList then reads the same list from the
    // document.
    m_editedKeys.reset();
    return true;
}

std::filesystem::path CZentroviUSBDevice::LightNamesDocument() const {
    return UserFolder() / (m_lightFile.toStdString() + ".config");
}

std::filesystem::path CZentroviUSBDevice::MacroListDocument() const {
    // Kinds 0 and 1 use macro.config; every other kind uses the other file.
    const bool own = m_kindIndex == 0 || m_kindIndex == 1; // mouse and keyboard
    return UserFolder() / (own ? "macro.config" : "morva_macro.config");
}

std::filesystem::path CZentroviUSBDevice::DefaultLightDocument() const {
    return zv::paths::defaultDataDir() / "default_light.json";
}

// ---- Device information ------------------------------------------------------------------------

int CZentroviUSBDevice::ReadDeviceInformation() {
    std::array<std::uint8_t, zv::hid::kDeviceInfoSize> info{};
    const int rc = m_channel.ReadDeviceInfo(info.data());
    // On failure the previous device information is kept.
    if (rc == zv::hid::kResultSuccess) m_deviceInfo = info;
    return rc;
}

void CZentroviUSBDevice::AwaitSettings() {
    // Once the settings have been read, a later call neither disables the page nor clears the
    // flag.
    if (m_settingsReadOnce) return;
    m_settingsKnown = false;
    setEnabled(false);
}

void CZentroviUSBDevice::SettingsRead() {
    m_settingsReadOnce = m_settingsKnown = true;
    setEnabled(true);
}

void CZentroviUSBDevice::UseFactoryLightSettings() {
    CBasicProfiledata data;
    data.SetDeviceIndex(0);
    const Json::Value doc = zv::json::ReadJson(DefaultDataDocument());
    // Only the document's first Device entry is used. Otherwise data keeps the root it was
    // constructed with.
    if (doc.isObject() && doc["Device"].isArray() && doc["Device"].size() > 0)
        data.GetRoot() = doc["Device"][0];
    // The whole effect: the profile takes every byte from here once a change is saved.
    const auto b = data.GetLightInfo().toBytes();
    std::uint32_t words[4] = {};
    // The inverse of SetLightSettings' split: byte i goes to bits 8·(i%4) of word i/4, e.g. byte 5
    // → word 1, bits 8–15. Words past kSize bytes stay zero.
    for (int i = 0; i < LightEffect::kSize; ++i)
        words[i / 4] |= std::uint32_t{b[static_cast<std::size_t>(i)]} << (8 * (i % 4));
    SetLightSettings(words[0], words[1], words[2], words[3]);
}

// ---- Notification interfaces --------------------------------------------------------------------

bool CZentroviUSBDevice::OpenNotification(const zv::hid::InterfaceRecord& record) {
    // Receiver connections use the receiver device, the wireless flag, secondLock and the receiver
    // reader; every other type uses the wired set.
    const bool receiverSide = record.connectionType == zv::hid::kConnMouseReceiver ||
                              record.connectionType == zv::hid::kConnKeyboardReceiver;
    Reader& r = receiverSide ? m_receiverReader : m_wiredReader;
    HidDevice& dev = receiverSide ? m_notify.receiver : m_notify.wired;
    std::atomic<int>& flag = receiverSide ? m_notify.wireless : m_notify.open;
    std::recursive_mutex& lock = receiverSide ? m_notify.secondLock : m_notify.transportLock;
    // CloseNotification picks its reader by the same test, so the old reader is joined before its
    // device reopens.
    if (flag.load() || r.thread.joinable()) CloseNotification(record); // re-open closes first
    bool ok = false;
    {
        std::lock_guard guard(lock);
        dev.Close();
        ok = dev.Open(record.path, true, true, true, false);
        // Set under the same lock that stopReader clears it under, so a close and an open do not
        // interleave.
        if (ok) flag = 1;
    }
    if (!ok) return false;
    {
        std::lock_guard guard(r.mutex);
        // Reset before the thread starts, so an earlier stop does not end the new reader at once.
        r.stop = false;
    }
    r.reportLength = dev.capabilities.inputReportByteLength;
    r.usages = dev.input.usageTable;
    r.preparsed = dev.preparsedData;
    // The thread holds a reference to a member reader; stopReader joins it, and Shutdown stops
    // both readers.
    r.thread = std::thread([this, &r] { readerLoop(r); });
    return true;
}

void CZentroviUSBDevice::CloseNotification(const zv::hid::InterfaceRecord& record) {
    const bool receiverSide = record.connectionType == zv::hid::kConnMouseReceiver ||
                              record.connectionType == zv::hid::kConnKeyboardReceiver;
    stopReader(receiverSide ? m_receiverReader : m_wiredReader);
}

void CZentroviUSBDevice::CloseNotifications() {
    stopReader(m_wiredReader);
    stopReader(m_receiverReader);
}

bool CZentroviUSBDevice::ReaderRunning(bool receiverSide) const {
    // True from start until stopReader joins, even when the loop has already ended.
    return (receiverSide ? m_receiverReader : m_wiredReader).thread.joinable();
}

void CZentroviUSBDevice::stopReader(Reader& r) {
    HidDevice& dev = r.receiverSide ? m_notify.receiver : m_notify.wired;
    std::atomic<int>& flag = r.receiverSide ? m_notify.wireless : m_notify.open;
    std::recursive_mutex& lock = r.receiverSide ? m_notify.secondLock : m_notify.transportLock;
    {
        std::lock_guard guard(r.mutex);
        r.stop = true;
    }
    // Wakes a reader waiting in its 100 ms poll.
    r.cv.notify_all();
    // Closing cancels the reader's blocked read; then it sees the stop and ends.
    {
        std::lock_guard guard(lock);
        flag = 0;
        // Without this close, a reader blocked in a read with no time-out would not return, and
        // the join below would wait for it.
        dev.Close();
    }
    if (r.thread.joinable()) {
        r.thread.join();
        debugOut("线程退出：：对象处于激发状态\n");
    }
}

void CZentroviUSBDevice::readerLoop(Reader& r) {
    HidDevice& dev = r.receiverSide ? m_notify.receiver : m_notify.wired;
    std::atomic<int>& flag = r.receiverSide ? m_notify.wireless : m_notify.open;
    auto waitStop = [&r](int ms) {
        std::unique_lock lock(r.mutex);
        return r.cv.wait_for(lock, std::chrono::milliseconds(ms), [&r] { return r.stop; });
    };
    std::vector<std::uint8_t> buffer;
    std::vector<zv::hid::HidUsageEntry> table;
    for (;;) {
        {
            std::lock_guard lock(r.mutex);
            if (r.stop) break;
        }
        // While the interface is closed or its flag is cleared, the reader checks for stop every
        // 100 ms instead of reading.
        if (!flag.load() || !dev.IsOpen()) {
            if (waitStop(100)) break;
            continue;
        }
        const std::uint32_t length = r.reportLength;
        // Room for more than one report, so that a report too long shows as such.
        buffer.assign(std::max<std::size_t>(length + 1u, 65u), 0);
        std::uint32_t n = 0;
        if (!dev.Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()), &n, zv::hid::kInfinite)) {
            // Cancelled, or the interface went away under the read: wait for the close.
            if (waitStop(100)) break;
            continue;
        }
        // Any other size is skipped, as is an interface reporting a length of 0.
        if (n != length || length == 0) {
            debugOut("notification report of a wrong length ignored");
            continue;
        }
        // UnpackReport writes into the table, so it works on a fresh copy each time and r.usages
        // stays unchanged.
        table = r.usages;
        if (table.empty() ||
            !HidDevice::UnpackReport(buffer.data(), n, 0, table.data(),
                                     static_cast<std::uint32_t>(table.size()), r.preparsed.get()))
            continue;
        const zv::hid::HidUsageEntry& e = table.front();
        // For a button entry the code is its first usage, or 0 when none is pressed; otherwise it
        // is the entry's value.
        const int code =
            e.isButton ? (e.usageList.empty() ? 0 : e.usageList.front()) : static_cast<int>(e.value);
        debugOut("接收到自动添加设备的同步信息要求  TEST");
        deliverEvent(code, r.receiverSide);
    }
    debugOut(ReaderExitText());
}

void CZentroviUSBDevice::deliverEvent(int code, bool fromReceiver) {
    // Events are handled on the UI thread; a device that is gone drops them.
    QMetaObject::invokeMethod(
        this,
        [this, code, fromReceiver] {
            // Events that arrive after Shutdown are dropped.
            if (!m_alive.load()) return;
            // A sync request only arms the tab item's sync timer with the kind's delay; it never
            // reaches HandleEvent and is dropped when there is no tab item.
            if (code == kEventSyncRequest) {
                debugOut("接收到自动添加设备的同步信息要求");
                if (m_tabItem)
                    m_tabItem->Arm(zv::controls::CDeviceOptionUI::kTimerSync, SyncRequestDelayMs());
                return;
            }
            HandleEvent(code, fromReceiver);
        },
        Qt::QueuedConnection);
}

} // namespace zv::devices
