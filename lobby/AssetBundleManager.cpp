/*
 * Fetches machine packages from a content server, keeps them in a folder on the device and opens
 * one at a time. LoadSceneAssets starts LoadBundleAsset, which either opens the local file and
 * loads its scene or hands over to Download. Download reads the server's index for size and hash,
 * fetches the package under a temporary name and renames it once it has passed; FinishDownload
 * then clears up after success and failure alike. ListLoadingAsset holds the running downloads,
 * and Update draws their progress from it. LocalAssetList names the packages that are on the
 * device or on their way.
 */
#include "lobby/AssetBundleManager.h"

#include "hud/UITopController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "lobby/MissionScript.h"
#include "services/GameManager.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {
namespace fs = std::filesystem;

std::string Name(MissionLevel level) { return std::string(MissionLevelName(level)); }

std::string LowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

bool IsHex64(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The row of `name` in the server's index: [{"name": "...", "size": N, "sha256": "hex"}, ...]. The reason
// when the index cannot be read or does not offer the package in a usable form.
std::string FindInIndex(const std::string& body, const std::string& name, int64_t& size, std::string& sha256) {
    const nlohmann::json index = nlohmann::json::parse(body, nullptr, false);
    if (index.is_discarded() || !index.is_array()) return "the content server's index is not a JSON list";
    for (const auto& row : index) {
        // The first row of that name decides: a faulty one is refused even if a good one follows.
        if (!row.is_object() || !row.contains("name") || row["name"] != name) continue;
        const auto sizeField = row.find("size");
        const auto shaField = row.find("sha256");
        // Zero, negative, fractional and quoted sizes are refused. The outputs size and sha256 are
        // written only once the whole row has passed.
        if (sizeField == row.end() || !sizeField->is_number_integer() || sizeField->get<int64_t>() <= 0)
            return "the content server's index gives no size for " + name;
        if (sizeField->get<int64_t>() > AssetBundleManager::kMaxPackageBytes)
            return "the package on the content server is larger than 64 MB";
        if (shaField == row.end() || !shaField->is_string() || !IsHex64(LowerCase(shaField->get<std::string>())))
            return "the content server's index gives no SHA-256 for " + name;
        size = sizeField->get<int64_t>();
        sha256 = LowerCase(shaField->get<std::string>());
        return "";
    }
    return "the content server does not offer " + name;
}

// "error:" with the reason, the transport's words and the address.
void LogFailure(const std::string& reason, const std::string& detail, const std::string& address) {
    std::string line = "error:" + reason;
    if (!detail.empty() && detail != reason) line += " (" + detail + ")";
    if (!address.empty()) line += " - " + address;
    Debug::LogError(line);
}
}  // namespace

AssetBundleManager* AssetBundleManager::instance = nullptr;

AssetBundleManager* AssetBundleManager::Instance() {
    // A manager whose destruction has begun is passed over even if it still counts as alive, and
    // GameManager is asked for one.
    if (instance && instance->IsAlive() && !instance->destroyCalled_) return instance;
    AssetBundleManager* cache = nullptr;
    return GameManager::Service(cache);
}

// The string is both a folder on the device and a part of the server's path; with another one,
// packages already downloaded would no longer be found.
std::string AssetBundleManager::GetPlatformStr() {
#if defined(_WIN32)
    return "Windows";
#elif defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return "Ios";
#elif defined(__linux__)
    // The desktop's own row beside Windows, Ios and Android: a Linux build reads packages made for Linux.
    return "Linux";
#else
    return "GetPlatformStr:Unknown Platform";
#endif
}

