// The content-package manager against a real local HTTP server: a good download and opening the machine
// from it, each way a download can fail, the progress on the entry, a second request, the end of the game
// during a download, taking stock of the folder, bad files in it, releasing, and the server setting.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "ContentServerFixture.h"
#include "lobby/AssetBundleManager.h"
#include "lobby/ContentPackage.h"
#include "lobby/MissionScript.h"
#include "scenes/MachineSceneFixture.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace fs = std::filesystem;

namespace {
// Runs downloads and openings with real transfers and real files inside a temporary folder. A test
// shapes a Served value, publishes it with Serve, calls LoadSceneAssets and runs frames until the
// manager no longer lists the machine as loading; that call's last argument chooses between
// downloading (true) and opening (false). The folder and server address are static settings, so
// SetUp writes them before Manager() creates the instance. The package carries a rotated copy of
// the installed strips, so the text Resources::LoadText returns tells whether the package is open.
constexpr MissionLevel kElf = MissionLevel::New1VamoTheElfOfTheRose;
constexpr const char* kElfName = "New1VamoTheElfOfTheRose";
constexpr const char* kStrip = "CardTypeData/New1Vamo";
// For archives assembled by hand with TarOf, where the manifest must be right and something else
// wrong.
const std::string kElfManifest = ManifestOf(kElfName, {kStrip});

// The installed strips of New1Vamo with the first name moved to the end: valid, and not the installed text.
std::string RotatedStrips(std::string installed) {
    // Line ends at the tail are dropped first, or the moved name would land behind them:
    // "A1,B1,B2\n" would become "B1,B2\n,A1".
    while (!installed.empty() && (installed.back() == '\n' || installed.back() == '\r' || installed.back() == ' '))
        installed.pop_back();
    // "A1,B1,B2" becomes "B1,B2,A1": the same names, so the text still reads as strips. The text
    // must hold at least one comma.
    const size_t comma = installed.find(',');
    return installed.substr(comma + 1) + "," + installed.substr(0, comma);
}

std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> names;
    // Folders are skipped, so empty ones left behind do not count as files. The folder itself must
    // exist, since the iterator throws otherwise.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), folder).string());
    return names;
}
}  // namespace

class AssetBundleManagerTest : public MachineSceneTest {
public:
    void SetUp() override {
        MachineSceneTest::SetUp();
        AssetBundleManager::dataFolder = data.path().string();
        ASSERT_TRUE(AssetBundleManager::SetServerBaseUrl(server.Base()));
        // The path where the manager is expected to keep packages. It is not created here: a
        // download makes it, and tests that plant files create it themselves.
        bundles = data.path() / "StreamingAssets" / "AssetBundles" / "Linux";
        // Taken before any package is open, as the text every later check compares with.
        installedStrips = *Resources::LoadText(kStrip);
        packageStrips = RotatedStrips(installedStrips);
    }
    void TearDown() override {
        MachineSceneTest::TearDown();  // the manager goes with the persistent object: its transfers are joined
        // These settings are static and would otherwise carry this test's temporary folder into
        // the next test.
        AssetBundleManager::dataFolder.clear();
        AssetBundleManager::SetServerBaseUrl("");
        AssetBundleManager::LocalBundlePath.clear();
    }

    // The manager, created now, its first frame run.
    AssetBundleManager* Manager() {
        AssetBundleManager* m = AssetBundleManager::Instance();
        // The stock of the folder is ready after this frame, so files a test plants must be
        // written before Manager() is called.
        engine().RunFrames(1);
        return m;
    }

    // A lobby entry with a hidden, empty bar, a percent text, a grey icon and a status text.
    MissionScript* MakeEntry(MissionLevel level) {
        GameObject* g = GameObject::Create("Entry");
        auto* bar = GameObject::Create("Bar", g)->AddComponent<Image>();
        bar->type = Image::Type::Filled;
        bar->fillAmount = 0;
        // The bar starts hidden and the icon grey, so that a shown bar and a white icon are
        // changes made by the manager.
        bar->gameObject->SetActive(false);
        auto* percent = GameObject::Create("Percent", g)->AddComponent<Text>();
        auto* icon = GameObject::Create("Icon", g)->AddComponent<Image>();
        icon->color = Color::grey();
        auto* status = GameObject::Create("Status", g)->AddComponent<Text>();
        auto* entry = g->AddComponent<MissionScript>();
        entry->Level = level;
        entry->DownloadProgress = bar;
        entry->DownloadProgressText = percent;
        entry->sprIcon = icon;
        entry->txtStatus = status;
        return entry;
    }

