#pragma once
// A machine's content package: a data file (never code) that carries the machine's resources, so a machine
// can be delivered after the game was installed. It is a tar archive (a zip archive is read as well) holding
//   manifest.json   {"machine": "<MissionLevel name>", "version": N, "files": ["CardTypeData/New1Vamo", ...]}
// and every listed file under its resource path: strip texts "CardTypeData/<mode>" of the machine's own modes
// and pictures "Art/<...>.png". Nothing is ever unpacked to disk: a package is read into memory and checked
// as a whole, and one that does not hold up (an entry leaving its folder, a link, a file the manifest does not
// list, a manifest naming another machine, sizes past the bounds) is refused with the reason.
// Opening a package puts its texts in front of the installed ones in Resources; releasing it (or destroying
// it) takes them out again, so the installed machine reads its own files once more.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/MissionLevel.h"

class ContentPackage {
public:
    static constexpr const char* kManifestName = "manifest.json";
    // A package file larger than this is refused: a machine's resources are a few megabytes at most.
    static constexpr int64_t kMaxPackageBytes = int64_t{64} << 20;
    static constexpr int kMaxEntries = 1024;
    // A text resource is at most as large as Resources reads one.
    static constexpr size_t kMaxTextBytes = size_t{1} << 20;

    ContentPackage() = default;
    ContentPackage(const ContentPackage&) = delete;
    ContentPackage& operator=(const ContentPackage&) = delete;
    ~ContentPackage() { Release(); }

    // Reads and checks the package file of `machine`. Safe on any thread (it touches nothing shared).
    // None, with the reason in error, when the file cannot be read or is not a good package of that machine.
    static std::unique_ptr<ContentPackage> Read(const std::string& file, MissionLevel machine, std::string& error);
    // Writes a package of `machine` with the files (resource path -> bytes) and their manifest. Refuses, with
    // the reason in error and no file left, what Read would refuse.
    static bool Write(const std::string& file, MissionLevel machine, int64_t version,
                      const std::map<std::string, std::string>& files, std::string& error);
    // Why a path may not be an entry of a package of `machine` (empty: it may).
    static std::string CheckResourcePath(const std::string& path, MissionLevel machine);

    MissionLevel machine() const { return machine_; }
    int64_t version() const { return version_; }
    // Resource path -> bytes, without the manifest.
    const std::map<std::string, std::string>& files() const { return files_; }

    // Main thread. Checks that every strip text reads as the strips of its mode (the reason when one does not).
    std::string CheckStrips() const;
    // Main thread. Puts the texts into Resources in front of the installed ones. Pictures stay in the package:
    // the engine has no picture decoder yet, so the machine shows its installed art (logged once).
    void Register();
    // Takes the registered texts out of Resources again; nothing when not registered.
    void Release();
    bool registered() const { return registered_; }

private:
    MissionLevel machine_ = MissionLevel::Null;
    int64_t version_ = 0;
    std::map<std::string, std::string> files_;
    bool registered_ = false;
};
