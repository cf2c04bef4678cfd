// zentrovi-event: sends a game event to the running program, for a game's launch or hook script.
//   zentrovi-event start|end|kill|death [VARIANT [MODE]]
// VARIANT 0 remembers the current effect to return to (default), 1 and 2 keep the remembered one;
// MODE is an index of the selected device's effect list (default 1).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <cstdio>
#include <cstring>

namespace {

int usage() {
    std::fprintf(stderr, "usage: zentrovi-event start|end|kill|death [VARIANT [MODE]]\n");
    return 2;
}

bool number(const char* text, uint& out) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (!*text || *end || v > 0xFFFFFFFFul || text[0] == '-') return false;
    out = static_cast<uint>(v);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 4) return usage();
    static const char* const names[][2] = {
        {"start", "Game_Start"}, {"end", "Game_End"}, {"kill", "Game_Kill"}, {"death", "Game_Death"}};
    const char* method = nullptr;
    for (const auto& n : names)
        if (std::strcmp(argv[1], n[0]) == 0) method = n[1];
    uint variant = 0, mode = 1;
    if (!method || (argc > 2 && !number(argv[2], variant)) || (argc > 3 && !number(argv[3], mode)))
        return usage();

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("com.talvorn.Zentrovi"), QStringLiteral("/com/talvorn/Zentrovi"),
        QStringLiteral("com.talvorn.Zentrovi"), QString::fromLatin1(method));
    call << variant << mode;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        std::fprintf(stderr, "zentrovi-event: %s\n", qPrintable(reply.errorMessage()));
        return 1;
    }
    return 0;
}