    // What the server offers for the Elf of the Rose, and how it misbehaves.
    struct Served {
        std::string package;
        // Serve overwrites the route's body with the package, so a case that alters the content
        // changes package and uses the route only for status, cut and hold.
        TestHttpServer::Route packageRoute;
        int indexStatus = 200;
        bool listed = true;
        // Added to the true size in the index: 1 announces a byte too many, -1 a byte too few.
        int64_t sizeDelta = 0;
        bool wrongSha = false;
    };
    Served GoodPackage() {
        std::string error;
        const std::string file = data.File("made");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(ContentPackage::Write(file, kElf, 1, {{kStrip, packageStrips}}, error)) << error;
        Served served;
        served.package = ReadAll(file);
        // The working file lies in the same temporary folder whose emptiness the failure tests
        // check, so it must not stay.
        fs::remove(file);
        return served;
    }
    void Serve(Served served) {
        nlohmann::json index = nlohmann::json::array();
        // An entry for another machine stands first, so the manager has to search by name, and the
        // index is not empty even when the wanted package is left out.
        index.push_back({{"name", "new1vamotrodontheloaf"}, {"size", 10}, {"sha256", std::string(64, '0')}});
        if (served.listed)
            index.push_back({{"name", "new1vamotheelfoftherose"},
                             {"size", int64_t(served.package.size()) + served.sizeDelta},
                             {"sha256", served.wrongSha ? Sha256Hex("other") : Sha256Hex(served.package)}});
        server.Set("/AssetBundles/Linux/index.json", {served.indexStatus, index.dump()});
        served.packageRoute.body = served.package;
        server.Set("/AssetBundles/Linux/new1vamotheelfoftherose", served.packageRoute);
    }

    // Frames until the condition holds; a real download takes real time, so the limit is in real seconds.
    bool RunUntilReal(const std::function<bool()>& done, double seconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline and before any frame, so one that already
        // holds costs nothing.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine().RunFrames(1);
            // The pause gives the transfer's thread time and keeps the loop from racing through
            // thousands of frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool DownloadEnds(AssetBundleManager* m) {
        // A failed download ends as well; callers must check the outcome themselves.
        return RunUntilReal([m] { return !m->LoadingAssetBundle(kElf); });
    }
    bool LoggedError(const std::string& fragment) const {
        // The level, the "error:" prefix and the fragment must all be on one line, so an ordinary
        // message with the same words does not count.
        for (const auto& line : log.Lines())
            if (line.type == LogType::Error && line.text.starts_with("error:") &&
                line.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    // Members are destroyed in reverse order, so the server is gone before the folder is removed.
    TempFolder data;
    TestHttpServer server;
    LogCapture log;
    fs::path bundles;
    std::string installedStrips;
    std::string packageStrips;
};

TEST_F(AssetBundleManagerTest, AGoodDownloadLandsInTheFolderAndTheMachineOpensFromIt) {
    Served served = GoodPackage();
    Serve(served);
    AssetBundleManager* m = Manager();
    MissionScript* entry = MakeEntry(kElf);
    m->LoadSceneAssets(entry, kElf, true);
    EXPECT_TRUE(m->LoadingAssetBundle(kElf));
    // This already holds from the moment of the request, so it cannot tell a finished download;
    // HaveDownloaded does.
    EXPECT_TRUE(m->LoadedAssetBundle(kElf));  // listed while it downloads
    ASSERT_TRUE(DownloadEnds(m));

    EXPECT_TRUE(log.Contains("Loadpath:" + server.Base() + "/AssetBundles/Linux/new1vamotheelfoftherose"));
    EXPECT_TRUE(log.Contains("Done"));
    EXPECT_EQ(FilesUnder(bundles), std::vector<std::string>{kElfName});  // no temporary left
    EXPECT_EQ(Sha256Hex(ReadAll(bundles / kElfName)), Sha256Hex(served.package));
    EXPECT_TRUE(m->HaveDownloaded(kElf));
    EXPECT_TRUE(m->LoadedAssetBundle(kElf));
    // Set by the download alone, although the strips read below are still the installed ones.
    EXPECT_TRUE(m->Loaded);
    EXPECT_EQ(entry->DownloadProgressText->text, "");  // the percent goes with the bar
    EXPECT_FALSE(entry->DownloadProgress->gameObject->activeSelf());
    EXPECT_EQ(entry->sprIcon->color, Color::white());
    EXPECT_EQ(Resources::LoadText(kStrip), installedStrips);  // downloaded, not open

    // Open it: the machine's scene comes up, reading the package's strips first.
    RegisterScenes();
    // Opening needs no lobby entry: with null there is simply nowhere to show a status.
    m->LoadSceneAssets(nullptr, kElf, false);
    engine().RunFrames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), kElfName);
    ASSERT_TRUE(MC());
    ASSERT_TRUE(m->ab);
    EXPECT_EQ(Resources::LoadText(kStrip), packageStrips);

