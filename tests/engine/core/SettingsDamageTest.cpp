// What a damaged, hostile or unreachable settings store does to a start: it
// never crashes, never hangs, never writes over what it could not read, and
// costs no more than the values that are wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace fs = std::filesystem;
using engine::FileSettingsStorage;
using engine::MemorySettingsStorage;
using engine::Settings;
using engine::SettingsStorage;

namespace {

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, so a missing backup fails a comparison with its expected text.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own folder, named by process id and test name, so that tests running side by
// side do not meet in one settings file.
class SettingsDamage : public ::testing::Test {
protected:
    void SetUp() override {
        // Damage is logged on purpose in these tests. They read the messages through LogCapture,
        // so stderr can stay quiet.
        engine::Log::SetStderrEnabled(false);
        dir_ = fs::temp_directory_path() /
               ("brawn-settings-damage-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "settings.json").string();
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may have taken write permission from the folder and stopped at a failed ASSERT.
        // Without giving it back, remove_all could not delete the files inside. The error_code
        // overloads keep clean-up from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
        engine::Log::SetStderrEnabled(true);
    }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // Open reads it.
    void WriteFile(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    // Each call builds a new Settings on the same path, so opening a second time shows what is on
    // disk and not what an earlier object held in memory.
    Settings Open() { return Settings(std::make_unique<FileSettingsStorage>(path_)); }

    fs::path dir_;
    std::string path_;
};

// A store that says it holds something it cannot read, and counts writes.
class RefusingStorage final : public SettingsStorage {
public:
    // Refused means that something is there but could not be read, which must not be treated like
    // a store that is still empty.
    ReadResult Read() override {
        return {ReadStatus::Refused, {}, "cannot open: Permission denied"};
    }
    // Reports success, so when Save returns false the refusal comes from Settings and not from the
    // store.
    bool Write(const std::string&) override {
        ++writes;
        return true;
    }
    bool SetAside() override {
        ++setAsides;
        return true;
    }
    // Shares its counter with SetAside, so one check covers both ways of moving or copying the old
    // document.
    bool KeepCopy(const std::string&) override {
        ++setAsides;
        return true;
    }
    std::string Describe() const override { return "refusing"; }
    int writes = 0;
    int setAsides = 0;
};

// A store whose document can be read but not kept aside (a read-only folder).
class NoRoomForBackups final : public SettingsStorage {
public:
    explicit NoRoomForBackups(std::string text) : text_(std::move(text)) {}
    // The read succeeds, so Settings sees the damage itself and has to ask for a backup, which
    // both methods below deny.
    ReadResult Read() override { return {ReadStatus::Found, text_, {}}; }
    bool Write(const std::string&) override {
        ++writes;
        return true;
    }
    bool SetAside() override { return false; }
    bool KeepCopy(const std::string&) override { return false; }
    std::string Describe() const override { return "no room"; }
    int writes = 0;

private:
    std::string text_;
};

}  // namespace

TEST(SettingsNoBackup, ADocumentThatCannotBeKeptAsideIsNotWrittenOver) {
    engine::Log::SetStderrEnabled(false);
    // The first document loses one value and keeps Level, the second cannot be parsed at all.
    // Without a backup, neither may be written over.
    for (const char* text : {"{\"ints\":{\"Coins\":\"x\",\"Level\":4}}", "not json"}) {
        auto storage = std::make_unique<NoRoomForBackups>(text);
        // The reference is taken before the pointer moves into Settings, which then owns the
        // store. It is valid only as long as `settings` lives.
        NoRoomForBackups& store = *storage;
        Settings settings(std::move(storage));
        settings.SetInt("Coins", 1);
        EXPECT_FALSE(settings.Save()) << text;
        EXPECT_EQ(store.writes, 0) << text;
    }
    engine::Log::SetStderrEnabled(true);
}

TEST_F(SettingsDamage, ADeeplyNestedValueIsDroppedWithoutFollowingIt) {
    // The brackets balance, so this is well-formed JSON, but a parser that calls itself once per
    // level would go 100000 calls deep and could exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Good values stand on both sides of the deep one. MusicValue is found only if reading picks
    // up again at the right place after the skipped brackets.
    WriteFile("{\"ints\":{\"Coins\":250,\"d\":" + deep + "},\"floats\":{\"MusicValue\":0.5}}");
    engine::LogCapture capture;
    Settings settings = Open();
    EXPECT_EQ(settings.GetInt("Coins"), 250);
    EXPECT_FLOAT_EQ(settings.GetFloat("MusicValue"), 0.5f);
    EXPECT_FALSE(settings.HasKey("d"));
    EXPECT_TRUE(capture.Contains("dropped ints/d"));
}

// The logic, whatever the file system allows the user running the tests.
TEST(SettingsRefusedStore, StartsFromDefaultsAndIsNeverWrittenOver) {
    engine::Log::SetStderrEnabled(false);
    auto storage = std::make_unique<RefusingStorage>();
    RefusingStorage& store = *storage;
    // The store is read while Settings is being constructed, so the capture has to exist before
    // it.
    engine::LogCapture capture;
    Settings settings(std::move(storage));
    // The message joins the text of Describe with the error from Read.
    EXPECT_TRUE(capture.Contains("refusing cannot open: Permission denied"));
    settings.SetInt("Coins", 5);
    EXPECT_FALSE(settings.Save());
    // With a change waiting, SavePending must fail as well. It returns true when there is nothing
    // to write, so false here shows that the change is still unsaved.
    EXPECT_FALSE(settings.SavePending());
    EXPECT_EQ(store.writes, 0);
    EXPECT_EQ(store.setAsides, 0);
    EXPECT_EQ(settings.GetInt("Coins"), 5);  // the run goes on in memory
    engine::Log::SetStderrEnabled(true);
}

// Real files that exist but cannot be opened, even by root.
TEST_F(SettingsDamage, AFileThatCannotBeOpenedIsLoggedAndLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path& dir)> make;  // returns the settings path
    };
    const Case cases[] = {
        {"symbolic link loop",
         [](const fs::path& dir) {
             // The link points to itself, so following it never reaches a file and the open fails
             // whoever runs the test.
             fs::create_symlink(dir / "loop.json", dir / "loop.json");
             return (dir / "loop.json").string();
         }},
        {"folder that is a file",
         [](const fs::path& dir) {
             // A regular file stands where the path needs a folder, so nothing below it can be
             // opened. Its content is valid settings text, which makes any change to it easy to
             // notice.
             std::ofstream(dir / "plain") << "{\"ints\":{\"Coins\":9}}";
             return (dir / "plain" / "settings.json").string();
         }},
    };
    for (const Case& c : cases) {
        const std::string path = c.make(dir_);
        engine::LogCapture capture;
        Settings settings(std::make_unique<FileSettingsStorage>(path));
        EXPECT_TRUE(capture.Contains(path + " cannot open")) << c.name;
        settings.SetInt("Coins", 1);
        EXPECT_FALSE(settings.Save()) << c.name;
        EXPECT_FALSE(fs::exists(path + ".corrupt")) << c.name;
    }
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop.json"));  // not renamed over
    // Coins is still 9, although the test set it to 1 and tried to save.
    EXPECT_EQ(ReadWhole(dir_ / "plain"), "{\"ints\":{\"Coins\":9}}");
}

