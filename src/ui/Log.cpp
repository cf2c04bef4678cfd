/*
 * Maps each zv::log channel to its own Qt logging category and connects the two in both
 * directions. InstallLogBridge reads which categories have debug output on into a bit mask and
 * registers Forward as the sink. Forward turns channel text into a Qt debug message under that
 * channel's category. DebugWrite goes the other way, encoding a QString as UTF-8 and handing it to
 * zv::log. The mask is a snapshot taken at install time.
 */
#include "ui/Log.h"

#include <QString>

namespace zv::ui {

namespace {
Q_LOGGING_CATEGORY(catHid, "zentrovi.hid", QtInfoMsg)
Q_LOGGING_CATEGORY(catDevices, "zentrovi.devices", QtInfoMsg)
Q_LOGGING_CATEGORY(catProfiles, "zentrovi.profiles", QtInfoMsg)
Q_LOGGING_CATEGORY(catLighting, "zentrovi.lighting", QtInfoMsg)
Q_LOGGING_CATEGORY(catMacros, "zentrovi.macros", QtInfoMsg)
Q_LOGGING_CATEGORY(catAudio, "zentrovi.audio", QtInfoMsg)
Q_LOGGING_CATEGORY(catUi, "zentrovi.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(catApp, "zentrovi.app", QtInfoMsg)
Q_LOGGING_CATEGORY(catSim, "zentrovi.sim", QtInfoMsg)

void Forward(zv::log::Channel channel, std::string_view text) {
    const QLoggingCategory& cat = LogCategory(channel);
    // Checked again here, so text arriving for a category whose debug output is off is dropped.
    if (cat.isDebugEnabled())
        QMessageLogger(nullptr, 0, nullptr, cat.categoryName()).debug().noquote()
            << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

const QLoggingCategory& LogCategory(zv::log::Channel channel) {
    using C = zv::log::Channel;
    switch (channel) {
    case C::Hid: return catHid();
    case C::Devices: return catDevices();
    case C::Profiles: return catProfiles();
    case C::Lighting: return catLighting();
    case C::Macros: return catMacros();
    case C::Audio: return catAudio();
    case C::Ui: return catUi();
    case C::App: return catApp();
    case C::Sim: return catSim();
    // Count is not a real channel; it, and any value outside the enum, falls through to the "ui"
    // category.
    case C::Count: break;
    }
    return catUi();
}

void InstallLogBridge() {
    unsigned mask = 0;
    for (unsigned i = 0; i < static_cast<unsigned>(zv::log::Channel::Count); ++i)
        if (LogCategory(static_cast<zv::log::Channel>(i)).isDebugEnabled()) mask |= 1u << i;
    zv::log::setSink(&Forward, mask);
}

void DebugWrite(zv::log::Channel channel, const QString& text) {
    // Returns before the UTF-8 conversion when zv::log reports the channel off.
    if (!zv::log::enabled(channel)) return;
    const QByteArray utf8 = text.toUtf8();
    zv::log::write(channel, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

} // namespace zv::ui