    // Back to the lobby: released one second later.
    m->UnloadAssetBundle();
    // 0.9 s and then 0.2 s more stop on either side of the one-second delay, during which the
    // machine's scene can still read the package's strips.
    engine().RunFor(0.9f);
    EXPECT_EQ(Resources::LoadText(kStrip), packageStrips);
    engine().RunFor(0.2f);
    EXPECT_EQ(Resources::LoadText(kStrip), installedStrips);
    EXPECT_FALSE(m->ab);
    EXPECT_FALSE(m->Loaded);
}

struct FailureCase {
    // The name becomes part of the test's name, so it may hold only letters and digits. The change
    // is applied to a good offer, which leaves one thing wrong at a time.
    const char* name;
    std::function<void(AssetBundleManagerTest::Served&)> change;
    const char* reason;
};

// Without this the test report would print the parameter as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class AssetBundleFailureTest : public AssetBundleManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AssetBundleFailureTest, LeavesNoFileAndSaysWhy) {
    Served served = GoodPackage();
    // The change has to come before Serve, which derives the index from the package as it then
    // stands.
    GetParam().change(served);
    Serve(served);
    AssetBundleManager* m = Manager();
    MissionScript* entry = MakeEntry(kElf);
    m->LoadSceneAssets(entry, kElf, true);
    ASSERT_TRUE(DownloadEnds(m));

    EXPECT_TRUE(LoggedError(GetParam().reason));
    EXPECT_TRUE(entry->txtStatus->text.starts_with("Download failed: ")) << entry->txtStatus->text;
    EXPECT_NE(entry->txtStatus->text.find(GetParam().reason), std::string::npos) << entry->txtStatus->text;
    // The whole data folder is searched, not just the bundles, so a file that an entry placed a
    // level higher would be found too.
    EXPECT_TRUE(FilesUnder(data.path()).empty());  // nothing in the folder, nothing beside it
    EXPECT_FALSE(m->HaveDownloaded(kElf));
    EXPECT_FALSE(m->LoadedAssetBundle(kElf));
    EXPECT_EQ(Resources::LoadText(kStrip), installedStrips);  // the installed machine plays on
}

