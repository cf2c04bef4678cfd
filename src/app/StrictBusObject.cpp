/*
 * Exposes a target QObject's public scriptable slots and signals as one D-Bus interface through a
 * virtual object, and dispatches incoming method calls itself. handleMessage finds the slot by
 * name and compares the call's signature with one built from the slot's parameter types. It then
 * converts each argument and invokes the slot directly on the calling thread. While the slot runs,
 * m_inCall lets Refuse record a reason that turns the reply into an error. introspect walks the
 * same metaobject, so the advertised signatures are the enforced ones.
 */
#include "app/StrictBusObject.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QMetaMethod>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zv::app {

namespace {

bool scriptable(const QMetaMethod& m) {
    return (m.attributes() & QMetaMethod::Scriptable) != 0;
}

// The D-Bus signature of the method's parameters; empty with `ok` false when one has none.
QString signatureOf(const QMetaMethod& m, bool& ok) {
    // Example: a slot taking (QString, int) yields "si". A parameter type that QtDBus has no
    // signature for clears ok, but the loop goes on, so the later types are still appended.
    ok = true;
    QString out;
    for (int i = 0; i < m.parameterCount(); ++i) {
        const char* s = QDBusMetaType::typeToSignature(m.parameterMetaType(i));
        if (!s) ok = false;
        out += QString::fromLatin1(s ? s : "");
    }
    return out;
}

// Escapes only &, < and ", which is enough for argument names placed inside double-quoted XML
// attributes.
QString escaped(QString text) {
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

// One argument as the slot takes it.
QVariant convert(const QVariant& given, QMetaType type) {
    // Compound arguments arrive as QDBusArgument and must be demarshalled into the slot's type. A
    // failed demarshall yields an invalid QVariant, which the caller reports as unreadable.
    if (given.metaType() == QMetaType::fromType<QDBusArgument>()) {
        QVariant out(type);
        if (!QDBusMetaType::demarshall(qvariant_cast<QDBusArgument>(given), type, out.data())) return {};
        return out;
    }
    // Basic types arrive as plain QVariants and go through QVariant::convert; a failed conversion
    // also returns an invalid QVariant.
    QVariant out = given;
    if (!out.convert(type)) return {};
    return out;
}

} // namespace

StrictBusObject::StrictBusObject(QObject* target, QString interfaceName, QObject* parent)
    : QDBusVirtualObject(parent), m_target(target), m_interface(std::move(interfaceName)) {}

bool StrictBusObject::Register(const QString& path) {
    m_path = path;
    if (!QDBusConnection::sessionBus().registerVirtualObject(path, this)) return false;
    return true;
}

void StrictBusObject::EmitSignal(const QString& name, const QVariantList& arguments) {
    if (m_path.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(m_path, m_interface, name);
    signal.setArguments(arguments);
    QDBusConnection::sessionBus().send(signal);
}

void StrictBusObject::Refuse(const QString& why) {
    // Outside a bus call this does nothing, and within one call only the first refusal is kept.
    if (m_inCall && m_refusal.isEmpty()) m_refusal = why;
}

QString StrictBusObject::introspect(const QString&) const {
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(m_interface);
    const QMetaObject* mo = m_target->metaObject();
    // Starting at methodOffset lists only the methods declared in the target's most derived class,
    // not those inherited from QObject or other bases.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (!scriptable(m) || m.access() != QMetaMethod::Public) continue;
        const bool isSignal = m.methodType() == QMetaMethod::Signal;
        if (!isSignal && m.methodType() != QMetaMethod::Slot) continue;
        const char* element = isSignal ? "signal" : "method";
        xml += QStringLiteral("    <%1 name=\"%2\">\n")
                   .arg(QLatin1String(element), QString::fromLatin1(m.name()));
        const QList<QByteArray> names = m.parameterNames();
        for (int p = 0; p < m.parameterCount(); ++p) {
            const char* s = QDBusMetaType::typeToSignature(m.parameterMetaType(p));
            xml += QStringLiteral("      <arg name=\"%1\" type=\"%2\"%3/>\n")
                       .arg(escaped(QString::fromLatin1(names.value(p))), QString::fromLatin1(s ? s : ""),
                            isSignal ? QString() : QStringLiteral(" direction=\"in\""));
        }
        if (!isSignal && m.returnMetaType() != QMetaType::fromType<void>()) {
            const char* s = QDBusMetaType::typeToSignature(m.returnMetaType());
            xml += QStringLiteral("      <arg type=\"%1\" direction=\"out\"/>\n")
                       .arg(QString::fromLatin1(s ? s : ""));
        }
        xml += QStringLiteral("    </%1>\n").arg(QLatin1String(element));
    }
    xml += QStringLiteral("  </interface>\n");
    return xml;
}

bool StrictBusObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    if (!message.interface().isEmpty() && message.interface() != m_interface) return false;
    const QMetaObject* mo = m_target->metaObject();
    QMetaMethod method;
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Public && scriptable(m) &&
            QString::fromLatin1(m.name()) == message.member()) {
            method = m;
            break;
        }
    }
    if (!method.isValid()) {
        // The bus's own interfaces (introspection, properties, peer) are answered by QtDBus.
        static const QStringList kStandard{QStringLiteral("Introspect"),   QStringLiteral("Ping"),
                                           QStringLiteral("GetMachineId"), QStringLiteral("Get"),
                                           QStringLiteral("Set"),          QStringLiteral("GetAll")};
        // Returning false hands these standard calls back to QtDBus; any other unknown name is
        // answered here with UnknownMethod.
        if (message.interface().isEmpty() && kStandard.contains(message.member())) return false;
        connection.send(message.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("No such method '%1' in interface '%2'").arg(message.member(), m_interface)));
        return true;
    }
    bool typed = false;
    const QString want = signatureOf(method, typed);
    // Example: a slot taking (int) called with a string has want "i" but signature "s", so the
    // caller gets InvalidArgs naming both signatures.
    if (!typed || message.signature() != want || message.arguments().size() != method.parameterCount()) {
        connection.send(message.createErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("%1 takes (%2), not (%3)").arg(message.member(), want, message.signature())));
        return true;
    }
    std::vector<QVariant> args;
    for (int i = 0; i < method.parameterCount(); ++i) {
        args.push_back(convert(message.arguments().at(i), method.parameterMetaType(i)));
        if (!args.back().isValid()) {
            connection.send(message.createErrorReply(
                QDBusError::InvalidArgs, QStringLiteral("argument %1 cannot be read").arg(i + 1)));
            return true;
        }
    }
    // QMetaMethod::invoke takes at most ten arguments; entries beyond the slot's parameters stay
    // default-constructed.
    QGenericArgument generic[10];
    for (std::size_t i = 0; i < args.size() && i < 10; ++i)
        generic[i] = QGenericArgument(args[i].metaType().name(), args[i].constData());
    // result is built with the return type so that invoke can write into its storage. For a void
    // slot it stays invalid and no return argument is passed.
    QVariant result(method.returnMetaType() == QMetaType::fromType<void>() ? QMetaType()
                                                                           : method.returnMetaType());
    QGenericReturnArgument ret;
    if (result.metaType().isValid()) ret = QGenericReturnArgument(method.typeName(), result.data());
    // The flag brackets only the direct call, so a Refuse from the slot, or from anything it calls
    // synchronously, lands in m_refusal for this message.
    m_inCall = true;
    m_refusal.clear();
    const bool invoked =
        method.invoke(m_target, Qt::DirectConnection, ret, generic[0], generic[1], generic[2], generic[3],
                      generic[4], generic[5], generic[6], generic[7], generic[8], generic[9]);
    m_inCall = false;
    // A refusal overrides any return value. A normal reply is sent only when the caller asked for
    // one, and true is returned in every case so QtDBus does not answer again.
    if (!invoked)
        connection.send(message.createErrorReply(QDBusError::InternalError, QStringLiteral("call failed")));
    else if (!m_refusal.isEmpty())
        connection.send(message.createErrorReply(QDBusError::InvalidArgs, m_refusal));
    else if (message.isReplyRequired())
        connection.send(result.metaType().isValid() ? message.createReply(result) : message.createReply());
    return true;
}

} // namespace zv::app
