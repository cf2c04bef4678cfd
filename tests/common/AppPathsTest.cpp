/*
 * Points the XDG data and config folders and ZENTROVI_DATA_DIR at one temporary root, then checks
 * that each path helper builds on its own variable, that user folders are created when asked for,
 * and that the program's data folder is only named.
 */
#include "common/AppPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TEST(AppPaths, FoldersFollowTheEnvironmentAndAreCreated) {
    const fs::path root = fs::temp_directory_path() / "zv-paths-test";
    // Clearing first keeps folders left by an earlier run from making the directory checks pass.
    fs::remove_all(root);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("ZENTROVI_DATA_DIR", (root / "prog").c_str(), 1);

    EXPECT_EQ(zv::paths::userDataDir(), root / "data" / "Talvorn Software");
    EXPECT_TRUE(fs::is_directory(zv::paths::userKindDir("MousePad")));
    EXPECT_EQ(zv::paths::settingsFile().parent_path(), root / "config" / "Talvorn Software");
    EXPECT_EQ(zv::paths::defaultDataDir(), root / "prog" / "DefaultData");
    EXPECT_FALSE(fs::exists(root / "prog")); // the program's folder is never written
    fs::remove_all(root);
}