// The first eight cases break the transfer or the index; the last four deliver intact archives
// whose content is refused. With sizeDelta 1 all the bytes arrive and one is missing against the
// index, while with -1 the transfer exceeds the announced size, and each has its own message.
INSTANTIATE_TEST_SUITE_P(
    Ways, AssetBundleFailureTest,
    ::testing::Values(
        FailureCase{"NotFound", [](auto& s) { s.packageRoute.status = 404; }, "the content server answered HTTP 404"},
        FailureCase{"ServerError", [](auto& s) { s.packageRoute.status = 500; },
                    "the content server answered HTTP 500"},
        FailureCase{"IndexMissing", [](auto& s) { s.indexStatus = 404; }, "the content server answered HTTP 404"},
        FailureCase{"NotInIndex", [](auto& s) { s.listed = false; }, "does not offer new1vamotheelfoftherose"},
        FailureCase{"CutConnection", [](auto& s) { s.packageRoute.cutAfter = s.package.size() / 2; },
                    "the connection was cut"},
        FailureCase{"WrongHash", [](auto& s) { s.wrongSha = true; }, "does not match the server's index"},
        FailureCase{"WrongSize", [](auto& s) { s.sizeDelta = 1; }, "the server's index says"},
        FailureCase{"LargerThanIndexSays", [](auto& s) { s.sizeDelta = -1; }, "larger than the server's index says"},
        FailureCase{"ParentFolderEntry",
                    [](auto& s) {
                        // The manifest lists the same path, so the entry is refused for where it
                        // leads and not for being unlisted.
                        s.package = TarOf({{"manifest.json", ManifestOf(kElfName, {"../evil"})}, {"../evil", "x"}});
                    },
                    "leaves the package's folders"},
        FailureCase{"AbsoluteEntry",
                    [](auto& s) {
                        // Built from the system's temporary folder, so the path is absolute and
                        // lies outside the test's own data folder.
                        const std::string target = fs::temp_directory_path().string() + "/reelwright-evil";
                        s.package = TarOf({{"manifest.json", ManifestOf(kElfName, {target})}, {target, "x"}});
                    },
                    "is an absolute path"},
        FailureCase{
            "SymlinkEntry",
            [](auto& s) {
                // The manifest is the correct one and the entry has the expected name, which
                // leaves its kind as the only thing to refuse.
                s.package = TarOf({{"manifest.json", kElfManifest}, {kStrip, "/etc/passwd", RawEntry::Kind::Symlink}});
            },
            "is a link"},
        FailureCase{
            "AnotherMachine",
            [](auto& s) {
                // A consistent package in itself, but served under the Elf's name: the manifest's
                // machine must match the one requested.
                s.package = TarOf({{"manifest.json", ManifestOf("New3atkTheSnowMan", {kStrip})}, {kStrip, "B1"}});
            },
            "the package is for New3atkTheSnowMan"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetBundleManagerTest, ProgressShowsInTenthsAndWholePercents) {
    Served served = GoodPackage();
    const size_t size = served.package.size();
    // The server stops at 37.9 percent, rounded up to a whole byte. Both displays cut off rather
    // than round: the text shows 37%, not 38%, and the bar 0.3, not 0.4.
    served.packageRoute.holdAfter = size_t(std::ceil(double(size) * 0.379));
    Serve(served);
    AssetBundleManager* m = Manager();
    MissionScript* entry = MakeEntry(kElf);
    m->LoadSceneAssets(entry, kElf, true);
    ASSERT_TRUE(RunUntilReal([&] { return entry->DownloadProgressText->text == "37%"; }));
    EXPECT_TRUE(entry->DownloadProgress->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(entry->DownloadProgress->fillAmount, 0.3f);

    // The server holds the rest back until now, so the values checked above could not move on in
    // the meantime.
    server.Release();
    ASSERT_TRUE(DownloadEnds(m));
    EXPECT_TRUE(m->HaveDownloaded(kElf));
}

TEST_F(AssetBundleManagerTest, ASecondRequestWhileDownloadingIsDroppedAndOpeningWaitsForNothing) {
    Served served = GoodPackage();
    // Holding after 100 bytes keeps the download under way for as long as the test needs.
    served.packageRoute.holdAfter = 100;
    Serve(served);
    AssetBundleManager* m = Manager();
    m->LoadSceneAssets(MakeEntry(kElf), kElf, true);
    // Waiting for the package request makes sure that the calls below meet a transfer that has
    // really begun.
    ASSERT_TRUE(RunUntilReal([&] { return server.Requests("/AssetBundles/Linux/new1vamotheelfoftherose") == 1; }));

    RegisterScenes();
    m->LoadSceneAssets(MakeEntry(kElf), kElf, true);
    m->LoadSceneAssets(nullptr, kElf, false);
    engine().RunFrames(2);
    // One drop is for the repeated download and one for the opening. The opening is not queued
    // either, so the machine's scene does not come up.
    EXPECT_EQ(log.Count("is downloading already; the request is dropped"), 2);
    EXPECT_EQ(log.Count("Loadpath:"), 1);
    EXPECT_EQ(m->ListLoadingAsset.size(), 1u);
    EXPECT_NE(SceneManager::ActiveSceneName(), kElfName);

    server.Release();
    ASSERT_TRUE(DownloadEnds(m));
    EXPECT_TRUE(m->HaveDownloaded(kElf));
    // Counted after the end, so a dropped request that was merely postponed would show up as a
    // second one.
    EXPECT_EQ(server.Requests("/AssetBundles/Linux/new1vamotheelfoftherose"), 1);
    EXPECT_EQ(server.Requests("/AssetBundles/Linux/index.json"), 1);
}

TEST_F(AssetBundleManagerTest, TheEndOfTheGameCancelsADownloadUnderWay) {
    Served served = GoodPackage();
    served.packageRoute.holdAfter = 100;
    Serve(served);
    AssetBundleManager* m = Manager();
    m->LoadSceneAssets(MakeEntry(kElf), kElf, true);
    // The temporary file must exist before the game ends, or its removal would prove nothing.
    ASSERT_TRUE(RunUntilReal([&] { return fs::exists(bundles / (std::string(kElfName) + ".download")); }));

    Object::DestroyImmediate(manager);  // the persistent object goes: the transfer stops, its thread is joined
    EXPECT_TRUE(FilesUnder(bundles).empty());
}

TEST_F(AssetBundleManagerTest, StockTakingListsThePackagesInTheFolderInMachineOrder) {
    fs::create_directories(bundles);
    // The contents are not packages at all: taking stock goes by file name, and a file is examined
    // only when it is opened. This machine is written first but expected second, so the order
    // cannot come from the order of writing.
    WriteAll(bundles / "New2FishmanTheTinSoldier", "a package");
    WriteAll(bundles / kElfName, "another");
    WriteAll(bundles / "notes.txt", "not a machine");
    WriteAll(bundles / "New3atkTheSnowMan.download", "left by a download the game's end cut short");
    AssetBundleManager* m = Manager();
    EXPECT_EQ(AssetBundleManager::LocalBundlePath, bundles.string());
    EXPECT_EQ(m->LocalAssetList, (std::vector<MissionLevel>{kElf, MissionLevel::New2FishmanTheTinSoldier}));
    EXPECT_TRUE(m->HaveDownloaded(MissionLevel::New2FishmanTheTinSoldier));
    EXPECT_FALSE(m->HaveDownloaded(MissionLevel::New3atkTheSnowMan));
    // The leftover is deleted, not just ignored, so a cut-off download does not stay in the
    // folder.
    EXPECT_FALSE(fs::exists(bundles / "New3atkTheSnowMan.download"));
}

struct OpenCase {
    const char* name;
    // Receives the place where the manager looks and a second path outside the bundles folder, for
    // a case that needs a file elsewhere.
    std::function<void(const fs::path& file, const fs::path& elsewhere)> make;
    const char* reason;
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class AssetBundleOpenTest : public AssetBundleManagerTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(AssetBundleOpenTest, ABadFileInTheFolderDoesNotOpenAndTheGamePlaysOn) {
    fs::create_directories(bundles);
    const fs::path elsewhere = data.path() / "elsewhere";
    // The file is planted before the manager exists, so its first look at the folder already finds
    // it.
    GetParam().make(bundles / kElfName, elsewhere);
    // Taken after planting: the later comparison shows that a refused file is neither deleted nor
    // joined by others.
    const auto before = FilesUnder(data.path());
    AssetBundleManager* m = Manager();
    RegisterScenes();
    MissionScript* entry = MakeEntry(kElf);
    m->LoadSceneAssets(entry, kElf, false);
    engine().RunFrames(2);

    EXPECT_TRUE(LoggedError(GetParam().reason));
    EXPECT_TRUE(entry->txtStatus->text.starts_with("Cannot open the machine: ")) << entry->txtStatus->text;
    EXPECT_NE(SceneManager::ActiveSceneName(), kElfName);
    EXPECT_FALSE(m->ab);
    // A refused opening must leave no half-open state behind, neither a package held nor the flag
    // set.
    EXPECT_FALSE(m->Loaded);
    EXPECT_EQ(FilesUnder(data.path()), before);
    EXPECT_EQ(Resources::LoadText(kStrip), installedStrips);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AssetBundleOpenTest,
    ::testing::Values(OpenCase{"Foreign", [](const fs::path& f, const fs::path&) { WriteAll(f, "GIF89a and more"); },
                               "not a content package"},
                      OpenCase{
                          "Truncated",
                          [](const fs::path& f, const fs::path&) {
                              std::string error;
                              // With 30000 characters the strip makes up nearly all of the file,
                              // so cutting at half falls inside its data and leaves the beginning
                              // intact.
                              ContentPackage::Write(f.string(), kElf, 1, {{kStrip, std::string(30000, 'B')}}, error);
                              const std::string bytes = ReadAll(f);
                              WriteAll(f, bytes.substr(0, bytes.size() / 2));
                          },
                          "damaged"},
                      OpenCase{"LinkOutOfTheFolder",
                               [](const fs::path& f, const fs::path& elsewhere) {
                                   std::string error;
                                   // The package behind the link is valid, so the link itself is
                                   // the only reason to refuse it.
                                   ContentPackage::Write(elsewhere.string(), kElf, 1, {{kStrip, "B1"}}, error);
                                   fs::create_symlink(elsewhere, f);
                               },
                               "not a plain file"},
                      OpenCase{"StripsThatDoNotRead",
                               [](const fs::path& f, const fs::path&) {
                                   std::string error;
                                   // The archive is sound and for the right machine; the fault
                                   // appears only when the strips are read, and "Dragon" is no
                                   // symbol.
                                   ContentPackage::Write(f.string(), kElf, 1, {{kStrip, "B1,Dragon,B2"}}, error);
                               },
                               "is not a symbol name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetBundleManagerTest, UnloadingWithNothingOpenReleasesNothing) {
    AssetBundleManager* m = Manager();
    Resources::AddText("CardTypeData/New3atk", "B1,B2");
    // The flag is set by hand while no package is held, a state in which releasing must do without
    // one.
    m->Loaded = true;
    m->UnloadAssetBundle();
    // Past the one-second delay, so the release has had its turn.
    engine().RunFor(1.1f);
    EXPECT_FALSE(m->Loaded);
    EXPECT_EQ(Resources::LoadText("CardTypeData/New3atk"), "B1,B2");
    // Resource texts outlive the test, so the added one is taken out again.
    Resources::RemoveText("CardTypeData/New3atk");
}

TEST_F(AssetBundleManagerTest, TheServerAddressMustBeHttpOrHttps) {
    AssetBundleManager* m = Manager();
    ASSERT_TRUE(m);
    EXPECT_EQ(AssetBundleManager::GetPlatformStr(), "Linux");
    struct Case {
        const char* url;
        const char* base;  // what is set; "" for none
    };
    // An accepted address loses its trailing slash and keeps its spelling, even a scheme in
    // capitals. Refused are other schemes, a missing scheme or host, a space and a query. The
    // setting is shared by all rows, so the ftp row also shows that a refusal clears the address
    // accepted just before it.
    for (const Case& c :
         {Case{"https://cdn.example.org/reelwright/", "https://cdn.example.org/reelwright"},
          Case{"HTTP://127.0.0.1:8080", "HTTP://127.0.0.1:8080"}, Case{"ftp://example.org", ""},
          Case{"file:///etc", ""}, Case{"http://", ""}, Case{"http:///folder", ""}, Case{"http://exa mple.org", ""},
          Case{"http://example.org/?x=1", ""}, Case{"example.org", ""}}) {
        std::string error;
        const bool taken = AssetBundleManager::SetServerBaseUrl(c.url, &error);
        EXPECT_EQ(taken, *c.base != 0) << c.url;
        // An error text comes with a refusal and only then.
        EXPECT_EQ(error.empty(), taken) << c.url;
        EXPECT_EQ(AssetBundleManager::serverBaseUrl, c.base) << c.url;
        EXPECT_EQ(AssetBundleManager::serverBundleUrl, *c.base ? std::string(c.base) + "/AssetBundles/Linux" : "")
            << c.url;
    }

    // With no server, a download is refused on the entry, and nothing is listed.
    MissionScript* entry = MakeEntry(kElf);
    // The last row above was refused, which leaves no server set for this request.
    m->LoadSceneAssets(entry, kElf, true);
    EXPECT_TRUE(LoggedError("no content server is set"));
    EXPECT_FALSE(m->LoadedAssetBundle(kElf));
    EXPECT_FALSE(m->LoadingAssetBundle(kElf));
}
