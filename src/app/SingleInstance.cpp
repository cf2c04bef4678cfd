/*
 * Claims the session-bus service name without queueing and without replacing an owner. When
 * another process already holds the name, it calls BringToFront on that process's object and
 * reports this start as secondary, whether or not the owner answered.
 */
#include "app/SingleInstance.h"

#include "app/AppService.h"

#include "ui/Log.h"
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

namespace zv::app {

InstanceRole claimSingleInstance() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return InstanceRole::NoBus;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(kServiceName, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    // An invalid reply or any other result, meaning the name is taken, falls through to the call
    // to the owner below.
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return InstanceRole::Primary;
    QDBusInterface first(kServiceName, kObjectPath, kInterface, bus);
    first.setTimeout(5000);
    const QDBusMessage answer = first.call(QStringLiteral("BringToFront"));
    if (answer.type() == QDBusMessage::ErrorMessage)
        qCWarning(zv::ui::LogCategory(zv::log::Channel::App))
            << "the running instance did not answer:" << answer.errorMessage();
    return InstanceRole::Secondary;
}

} // namespace zv::app