bool AssetBundleManager::SetServerBaseUrl(const std::string& url, std::string* error) {
    // An empty address is accepted and turns downloads off. A refused one does the same, since
    // base is cleared: the earlier address is not kept.
    std::string base = url;
    std::string why;
    if (!base.empty()) {
        const std::string lower = LowerCase(base);
        // The length of the scheme, or 0 for any other. It also stops the trimming of trailing
        // slashes, so a bare scheme keeps its own two and is refused for naming no host.
        const size_t schemeEnd = lower.starts_with("http://") ? 7 : lower.starts_with("https://") ? 8 : 0;
        // Folders and file names are appended to the address, and a query or fragment would
        // swallow them.
        const bool plain = std::all_of(base.begin(), base.end(), [](char c) {
            return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f && c != '?' &&
                   c != '#' && c != '\\';
        });
        while (base.size() > schemeEnd && base.ends_with('/')) base.pop_back();
        if (schemeEnd == 0)
            why = "only http:// and https:// addresses are taken";
        else if (base.size() == schemeEnd || base[schemeEnd] == '/')
            why = "the address names no host";
        else if (!plain)
            why = "the address has blanks, a query or other characters an address of folders may not have";
    }
    if (!why.empty()) {
        const std::string message = "the content server \"" + url + "\" is refused: " + why;
        Debug::LogError("AssetBundleManager -> " + message);
        if (error) *error = message;
        base.clear();
    }
    serverBaseUrl = base;
    // With no living manager the full address is left to Awake, which builds it in the same way.
    if (instance && instance->IsAlive())
        serverBundleUrl = serverBaseUrl.empty() ? "" : serverBaseUrl + "/AssetBundles/" + GetPlatformStr();
    return why.empty();
}

std::string AssetBundleManager::LocalFile(MissionLevel level) { return LocalBundlePath + "/" + Name(level); }
// Same folder as the finished file, so the rename in Download stays on one file system.
std::string AssetBundleManager::TemporaryFile(MissionLevel level) { return LocalFile(level) + ".download"; }
// The server's names are lower case; the device's keep the level's own.
std::string AssetBundleManager::ServerFile(MissionLevel level) {
    return serverBundleUrl + "/" + LowerCase(Name(level));
}

void AssetBundleManager::Awake() {
    // A second manager does not take the place of a living one.
    if (!instance || !instance->IsAlive()) instance = this;
    // The top bar releases the open package on the way back to the lobby.
    UITopController::UnloadContent = [] {
        if (instance && instance->IsAlive()) instance->UnloadAssetBundle();
    };
    const std::string folder =
        dataFolder.empty() ? fs::path(PlayerPrefs::DefaultPath()).parent_path().string() : dataFolder;
    LocalBundlePath = folder + "/StreamingAssets/AssetBundles/" + GetPlatformStr();
    Debug::Log("AssetBundleManager -> LocalBundlePath: " + LocalBundlePath);
    std::error_code ec;
    fs::create_directories(LocalBundlePath, ec);
    if (ec)
        Debug::LogError("AssetBundleManager -> the package folder " + LocalBundlePath +
                        " cannot be made: " + ec.message());
    serverBundleUrl = serverBaseUrl.empty() ? "" : serverBaseUrl + "/AssetBundles/" + GetPlatformStr();
}

void AssetBundleManager::Start() {
    // Stock-taking: the folder is the only record of which packages the device holds.
    std::vector<MissionLevel> found;
    for (int i = 0; i < kMissionLevelCount; ++i) {
        const auto level = static_cast<MissionLevel>(i);
        if (HaveDownloaded(level)) found.push_back(level);
        // What a download cut short by the end of the game left behind.
        std::error_code ec;
        // A transfer begun before Start may still be writing its file, so that one stays.
        if (!LoadingAssetBundle(level)) fs::remove(TemporaryFile(level), ec);
    }
    for (MissionLevel level : LocalAssetList)  // downloads asked for before this first frame
        if (std::find(found.begin(), found.end(), level) == found.end()) found.push_back(level);
    LocalAssetList = std::move(found);
}

void AssetBundleManager::Update() {
    for (auto& [level, record] : ListLoadingAsset) {
        Image* bar = record.DownloadProgress.Get();
        if (!bar) continue;
        if (!bar->gameObject->activeSelf()) bar->gameObject->SetActive(true);
        // There is no uwr while the index is still being read, which shows as 0. At 0.375 the bar
        // stands at 0.3 and the text at 37%.
        const float progress = record.uwr ? record.uwr->Progress() : 0.0f;
        // The bar moves in tenths; the text counts whole percents.
        bar->fillAmount = std::floor(progress * 10.0f) / 10.0f;
        if (Text* text = record.DownloadProgressText.Get()) text->text = std::to_string(int(progress * 100.0f)) + "%";
    }
}

void AssetBundleManager::OnDestroy() {
    // Every transfer is told to stop first, so they wind down together; each one's thread is joined as its
    // record goes (a cancelled transfer removes its temporary file itself).
    for (auto& [level, record] : ListLoadingAsset) {
        if (record.index) record.index->Cancel();
        if (record.uwr) record.uwr->Cancel();
    }
    ListLoadingAsset.clear();
    ab.reset();
    if (instance == this) instance = nullptr;
}

