// Machine content packages as files: what a package holds, how it is written, and everything a package
// file or its entries may do wrong (leave the folder, link elsewhere, name another machine, carry code).
#include <filesystem>

#include "ContentServerFixture.h"
#include "EngineFixture.h"
#include "lobby/ContentPackage.h"

namespace fs = std::filesystem;

namespace {
// The reader compares the manifest's machine with the level it is asked for, so the enum value and
// the spelled name must change together: the Good case passes just while they agree.
constexpr MissionLevel kElf = MissionLevel::New1VamoTheElfOfTheRose;
constexpr const char* kElfName = "New1VamoTheElfOfTheRose";
constexpr const char* kStrip = "CardTypeData/New1Vamo";
}  // namespace

TEST(ContentPackageTest, WrittenPackageReadsBackWithItsManifest) {
    TempFolder folder;
    // The eight bytes are the PNG signature, given with their length. What follows is not image
    // data, and the package is still written and read back, so a picture does not have to decode
    // to be accepted here.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";
    std::string error;
    // An assertion rather than an expectation, since the read below has nothing to work on without
    // this file. The 3 is the version that must come back from the manifest.
    ASSERT_TRUE(ContentPackage::Write(folder.File("p"), kElf, 3, {{kStrip, "B1,B2"}, {"Art/Elf/icon.png", png}}, error))
        << error;
    auto package = ContentPackage::Read(folder.File("p"), kElf, error);
    ASSERT_TRUE(package) << error;
    EXPECT_EQ(package->version(), 3);
    EXPECT_EQ(package->files().at(kStrip), "B1,B2");
    EXPECT_EQ(package->files().at("Art/Elf/icon.png"), png);

    // The writer refuses what the reader would refuse, and leaves no file.
    EXPECT_FALSE(ContentPackage::Write(folder.File("q"), kElf, 1, {{"../evil", "x"}}, error));
    // The wording matches the reader's ParentFolder case below, so both sides must keep giving
    // this phrase for a path that climbs out.
    EXPECT_NE(error.find("leaves the package's folders"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(folder.File("q")));
}

struct ReadCase {
    const char* name;
    std::vector<RawEntry> entries;
    const char* reason;  // "" when the package is good
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of ReadCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ContentPackageReadTest : public ::testing::TestWithParam<ReadCase> {};

// The archive comes from TarOf and not from ContentPackage::Write, because the writer turns down a
// bad path itself and the reader would not get to see it.
TEST_P(ContentPackageReadTest, RefusesWhatDoesNotHoldUp) {
    TempFolder folder;
    WriteAll(folder.File("p"), TarOf(GetParam().entries));
    std::string error;
    auto package = ContentPackage::Read(folder.File("p"), kElf, error);
    if (*GetParam().reason == 0) {
        EXPECT_TRUE(package) << error;
    } else {
        EXPECT_FALSE(package);
        // A search for a part of the message, so the text around the reason may change freely
        // while the reason itself may not.
        EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    }
}

// For cases whose fault lies outside the manifest: right machine, one listed strip. ParentFolder
// and AbsolutePath use it without packing that strip, so the reader must report the bad path
// rather than the missing file.
const std::string kElfManifest = ManifestOf(kElfName, {kStrip});
// The lambda at the end turns the name of a case into the test's suffix, as in
// Entries/ContentPackageReadTest.RefusesWhatDoesNotHoldUp/Symlink. Names must therefore be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Entries, ContentPackageReadTest,
    ::testing::Values(
        ReadCase{"Good", {{"manifest.json", kElfManifest}, {kStrip, "B1"}}, ""},
        ReadCase{"DotSlashNamesAndFolders",
                 {{"./", "", RawEntry::Kind::Folder},
                  {"./manifest.json", kElfManifest},
                  {"./CardTypeData/", "", RawEntry::Kind::Folder},
                  {"./CardTypeData/New1Vamo", "B1"}},
                 ""},
        ReadCase{"ParentFolder", {{"manifest.json", kElfManifest}, {"../evil", "x"}}, "leaves the package's folders"},
        ReadCase{"AbsolutePath", {{"manifest.json", kElfManifest}, {"/tmp/evil", "x"}}, "is an absolute path"},
        ReadCase{"Symlink",
                 {{"manifest.json", kElfManifest}, {kStrip, "/etc/passwd", RawEntry::Kind::Symlink}},
                 "is a link"},
        ReadCase{"Hardlink",
                 {{"manifest.json", kElfManifest}, {kStrip, "manifest.json", RawEntry::Kind::Hardlink}},
                 "is a link"},
        ReadCase{"NoManifest", {{kStrip, "B1"}}, "no manifest.json"},
        ReadCase{"ManifestNotJson", {{"manifest.json", "{machine"}, {kStrip, "B1"}}, "not a JSON object"},
        ReadCase{"OtherMachine",
                 {{"manifest.json", ManifestOf("New3atkTheSnowMan", {kStrip})}, {kStrip, "B1"}},
                 "is for New3atkTheSnowMan"},
        ReadCase{
            "ListedButMissing", {{"manifest.json", kElfManifest}}, "listed in manifest.json but not in the package"},
        ReadCase{
            "NotListed", {{"manifest.json", ManifestOf(kElfName, {})}, {kStrip, "B1"}}, "not listed in manifest.json"},
        ReadCase{"AnotherMachinesStrip",
                 {{"manifest.json", ManifestOf(kElfName, {"CardTypeData/New3atk"})}, {"CardTypeData/New3atk", "B1"}},
                 "is not a strip of"},
        ReadCase{"CodeOrOtherFiles",
                 {{"manifest.json", ManifestOf(kElfName, {"bin/run.sh"})}, {"bin/run.sh", "#!/bin/sh"}},
                 "no resource a machine package carries"},
        ReadCase{"PictureNotPng",
                 {{"manifest.json", ManifestOf(kElfName, {"Art/x.png"})}, {"Art/x.png", "GIF89a"}},
                 "is not a PNG picture"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentPackageTest, ForeignTruncatedAndLinkedFilesAreRefused) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(ContentPackage::Write(folder.File("good"), kElf, 1, {{kStrip, std::string(20000, 'B')}}, error));
    const std::string good = ReadAll(folder.File("good"));
    WriteAll(folder.File("foreign"), "this is not an archive at all");
    WriteAll(folder.File("truncated"), good.substr(0, good.size() / 2));
    // The link points at the good package, so following it would succeed; a refusal can come just
    // from its being a link.
    fs::create_symlink(folder.File("good"), folder.File("link"));
    // Keep "absent" last: the check after the loop reads the message left by the final call.
    for (const char* name : {"foreign", "truncated", "link", "absent"}) {
        EXPECT_FALSE(ContentPackage::Read(folder.File(name), kElf, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_NE(error.find("there is no package file"), std::string::npos);
}
