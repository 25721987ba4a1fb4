/*
 * Keeps the reel lengths of the modes and the map from symbol names to symbols, and builds a
 * mode's reel strips from comma-separated text. ReadCardsType chooses the resource and loads it,
 * then ParseCardsType spreads its flat list of names over the reels, one reel after another. A
 * failure is reported and answered with an empty optional, while a list that ends early only draws
 * a warning. The remaining functions translate between modes, their names and the machines that
 * play them.
 */
#include "core/LevelData.h"

#include "core/MachineTable.h"

#include "base/Report.h"
#include "base/TextSource.h"

namespace {
// Indexed by the numeric value of GameMode, and GameModeFromModeName casts the index back, so the
// order here must match the enum.
constexpr std::array<std::string_view, kGameModeCount> kModeNames = {
    "New1Vamo", "New1VamoFreeSpin", "New2Fishman", "New3atk", "New3atkFreeSpin", "New4Hexbrea", "Old18200B7",
    "Old2Money"};

// A word as it stands in the text, quoted for an error line: short and printable whatever was read. Line
// breaks and tabs show as \n, \r and \t, other bytes outside printable ASCII as \xNN; past kExcerptLength
// characters the word is cut and its length given.
constexpr size_t kExcerptLength = 40;
std::string Excerpt(std::string_view word) {
    std::string out = "\"";
    for (size_t i = 0; i < word.size(); ++i) {
        // Unsigned, so that a byte from 0x80 up gives two digits between 0 and 15 when it is split
        // for kHex below.
        const auto c = static_cast<unsigned char>(word[i]);
        std::string shown;
        switch (c) {
            case '\n': shown = "\\n"; break;
            case '\r': shown = "\\r"; break;
            case '\t': shown = "\\t"; break;
            case '"': shown = "\\\""; break;
            case '\\': shown = "\\\\"; break;
            default:
                if (c >= 0x20 && c < 0x7f) {
                    shown = static_cast<char>(c);
                } else {
                    static constexpr char kHex[] = "0123456789ABCDEF";
                    shown = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
                }
        }
        // The opening quote in out is not counted. An escape is kept whole or dropped: with 38
        // characters shown, a four-character \xNN would make 42, so the word is cut before it.
        if (out.size() - 1 + shown.size() > kExcerptLength) {
            return out + "...\" (" + std::to_string(word.size()) + " bytes)";
        }
        out += shown;
    }
    return out + "\"";
}

// Editors end a file with a line break (and sometimes blank lines or blanks): none of it is part of the last
// name.
std::string_view WithoutTrailingBlanks(std::string_view text) {
    const size_t end = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}
}  // namespace

std::string_view GameModeName(GameMode mode) {
    auto index = static_cast<int32_t>(mode);
    // A value outside the enum answers "?" instead of reading past the table.
    return index >= 0 && index < kGameModeCount ? kModeNames[index] : std::string_view("?");
}

std::optional<GameMode> GameModeFromModeName(std::string_view name) {
    for (int i = 0; i < kGameModeCount; ++i) {
        if (kModeNames[i] == name) return static_cast<GameMode>(i);
    }
    return std::nullopt;
}


// A mode's own name wins over a machine's; a machine name answers the mode that machine plays.
std::optional<GameMode> GameModeFromName(std::string_view name) {
    if (auto mode = GameModeFromModeName(name)) return mode;
    if (const MachineInfo* machine = MachineTable::Find(name)) return machine->mode;
    return std::nullopt;
}

// New3atkFreeSpin reads the strips of New3atk. New1VamoFreeSpin keeps its own name here, unlike in
// BaseModeOf, and so has strips of its own.
GameMode StripSourceMode(GameMode mode) { return mode == GameMode::New3atkFreeSpin ? GameMode::New3atk : mode; }

GameMode BaseModeOf(GameMode mode) {
    if (mode == GameMode::New3atkFreeSpin) return GameMode::New3atk;
    if (mode == GameMode::New1VamoFreeSpin) return GameMode::New1Vamo;
    return mode;
}

bool IsFreeSpinMode(GameMode mode) { return mode == GameMode::New3atkFreeSpin || mode == GameMode::New1VamoFreeSpin; }

std::vector<std::string_view> MachinesOfMode(GameMode mode) {
    std::vector<std::string_view> names;
    for (const MachineInfo& machine : MachineTable::All()) {
        // Machines are compared with the base mode, so a free-spin mode lists the machines of the
        // mode it starts from.
        if (machine.mode == BaseModeOf(mode)) names.push_back(MissionLevelName(machine.level));
    }
    return names;
}

int ReelCountOf(GameMode mode) {
    const auto& data = LevelData::instance().GameModeData;
    auto it = data.find(mode);
    if (it == data.end()) return 0;
    int count = 0;
    // A length of 0 marks an unused reel slot, so Old18200B7 counts 3 reels and New2Fishman 5.
    for (int32_t length : it->second) count += length > 0 ? 1 : 0;
    return count;
}

