#pragma once
// Where code without the engine reads its text resources ("CardTypeData/New3atk"). The game's resources
// answer as soon as the engine's resource loader is part of the program (tests can then put texts in by
// hand); a program without the engine reads the file under the resource folder (base/ResourceFolder.h: the
// installed one beside the program, else the one the build was configured with; $REELWRIGHT_RESOURCES
// overrides both). Texts larger than 1 MB are refused.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace TextSource {
using Loader = std::function<std::optional<std::string>(const std::string& path)>;

std::optional<std::string> Load(const std::string& path);
// Replaces the loader (null: the resource folder again).
void SetLoader(Loader loader);
// The resource folder of this program (when none holds the resources: the last place looked at).
std::string Root();
// At most limit + 1 bytes of any file, so that a huge file or an endless one (/dev/zero) stops there and
// the caller can tell it was too large; none when it cannot be opened or read.
std::optional<std::string> ReadFileAtMost(const std::string& file, size_t limit);
}  // namespace TextSource
