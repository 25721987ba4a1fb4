/*
 * Reads, checks and writes machine packages: archives of strip texts and pictures with a
 * manifest.json that lists them. Read unpacks a tar, gzipped tar or zip wholly into memory and
 * returns a package only when the paths, sizes, contents and manifest all hold up; the first
 * problem ends it with a message. Write applies the same path and content checks before it creates
 * a file. On a package that was read, CheckStrips has LevelData parse the strips, and Register and
 * Release put them into the game's resources and take them out again, paired through registered_.
 */
#include "lobby/ContentPackage.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LevelData.h"
#include "core/MachineTable.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
namespace fs = std::filesystem;

// The slash is part of the prefix, so a folder that merely begins with the same letters does not
// match.
constexpr std::string_view kStripFolder = "CardTypeData/";
constexpr std::string_view kArtFolder = "Art/";
// The eight bytes that every PNG file starts with. None of them is zero, so the view built from
// the literal holds all eight.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kMaxManifestBytes = size_t{64} << 10;
constexpr size_t kMaxPathLength = 256;

std::string Name(MissionLevel level) { return std::string(MissionLevelName(level)); }

// A relative path that stays inside its folder: plain characters, no empty, "." or ".." parts.
std::string CheckRelativePath(const std::string& path) {
    if (path.empty()) return "an entry has an empty name";
    if (path.size() > kMaxPathLength) return "an entry's name is longer than 256 characters";
    if (path.front() == '/') return "\"" + path + "\" is an absolute path";
    // Unsigned, so bytes above 127 compare as large numbers and are refused, as are spaces,
    // backslashes and colons.
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.' || c == '/';
        if (!plain) return "\"" + path + "\" has a character a resource path may not have";
    }
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "Art/" the second round starts at 4, the size,
    // finds an empty part and refuses the path. "Art//a.png" fails the same way on its middle
    // part.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part(path.data() + start, (slash == std::string::npos ? path.size() : slash) - start);
        if (part.empty() || part == "." || part == "..") return "\"" + path + "\" leaves the package's folders";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return "";
}

// The bounds and the shape of one file's bytes by the kind of resource its path names.
std::string CheckContent(const std::string& path, const std::string& bytes) {
    if (path.starts_with(kStripFolder) && bytes.size() > ContentPackage::kMaxTextBytes)
        return path + " is larger than 1 MB";
    // Only the signature is looked at; the picture itself is not decoded here.
    if (path.starts_with(kArtFolder) && !std::string_view(bytes).starts_with(kPngSignature))
        return path + " is not a PNG picture";
    return "";
}

// Frees the libarchive reader on each of the many early returns in Read; the two structs below do
// the same for Write.
struct ArchiveReader {
    archive* a = archive_read_new();
    ~ArchiveReader() { archive_read_free(a); }
};
struct ArchiveWriter {
    archive* a = archive_write_new();
    ~ArchiveWriter() { archive_write_free(a); }
};
struct ArchiveEntry {
    archive_entry* e = archive_entry_new();
    ~ArchiveEntry() { archive_entry_free(e); }
};

std::string ArchiveError(archive* a) {
    // libarchive returns null when it recorded no message, and a std::string must not be built
    // from null.
    const char* text = archive_error_string(a);
    return text ? text : "unknown archive error";
}
}  // namespace

