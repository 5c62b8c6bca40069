/*
 * Saves settings to real files and opens them again through a second Settings, so that the checks
 * see what reached the disk. The fixture gives each test its own path, and Open builds a new
 * object on it, with no state shared except the file. The tests cover values of each kind, saves
 * that replace the whole document, files that cannot be parsed and a save cut off halfway. The
 * last one checks how the default path follows the environment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace fs = std::filesystem;
using engine::FileSettingsStorage;
using engine::Settings;

namespace {
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("brawn-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // The "nested" folder is not created here, so the first Save has to create it on the way
        // to the file.
        path_ = (dir_ / "nested" / "settings.json").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    Settings Open() { return Settings(std::make_unique<FileSettingsStorage>(path_)); }
    fs::path dir_;
    std::string path_;
};
}  // namespace

TEST_F(SettingsFile, RoundTripOfEveryKindAndDefaults) {
    {
        Settings settings = Open();
        EXPECT_EQ(settings.GetInt("Coins", 7), 7);
        // Asking with a default must not store that default.
        EXPECT_FALSE(settings.HasKey("Coins"));
        settings.SetInt("Coins", 2500);
        settings.SetFloat("MusicVolume", 0.25f);
        settings.SetString("BrawnTime", "2026/12/22 23:59:59");
        settings.SetString("Name", "拳力之城");
        ASSERT_TRUE(settings.Save());
    }
    Settings reopened = Open();
    EXPECT_EQ(reopened.GetInt("Coins"), 2500);
    EXPECT_FLOAT_EQ(reopened.GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(reopened.GetString("BrawnTime"), "2026/12/22 23:59:59");
    EXPECT_EQ(reopened.GetString("Name"), "拳力之城");
    // Coins is held as an integer, so asking for a float gives the default and not 2500 converted.
    EXPECT_EQ(reopened.GetFloat("Coins", -1.0f), -1.0f);  // a key has one kind
    reopened.DeleteKey("Coins");
    EXPECT_FALSE(reopened.HasKey("Coins"));
    reopened.SetFloat("BrawnTime", 1.5f);  // changing kind replaces the value
    EXPECT_EQ(reopened.GetString("BrawnTime", "none"), "none");
}

TEST_F(SettingsFile, UnsavedChangesAreNotWritten) {
    Settings settings = Open();
    settings.SetInt("Coins", 1);
    settings.Save();
    settings.SetInt("Coins", 2);
    // Memory holds 2 by now, but a new object reads the file, where the last Save left 1.
    EXPECT_EQ(Open().GetInt("Coins"), 1);
}

TEST_F(SettingsFile, SaveLeavesNoTemporaryFileAndReplacesWhole) {
    Settings settings = Open();
    settings.SetInt("A", 1);
    ASSERT_TRUE(settings.Save());
    // Clears memory only. The second Save then has to write a document with B alone, where merging
    // into the old file would bring A back.
    settings.DeleteAll();
    settings.SetInt("B", 2);
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
    Settings reopened = Open();
    EXPECT_FALSE(reopened.HasKey("A"));
    EXPECT_EQ(reopened.GetInt("B"), 2);
}

TEST_F(SettingsFile, CorruptFileIsSetAsideLoggedAndReplacedByDefaults) {
    // (A document that is a JSON object but holds a wrong value keeps its other
    // keys: WrongValuesAreDroppedOneByOne.)
    const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
    // The cases are a cut-off object, an array, bytes that are not valid UTF-8, a bare string,
    // text after a complete object, and nesting deep enough to overflow a parser that recurses per
    // level.
    const std::string corruptions[] = {"{\"ints\": {\"Coins\": 12", "[1, 2, 3]",
                                       "\xff\xfe garbage",          "\"Coins\"",
                                       "{\"ints\":{}} trailing",    deepArray};
    for (const std::string& corrupt : corruptions) {
        // Removes the previous case's backup, so the ".corrupt" found below belongs to this
        // document.
        fs::remove_all(dir_);
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(path_) << corrupt;
        engine::LogCapture capture;
        Settings settings = Open();
        // The deep array is 200000 characters long, so failure messages show only its start.
        const std::string shown = corrupt.substr(0, 40);
        EXPECT_EQ(settings.GetInt("Coins", 0), 0) << shown;
        EXPECT_TRUE(capture.Contains("unreadable")) << shown;
        EXPECT_TRUE(fs::exists(path_ + ".corrupt")) << shown;
        // Setting the damaged file aside must free the path, so that a new value can be saved and
        // read back.
        settings.SetInt("Coins", 5);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(Open().GetInt("Coins"), 5);
    }
}

TEST_F(SettingsFile, InterruptedSaveKeepsThePreviousFile) {
    {
        Settings settings = Open();
        settings.SetInt("Coins", 100);
        ASSERT_TRUE(settings.Save());
    }
    // A crash after writing the temporary file but before the rename leaves both.
    std::ofstream(path_ + ".tmp") << "{\"ints\": {\"Coi";
    // Only the finished file is read. The half-written temporary one beside it must neither be
    // used nor get in the way.
    EXPECT_EQ(Open().GetInt("Coins"), 100);
}

TEST(SettingsPath, FollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(FileSettingsStorage::DefaultPath("somegame"), "/tmp/xdg-test/somegame/settings.json");
    // The environment belongs to the whole process, so later tests would see the change. A null
    // pointer means the variable was not set, which differs from set but empty, so it is removed
    // in that case.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
