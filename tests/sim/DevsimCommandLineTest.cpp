// zentrovi-devsim as a user types it: wrong command lines and commands are refused with the reason.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The shell's exit code, or -1 when the command could not start or did not exit normally.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs a shell command line with the simulator's path in $DEVSIM; stdout and stderr together.
Outcome shell(const std::string& command) {
    // The executable path is quoted and put in $DEVSIM so commands can write "$DEVSIM"; 2>&1
    // merges stderr into what popen reads.
    const std::string line = "DEVSIM='" ZENTROVI_DEVSIM_EXE "'; " + command + " 2>&1";
    Outcome r;
    FILE* p = ::popen(line.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    // Reads until fread returns 0, at the end of the output.
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.output.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string socketPath() {
    // The process id in the name keeps test processes that run at the same time from sharing a
    // socket.
    return (std::filesystem::temp_directory_path() / ("zvsim-cli-" + std::to_string(::getpid()) + ".sock"))
        .string();
}

} // namespace

TEST(DevsimCommandLine, WrongArgumentsFailWithTheReason) {
    const struct {
        const char* args;
        const char* reason;
    } cases[] = {
        {"pad@receiver", "has no receiver"}, {"headset@receiver", "has no receiver"},
        {"mouse@air", "unknown connection"}, {"toaster", "unknown device kind"},
        {"--frob", "unknown option"},        {"--socket", "needs a socket path"},
    };
    for (const auto& c : cases) {
        const Outcome r = shell("\"$DEVSIM\" --socket '" + socketPath() + "' " + c.args + " </dev/null");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << ": " << r.output;
        // A refused argument fails with status 2 before the simulator reports listening, and no
        // socket file is left behind.
        EXPECT_EQ(r.output.find("listening"), std::string::npos) << c.args;
    }
    EXPECT_FALSE(std::filesystem::exists(socketPath()));
}

TEST(DevsimCommandLine, CommandErrorsNameTheProblem) {
    // Each \\n in this source is a backslash and an n, which the shell's printf turns into a
    // newline.
    const char* input = "plug mouse\\n"
                        "frobnicate\\n"
                        "unplug 9\\n"
                        "unplug x\\n"
                        "tap 1 q\\n"
                        "link 1\\n"
                        "dump 1 nowhere\\n"
                        "fault 1 boom\\n"
                        "plug toaster\\n"
                        "quit\\n";
    const Outcome r =
        shell(std::string("printf '") + input + "' | \"$DEVSIM\" -q --socket '" + socketPath() + "'");
    // Each bad command is answered with a line starting "? " and the command itself, and the
    // session still ends with status 0 after quit.
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* expected : {
             "? frobnicate: unknown command \"frobnicate\"",
             "? unplug 9: no device 9",
             "? unplug x: \"x\" is not a device number",
             "? tap 1 q: \"q\" is not a number",
             "? link 1: usage: link DEV up|down",
             "? dump 1 nowhere: unknown area \"nowhere\"",
             "? fault 1 boom: unknown fault \"boom\"",
             "? plug toaster: unknown device kind \"toaster\"",
         })
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
}
