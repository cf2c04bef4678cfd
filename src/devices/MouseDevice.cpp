/*
 * Runs the mouse page of a device window: it finds and sets up the page's widgets, loads and saves
 * the profile document, reads the mouse's key table, status and on-board settings record over the
 * command channel, and writes settings records and button tables back. LoadFromDevice reads the
 * device information and key table, then LoadProfile fills m_keys, m_stages, m_system and the
 * light settings from the document, and RefreshPage pushes them into the widgets. The page
 * handlers (TakeDpiSlider, SelectReportRate, TakePointerSetting and the rest) change m_stages or
 * m_system and store them into m_data at once. CommitSettings saves the document and posts a
 * record write; its callback either keeps the sections it carried as the written state or puts
 * back the last written ones. The counters m_profileLoads and m_settingsWrites let a late write
 * result see that a newer write or another profile load has happened since.
 */
#include "devices/MouseDevice.h"

#include "controls/LightControl.h"
#include "devices/KindSupport.h"
#include "profiles/JsonFile.h"
#include "profiles/LightDocuments.h"
#include "ui/Controls.h"

#include <algorithm>

namespace zv::devices {

namespace {

using zv::hid::kResultSuccess;

// showCurrentStage gives the current DPI stage's slider the first thumb image and every other
// stage's slider the second.
constexpr char kCurrentThumb[] = "Control/SliderBar1_Thumb.png";
constexpr char kOtherThumb[] = "Control/SliderBar2_Thumb.png";
// The sections of the profile that this page edits and the settings record carries.
constexpr const char* kSettingsSections[] = {"LightInfo", "DPIStages", "SystemStages", "ReportStages"};

// The number after `prefix` in `text`, or -1 when text is not prefix + digits.
int numberAfter(const QString& text, QLatin1String prefix) {
    // With prefix "light_0_": "light_0_3" gives 3, while "light_0_" alone, "light_0_x" and
    // "light_0_-2" give -1 (the negative one through the n >= 0 test below).
    if (!text.startsWith(prefix) || text.size() == prefix.size()) return -1;
    bool ok = false;
    const int n = text.mid(prefix.size()).toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

// Packs the effect's bytes little-endian into four 32-bit words: byte i goes to word i/4 at bit
// 8*(i%4), so bytes 01 02 03 04 make word 0 = 0x04030201. These are the four words the base class
// SetLightSettings takes.
std::array<std::uint32_t, 4> wordsOf(const LightEffect& e) {
    const auto b = e.toBytes();
    std::array<std::uint32_t, 4> w{};
    for (int i = 0; i < LightEffect::kSize; ++i)
        w[static_cast<std::size_t>(i / 4)] |= std::uint32_t{b[static_cast<std::size_t>(i)]} << (8 * (i % 4));
    return w;
}

// Red 0x12, green 0x34, blue 0x56 gives 0xFF123456; the alpha byte is always full.
std::uint32_t opaque(const DpiStage& s) {
    return 0xFF000000u | (std::uint32_t{s.red} << 16) | (std::uint32_t{s.green} << 8) | s.blue;
}

} // namespace

// ---- Page ---------------------------------------------------------------------------------------

QWidget* CZentroviMouseDevice::control(const QString& name) const {
    // The const_cast is needed because the finder takes a non-const widget; the search is by
    // object name under this page.
    return zv::ui::FindSubControlByName(const_cast<CZentroviMouseDevice*>(this), name);
}

// For example indexed("DPI_edit_", 2) looks up the control named "DPI_edit_2".
QWidget* CZentroviMouseDevice::indexed(const char* prefix, int i) const {
    return control(QString::fromLatin1(prefix) + QString::number(i));
}

// Gives nullptr for an index outside the table or for an LED whose button BuildPage did not find.
QWidget* CZentroviMouseDevice::LedControl(int i) const {
    return i >= 0 && i < static_cast<int>(m_ledControls.size())
               ? m_ledControls[static_cast<std::size_t>(i)].data()
               : nullptr;
}

// The cached LED buttons, LED panel and logo are cleared before any early return, so no widget of
// an earlier page build is kept.
void CZentroviMouseDevice::BuildPage() {
    CZentroviUSBDevice::BuildPage();
    AwaitSettings();
    // Sized to LedCount so LedControl's range check matches the LEDs this device has.
    m_ledControls.assign(static_cast<std::size_t>(LedCount()), nullptr);
    m_ledPanel = nullptr;
    m_logo = nullptr;
    if (PageXmlName().isEmpty()) return;
    showOnboardProfile(); // never the bare format before the mouse is read
    QWidget* setting = control(QStringLiteral("mouse_device_seting_layout"));
    if (!setting) return;
    // Each SelectPanel is searched for DeviceKeyButton controls. A button named "light_0_<n>" is
    // cached as LED n and painted white at full brightness, and the first panel that holds such a
    // button becomes m_ledPanel.
    for (QWidget* panel : setting->findChildren<QWidget*>()) {
        if (zv::ui::GetClass(panel) != QLatin1String("SelectPanel")) continue;
        for (QWidget* b : panel->findChildren<QWidget*>()) {
            if (zv::ui::GetClass(b) != QLatin1String("DeviceKeyButton")) continue;
            const int led = numberAfter(b->objectName(), QLatin1String("light_0_"));
            if (led >= 0 && led < LedCount()) {
                m_ledControls[static_cast<std::size_t>(led)] = b;
                if (!m_ledPanel) m_ledPanel = panel;
                ShowLedOnButton(b, {255, 255, 255, 255});
            }
            // A button that names an LED only in its user data, as "light_<n>", gets the same
            // white paint but is not cached.
            if (const int n = numberAfter(zv::ui::GetUserData(b), QLatin1String("light_"));
                n >= 0 && n < LedCount())
                ShowLedOnButton(b, {255, 255, 255, 255});
            // The tool tip's key, not its text: the text changes with the language.
            if (!m_logo && zv::ui::GetToolTipKey(b) == QLatin1String("logo")) {
                // Only the first matching button becomes the logo; later matches are left as they
                // are.
                m_logo = b;
                ShowLedOnButton(b, {255, 255, 255, 255});
            }
        }
    }
    // Each stage's DPI edit accepts digits only, and all stage select checks are put into the one
    // group "dpi_stage".
    for (int i = 0; i < mouse::kStageCount; ++i) {
        if (QWidget* edit = indexed("DPI_edit_", i)) zv::ui::SetNumberOnly(edit, true);
        if (QWidget* check = indexed("DPI_select_check_", i))
            zv::ui::SetGroup(check, QStringLiteral("dpi_stage"));
    }
    if (QWidget* edit = indexed("morva_DPI_edit_", 0)) zv::ui::SetNumberOnly(edit, true);
}

void CZentroviMouseDevice::ShowFunctionPage(int page) {
    CZentroviUSBDevice::ShowFunctionPage(page);
    // The hint control is hidden each time, after the base class has switched the page.
    if (QWidget* hint = control(QStringLiteral("device_tishi_info"))) zv::ui::SetVisible(hint, false);
}

void CZentroviMouseDevice::ShowSettingPage(int n) {
    QWidget* layout = control(QStringLiteral("mouse_device_seting_layout"));
    if (!layout) return;
    // An out-of-range page falls back to 0: with 3 items, n = 5 selects item 0 and the option
    // "mouse_device_seting_option_0".
    if (n < 0 || n >= zv::ui::GetCount(layout)) n = 0;
    zv::ui::SelectItem(layout, n, false);
    if (QWidget* option = indexed("mouse_device_seting_option_", n)) zv::ui::SetSelected(option, true, false);
}

// ---- Files and the profile ------------------------------------------------------------------------

void CZentroviMouseDevice::SetProfilePaths() {
    // The device index, factory document and light names document are set on every call. The
    // profile path is set only when a profile file name exists, so a page without a profile never
    // points m_data at a user document.
    m_data.SetDeviceIndex(0);
    m_data.SetFactoryPath(DefaultDataDocument());
    if (!ProfileFileName().isEmpty()) m_data.SetProfilePath(ProfileDocument());
    m_data.SetLightConfigPath(LightNamesDocument());
}

QString CZentroviMouseDevice::GetProfileName() const {
    if (ProfileFileName().isEmpty()) return {};
    // The document is read from disk, not taken from m_data. A missing name, or one that is not a
    // string, gives an empty string.
    const Json::Value doc = zv::json::ReadJson(ProfileDocument());
    const Json::Value* name = zv::json::get::member(doc, "profilename");
    return name && name->isString() ? QString::fromStdString(name->asString()) : QString();
}

void CZentroviMouseDevice::SaveProfile() {
    if (ProfileFileName().isEmpty()) return;
    SetProfilePaths(); // a change made before the mouse was first read is saved as well
    // The key panel and the macro rewrite store the key list into the document themselves: keep
    // what the document holds and put in only the sections this page edits.
    const Json::Value doc = zv::json::ReadJson(ProfileDocument());
    // The stored document keeps the device's settings in Device[0]. When that element is an
    // object, m_data's root is replaced by it with the four kSettingsSections laid over it from
    // m_data. When it is missing or not an object, m_data is saved as it stands.
    const Json::Value* devices = zv::json::get::member(doc, "Device");
    const Json::Value* stored = devices ? zv::json::get::element(*devices, 0) : nullptr;
    if (stored && stored->isObject()) {
        Json::Value merged = *stored;
        for (const char* key : kSettingsSections)
            if (const Json::Value* own = zv::json::get::member(m_data.GetRoot(), key)) merged[key] = *own;
        m_data.GetRoot() = merged;
        // The merged root may hold a key list that the key panel wrote, so the cached copy is
        // taken again.
        m_keys = m_data.GetKeyList();
    }
    m_data.Save();
}

// The mode code values come from the default light document for this data index. SyncFromDevice
// and BuildSettingsRecord map between mode index and mode code through m_modeValues.
void CZentroviMouseDevice::LoadNameLists() {
    const zv::profiles::LightNameLists lists =
        zv::profiles::LoadLightNameLists(DefaultLightDocument(), GetDataIndex());
    m_modeValues.clear();
    for (const auto& m : lists.modes) m_modeValues.push_back(m.value);
    // The user's light names live in the user folder, which a page without a profile leaves alone.
    if (!ProfileFileName().isEmpty()) m_data.LoadLightConfig(LightNamesDocument());
}

int CZentroviMouseDevice::LoadProfile() {
    // Pending key edits are dropped even when there is no profile to load; without a profile the
    // method returns 0.
    DropKeyEdits();
    if (ProfileFileName().isEmpty()) return 0;
    SetProfilePaths();
    m_data.LoadDocument(ProfileDocument());
    m_keys = m_data.GetKeyList();
    lightFromProfile();
    m_stages = m_data.GetDpiStages();
    m_system = m_data.GetMouseSystemSettings();
    m_data.GetCorrectList();
    // The name lists are loaded only the first time, because the light info read just above does
    // not need them.
    if (m_modeValues.empty()) LoadNameLists();
    if (Engine()) Engine()->ApplyProfile(m_data.GetLightList(), m_data.GetLightEffectSteps());
    // Write callbacks posted before this load compare their snapshot against this counter and
    // leave the new profile's state alone.
    ++m_profileLoads;
    // This snapshot of the freshly loaded sections is what restoreWrittenSettings falls back to if
    // the next record write fails.
    m_writtenSettings = settingsSections();
    return 1;
}

void CZentroviMouseDevice::ReloadProfile() {
    LoadProfile();
    // LoadProfile has already set m_lastMode, so this pass finds the mode unchanged and only
    // reapplies the same light words.
    ApplyLightSettings();
    RefreshPage();
}

void CZentroviMouseDevice::lightFromProfile() {
    const LightEffect e = m_data.GetLightInfo();
    const auto w = wordsOf(e);
    // A changed mode starts the engine's reactive state afresh by itself.
    CZentroviUSBDevice::SetLightSettings(w[0], w[1], w[2], w[3]);
    // Remembered so ApplyLightSettings can tell whether the mode changed.
    m_lastMode = e.selectItem;
}

void CZentroviMouseDevice::SetLightSettings(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                            std::uint32_t d) {
    // The base class stores the words first; its bytes are then read back and stored into m_data,
    // which keeps the profile's light info in step with what the device class holds.
    CZentroviUSBDevice::SetLightSettings(a, b, c, d);
    std::array<std::uint8_t, LightEffect::kSize> bytes{};
    std::copy_n(LightSettingsBytes().begin(), LightEffect::kSize, bytes.begin());
    m_data.SetLightInfo(LightEffect::fromBytes(bytes));
}

int CZentroviMouseDevice::ApplyLightSettings() {
    const int before = m_lastMode;
    lightFromProfile();
    // A user light effect may have been chosen: the engine plays its steps.
    if (Engine() && m_lastMode != before && m_lastMode >= mouse::kModeCount)
        Engine()->SetUserEffect(m_data.GetLightEffectSteps());
    return 1;
}

// ---- Device reads -----------------------------------------------------------------------------------

bool CZentroviMouseDevice::linked() {
    // A wired channel only needs to be open. A wireless one must also report a link through the
    // receiver, so a sleeping mouse counts as not linked.
    if (!CommandChannelOpen()) return false;
    return !CommandChannelWireless() || Channel().QueryLink();
}

void CZentroviMouseDevice::keyTableFromDevice(const std::uint8_t* table, int slotCount) {
    // LoadFromDevice calls this again with m_keyTable itself, to match the buttons against a new
    // key list, so the copy is skipped when source and target are the same. The full 512 bytes are
    // copied whatever the slot count; the callers shown pass 512-byte arrays.
    if (table != m_keyTable.data()) std::copy_n(table, m_keyTable.size(), m_keyTable.begin());
    m_slots = slotCount;
    m_keyTableKnown = true;
    // ButtonMap gives each button the slot that holds its factory code, or kNoSlot.
    m_buttonSlots = mouse::ButtonMap(m_keyTable.data(), slotCount);
    // A button whose factory code is gone from the table (a table written before, by this program
    // or another) is found by the code its profile gives it, in a slot no other button holds; it
    // could otherwise never be assigned again.
    for (int j = 0; j < mouse::kButtonCount && j < static_cast<int>(m_keys.size()); ++j) {
        if (m_buttonSlots[static_cast<std::size_t>(j)] != mouse::kNoSlot) continue;
        const KeyAssignment& k = m_keys[static_cast<std::size_t>(j)];
        for (int s = 0; s < slotCount; ++s) {
            // Each slot is three bytes (kind, param1, param2) starting at 3*s; slot 4 takes bytes
            // 12 to 14.
            const std::uint8_t* p = m_keyTable.data() + 3 * s;
            if (p[0] != k.kind || p[1] != k.param1 || p[2] != k.param2) continue;
            // A slot already held by another button is skipped, so two buttons never share one
            // slot.
            if (std::find(m_buttonSlots.begin(), m_buttonSlots.end(), s) != m_buttonSlots.end()) continue;
            m_buttonSlots[static_cast<std::size_t>(j)] = s;
            break;
        }
    }
}

void CZentroviMouseDevice::LoadFromDevice() {
    if (!linked()) return;
    auto& ch = Channel();
    bool read = false;
    std::array<std::uint8_t, zv::hid::kDeviceInfoSize> info{};
    std::array<std::uint8_t, 512> table{};
    // Once BeginConfig succeeds, EndConfig is sent whether or not the reads worked.
    if (ch.BeginConfig() == kResultSuccess) {
        const bool infoRead = ch.ReadDeviceInfo(info.data()) == kResultSuccess;
        // Byte 5 of the device information is the slot count; 40 slots ask for a 120-byte block,
        // while 171 slots (513 bytes) are refused.
        const int slotCount = info[5];
        // A block past 512 bytes is not a key table this program can hold.
        read = infoRead && slotCount * 3 <= 512 &&
               ch.SetConfigSize(static_cast<std::uint16_t>(slotCount * 3)) &&
               ch.ReadConfigBlock(table.data()) == kResultSuccess;
        ch.EndConfig();
        if (read) {
            m_deviceInfo = info;
            // The key list is needed before the buttons can be matched by their profile codes.
            if (m_keys.empty()) m_keys = m_data.GetKeyList();
            keyTableFromDevice(table.data(), slotCount);
        }
    }
    if (!read) debugOut("MS 读取设备信息失败");
    // The DPI ranges and key table depend on the device information, so they are skipped when the
    // read failed. The profile below is still loaded and shown.
    if (read) showDpiRanges();
    LoadProfile();
    if (read) keyTableFromDevice(m_keyTable.data(), m_slots); // with this profile's key list
    RefreshPage();
    // The factory light settings are used only when no light settings are known yet.
    if (!m_lightSettingsKnown) UseFactoryLightSettings();
    StartLightEffects();
    if (Engine()) Engine()->ApplyProfile(m_data.GetLightList(), m_data.GetLightEffectSteps());
    SettingsRead();
}

void CZentroviMouseDevice::SyncFromDevice() {
    // The exchange clears the flag atomically, so the effects are woken once for each time the
    // flag is set, even when the mouse is not linked.
    if (Channel().syncFlag.exchange(0)) WakeLightEffects();
    if (!linked()) return;
    std::uint8_t index = 0;
    mouse::Record record{};
    // Memory byte 0 holds the active profile index, and that profile's record sits at index *
    // kRecordStride; index 2 is read from offset 2 * kRecordStride. Either failed read leaves the
    // state untouched.
    if (Channel().ReadMemory(&index, 1, 0) != kResultSuccess) return;
    if (Channel().ReadMemory(record.data(), mouse::kRecordSize, index * mouse::kRecordStride) !=
        kResultSuccess)
        return;
    m_profileIndex = index;
    m_record = record;
    if (m_modeValues.empty()) LoadNameLists();
    // Starts from the current light bytes, so fields the record does not carry keep their values.
    LightEffect e = LightEffect::fromBytes([this] {
        std::array<std::uint8_t, LightEffect::kSize> b{};
        std::copy_n(LightSettingsBytes().begin(), LightEffect::kSize, b.begin());
        return b;
    }());
    // Record byte 1 is a mode code. A code missing from m_modeValues keeps the current mode.
    if (const auto mode = mouse::ModeIndexOfCode(m_modeValues, record[1]))
        e.selectItem = static_cast<std::uint8_t>(*mode);
    e.light = record[2];
    // The record counts speed the other way round: 0 becomes 4, 1 becomes 3, 4 becomes 0, and
    // anything above 4 becomes 0.
    e.speed = static_cast<std::uint8_t>(record[3] <= 4 ? 4 - record[3] : 0);
    e.multiColor = record[5];
    e.red = record[6];
    e.green = record[7];
    e.blue = record[8];
    const auto w = wordsOf(e);
    // Goes through the override so m_data's light info takes the values too.
    SetLightSettings(w[0], w[1], w[2], w[3]);
    m_lastMode = e.selectItem;
    // Record byte 12 is the stage the mouse is using.
    m_data.SetCurrentDpiStage(record[12]);
    RefreshPage();
}

void CZentroviMouseDevice::PollStatus() {
    if (StatusPaused()) return;
    if (!linked()) return;
    std::array<std::uint8_t, kStatusLength> status{};
    if (Channel().ReadStatus(status.data(), kStatusLength, 0) != kResultSuccess) return;
    // Byte 3 of the status is replaced by the connection kind (1 for wireless, 0 for wired) before
    // it is stored and shown.
    status[3] = CommandChannelWireless() ? 1 : 0;
    m_status = status;
    showStatus(PowerPanel(), m_status);
}

bool CZentroviMouseDevice::IsLinkUp() {
    // A wired channel always gives false here.
    const bool up = CommandChannelOpen() && CommandChannelWireless() && Channel().QueryLink();
    // Back in range: a configuration a dropped link left open is ended first.
    if (up) Channel().EndOwedConfig();
    return up;
}

// ---- Device writes ----------------------------------------------------------------------------------

mouse::Record CZentroviMouseDevice::BuildSettingsRecord(int a, int b, int width, int height) const {
    mouse::RecordSource src;
    // The const_casts are needed because these getters are not const; a, b, width and height go to
    // BuildRecord unchanged.
    src.light = const_cast<CMouseProfiledata&>(m_data).GetCurrentLightEffect();
    src.modeValues = m_modeValues;
    src.system = m_system;
    src.currentStage = m_data.GetCurrentDpiStage();
    src.stages = m_stages;
    src.corrections = const_cast<CMouseProfiledata&>(m_data).GetCorrectList();
    return mouse::BuildRecord(src, a, b, width, height);
}

int CZentroviMouseDevice::WriteProfileSettings(int profile, int a, int b, int width, int height) {
    // Accepts profiles 0 to 15 only and needs the settings to be known. A return of 1 means the
    // write was queued; its result reaches the callback below.
    if (profile < 0 || profile > 15 || !SettingsKnown()) return 0;
    if (m_modeValues.empty()) LoadNameLists();
    const mouse::Record record = BuildSettingsRecord(a, b, width, height);
    // Snapshots of both counters let the callback tell whether a newer write or another profile
    // load happened after this one.
    const int write = ++m_settingsWrites;
    const int load = m_profileLoads;
    PostWrite([this, record, profile] { return sendSettingsRecord(record, profile); },
              [this, write, load, sections = settingsSections()](int rc) {
                  if (rc == kResultSuccess) {
                      if (load == m_profileLoads) m_writtenSettings = sections;
                      return;
                  }
                  ReportWriteFailure();
                  // A later record carries newer settings and its result decides; a record of the
                  // profile shown before gives nothing back to this one.
                  if (write == m_settingsWrites && load == m_profileLoads) restoreWrittenSettings();
              });
    return 1;
}

int CZentroviMouseDevice::sendSettingsRecord(const mouse::Record& record, int profile) {
    // Through the receiver a sleeping mouse hears nothing: send nothing and say so.
    if (!linked()) return 0;
    auto& ch = Channel();
    if (ch.BeginConfig() != kResultSuccess) return 0;
    // The mouse is configuring now: EndConfig follows whatever happens (the channel sends it with
    // the next link when it cannot get through now).
    const bool written =
        (!CommandChannelWireless() || linked()) &&
        ch.WriteMemory(record.data(), mouse::kWrittenSize, profile * mouse::kRecordStride) == kResultSuccess;
    const bool ended = ch.EndConfig() == kResultSuccess;
    // Returns 1 only when both the write and the end of the session succeeded.
    return written && ended ? 1 : 0;
}

Json::Value CZentroviMouseDevice::settingsSections() const {
    // Sections missing from the root are left out of the result and not written as null.
    Json::Value out(Json::objectValue);
    for (const char* key : kSettingsSections)
        if (const Json::Value* own = zv::json::get::member(m_data.GetRoot(), key)) out[key] = *own;
    return out;
}

void CZentroviMouseDevice::restoreWrittenSettings() {
    Json::Value& root = m_data.GetRoot();
    // A non-object root is left alone. Otherwise every section held in the snapshot is laid back,
    // then saved and reloaded so the page and the light engine show it again.
    if (!root.isObject()) return;
    for (const char* key : kSettingsSections)
        if (const Json::Value* held = zv::json::get::member(m_writtenSettings, key)) root[key] = *held;
    SaveProfile();
    ReloadProfile();
}

int CZentroviMouseDevice::writeButtonTable(const std::vector<std::uint32_t>& codes) {
    // A sleeping mouse behind its receiver hears nothing: not even the information request.
    if (!linked()) return 0;
    auto& ch = Channel();
    std::array<std::uint8_t, zv::hid::kDeviceInfoSize> info{};
    if (ch.ReadDeviceInfo(info.data()) != kResultSuccess) return 0;
    // Byte 5 of the device information again gives the slot count; more than 170 slots (over 512
    // bytes) are refused before anything is written.
    const int slotCount = info[5];
    if (slotCount * 3 > 512) return 0;
    m_deviceInfo = info;
    if (!m_keyTableKnown || m_slots != slotCount) {
        // Not read since the device came: read the table now to find the buttons' slots.
        if (!linked()) return 0;
        std::array<std::uint8_t, 512> table{};
        if (ch.BeginConfig() != kResultSuccess) return 0;
        const bool read = ch.SetConfigSize(static_cast<std::uint16_t>(slotCount * 3)) &&
                          ch.ReadConfigBlock(table.data()) == kResultSuccess;
        ch.EndConfig();
        if (!read) return 0;
        if (m_keys.empty()) m_keys = m_data.GetKeyList();
        keyTableFromDevice(table.data(), slotCount);
    }
    // A copy is changed so that m_keyTable keeps matching the device until the write has
    // succeeded.
    std::array<std::uint8_t, 512> table = m_keyTable;
    for (int i = 0; i < mouse::kButtonCount && i < static_cast<int>(codes.size()); ++i) {
        const int s = m_buttonSlots[static_cast<std::size_t>(i)];
        // Buttons without a slot, or with a slot past the device's count, keep their bytes.
        if (s == mouse::kNoSlot || s >= slotCount) continue;
        const std::uint32_t c = codes[static_cast<std::size_t>(i)];
        // A code is three bytes, high to low, going to kind, param1 and param2: 0x010203 gives 01,
        // 02, 03. Bits above 23 are dropped.
        table[static_cast<std::size_t>(3 * s)] = static_cast<std::uint8_t>(c >> 16);
        table[static_cast<std::size_t>(3 * s + 1)] = static_cast<std::uint8_t>(c >> 8);
        table[static_cast<std::size_t>(3 * s + 2)] = static_cast<std::uint8_t>(c);
    }
    if (!linked()) return 0;
    if (ch.BeginConfig() != kResultSuccess) return 0;
    // The whole slotCount * 3 block is written from offset 0, including slots no button owns.
    const bool ok = ch.SetConfigSize(static_cast<std::uint16_t>(slotCount * 3)) &&
                    ch.WriteConfigBlock(table.data(), 0) == kResultSuccess;
    const bool ended = ch.EndConfig() == kResultSuccess;
    if (!ok || !ended) return 0;
    m_keyTable = table; // what the device holds now
    return 1;
}

// ---- Notifications ---------------------------------------------------------------------------------

void CZentroviMouseDevice::HandleEvent(int code, bool fromReceiver) {
    if (code == mouse::kEventClick) {
        // A click reaches the engine only when it came from the mouse rather than the receiver and
        // the first light settings byte is 6.
        if (!fromReceiver && LightSettingsBytes()[0] == 6 && Engine()) Engine()->OnMouseClick();
        return;
    }
    const auto s = mouse::ParseSwitch(code);
    // A code that is neither a click nor a switch is ignored.
    if (!s) return;
    m_profileIndex = s->profile;
    // The stage the mouse now uses is the one the next record names.
    if (s->stage >= 0 && s->stage < mouse::kStageCount) m_data.SetCurrentDpiStage(s->stage);
    RefreshPage();
}

// ---- Light state -----------------------------------------------------------------------------------

void CZentroviMouseDevice::SendLightState() {
    // Nothing is sent without a light control. The logo is repainted only while the page is
    // visible and the window is active.
    if (!LightControl()) return;
    CZentroviUSBDevice::SendLightState();
    if (!m_logo || LogoLedIndex() < 0 || LogoLedIndex() >= LedCount() || !isVisible() || !WindowActive())
        return;
    const zv::lighting::LedColour c = ledLightState().get(LogoLedIndex());
    const QVariant shown = m_logo->property("zv_logoLed");
    // r 255, g 0, b 0, brightness 100 packs to 0xFF000064. The button is repainted only when this
    // value differs from the one stored on it.
    const uint packed = (uint{c.r} << 24) | (uint{c.g} << 16) | (uint{c.b} << 8) | c.brightness;
    if (shown.isValid() && shown.toUInt() == packed) return;
    m_logo->setProperty("zv_logoLed", packed);
    ShowLedOnButton(m_logo, c);
}

// ---- The settings page -----------------------------------------------------------------------------

void CZentroviMouseDevice::showDpiRanges() {
    const mouse::DpiScale scale = Scale();
    for (int i = 0; i < mouse::kStageCount; ++i) {
        if (QWidget* slider = indexed("DPI_slider_", i)) {
            zv::ui::SetMinValue(slider, 0);
            // Sliders run from 0 to scale.highest in slider steps, while edits are limited from
            // scale.base to HighestDpi in DPI units.
            zv::ui::SetMaxValue(slider, scale.highest);
        }
        if (QWidget* edit = indexed("DPI_edit_", i))
            zv::ui::SetEditLimits(edit, scale.base, scale.HighestDpi());
    }
}

void CZentroviMouseDevice::showStage(int i) {
    // Rows for stages beyond m_stages are hidden. The slider holds the raw dpiX, and the edit
    // shows it converted to DPI.
    const bool present = i >= 0 && i < static_cast<int>(m_stages.size());
    if (QWidget* row = indexed("DPI_row_", i)) zv::ui::SetVisible(row, present);
    if (!present) return;
    const DpiStage& s = m_stages[static_cast<std::size_t>(i)];
    if (QWidget* layout = indexed("DPI_layout_", i)) zv::ui::SetEnabled(layout, s.enabled != 0);
    if (QWidget* slider = indexed("DPI_slider_", i)) zv::ui::SetValue(slider, s.dpiX, false);
    if (QWidget* edit = indexed("DPI_edit_", i))
        zv::ui::SetPlainText(edit, QString::number(Scale().SliderToDpi(s.dpiX)));
    if (QWidget* colour = indexed("DPI_color_option_", i)) zv::ui::SetBkColor(colour, opaque(s));
}

void CZentroviMouseDevice::showCurrentStage() {
    const int current = m_data.GetCurrentDpiStage();
    int enabledCount = 0;
    // Counts enabled stages across all of m_stages, including any past kStageCount.
    for (const DpiStage& s : m_stages) enabledCount += s.enabled ? 1 : 0;
    for (int i = 0; i < mouse::kStageCount && i < static_cast<int>(m_stages.size()); ++i) {
        const bool isCurrent = i == current;
        const bool enabled = m_stages[static_cast<std::size_t>(i)].enabled != 0;
        if (QWidget* slider = indexed("DPI_slider_", i)) {
            zv::ui::SetThumbImages(slider, QString::fromLatin1(isCurrent ? kCurrentThumb : kOtherThumb));
            slider->setProperty("currentstage", isCurrent);
        }
        if (QWidget* check = indexed("DPI_select_check_", i)) zv::ui::SetSelected(check, isCurrent, false);
        if (QWidget* check = indexed("DPI_enable_check_", i)) {
            zv::ui::SetSelected(check, enabled, false);
            // Neither the current stage nor the last enabled one can be switched off.
            zv::ui::SetEnabled(check, !isCurrent && !(enabled && enabledCount == 1));
        }
    }
}

void CZentroviMouseDevice::showOnboardProfile() {
    QWidget* label = control(QStringLiteral("mouse_onboard_profile"));
    if (!label) return;
    // The text follows the language; the number is the mouse's own profile.
    zv::ui::SetFormattedText(label, QStringLiteral("mouse_onboard_profile_text"),
                             {QString::number(m_profileIndex.load() + 1)});
    label->setProperty("profileindex", m_profileIndex.load());
}

void CZentroviMouseDevice::showSystemSettings() {
    // Each slider also has a "<name>_value" label that shows its number.
    auto setSlider = [this](const char* name, int v) {
        if (QWidget* w = control(QString::fromLatin1(name))) zv::ui::SetValue(w, v, false);
        if (QWidget* l = control(QString::fromLatin1(name) + QStringLiteral("_value")))
            zv::ui::SetPlainText(l, QString::number(v));
    };
    auto setCheck = [this](const char* name, bool on) {
        if (QWidget* w = control(QString::fromLatin1(name))) zv::ui::SetSelected(w, on, false);
    };
    setSlider("pointer_speed_slider", m_system.mouseSpeed());
    setCheck("pointer_precision_check", m_system.pointerPrecision() != 0);
    setSlider("scroll_speed_slider", m_system.wheelScrollLines());
    setCheck("scrolls_page_check", m_system.scrollPage() != 0);
    setSlider("double_click_slider", m_system.doubleClickTime());
}

void CZentroviMouseDevice::RefreshPage() {
    // The name lists are reloaded on every refresh, before the key names and light panel are drawn
    // from them.
    LoadNameLists();
    RefreshKeyNames();
    if (auto* panel = qobject_cast<zv::controls::CLightControlUI*>(LightPanel())) {
        std::array<std::uint8_t, LightEffect::kSize> b{};
        std::copy_n(LightSettingsBytes().begin(), LightEffect::kSize, b.begin());
        panel->ShowLightEffect(LightEffect::fromBytes(b));
    }
    for (int i = 0; i < mouse::kStageCount; ++i) showStage(i);
    showCurrentStage();
    const int rate = m_system.reportRate();
    // A report rate at or above kReportRateCount selects option 0.
    const int option = rate < mouse::kReportRateCount ? rate : 0;
    if (QWidget* w = indexed("polling_rate_option_", option)) zv::ui::SetSelected(w, true, false);
    showSystemSettings();
    showOnboardProfile();
}

void CZentroviMouseDevice::storeStages() {
    m_data.SetDpiStages(m_stages);
}

void CZentroviMouseDevice::CommitSettings(const QSize& screen) {
    // The profile is saved before the record is built, so restoreWrittenSettings can put the
    // document back if the write fails.
    SaveProfile();
    // Always writes on-board profile 0, with a = 0 and b = 1 and the screen size.
    WriteProfileSettings(0, 0, 1, screen.width(), screen.height());
}

void CZentroviMouseDevice::ShowDpiOfSlider(int i) {
    QWidget* slider = indexed("DPI_slider_", i);
    QWidget* edit = indexed("DPI_edit_", i);
    if (slider && edit)
        zv::ui::SetPlainText(edit, QString::number(Scale().SliderToDpi(zv::ui::GetValue(slider))));
}

bool CZentroviMouseDevice::TakeDpiSlider(int i) {
    // Returns true only when the stored value changed; the slider value is clamped to 0..0xFFFF to
    // fit dpiX.
    if (i < 0 || i >= static_cast<int>(m_stages.size()) || i >= mouse::kStageCount) return false;
    QWidget* slider = indexed("DPI_slider_", i);
    if (!slider) return false;
    ShowDpiOfSlider(i);
    const int s = std::clamp(zv::ui::GetValue(slider), 0, 0xFFFF);
    DpiStage& stage = m_stages[static_cast<std::size_t>(i)];
    if (stage.dpiX == s) return false;
    stage.dpiX = static_cast<std::uint16_t>(s); // the page changes DPI X only
    storeStages();
    return true;
}

bool CZentroviMouseDevice::TakeDpiEdit(int i) {
    if (i < 0 || i >= static_cast<int>(m_stages.size()) || i >= mouse::kStageCount) return false;
    QWidget* edit = indexed("DPI_edit_", i);
    QWidget* slider = indexed("DPI_slider_", i);
    if (!edit || !slider) return false;
    bool ok = false;
    const long long typed = zv::ui::GetText(edit).trimmed().toLongLong(&ok);
    const mouse::DpiScale scale = Scale();
    DpiStage& stage = m_stages[static_cast<std::size_t>(i)];
    // Without a number, or with a zero step, the edit is reset from the stage and nothing is
    // stored.
    if (!ok || scale.step == 0) {
        // Not a number (or no scale known yet): show the stage as it is.
        showStage(i);
        return false;
    }
    // The typed DPI is clamped, turned into a slider step and back, so the edit shows a value the
    // slider can hold; 999999 ends up as HighestDpi.
    const int dpi = static_cast<int>(std::clamp<long long>(typed, scale.base, scale.HighestDpi()));
    const int s = scale.DpiToSlider(dpi);
    zv::ui::SetValue(slider, s, false);
    zv::ui::SetPlainText(edit, QString::number(scale.SliderToDpi(s)));
    if (stage.dpiX == s) return false;
    stage.dpiX = static_cast<std::uint16_t>(s);
    storeStages();
    return true;
}

bool CZentroviMouseDevice::SelectDpiStage(int i) {
    if (i < 0 || i >= static_cast<int>(m_stages.size()) || i >= mouse::kStageCount) return false;
    // A disabled stage cannot become current; the checks are redrawn to undo the click.
    if (!m_stages[static_cast<std::size_t>(i)].enabled) {
        showCurrentStage();
        return false;
    }
    m_data.SetCurrentDpiStage(i);
    // Every slider's present value is taken into its stage before storing, so slider moves not yet
    // taken are saved too.
    for (int k = 0; k < mouse::kStageCount && k < static_cast<int>(m_stages.size()); ++k)
        if (QWidget* slider = indexed("DPI_slider_", k))
            m_stages[static_cast<std::size_t>(k)].dpiX =
                static_cast<std::uint16_t>(std::clamp(zv::ui::GetValue(slider), 0, 0xFFFF));
    storeStages();
    showCurrentStage();
    return true;
}

bool CZentroviMouseDevice::EnableDpiStage(int i, bool enabled) {
    if (i < 0 || i >= static_cast<int>(m_stages.size()) || i >= mouse::kStageCount) return false;
    DpiStage& stage = m_stages[static_cast<std::size_t>(i)];
    int enabledCount = 0;
    for (const DpiStage& s : m_stages) enabledCount += s.enabled ? 1 : 0;
    // Switching off the current stage or the last enabled one is refused. Asking for the state the
    // stage already has changes nothing; the checks are redrawn in both cases.
    const bool refused =
        !enabled && (i == m_data.GetCurrentDpiStage() || (stage.enabled && enabledCount <= 1));
    if (refused || (stage.enabled != 0) == enabled) {
        showCurrentStage();
        return false;
    }
    stage.enabled = enabled ? 1 : 0;
    if (QWidget* layout = indexed("DPI_layout_", i)) zv::ui::SetEnabled(layout, enabled);
    storeStages();
    showCurrentStage();
    return true;
}

std::uint32_t CZentroviMouseDevice::DpiStageColour(int i) const {
    // An index outside m_stages gives opaque white.
    if (i < 0 || i >= static_cast<int>(m_stages.size())) return 0xFFFFFFFFu;
    return opaque(m_stages[static_cast<std::size_t>(i)]);
}

bool CZentroviMouseDevice::SetDpiStageColour(int i, std::uint32_t argb) {
    if (i < 0 || i >= static_cast<int>(m_stages.size()) || i >= mouse::kStageCount) return false;
    DpiStage& s = m_stages[static_cast<std::size_t>(i)];
    // The alpha byte of argb is ignored; the stage colour is always shown opaque.
    s.red = static_cast<std::uint8_t>(argb >> 16);
    s.green = static_cast<std::uint8_t>(argb >> 8);
    s.blue = static_cast<std::uint8_t>(argb);
    if (QWidget* colour = indexed("DPI_color_option_", i)) zv::ui::SetBkColor(colour, opaque(s));
    storeStages();
    return true;
}

bool CZentroviMouseDevice::SelectReportRate(int n) {
    if (n < 0 || n >= mouse::kReportRateCount) return false;
    // The option is shown selected even when the rate is unchanged, and then false is returned.
    if (QWidget* w = indexed("polling_rate_option_", n)) zv::ui::SetSelected(w, true, false);
    if (m_system.reportRate() == n) return false;
    // word3 holds the wheel scroll lines together with the report rate, so the lines are packed
    // back unchanged.
    m_system.word3 = MouseSystemSettings::pack(m_system.wheelScrollLines(), static_cast<std::uint16_t>(n));
    m_data.SetMouseSystemSettings(m_system);
    return true;
}

bool CZentroviMouseDevice::TakePointerSetting(const QString& name) {
    QWidget* w = control(name);
    if (!w) return false;
    const auto value = static_cast<std::uint16_t>(std::clamp(zv::ui::GetValue(w), 0, 0xFFFF));
    const std::uint16_t on = zv::ui::IsSelected(w) ? 1 : 0;
    // The settings are paired in three words: word1 holds double-click time and pointer speed,
    // word2 precision and scroll page, word3 scroll lines and report rate. Sliders give their
    // value, checks give 1 or 0.
    MouseSystemSettings s = m_system;
    using T = MouseSystemSettings;
    if (name == QLatin1String("pointer_speed_slider")) {
        s.word1 = T::pack(s.doubleClickTime(), value);
    } else if (name == QLatin1String("double_click_slider")) {
        s.word1 = T::pack(value, s.mouseSpeed());
    } else if (name == QLatin1String("pointer_precision_check")) {
        s.word2 = T::pack(on, s.scrollPage());
    } else if (name == QLatin1String("scrolls_page_check")) {
        s.word2 = T::pack(s.pointerPrecision(), on);
    } else if (name == QLatin1String("scroll_speed_slider")) {
        // Scrolling by lines again: the page option goes.
        s.word3 = T::pack(value, s.reportRate());
        s.word2 = T::pack(s.pointerPrecision(), 0);
        if (QWidget* page = control(QStringLiteral("scrolls_page_check")))
            zv::ui::SetSelected(page, false, false);
    } else {
        return false;
    }
    // The value label is updated even when nothing changed; an unknown name or an unchanged
    // setting returns false.
    if (QWidget* l = control(name + QStringLiteral("_value")))
        zv::ui::SetPlainText(l, QString::number(value));
    if (s == m_system) return false;
    m_system = s;
    m_data.SetMouseSystemSettings(m_system);
    return true;
}

void CZentroviMouseDevice::MirrorMorvaSlider(int i) {
    QWidget* slider = indexed("morva_DPI_slider_", i);
    QWidget* edit = indexed("morva_DPI_edit_", i);
    // Shows the slider's integer value in the edit.
    if (slider && edit) zv::ui::SetPlainText(edit, QString::asprintf("%d", zv::ui::GetValue(slider)));
}

void CZentroviMouseDevice::MirrorMorvaEdit(int i) {
    QWidget* slider = indexed("morva_DPI_slider_", i);
    QWidget* edit = indexed("morva_DPI_edit_", i);
    if (!slider || !edit) return;
    bool ok = false;
    const long long typed = zv::ui::GetText(edit).trimmed().toLongLong(&ok);
    // A typed value is clamped to 200..6500, so "9000" becomes 6500; text that is not a number
    // falls back to the slider's value.
    const int v = ok ? static_cast<int>(std::clamp<long long>(typed, 200, 6500)) : zv::ui::GetValue(slider);
    zv::ui::SetValue(slider, v, false);
    zv::ui::SetPlainText(edit, QString::asprintf("%d", v));
}

} // namespace zv::devices
