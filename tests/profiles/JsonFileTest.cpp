#include "profiles/JsonFile.h"

#include "profiles/TestFolder.h"

#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace zv::json;
using zvtest::TempFolder;

namespace {

// Anything that is not a whole, parseable, sanely sized regular file reads as a null document.
TEST(ReadJson, UnreadableDocumentsReadAsNull) {
    TempFolder dir;
    zvtest::writeText(dir / "empty.json", "");
    zvtest::writeText(dir / "text.json", "this is not json");
    zvtest::writeText(dir / "cut.json", "{\"Device\": [ {\"LightInfo\": ");
    zvtest::writeText(dir / "deep.json", std::string(5000, '[') + std::string(5000, ']'));
    // A sparse file just over the bound: must be refused before anything is read.
    { std::ofstream(dir / "huge.json") << "{}"; }
    fs::resize_file(dir / "huge.json", kMaxDocumentBytes + 1);
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.json");

    for (const char* name : {"missing.json", "empty.json", "text.json", "cut.json", "deep.json", "huge.json",
                             "fifo.json", "folder.json"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ReadJson(dir / name).isNull());
    }
    EXPECT_EQ(readjsonFile(dir / "huge.json"), "");
}

TEST(ReadJson, ReadsWholeDocumentIncludingUtf8) {
    TempFolder dir;
    zvtest::writeText(dir / "a.json", "{\"profilename\": \"配置 1\", \"Device\": [ {\"x\": 1} ]}");
    const Json::Value v = ReadJson(dir / "a.json");
    EXPECT_EQ(v["profilename"].asString(), "配置 1");
    EXPECT_EQ(v["Device"][0]["x"].asInt(), 1);

    // A byte-order mark in front (an editor's) is skipped, not taken for a broken document.
    zvtest::writeText(dir / "bom.json", "\xEF\xBB\xBF{\"Device\": [ {\"x\": 2} ]}");
    EXPECT_EQ(ReadJson(dir / "bom.json")["Device"][0]["x"].asInt(), 2);
    zvtest::writeText(dir / "bom-only.json", "\xEF\xBB\xBF");
    EXPECT_TRUE(ReadJson(dir / "bom-only.json").isNull());
}

TEST(WriteJson, ReplacesTheFileAndLeavesNoTemporaryFiles) {
    TempFolder dir;
    const fs::path p = dir / "p.Json";
    zvtest::writeText(p, "old content that is much longer than the new document will be ...........");
    ::chmod(p.c_str(), 0640);
    Json::Value v;
    v["Device"][0]["Light"] = 3;
    v["profilename"] = "配置";
    ASSERT_TRUE(WriteJson(p, v));

    const std::string text = zvtest::readText(p);
    EXPECT_EQ(zvtest::parse(text), v);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A linked profile keeps its link (the file it names is replaced), and a new document's
// permissions follow the umask as any other new file's.
TEST(WriteJson, FollowsLinksAndHonoursTheUmask) {
    TempFolder dir;
    fs::create_directory(dir / "real");
    zvtest::writeText(dir / "real" / "p.Json", "{}");
    fs::create_symlink("real/p.Json", dir / "p.Json");
    Json::Value v;
    v["Device"][0]["Light"] = 2;
    ASSERT_TRUE(WriteJson(dir / "p.Json", v));
    EXPECT_TRUE(fs::is_symlink(dir / "p.Json"));
    EXPECT_EQ(zvtest::parse(zvtest::readText(dir / "real" / "p.Json")), v);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);

    const mode_t saved = ::umask(077);
    const bool written = WriteJson(dir / "new.Json", v);
    ::umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(fs::status(dir / "new.Json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(WriteJson, FailureIsReportedAndLeavesTheOldDocumentWhole) {
    TempFolder dir;
    const fs::path p = dir / "p.Json";
    const std::string old = "{\"Device\": [ {\"Light\": 1} ]}";
    zvtest::writeText(p, old);

    // A big document that cannot be written completely: the file size limit cuts the write short
    // part of the way through, as a full disk would.
    Json::Value big;
    for (int i = 0; i < 2000; ++i) big["Device"][0]["KeyList"][i]["Assignment"] = i;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteJson(p, big);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(zvtest::readText(p), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // A folder that does not exist: nothing to replace, and the caller hears of it.
    EXPECT_FALSE(WriteJson(dir / "no such folder" / "p.Json", big));

    // A document too large to be read back is refused rather than written.
    Json::Value huge;
    huge["Device"][0]["Name"] = std::string(kMaxDocumentBytes, 'x');
    EXPECT_FALSE(WriteJson(p, huge));
    EXPECT_EQ(zvtest::readText(p), old);
}

TEST(MakeTimeStamp, FormatsLocalTimeWithMilliseconds) {
    std::tm tm{};
    tm.tm_year = 2023 - 1900;
    tm.tm_mon = 6;
    tm.tm_mday = 4;
    tm.tm_hour = 9;
    tm.tm_min = 5;
    tm.tm_sec = 3;
    tm.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(7);
    EXPECT_EQ(MakeTimeStamp(when), "2023_07_04_09_05_03_007");
    EXPECT_EQ(MakeTimeStamp(when + std::chrono::milliseconds(992)), "2023_07_04_09_05_03_999");
    EXPECT_EQ(MakeTimeStamp().size(), std::string("2023_07_04_09_05_03_007").size());
}

// Values of the wrong type read as the default and never throw.
TEST(JsonGet, WrongTypesReadAsDefaults) {
    const Json::Value v =
        zvtest::parse(R"({"i": 300, "neg": -1, "r": 2.9, "b": true, "s": "12", "a": [1], "o": {},
        "n": null, "big": 18446744073709551615})");
    struct Case {
        const char* key;
        long long i;
        bool b;
        const char* s;
    };
    const Case cases[] = {
        {"i", 300, true, ""},      {"neg", -1, true, ""}, {"r", 2, true, ""},  {"b", 1, true, ""},
        {"s", 0, false, "12"},     {"a", 0, false, ""},   {"o", 0, false, ""}, {"n", 0, false, ""},
        {"missing", 0, false, ""}, {"big", -1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(get::intOf(v, c.key), c.i);
        EXPECT_EQ(get::boolOf(v, c.key), c.b);
        EXPECT_EQ(get::stringOf(v, c.key), c.s);
    }
    // Not an object at all.
    EXPECT_EQ(get::intOf(Json::Value(5), "i"), 0);
    EXPECT_EQ(get::intOf(zvtest::parse("[1, 2]"), "i"), 0);
}

} // namespace
