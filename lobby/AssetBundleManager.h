#pragma once
// The content-package manager on the persistent object "GameManager". It keeps a folder of machine packages
// on the device (one file per machine, named as the machine), downloads a machine's package from the content
// server while the lobby entry that asked shows the progress, and opens a machine from its package: the
// package's resources go in front of the installed ones and the machine's scene is loaded; they are released
// again one second after the player has gone back to the lobby.
//
// A download first reads the server's index (index.json beside the packages: [{"name", "size", "sha256"}]),
// then the package into a temporary file in the folder, which takes the package's name only when its size
// and SHA-256 match the index and its contents hold up (ContentPackage). Anything else leaves no file, puts
// the reason on the entry and in the log, and the installed machine plays as before. The transfers run on
// worker threads; every piece of bookkeeping happens on the game's thread, polled once a frame.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MissionLevel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "lobby/ContentDownload.h"
#include "lobby/ContentPackage.h"

class Image;
class MissionScript;
class Text;

// One download under way.
struct LoadingAB {
    MissionLevel ml = MissionLevel::Null;
    // From the lobby entry that asked (each may be gone: the entry dies with its scene).
    Handle<Image> DownloadProgress;
    Handle<Text> DownloadProgressText;
    Handle<Image> sprIcon;
    Handle<MissionScript> entry;             // where a failure is shown
    std::unique_ptr<ContentDownload> index;  // the server's index, read first
    std::unique_ptr<ContentDownload> uwr;    // then the package (its progress is the one shown)
};

class AssetBundleManager : public Component {
public:
    COMPONENT(AssetBundleManager)
    AssetBundleManager() = default;
    // A copy takes the settings, none of the work under way.
    AssetBundleManager(const AssetBundleManager& other) : Component(other) {}

    static AssetBundleManager* instance;
    // On "GameManager" (added when missing); none when that object does not exist.
    static AssetBundleManager* Instance();

    // Settings, read when the manager is created.
    // The content server's base address ("" = none): see SetServerBaseUrl.
    static inline std::string serverBaseUrl;
    // The folder of the player's profile; "" = the folder of the default profile.
    static inline std::string dataFolder;
    // Sets the content server: only an http:// or https:// address with a host is taken (trailing slashes
    // dropped); anything else is refused with a message (in error and the log) and leaves no server set.
    // "" sets none. Rebuilds serverBundleUrl of a manager that exists already.
    static bool SetServerBaseUrl(const std::string& url, std::string* error = nullptr);

    // dataFolder + "/StreamingAssets/AssetBundles/" + platform; serverBaseUrl + "/AssetBundles/" + platform
    // ("" while no server is set). Both empty until the manager is created.
    static inline std::string LocalBundlePath;
    static inline std::string serverBundleUrl;
    static std::string GetPlatformStr();

    // Largest package and index taken from the server.
    static constexpr int64_t kMaxPackageBytes = ContentPackage::kMaxPackageBytes;
    static constexpr int64_t kMaxIndexBytes = int64_t{1} << 20;

    // Machines whose package is on the device (or is being downloaded), in the order they were found.
    std::vector<MissionLevel> LocalAssetList;
    std::map<MissionLevel, LoadingAB> ListLoadingAsset;
    // The package open now (none when nothing is open).
    std::unique_ptr<ContentPackage> ab;
    // Set when a load or a download has finished; cleared when the open package is released.
    bool Loaded = false;

    bool HaveDownloaded(MissionLevel Level) const;
    // Downloads the package of Level (isTestFromServer) or opens the machine from its package, for the lobby
    // entry ms (may be null). A request for a machine that is downloading already is dropped.
    void LoadSceneAssets(MissionScript* ms, MissionLevel Level, bool isTestFromServer);
    bool LoadedAssetBundle(MissionLevel bundleName) const;
    bool LoadingAssetBundle(MissionLevel bundleName) const;
    // One second from now: release the open package and everything read from it, then clear Loaded.
    void UnloadAssetBundle();
    void UnloadAssetBundleInvoke();

    // The package file of a machine on the device, its temporary name while downloading, its server address.
    static std::string LocalFile(MissionLevel level);
    static std::string TemporaryFile(MissionLevel level);
    static std::string ServerFile(MissionLevel level);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine LoadBundleAsset(MissionScript* ms, MissionLevel bundleName, bool isTestFromServer);
    Routine Download(MissionLevel bundleName);
    void OpenFromDevice(MissionLevel bundleName, MissionScript* ms);
    // Closes the download of bundleName: the file into place when error is empty, else the reason shown.
    void FinishDownload(MissionLevel bundleName, std::string error, std::string detail);
};