// Returns "" for a path the machine's package may carry, else the reason. Read and Write share it,
// so both take the same names.
std::string ContentPackage::CheckResourcePath(const std::string& path, MissionLevel machine) {
    if (std::string error = CheckRelativePath(path); !error.empty()) return error;
    const MachineInfo* info = MachineTable::Find(machine);
    if (!info) return Name(machine) + " is not a machine";
    if (path.starts_with(kStripFolder)) {
        const std::string modeName = path.substr(kStripFolder.size());
        // A machine with strips of its own carries them under its own name.
        if (!info->strips.empty() && modeName == info->strips) return "";
        // Any other strip must name a game mode whose base mode is the machine's own, so a package
        // cannot replace another machine's strips.
        std::optional<GameMode> mode = GameModeFromModeName(modeName);
        if (!mode) return path + " names no game mode";
        if (BaseModeOf(*mode) != info->mode) return path + " is not a strip of " + Name(machine);
        return "";
    }
    if (path.starts_with(kArtFolder)) {
        // The comparison is case-sensitive: "Art/a.PNG" is refused.
        if (!path.ends_with(".png")) return path + " is not a .png picture";
        return "";
    }
    return path + " is no resource a machine package carries (only CardTypeData/ and Art/)";
}

std::unique_ptr<ContentPackage> ContentPackage::Read(const std::string& file, MissionLevel machine,
                                                     std::string& error) {
    error.clear();
    // Sets the message and gives the null result in one step, so each check below can return it
    // directly.
    auto fail = [&](std::string why) -> std::unique_ptr<ContentPackage> {
        error = std::move(why);
        return nullptr;
    };
    if (!IsMachineLevel(machine)) return fail(Name(machine) + " is not a machine");

    // The file itself must be a plain file of a sane size: a link could point anywhere, a device never ends.
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status)) return fail("there is no package file");
    if (!fs::is_regular_file(status)) return fail("the package file is not a plain file");
    const auto bytes = fs::file_size(file, ec);
    if (ec) return fail("the package file cannot be read");
    // Bounds the file as stored; what it unpacks to is bounded separately by total in the loop.
    if (bytes > uint64_t(kMaxPackageBytes)) return fail("the package file is larger than 64 MB");

    ArchiveReader reader;
    // Only these formats and this compression are enabled; libarchive refuses to open anything
    // else.
    archive_read_support_format_tar(reader.a);
    archive_read_support_format_zip(reader.a);
    archive_read_support_filter_gzip(reader.a);
    if (archive_read_open_filename(reader.a, file.c_str(), 64 * 1024) != ARCHIVE_OK)
        return fail("the file is not a content package (" + ArchiveError(reader.a) + ")");

    std::optional<std::string> manifestText;
    std::map<std::string, std::string> files;
    // Unpacked bytes of all entries, the manifest included, since a small compressed file can
    // expand to a very large one.
    int64_t total = 0;
    int entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(reader.a, &entry);
        if (r == ARCHIVE_EOF) break;
        // A warning still leaves a usable header, so the entry goes on to the checks below.
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN)
            return fail("the package is damaged (" + ArchiveError(reader.a) + ")");
        // Counts folders and the manifest as well: entry 1024 passes, entry 1025 is refused.
        if (++entries > kMaxEntries) return fail("the package has more than 1024 entries");
        const char* rawName = archive_entry_pathname(entry);
        if (!rawName) return fail("an entry of the package has no readable name");
        std::string path = rawName;
        // "./Art/a.png" becomes "Art/a.png", the form the manifest lists, and the entry "./"
        // becomes empty, which the folder case accepts.
        if (path.starts_with("./")) path.erase(0, 2);  // what "tar -C folder ." writes

        const auto type = archive_entry_filetype(entry);
        // Hard links are asked for separately, because the file type alone does not reveal them.
        if (archive_entry_hardlink(entry) || type == AE_IFLNK) return fail("\"" + path + "\" is a link");
        // Folders are not kept, but their names must still be proper relative paths. The trailing
        // slash goes first, because CheckRelativePath would take it for an empty last part.
        if (type == AE_IFDIR) {
            while (path.ends_with('/')) path.pop_back();
            if (!path.empty())
                if (std::string why = CheckRelativePath(path); !why.empty()) return fail(why);
            continue;
        }
        if (type != AE_IFREG) return fail("\"" + path + "\" is not a plain file");
        const bool isManifest = path == kManifestName;
        if (!isManifest)
            if (std::string why = CheckResourcePath(path, machine); !why.empty()) return fail(why);
        // The manifest is kept outside files, so its own repetition shows only in manifestText.
        if (files.count(path) || (isManifest && manifestText)) return fail("\"" + path + "\" is in the package twice");

        const size_t limit = isManifest                       ? kMaxManifestBytes
                             : path.starts_with(kStripFolder) ? kMaxTextBytes
                                                              : size_t(kMaxPackageBytes);
        // Refuses early on the size the header declares. That size may be missing or wrong, so the
        // loop below counts the real bytes too.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > int64_t(limit))
            return fail(path + " is too large");
        std::string data;
        char buffer[16384];
        for (;;) {
            const la_ssize_t n = archive_read_data(reader.a, buffer, sizeof buffer);
            if (n < 0) return fail("the package is damaged (" + ArchiveError(reader.a) + ")");
            if (n == 0) break;
            data.append(buffer, size_t(n));
            total += n;
            // Checked after every block, so an entry holds at most one buffer (16384 bytes) beyond
            // its limit before it is refused.
            if (data.size() > limit) return fail(path + " is too large");
            if (total > kMaxPackageBytes) return fail("the package holds more than 64 MB");
        }
        if (isManifest)
            manifestText = std::move(data);
        else
            files.emplace(std::move(path), std::move(data));
    }

    if (!manifestText) return fail("the package has no manifest.json");
    // The false turns exceptions off: broken JSON comes back as a discarded value, tested on the
    // next line.
    const nlohmann::json manifest = nlohmann::json::parse(*manifestText, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) return fail("manifest.json is not a JSON object");
    const auto machineField = manifest.find("machine");
    if (machineField == manifest.end() || !machineField->is_string())
        return fail("manifest.json does not name its machine");
    // Stops one machine's package from being opened under another machine's file name.
    if (machineField->get<std::string>() != Name(machine))
        return fail("the package is for " + machineField->get<std::string>() + ", not " + Name(machine));
    const auto versionField = manifest.find("version");
    // A number written as 1.0 is not an integer for the JSON library and is refused, as are 0 and
    // negative numbers.
    if (versionField == manifest.end() || !versionField->is_number_integer() || versionField->get<int64_t>() < 1)
        return fail("manifest.json has no version (a whole number from 1)");
    const auto filesField = manifest.find("files");
    if (filesField == manifest.end() || !filesField->is_array()) return fail("manifest.json has no list of files");

    // The two loops together demand that the list and the archive hold exactly the same names: the
    // first finds listed files that are missing, the second finds files that are not listed. The
    // manifest must not list itself, as it is not in files.
    std::set<std::string> listed;
    for (const auto& item : *filesField) {
        if (!item.is_string()) return fail("manifest.json lists a file that is not a name");
        const std::string path = item.get<std::string>();
        if (!listed.insert(path).second) return fail("manifest.json lists " + path + " twice");
        if (!files.count(path)) return fail(path + " is listed in manifest.json but not in the package");
    }
    for (const auto& [path, data] : files) {
        if (!listed.count(path)) return fail(path + " is in the package but not listed in manifest.json");
        if (std::string why = CheckContent(path, data); !why.empty()) return fail(why);
    }

    // Built only now, so no caller sees a partly checked package.
    auto package = std::make_unique<ContentPackage>();
    package->machine_ = machine;
    package->version_ = versionField->get<int64_t>();
    package->files_ = std::move(files);
    return package;
}

