// Where the resource files are found: the developer's override alone when given, else the installed folder
// beside the program, else the source folder of the build; nothing found names every folder looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "base/ResourceFolder.h"

namespace fs = std::filesystem;

namespace {
// A folder with the game's resources in it.
std::string MakeResources(const fs::path& folder) {
    fs::create_directories(folder / "CardTypeData");
    std::ofstream(folder / "CardTypeData" / "New3atk") << "strips";
    return folder.string();
}
// An installed program's file: <prefix>/bin/reelwright.
std::string MakeProgram(const fs::path& prefix) {
    fs::create_directories(prefix / "bin");
    std::ofstream(prefix / "bin" / "reelwright") << "";
    return (prefix / "bin" / "reelwright").string();
}
}  // namespace

TEST(ResourceFolder, LooksInTheRightOrder) {
    TempFolder t;
    const fs::path root = t.path();
    const std::string program = MakeProgram(root / "prefix");
    const std::string installed = MakeResources(root / "prefix" / "share" / "reelwright");
    const std::string bare = MakeProgram(root / "bare");  // a program with nothing installed beside it
    const std::string built = MakeResources(root / "source");
    const std::string override = MakeResources(root / "mine");
    const std::string empty = (root / "empty").string();
    fs::create_directories(empty);

    struct Case {
        const char* what;
        ResourceFolder::Places places;
        std::string expected;
    };
    const Case cases[] = {
        {"installed beside the program, before the build's folder", {"", program, built}, installed},
        {"the build's folder when nothing is installed", {"", bare, built}, built},
        {"the build's folder when the program is unknown", {"", "", built}, built},
        {"the override before both", {override, program, built}, override},
        {"an override without resources is not passed over", {empty, program, built}, ""},
        {"an empty build folder and nothing installed", {"", bare, empty}, ""},
    };
    for (const Case& c : cases) {
        const ResourceFolder::Found found = ResourceFolder::Find(c.places);
        EXPECT_EQ(found.folder, c.expected) << c.what;
        EXPECT_EQ(found.Ok(), !c.expected.empty()) << c.what;
    }
}

TEST(ResourceFolder, FindsTheInstalledFolderThroughTheProgramsOwnFolder) {
    // The prefix may be anywhere: only the program's place counts.
    TempFolder t;
    const std::string program = MakeProgram(t.path() / "moved" / "deeper");
    MakeResources(t.path() / "moved" / "deeper" / "share" / "reelwright");
    const ResourceFolder::Found found = ResourceFolder::Find({"", program, ""});
    ASSERT_TRUE(found.Ok());
    EXPECT_TRUE(fs::equivalent(found.folder, t.path() / "moved" / "deeper" / "share" / "reelwright"));
    EXPECT_EQ(ResourceFolder::InstalledRelativeToProgram(), "../share/reelwright");
}

TEST(ResourceFolder, NothingFoundNamesEveryFolderLookedAt) {
    TempFolder t;
    const std::string bare = MakeProgram(t.path() / "bare");
    const std::string nowhere = (t.path() / "nowhere").string();
    const ResourceFolder::Found found = ResourceFolder::Find({"", bare, nowhere});
    ASSERT_FALSE(found.Ok());
    const std::string problem = found.Problem();
    EXPECT_NE(problem.find((t.path() / "bare" / "share" / "reelwright").lexically_normal().string()), std::string::npos)
        << problem;
    EXPECT_NE(problem.find(nowhere), std::string::npos) << problem;
    EXPECT_NE(problem.find("REELWRIGHT_RESOURCES"), std::string::npos) << problem;
    // A file named CardTypeData is not the resources.
    std::ofstream(t.path() / "nowhere") << "";
    EXPECT_FALSE(ResourceFolder::Holds(nowhere));
}

TEST(ResourceFolder, ThisTestProgramFindsTheSourceTree) {
    const ResourceFolder::Found& found = ResourceFolder::OfThisProgram();
    ASSERT_TRUE(found.Ok()) << found.Problem();
    EXPECT_TRUE(fs::exists(fs::path(found.folder) / "CardTypeData" / "New3atk"));
}