TEST_F(SettingsDamage, AFileWithoutReadPermissionIsNotReplaced) {
    // File permissions do not stop root from reading, so the refusal this test needs would not
    // happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file; StartsFromDefaultsAndIsNeverWrittenOver and "
                        "AFileThatCannotBeOpenedIsLoggedAndLeftAsItIs cover this as root";
    WriteFile("{\"ints\":{\"Coins\":4000}}");
    fs::permissions(path_, fs::perms::none);
    // Without write permission on the folder no file can be created, renamed or removed in it,
    // while the execute bit still lets the path be reached.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    engine::LogCapture capture;
    Settings settings = Open();
    EXPECT_TRUE(capture.Contains("cannot open: Permission denied"));
    settings.SetInt("Coins", 0);
    EXPECT_FALSE(settings.Save());
    fs::permissions(dir_, fs::perms::owner_all);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    // The 0 set above stayed in memory, and the stored 4000 is readable again once the permissions
    // are back.
    EXPECT_EQ(Open().GetInt("Coins"), 4000);
}

TEST_F(SettingsDamage, FloatsOutOfRangeAreDroppedAndTheSavedFileReadsBack) {
    // The largest float is about 3.4e38, so 1e39 and -1e39 are valid JSON numbers that fit a
    // double but not a float. SoundValue between them must survive.
    WriteFile(
        "{\"ints\":{\"Coins\":30},\"floats\":{\"MusicValue\":1e39,\"SoundValue\":0.25,"
        "\"Low\":-1e39}}");
    {
        engine::LogCapture capture;
        Settings settings = Open();
        EXPECT_FALSE(settings.HasKey("MusicValue"));
        EXPECT_FALSE(settings.HasKey("Low"));
        EXPECT_TRUE(capture.Contains("dropped floats/MusicValue: outside the float range"));
        // JSON has no form for infinity or NaN, so storing one would produce a file that does not
        // read back. The setter refuses both, and a key that already had a value keeps it.
        settings.SetFloat("SoundValue", std::numeric_limits<float>::infinity());
        settings.SetFloat("Other", std::nanf(""));
        EXPECT_FLOAT_EQ(settings.GetFloat("SoundValue"), 0.25f);  // refused, kept
        EXPECT_FALSE(settings.HasKey("Other"));
        // The largest finite float is still in range. It must come back exactly, which is why the
        // last check uses EXPECT_EQ.
        settings.SetFloat("Largest", std::numeric_limits<float>::max());
        ASSERT_TRUE(settings.Save());
    }
    engine::LogCapture capture;
    Settings reopened = Open();
    // Looks for the bare "settings:" prefix, so a complaint about any key would fail the test, not
    // only one about the keys used here.
    EXPECT_FALSE(capture.Contains("settings:")) << "the file the game wrote must read back cleanly";
    EXPECT_EQ(reopened.GetInt("Coins"), 30);
    EXPECT_FLOAT_EQ(reopened.GetFloat("SoundValue"), 0.25f);
    EXPECT_EQ(reopened.GetFloat("Largest"), std::numeric_limits<float>::max());
}