bool AssetBundleManager::HaveDownloaded(MissionLevel Level) const {
    if (LocalBundlePath.empty()) return false;
    std::error_code ec;
    // Asks for the name only and does not follow links, so even a link to nothing counts; the
    // contents are checked when the package is opened.
    return fs::exists(fs::symlink_status(LocalFile(Level), ec));
}

// True from the moment a download is accepted, not just when the file is there: LoadBundleAsset
// adds the level first, and FinishDownload takes it off after a failure if the device holds no
// file.
bool AssetBundleManager::LoadedAssetBundle(MissionLevel bundleName) const {
    return std::find(LocalAssetList.begin(), LocalAssetList.end(), bundleName) != LocalAssetList.end();
}

bool AssetBundleManager::LoadingAssetBundle(MissionLevel bundleName) const {
    return ListLoadingAsset.count(bundleName) > 0;
}

void AssetBundleManager::LoadSceneAssets(MissionScript* ms, MissionLevel Level, bool isTestFromServer) {
    StartCoroutine(LoadBundleAsset(ms, Level, isTestFromServer), "LoadBundleAsset");
}

void AssetBundleManager::UnloadAssetBundle() {
    Invoke("UnloadAssetBundleInvoke", 1.0f, [this] { UnloadAssetBundleInvoke(); });
}

void AssetBundleManager::UnloadAssetBundleInvoke() {
    // FinishDownload sets Loaded without opening anything, so ab is checked too.
    if (Loaded && ab) {
        Debug::Log("AssetBundleManager -> the package of " + Name(ab->machine()) + " is released");
        ab.reset();
    }
    Loaded = false;
}

Routine AssetBundleManager::LoadBundleAsset(MissionScript* ms, MissionLevel bundleName, bool isTestFromServer) {
    // A second download would overwrite the record the running one refers to and share its
    // temporary file. Opening an older copy is refused meanwhile too.
    if (LoadingAssetBundle(bundleName)) {
        Debug::Log("AssetBundleManager -> " + Name(bundleName) + " is downloading already; the request is dropped");
        co_return;
    }
    if (!IsMachineLevel(bundleName)) {
        LogFailure(Name(bundleName) + " is not a machine", "", "");
        co_return;
    }
    Debug::Log("Loadpath:" + (isTestFromServer ? ServerFile(bundleName) : LocalFile(bundleName)));
    if (!isTestFromServer) {
        OpenFromDevice(bundleName, ms);
        co_return;
    }
    if (serverBundleUrl.empty()) {
        LogFailure("no content server is set", "", "");
        if (ms) ms->ShowStatus("Download failed: no content server is set");
        co_return;
    }

    // Creating the record is what makes LoadingAssetBundle answer true, so it comes only after the
    // checks that can refuse the request.
    LoadingAB& record = ListLoadingAsset[bundleName];
    record.ml = bundleName;
    // With a null ms the download runs without showing anything. The widgets are fetched through
    // Get at each later use, as they may be gone before the download ends.
    if (ms) {
        record.entry = ms;
        record.DownloadProgress = ms->DownloadProgress;
        record.DownloadProgressText = ms->DownloadProgressText;
        record.sprIcon = ms->sprIcon;
        ms->ShowStatus("");
    }
    if (!LoadedAssetBundle(bundleName)) LocalAssetList.push_back(bundleName);
    co_await Download(bundleName);
}