// Returns false with the reason in error. All checks on the input come before the archive is
// opened, so bad input leaves an existing file untouched.
bool ContentPackage::Write(const std::string& file, MissionLevel machine, int64_t version,
                           const std::map<std::string, std::string>& files, std::string& error) {
    error.clear();
    if (!IsMachineLevel(machine)) error = Name(machine) + " is not a machine";
    if (version < 1 && error.empty()) error = "the version must be a whole number from 1";
    int64_t total = 0;
    for (const auto& [path, data] : files) {
        // Stops at the first problem, so that a later file cannot overwrite its message.
        if (!error.empty()) break;
        error = CheckResourcePath(path, machine);
        if (error.empty()) error = CheckContent(path, data);
        total += int64_t(data.size());
    }
    if (error.empty() && total > kMaxPackageBytes) error = "the files hold more than 64 MB";
    // The manifest takes one entry itself: 1023 files make 1024 entries, the most Read accepts,
    // while 1024 files would make 1025.
    if (error.empty() && int(files.size()) >= kMaxEntries) error = "a package holds at most 1023 files";
    if (!error.empty()) return false;

    nlohmann::json manifest = {{"machine", Name(machine)}, {"version", version}, {"files", nlohmann::json::array()}};
    // The map is sorted by path, so the list and the entries come out in the same order each time.
    for (const auto& entry : files) manifest["files"].push_back(entry.first);
    const std::string manifestText = manifest.dump(2) + "\n";

    ArchiveWriter writer;
    archive_write_set_format_pax_restricted(writer.a);
    // Writes one plain file entry. The size has to be in the header before the data follows, and
    // an empty file is complete with its header alone.
    auto put = [&](const std::string& path, const std::string& data) {
        ArchiveEntry entry;
        archive_entry_set_pathname(entry.e, path.c_str());
        archive_entry_set_filetype(entry.e, AE_IFREG);
        archive_entry_set_perm(entry.e, 0644);
        archive_entry_set_size(entry.e, la_int64_t(data.size()));
        if (archive_write_header(writer.a, entry.e) != ARCHIVE_OK) return false;
        return data.empty() || archive_write_data(writer.a, data.data(), data.size()) == la_ssize_t(data.size());
    };
    // The manifest goes first, though Read takes it at any position.
    bool ok = archive_write_open_filename(writer.a, file.c_str()) == ARCHIVE_OK && put(kManifestName, manifestText);
    for (auto it = files.begin(); ok && it != files.end(); ++it) ok = put(it->first, it->second);
    // Closing writes the end of the archive and what is still buffered, so a failure here spoils
    // the file as much as one in put.
    if (ok) ok = archive_write_close(writer.a) == ARCHIVE_OK;
    if (!ok) {
        error = "the package cannot be written (" + ArchiveError(writer.a) + ")";
        std::error_code ec;
        // Leaves no half-written package behind; ec keeps a failed removal from throwing.
        fs::remove(file, ec);
    }
    return ok;
}

