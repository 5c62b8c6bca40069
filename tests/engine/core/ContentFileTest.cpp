/*
 * Checks that an engine hands back a content file's bytes unchanged and gives nullopt for a name
 * with no file behind it. The fixture makes a folder named after the running test and sets it as
 * the engine's content root, so Write and Read meet in the same place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace {

namespace fs = std::filesystem;

class ContentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) /
                ("content-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since TearDown would not have run
        // then.
        fs::remove_all(root_);
        fs::create_directories(root_ / "folder");
        engine_.resources().SetContentRoot(root_.string());
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before Read opens the file.
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }
    std::optional<std::string> Read(const std::string& name) {
        return engine_.resources().ReadContentFile(name);
    }

    fs::path root_;
    engine::Engine engine_;
};

TEST_F(ContentFileTest, AFileReadsBackByteForByte) {
    std::string large(200'000, '\0');
    // 131 is odd, so every 256 bytes in a row hold all 256 byte values.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 131) % 256);
    // The length 6 keeps the text after the embedded zero, which would otherwise end the string at
    // "a".
    const std::string cases[] = {"", std::string("a\0b\xff\r\n", 6), large};
    for (const std::string& bytes : cases) {
        Write("file.bin", bytes);
        const std::optional<std::string> read = Read("file.bin");
        ASSERT_TRUE(read.has_value()) << bytes.size() << " bytes";
        EXPECT_EQ(*read, bytes) << bytes.size() << " bytes";
    }
}

TEST_F(ContentFileTest, WhatIsNotAFileReadsAsNothing) {
    EXPECT_EQ(Read("missing.json"), std::nullopt);
    EXPECT_EQ(Read("folder"), std::nullopt);
    EXPECT_EQ(Read(""), std::nullopt);
}

}  // namespace