Routine AssetBundleManager::Download(MissionLevel bundleName) {
    // Only this routine removes the record; should the manager be destroyed meanwhile, the routine dies with it.
    LoadingAB& record = ListLoadingAsset.at(bundleName);
    const std::string serverName = LowerCase(Name(bundleName));

    ContentDownload::Request indexRequest;
    indexRequest.url = serverBundleUrl + "/index.json";
    indexRequest.maxBytes = kMaxIndexBytes;
    record.index = std::make_unique<ContentDownload>(std::move(indexRequest));
    co_await WaitUntil([&record] { return record.index->Done(); });

    int64_t size = 0;
    std::string sha256;
    std::string error;
    if (!record.index->Succeeded()) {
        const std::string& said = record.index->Detail();
        // The texts are passed by value because FinishDownload destroys the transfer they come
        // from.
        FinishDownload(bundleName, record.index->Error(), (said.empty() ? "" : said + " - ") + record.index->url());
        co_return;
    }
    error = FindInIndex(record.index->Body(), serverName, size, sha256);
    if (!error.empty()) {
        FinishDownload(bundleName, error, record.index->url());
        co_return;
    }
    record.index.reset();

    ContentDownload::Request request;
    request.url = ServerFile(bundleName);
    request.file = TemporaryFile(bundleName);
    request.maxBytes = kMaxPackageBytes;
    // Taken from the index, so that the transfer can be held against the length and hash the
    // server announced.
    request.expectedSize = size;
    request.expectedSha256 = sha256;
    // The contents are checked before the file takes the package's name, off the game's thread.
    request.check = [bundleName](const std::string& file) {
        // Runs on another thread, so it may use only its own copy of bundleName and no member. The
        // package read is thrown away; only the reason in why counts, and empty means accepted.
        std::string why;
        ContentPackage::Read(file, bundleName, why);
        return why;
    };
    record.uwr = std::make_unique<ContentDownload>(std::move(request));
    co_await WaitUntil([&record] { return record.uwr->Done(); });

    const ContentDownload& download = *record.uwr;
    std::string detail = download.url();
    if (!download.Succeeded()) {
        error = download.Error();
        if (!download.Detail().empty()) detail = download.Detail() + " - " + detail;
    } else {
        std::error_code ec;
        // The rename takes the place of an older package in one step; until then the old file
        // stays as it was.
        fs::rename(TemporaryFile(bundleName), LocalFile(bundleName), ec);
        if (ec) {
            error = "the package cannot be put in place on this device";
            detail = ec.message() + " - " + LocalFile(bundleName);
        }
    }
    FinishDownload(bundleName, error, detail);
}

void AssetBundleManager::FinishDownload(MissionLevel bundleName, std::string error, std::string detail) {
    auto it = ListLoadingAsset.find(bundleName);
    if (it == ListLoadingAsset.end()) return;
    // Moved out before the erase, so the widgets can still be reached while LoadingAssetBundle
    // already answers false.
    LoadingAB record = std::move(it->second);
    ListLoadingAsset.erase(it);
    record.index.reset();
    // The transfer goes before its file is removed, so nothing is still writing it. After a
    // successful rename there is no such file, and remove with an error code does not throw.
    record.uwr.reset();
    std::error_code ec;
    fs::remove(TemporaryFile(bundleName), ec);

    if (!error.empty()) {
        LogFailure(error, "", detail);
        if (MissionScript* entry = record.entry.Get()) entry->ShowStatus("Download failed: " + error);
        // A package the device held before this download stays, untouched, and so stays on the list.
        if (!HaveDownloaded(bundleName))
            LocalAssetList.erase(std::remove(LocalAssetList.begin(), LocalAssetList.end(), bundleName),
                                 LocalAssetList.end());
    } else {
        // Usually there already from LoadBundleAsset; the test keeps it from being listed twice.
        if (!LoadedAssetBundle(bundleName)) LocalAssetList.push_back(bundleName);
        if (Image* bar = record.DownloadProgress.Get()) {
            bar->fillAmount = 1.0f;
            bar->gameObject->SetActive(false);
        }
        if (Text* text = record.DownloadProgressText.Get()) text->text = "";  // goes with the bar
        if (Image* icon = record.sprIcon.Get()) icon->color = Color::white();
        Debug::Log("Done");
    }
    Loaded = true;
}

void AssetBundleManager::OpenFromDevice(MissionLevel bundleName, MissionScript* ms) {
    const std::string name = Name(bundleName);
    // One package open at a time: the one open before goes first, with what was read from it.
    ab.reset();
    std::string error;
    // The first failure gives the reason: an unreadable file, then the strips, then a missing
    // scene. The previous package is already closed by then, so after a failure none is open.
    std::unique_ptr<ContentPackage> package = ContentPackage::Read(LocalFile(bundleName), bundleName, error);
    if (package) error = package->CheckStrips();
    if (error.empty() && !SceneManager::IsRegistered(name)) error = "the game has no scene " + name;
    if (!error.empty()) {
        LogFailure(error, "", LocalFile(bundleName));
        if (ms) ms->ShowStatus("Cannot open the machine: " + error);
        return;
    }
    package->Register();
    // The package is registered and owned before the scene is asked for. Without Loaded set below,
    // UnloadAssetBundleInvoke would not release it.
    ab = std::move(package);
    SceneManager::LoadScene(name);
    Loaded = true;
}
