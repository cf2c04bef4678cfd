/*
 * Tests the language helpers: the font family picked when moving from one language index to
 * another, the shipped language list, and saving the chosen language id over a settings file that
 * cannot be parsed. The list test points the data directory at the source tree through an
 * environment variable. The settings test points the config home at a per-process directory under
 * /tmp, so a user's own settings are not touched.
 */
#include "app/LanguageList.h"

#include <gtest/gtest.h>

#include "common/AppPaths.h"

#include <QFile>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace zv::app;

TEST(LanguageFont, FollowsTheLanguageChangeRule) {
    struct Case {
        int from, to;
        const char* family; // empty: unchanged
    };
    const Case cases[] = {
        {1, 15, "Noto Sans Thai"},
        {1, 0, "汉仪菱心体简"},
        {1, 2, "Noto Sans CJK TC Regular"},
        {15, 5, "Verdana Unicode MS"},
        {-1, 1, "Verdana Unicode MS"},
        {0, 1, "Verdana Unicode MS"},
        {5, 7, ""},
        {1, 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageFontFamily(c.from, c.to), QString::fromUtf8(c.family)) << c.from << "->" << c.to;
}

TEST(LanguageList, TheShippedListFixesTheSpecialIndexesAndHasEveryField) {
    qputenv("ZENTROVI_DATA_DIR", ZENTROVI_SOURCE_DIR);
    const auto list = readLanguageList();
    ASSERT_GE(list.size(), 16);
    EXPECT_EQ(list[0].file, QStringLiteral("lan_cn.xml"));
    EXPECT_EQ(list[1].file, QStringLiteral("lan_en.xml"));
    EXPECT_EQ(list[2].file, QStringLiteral("lan_tw.xml"));
    EXPECT_EQ(list[15].file, QStringLiteral("lan_th.xml"));
    for (int i = 0; i < list.size(); ++i) {
        EXPECT_FALSE(list[i].name.isEmpty()) << i;
        EXPECT_FALSE(list[i].text.isEmpty()) << i;
        // Looking each id up must give back its own index, which only holds if no two entries
        // share an id.
        EXPECT_EQ(languageIndexOfId(list, list[i].id), i) << "ids are unique";
    }
    EXPECT_EQ(languageIndexOfId(list, 999999), -1);
}

TEST(Settings, ABrokenSettingsFileIsKeptAsideBeforeTheChoiceIsSaved) {
    const QByteArray home = QByteArray("/tmp/zv-settings-") + QByteArray::number(::getpid());
    qputenv("XDG_CONFIG_HOME", home);
    const std::filesystem::path file = zv::paths::settingsFile();
    // Unclosed brackets and control bytes make the file unparsable, so saving must first keep its
    // exact bytes aside as a .broken copy before writing the new choice.
    const std::string broken = "[General\nLANGUAGE=\x01\x02 =\n[oops";
    { std::ofstream(file, std::ios::binary) << broken; }

    saveLanguageId(7);
    EXPECT_EQ(savedLanguageId(), 7);
    std::ifstream copy(file.string() + ".broken", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), broken);

    // A sound file is simply updated: no copy is made of it.
    std::filesystem::remove(file.string() + ".broken");
    saveLanguageId(3);
    EXPECT_EQ(savedLanguageId(), 3);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".broken"));
    std::filesystem::remove_all(home.toStdString());
}