// Returns the first strip's error, or "" when all of them parse. Pictures are passed over.
std::string ContentPackage::CheckStrips() const {
    for (const auto& [path, text] : files_) {
        if (!path.starts_with(kStripFolder)) continue;
        const std::optional<GameMode> mode = GameModeFromModeName(path.substr(kStripFolder.size()));
        std::string error;
        const std::string source = "the package of " + Name(machine_) + ": " + path;
        if (!mode) return path + " names no game mode";
        if (!LevelData::instance().ParseCardsType(*mode, text, source, &error)) return error;
    }
    return "";
}

// Does nothing when the package is registered already, so its strips are not added twice.
void ContentPackage::Register() {
    if (registered_) return;
    int pictures = 0;
    for (const auto& [path, data] : files_) {
        if (path.starts_with(kStripFolder))
            Resources::AddText(path, data);
        else
            ++pictures;
    }
    // Whatever is not a strip is a picture here, as Read accepts no other kind of resource.
    if (pictures > 0)
        Debug::Log("AssetBundleManager -> " + std::to_string(pictures) + " pictures of the package of " +
                   Name(machine_) + " are not shown: the game cannot decode PNG pictures yet, the installed art stays");
    registered_ = true;
}

// Removes just the texts Register added, by the same paths. files_ stays, so the package can be
// registered again.
void ContentPackage::Release() {
    if (!registered_) return;
    for (const auto& [path, data] : files_)
        if (path.starts_with(kStripFolder)) Resources::RemoveText(path);
    registered_ = false;
}
