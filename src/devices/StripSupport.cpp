/*
 * Shared record, status and profile handling of the mouse pad and headset. The mode codes are
 * loaded lazily before any record or path operation, and the profile document is loaded before a
 * save so a save never writes a partial document.
 */
#include "devices/StripSupport.h"

namespace zv::devices {

void CStripDevice::loadModeCodes() {
    // ModeCodes never returns an empty list, so the codes are loaded only once.
    if (m_modeCodes.empty()) m_modeCodes = strip::ModeCodes(*this);
}

int CStripDevice::ReadProfileRecord() {
    loadModeCodes();
    return strip::ReadRecord(*this, StripProfile(), m_record, m_modeCodes);
}

int CStripDevice::WriteProfileSettings(int profile, int, int, int, int) {
    loadModeCodes();
    // Only the profile number is used; the remaining settings arguments are ignored for these
    // kinds.
    return m_record.Write(Channel(), profile, m_modeCodes);
}

void CStripDevice::PollStatus() {
    if (!CommandChannelOpen() || StatusPaused()) return;
    std::array<std::uint8_t, kStatusLength> status{};
    if (Channel().ReadStatus(status.data(), kStatusLength, 0) != zv::hid::kResultSuccess) return;
    // Byte 3 of the status is replaced by the wireless flag before it is stored and shown.
    status[3] = CommandChannelWireless() ? 1 : 0;
    m_status = status;
    showStatus(PowerPanel(), m_status);
}

void CStripDevice::SetProfilePaths() {
    loadModeCodes();
    strip::SetPaths(*this, StripProfile(), static_cast<int>(m_modeCodes.size()));
}

void CStripDevice::LoadProfileDocument() {
    SetProfilePaths();
    StripProfile().LoadDocument(ProfileDocument());
    m_profileLoaded = true;
}

void CStripDevice::LoadFactoryDocument() {
    SetProfilePaths();
    StripProfile().LoadDocument(DefaultDataDocument());
    StripProfile().SetProfilePath(ProfileDocument());
    m_profileLoaded = true; // the profile now: a save keeps it
}

int CStripDevice::ApplyLightSettings() {
    strip::Apply(*this, StripProfile(), m_record);
    return 1;
}

void CStripDevice::SaveProfile() {
    // A change made before the profile was read must not replace the document with that change alone.
    if (!m_profileLoaded) LoadProfileDocument();
    // Light bytes are stored only once they are known, so unknown settings never overwrite the
    // document's light effect.
    if (m_lightSettingsKnown) strip::StoreLight(*this, StripProfile());
    if (!StripProfile().Save()) debugOut(SaveFailedText());
}

} // namespace zv::devices