TEST_F(SettingsDamage, WrongValuesAreDroppedOneByOne) {
    struct Case {
        const char* document;
        const char* dropped;  // the log names it
        const char* lost;     // the key that is gone
    };
    // The integer rows sit just outside the range: 2147483648 is one above the maximum and
    // -2147483649 one below the minimum. 4294967301 is 2^32 + 5, which would pass as 5 if it were
    // cut to 32 bits. The last two rows lose a whole section instead of one key.
    const Case cases[] = {
        {R"({"ints":{"Coins":"many","Level":3}})", "ints/Coins: not an integer", "Coins"},
        {R"({"ints":{"Coins":2147483648,"Level":3}})", "ints/Coins: not a whole number", "Coins"},
        {R"({"ints":{"Coins":4294967301,"Level":3}})", "ints/Coins: not a whole number", "Coins"},
        {R"({"ints":{"Coins":-2147483649,"Level":3}})", "ints/Coins: not a whole number", "Coins"},
        {R"({"ints":{"Coins":1e20,"Level":3}})", "ints/Coins: not a whole number", "Coins"},
        {R"({"ints":{"Coins":12.75,"Level":3}})", "ints/Coins: not a whole number", "Coins"},
        {R"({"ints":{"Coins":true,"Level":3}})", "ints/Coins: not an integer", "Coins"},
        {R"({"ints":{"Coins":null,"Level":3}})", "ints/Coins: not an integer", "Coins"},
        {R"({"ints":{"Coins":{"a":1},"Level":3}})", "ints/Coins: not a plain value", "Coins"},
        {R"({"ints":{"Level":3},"floats":{"Music":"loud"}})", "floats/Music: not a number",
         "Music"},
        {R"({"ints":{"Level":3},"strings":{"Name":5}})", "strings/Name: not a string", "Name"},
        {R"({"ints":{"Level":3},"strings":["Name"]})", "strings: not an object of values", "Name"},
        {R"({"ints":{"Level":3},"floats":0.5})", "floats: not an object of values", "floats"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, since a backup left by the previous one would push this
        // one to another name and the check on ".corrupt" would read the wrong document.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteFile(c.document);
        {
            engine::LogCapture capture;
            Settings settings = Open();
            // Each document carries an intact Level, which shows that the damage cost only the
            // wrong value.
            EXPECT_EQ(settings.GetInt("Level"), 3) << c.document;
            EXPECT_FALSE(settings.HasKey(c.lost)) << c.document;
            EXPECT_TRUE(capture.Contains(std::string("dropped ") + c.dropped)) << c.document;
            // "unreadable" is the message for a document that is given up whole, which must not
            // happen for a single wrong value.
            EXPECT_FALSE(capture.Contains("unreadable")) << c.document;
        }
        EXPECT_EQ(ReadWhole(path_ + ".corrupt"), c.document) << "the original is kept beside";
        engine::LogCapture again;
        // The test never calls Save, so the cleaned document must already have been written by the
        // time the first Settings is gone. A second start then finds nothing to drop.
        EXPECT_EQ(Open().GetInt("Level"), 3) << c.document;
        EXPECT_FALSE(again.Contains("dropped")) << "the cleaned file replaced the damaged one";
    }
}

TEST_F(SettingsDamage, IntegersAtTheEdgesOfTheRangeAreKept) {
    // Both limits are legal values. 12.0 is written with a decimal point but has no fraction, so
    // it counts as the integer 12.
    WriteFile(R"({"ints":{"Max":2147483647,"Min":-2147483648,"Whole":12.0,"Zero":-0}})");
    engine::LogCapture capture;
    Settings settings = Open();
    EXPECT_EQ(settings.GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(settings.GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(settings.GetInt("Whole", -1), 12);
    // The default of -1 separates a stored zero from a missing key, which would also read as 0
    // with a default of 0.
    EXPECT_EQ(settings.GetInt("Zero", -1), 0);
    EXPECT_FALSE(capture.Contains("dropped"));
}

TEST_F(SettingsDamage, ABackupAlreadyThereIsNotOverwritten) {
    std::ofstream(path_ + ".corrupt") << "older backup";
    WriteFile(R"({"ints":{"Coins":"x","Level":2}})");
    Settings settings = Open();
    EXPECT_EQ(ReadWhole(path_ + ".corrupt"), "older backup");
    // The free name is found by adding a number, so the damaged text goes to ".corrupt1" and the
    // older backup stays intact.
    EXPECT_EQ(ReadWhole(path_ + ".corrupt1"), R"({"ints":{"Coins":"x","Level":2}})");
}

TEST_F(SettingsDamage, DirectoriesAndPipesAreRefusedAndLeftAsTheyAre) {
    // Puts a folder where the settings file should be. The file inside it shows later that the
    // folder was neither emptied nor replaced.
    fs::create_directories(path_);
    std::ofstream(fs::path(path_) / "keep") << "x";
    {
        engine::LogCapture capture;
        Settings settings = Open();
        EXPECT_TRUE(capture.Contains(path_ + " is a directory"));
        settings.SetInt("Coins", 1);
        EXPECT_FALSE(settings.Save());
    }
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_TRUE(fs::exists(fs::path(path_) / "keep"));
    EXPECT_FALSE(fs::exists(path_ + ".corrupt"));

    const std::string pipe = (dir_ / "pipe.json").string();
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A start that simply opened the path would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    {
        engine::LogCapture capture;
        Settings settings(
            std::make_unique<FileSettingsStorage>(pipe));  // must not wait for a writer
        EXPECT_TRUE(capture.Contains(pipe + " is a named pipe"));
        settings.SetInt("Coins", 1);
        EXPECT_FALSE(settings.Save());
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(fs::exists(pipe + ".corrupt"));
}

// The writes counter tells a real write from a call that found nothing to do, since SavePending
// returns true in both cases.
TEST(SettingsPending, OnlyChangesSinceTheLastSaveAreWritten) {
    auto storage = std::make_unique<MemorySettingsStorage>();
    MemorySettingsStorage& store = *storage;
    Settings settings(std::move(storage));
    EXPECT_TRUE(settings.SavePending());
    EXPECT_EQ(store.writes, 0);
    settings.SetFloat("MusicValue", 0.3f);
    EXPECT_TRUE(settings.pending());
    EXPECT_TRUE(settings.SavePending());
    EXPECT_EQ(store.writes, 1);
    // The change was written by the call before, so this one must leave the counter at 1.
    EXPECT_TRUE(settings.SavePending());
    EXPECT_EQ(store.writes, 1);
    settings.DeleteKey("MusicValue");
    settings.SetInt("Coins", 2);
    // Deleting a key and setting another are two changes but one document, so the counter moves
    // only from 1 to 2.
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(settings.pending());
    EXPECT_TRUE(settings.SavePending());
    EXPECT_EQ(store.writes, 2);
}