LevelData& LevelData::instance() {
    static LevelData data;
    return data;
}

// Each mode lists six slots. Strip texts hold no reel marks, so changing a length here shifts
// every later name of that mode to another position. Old2Money has no entry: ReelCountOf answers 0
// for it and its strips cannot be read.
LevelData::LevelData() {
    for (int i = 0; i < kCardTypeCount; ++i) StringToCardType.emplace(std::string(kCardTypeNames[i]), CardTypeFromIndex(i));
    GameModeData[GameMode::New1Vamo] = {64, 64, 64, 64, 64, 0};
    GameModeData[GameMode::New1VamoFreeSpin] = {64, 64, 64, 64, 64, 0};
    GameModeData[GameMode::New2Fishman] = {47, 46, 48, 50, 50, 0};
    GameModeData[GameMode::New3atk] = {32, 32, 32, 32, 32, 0};
    GameModeData[GameMode::New3atkFreeSpin] = {32, 32, 32, 32, 32, 0};
    GameModeData[GameMode::New4Hexbrea] = {69, 67, 67, 67, 69, 0};
    GameModeData[GameMode::Old18200B7] = {72, 72, 72, 0, 0, 0};
}

// A name in own replaces the mode's default resource; without one, New3atkFreeSpin gives
// "CardTypeData/New3atk".
std::string LevelData::ResourcePath(GameMode mode, std::string_view own) {
    if (!own.empty()) return "CardTypeData/" + std::string(own);
    return "CardTypeData/" + std::string(GameModeName(StripSourceMode(mode)));
}

std::optional<ReelStrips> LevelData::ReadCardsType(GameMode mode, std::string_view own) const {
    // Tested before loading, so that a mode without reels is reported as such and not as an
    // unreadable resource.
    auto lengths = GameModeData.find(mode);
    if (lengths == GameModeData.end()) {
        Report::Error("LevelData: the mode " + std::string(GameModeName(mode)) + " has no reels");
        return std::nullopt;
    }
    const std::string path = ResourcePath(mode, own);
    auto text = TextSource::Load(path);
    if (!text) {
        Report::Error("LevelData: no strips for " + std::string(GameModeName(mode)) + " (" + path + " cannot be read)");
        return std::nullopt;
    }
    return ParseCardsType(mode, *text, path);
}

// source only labels the messages. error receives the text of a failure; the warning about a short
// list goes to Report alone.
std::optional<ReelStrips> LevelData::ParseCardsType(GameMode mode, std::string_view text, std::string_view source,
                                                    std::string* error) const {
    text = WithoutTrailingBlanks(text);
    auto fail = [&](const std::string& message) -> std::optional<ReelStrips> {
        Report::Error(message);
        if (error) *error = message;
        return std::nullopt;
    };
    auto lengths = GameModeData.find(mode);
    if (lengths == GameModeData.end()) {
        return fail(std::string(source) + ": the mode " + std::string(GameModeName(mode)) + " has no reels");
    }
    ReelStrips strips;
    int total = 0;
    for (int32_t length : lengths->second) {
        // Unused slots get an empty strip, which keeps the reel indices of strips and lengths the
        // same.
        strips.emplace_back(static_cast<size_t>(length), CardType::None);
        total += length;
    }

    int index = 0;
    size_t start = 0;
    // start may equal the size of the text, after a closing comma or when the text is empty;
    // substr then gives an empty word, which is looked up like any other.
    while (index < total && start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view word = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int reel = 0;
        // Whole reels are taken off the flat index until the rest fits. With New2Fishman's 47, 46,
        // ... index 50 leaves 3 on the second reel, reported as reel 2, position 4. index < total
        // ensures that a reel is found.
        int position = index;
        while (position >= lengths->second[reel]) position -= lengths->second[reel++];
        auto found = StringToCardType.find(word);
        if (found == StringToCardType.end()) {
            return fail(std::string(source) + ": reel " + std::to_string(reel + 1) + ", position " +
                        std::to_string(position + 1) + ": " + Excerpt(word) + " is not a symbol name");
        }
        strips[reel][position] = found->second;
        ++index;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // index is now the first position without a name. For New3atk, 100 names of 160 leave 4 after
    // three reels of 32, so the warning names reel 4, position 5. The strips are still returned,
    // with None from there on.
    if (index < total) {
        int reel = 0;
        int position = index;
        while (position >= lengths->second[reel]) position -= lengths->second[reel++];
        Report::Warning(std::string(source) + ": " + std::to_string(index) + " names for " + std::to_string(total) +
                          " positions; from reel " + std::to_string(reel + 1) + ", position " +
                          std::to_string(position + 1) + " on the strips hold None");
    }
    return strips;
}
