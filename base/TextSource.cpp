/*
 * Hands out text by path, from the installed loader when there is one, otherwise from files under
 * the resource folder. A set loader's answer is final: Load returns it, even an empty optional,
 * without trying the disk.
 */
#include "base/TextSource.h"

#include <algorithm>
#include <fstream>

#include "base/Report.h"
#include "base/ResourceFolder.h"

namespace {
constexpr size_t kMaxTextBytes = size_t{1} << 20;

TextSource::Loader& CurrentLoader() {
    static TextSource::Loader loader;
    return loader;
}

std::optional<std::string> ReadCapped(const std::string& file) {
    std::optional<std::string> text = TextSource::ReadFileAtMost(file, kMaxTextBytes);
    if (!text) return std::nullopt;
    if (text->size() > kMaxTextBytes) {
        Report::Error(file + " is larger than 1 MB; a text resource that large is not read");
        return std::nullopt;
    }
    return text;
}
}  // namespace

namespace TextSource {
std::optional<std::string> ReadFileAtMost(const std::string& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[16384];
    // Reading one byte past the limit tells a full file from an oversized one: with limit 10, a
    // 50-byte file yields 11 bytes and the loop ends.
    while (in && text.size() <= limit) {
        in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, limit + 1 - text.size())));
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail but not bad, so a short last read still counts as
    // success.
    if (in.bad()) return std::nullopt;
    return text;
}

std::string Root() {
    const ResourceFolder::Found& found = ResourceFolder::OfThisProgram();
    if (found.Ok()) return found.folder;
    // Nothing holds the resources: the last place looked at, so that every read names a real path.
    return found.tried.empty() ? "." : found.tried.back();
}

std::optional<std::string> Load(const std::string& path) {
    if (const Loader& loader = CurrentLoader()) return loader(path);
    if (const ResourceFolder::Found& found = ResourceFolder::OfThisProgram(); !found.Ok()) {
        // The static's initializer runs once, so repeated loads report the missing folder a single
        // time.
        static const bool told = (Report::Error(found.Problem()), true);
        (void)told;
    }
    if (auto text = ReadCapped(Root() + "/" + path)) return text;
    return ReadCapped(Root() + "/" + path + ".txt");
}

void SetLoader(Loader loader) { CurrentLoader() = std::move(loader); }
}  // namespace TextSource
