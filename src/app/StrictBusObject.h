#pragma once
// A QObject's scriptable slots and signals on the session bus, with every call's arguments
// checked against the slot's types first: a call of a known method with arguments of other types
// is answered InvalidArgs (QtDBus alone would answer UnknownMethod, as if the method did not
// exist). A slot refuses its values with Refuse(); the call is then answered InvalidArgs.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace zv::app {

class StrictBusObject : public QDBusVirtualObject {
    Q_OBJECT
public:
    StrictBusObject(QObject* target, QString interfaceName, QObject* parent = nullptr);

    // Registers at `path` of the session bus.
    bool Register(const QString& path);
    // Sends one of the target's scriptable signals from that path.
    void EmitSignal(const QString& name, const QVariantList& arguments);

    // During a bus call of one of the target's slots: the call is refused with `why`.
    void Refuse(const QString& why);
    bool InCall() const { return m_inCall; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QObject* m_target;
    QString m_interface;
    QString m_path;
    bool m_inCall = false;
    QString m_refusal;
};

} // namespace zv::app
