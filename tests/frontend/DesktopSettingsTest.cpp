// The window's size kept beside the profile: read back as written, other keys kept, and a file the game cannot
// read never used nor lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineFixture.h"
#include "frontend/DesktopSettings.h"

namespace {
void WriteFile(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(DesktopSettings, LivesInTheProfilesFolder) {
    TempFolder folder;
    EXPECT_EQ(DesktopSettings::FileBeside(folder.File("profile.db")), folder.File("settings.json"));
}

TEST(DesktopSettings, TheWindowSizeComesBackAsSaved) {
    TempFolder folder;
    const std::string file = folder.File("settings.json");
    EXPECT_FALSE(DesktopSettings::Load(file).window);  // no file yet: the default size
    std::string error;
    ASSERT_TRUE(DesktopSettings::Save(file, {WindowSize{1600, 900}}, &error)) << error;
    EXPECT_EQ(DesktopSettings::Load(file).window, (WindowSize{1600, 900}));
    ASSERT_TRUE(DesktopSettings::Save(file, {WindowSize{1024, 640}}, &error)) << error;
    EXPECT_EQ(DesktopSettings::Load(file).window, (WindowSize{1024, 640}));
    EXPECT_FALSE(std::filesystem::exists(file + ".new"));
}

TEST(DesktopSettings, KeysItDoesNotKnowStay) {
    TempFolder folder;
    const std::string file = folder.File("settings.json");
    WriteFile(file, R"({"volume": 0.5, "window": {"width": 800, "height": 600}})");
    ASSERT_TRUE(DesktopSettings::Save(file, {WindowSize{1920, 1080}}));
    const nlohmann::json saved = nlohmann::json::parse(ReadFile(file));
    EXPECT_EQ(saved["volume"], 0.5);
    EXPECT_EQ(saved["window"]["width"], 1920);
    EXPECT_EQ(saved["window"]["height"], 1080);
}

TEST(DesktopSettings, ASizeItCannotUseIsLoggedAndLeftOut) {
    const char* texts[] = {
        R"({"window": {"width": 100, "height": 100}})",          // below the smallest window
        R"({"window": {"width": 99999999999, "height": 900}})",  // beyond any int
        R"({"window": {"width": -1600, "height": 900}})",
        R"({"window": {"width": "1600", "height": 900}})",
        R"({"window": {"width": 1600.5, "height": 900}})",
        R"({"window": [1600, 900]})",
        R"({"window": {"width": 1600}})",
        R"(not json at all)",
        R"([1600, 900])",
    };
    TempFolder folder;
    const std::string file = folder.File("settings.json");
    for (const char* text : texts) {
        WriteFile(file, text);
        LogCapture log;
        EXPECT_FALSE(DesktopSettings::Load(file).window) << text;
        EXPECT_TRUE(log.Contains("Settings: ")) << text;
    }
}

TEST(DesktopSettings, AnUnreadableFileIsSetAsideBeforeANewOneIsWritten) {
    TempFolder folder;
    const std::string file = folder.File("settings.json");
    WriteFile(file, "{ broken");
    LogCapture log;
    ASSERT_TRUE(DesktopSettings::Save(file, {WindowSize{1600, 900}}));
    EXPECT_EQ(ReadFile(file + ".unreadable"), "{ broken");
    EXPECT_EQ(DesktopSettings::Load(file).window, (WindowSize{1600, 900}));
    EXPECT_TRUE(log.Contains("set aside"));
}

TEST(DesktopSettings, AFolderThatCannotBeWrittenIsAnError) {
    TempFolder folder;
    // A file where the settings' folder should be.
    WriteFile(folder.File("blocked"), "");
    std::string error;
    EXPECT_FALSE(DesktopSettings::Save(folder.File("blocked/settings.json"), {WindowSize{1600, 900}}, &error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}
