/*
 * Reads script text into a list of ScriptCommand records and checks each argument as it goes,
 * running none of them. Load fetches the file and hands its text to Parse, which cuts it into
 * lines, splits the verb from the rest and lets one branch per verb fill the record. Trim, Words,
 * Number and Unquote do the cutting, and Excerpt makes bad input fit for a message. The first bad
 * line ends the parse and drops the commands gathered so far, so a caller gets a whole script or
 * none.
 */
#include "scenes/GameScript.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "engine/Resources.h"

namespace {
constexpr size_t kLongestScript = 1 << 20;

// The carriage return is dropped at the end only, so a file with Windows line ends parses too:
// "quit\r" becomes "quit". The result points into the caller's text and lives no longer than that.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// One outer pair of quotes comes off and blanks inside it stay. A lone quote mark fails the size
// test and is kept. The copy returned lets a command outlive the script text.
std::string Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// Splits at blanks and tabs but keeps a quoted stretch as one word, quotes included, so callers
// still have to pass names through Unquote. For example, "Buy now" 5 in a line gives two words,
// the quoted name and 5.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        size_t j = i;
        if (s[i] == '"') {
            // The search starts after the opening quote, and the word includes the closing one.
            // Without a closing quote the word runs to the end of the text.
            j = s.find('"', i + 1);
            j = j == std::string_view::npos ? s.size() : j + 1;
        } else {
            while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        }
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be a number: "5s", an empty word and " 5" give none, because from_chars
// skips no blanks and the end pointer must reach the end. It does read "inf" and "nan", which the
// isfinite test turns away.
std::optional<double> Number(std::string_view s) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A short, printable excerpt of what a line says, for messages.
std::string Excerpt(std::string_view s) {
    std::string out;
    // The cut is at 40 bytes, not characters, and bytes outside printable ASCII are written in
    // hex, so a tab shows as \x09.
    for (char c : s.substr(0, 40)) {
        const auto u = static_cast<unsigned char>(c);
        out += u >= 0x20 && u < 0x7f ? std::string(1, c) : fmt::format("\\x{:02x}", u);
    }
    if (s.size() > 40) out += "...";
    return out;
}
}  // namespace

std::optional<GameScript> GameScript::Parse(std::string_view text, const std::string& source, std::string* error) {
    GameScript script;
    script.source = source;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read at the time of
    // the call. The empty result it returns is passed straight on by Parse.
    auto fail = [&](const std::string& why) -> std::optional<GameScript> {
        if (error) *error = fmt::format("{}, line {}: {}", source, lineNumber, why);
        return std::nullopt;
    };
    size_t start = 0;
    while (start <= text.size()) {
        // On a last line without a line feed find gives npos, which min turns into the text's
        // length. In "wait 1\nquit" the lines end at 6 and 11, and the second one stops the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            if (end >= text.size()) break;
            continue;
        }
        const size_t space = line.find_first_of(" \t");
        const std::string_view verb = line.substr(0, space);
        // The verb's own text is all of the line when no blank follows it; rest is then empty,
        // which lets each branch test for a missing argument.
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
        const std::vector<std::string_view> words = Words(rest);
        ScriptCommand c;
        c.line = lineNumber;
        // Both ends of the range are allowed. An empty result leaves the wording of the error to
        // the calling branch.
        auto seconds = [&](std::string_view word, const char* what) -> std::optional<double> {
            auto v = Number(word);
            if (!v || *v < 0 || *v > kLongestWait) return std::nullopt;
            (void)what;
            return v;
        };
        if (verb == "wait") {
            auto s = words.size() == 1 ? seconds(words[0], "wait") : std::nullopt;
            if (!s) return fail("wait takes one number of seconds from 0 to 1000000, not \"" + Excerpt(rest) + "\"");
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = *s;
        } else if (verb == "tap") {
            if (rest.empty()) return fail("tap needs the name of an object");
            c.kind = ScriptCommand::Kind::Tap;
            // The name is all that follows the verb, so "tap Buy now" works without quotes. In
            // tapif a name with blanks needs them, since there a second word is the timeout.
            c.name = Unquote(rest);
        } else if (verb == "tapif") {
            if (words.empty() || words.size() > 2) return fail("tapif needs the name of an object and an optional timeout");
            c.kind = ScriptCommand::Kind::TapIf;
            c.name = Unquote(words[0]);
            if (words.size() == 2) {
                auto t = Number(words[1]);
                if (!t || *t < 0 || *t > kLongestWait) return fail("the timeout of tapif must be from 0 to 1000000");
                c.seconds = *t;
            }
        } else if (verb == "tapat") {
            // Both values stay empty unless there are exactly two words, so one test below covers
            // a wrong count, a bad number and a point off the canvas. The edges themselves are
            // allowed.
            auto x = words.size() == 2 ? Number(words[0]) : std::nullopt;
            auto y = words.size() == 2 ? Number(words[1]) : std::nullopt;
            if (!x || !y || *x < 0 || *x > kCanvasWidth || *y < 0 || *y > kCanvasHeight)
                return fail(fmt::format("tapat takes X from 0 to {} and Y from 0 to {}, not \"{}\"", kCanvasWidth,
                                        kCanvasHeight, Excerpt(rest)));
            c.kind = ScriptCommand::Kind::TapAt;
            c.point = {static_cast<float>(*x), static_cast<float>(*y)};
        } else if (verb == "key") {
            c.key = Input::KeyFromName(Unquote(rest));
            if (!c.key) return fail("\"" + Excerpt(rest) + "\" is not a key name (Space, Return, Escape, A, 1, F1 ...)");
            c.kind = ScriptCommand::Kind::Key;
            c.name = Unquote(rest);
        } else if (verb == "hold") {
            // The split is at the last blank, so a name may hold blanks: "hold Spin Button 2"
            // gives the name "Spin Button" and 2 seconds.
            const size_t last = rest.find_last_of(" \t");
            auto s = last == std::string_view::npos ? std::nullopt : seconds(Trim(rest.substr(last)), "hold");
            if (!s) return fail("hold takes a name and a number of seconds, not \"" + Excerpt(rest) + "\"");
            c.kind = ScriptCommand::Kind::Hold;
            c.name = Unquote(rest.substr(0, last));
            // An unknown key name is no error here, unlike in the key command: the empty key marks
            // the name as an object's.
            c.key = Input::KeyFromName(c.name);
            c.seconds = *s;
        } else if (verb == "type") {
            if (rest.empty()) return fail("type needs the text to type");
            c.kind = ScriptCommand::Kind::Type;
            c.name = Unquote(rest);
        } else if (verb == "screenshot" || verb == "state") {
            if (rest.empty()) return fail(std::string(verb) + " needs a file name");
            c.kind = verb == "state" ? ScriptCommand::Kind::State : ScriptCommand::Kind::Screenshot;
            c.name = Unquote(rest);
        } else if (verb == "until") {
            std::vector<std::string_view> w = words;
            c.seconds = kDefaultTimeout;
            if (w.size() >= 2) {
                // A trailing number counts as the timeout only when another word stands before it:
                // "until Lobby 10" waits 10 seconds for Lobby, while "until 10" waits for a scene
                // called 10. In quotes a number stays a name, because Number refuses the quote
                // marks.
                if (auto t = Number(w.back())) {
                    if (*t <= 0 || *t > kLongestWait) return fail("the timeout of until must be above 0 and at most 1000000");
                    c.seconds = *t;
                    w.pop_back();
                }
            }
            if (w.empty() || w.size() > 2) return fail("until takes a scene, an optional object and an optional timeout");
            // The special words are compared with their quotes still on and only when they stand
            // alone, so a quoted "idle", or idle followed by an object, means a scene of that
            // name.
            if (w[0] == "idle" && w.size() == 1) {
                c.kind = ScriptCommand::Kind::UntilIdle;
            } else if (w[0] == "bonus" && w.size() == 1) {
                c.kind = ScriptCommand::Kind::UntilBonus;
            } else {
                c.kind = ScriptCommand::Kind::Until;
                c.name = Unquote(w[0]);
                if (w.size() == 2) c.object = Unquote(w[1]);
            }
        } else if (verb == "pick") {
            // pick [N] [TIMEOUT]: the Nth choice the open bonus game offers (an item, the throw, a coin).
            c.kind = ScriptCommand::Kind::Pick;
            c.seconds = kDefaultTimeout;
            if (words.size() > 2) return fail("pick takes an optional choice number and an optional timeout");
            // A single number is the choice, never the timeout; to set a timeout the choice must
            // be given too, as in "pick 1 60".
            if (!words.empty()) {
                auto n = Number(words[0]);
                if (!n || *n < 1 || *n > 100 || *n != std::floor(*n)) return fail("the choice of pick is a whole number from 1 to 100, not \"" + Excerpt(words[0]) + "\"");
                c.choice = static_cast<int>(*n);
            }
            if (words.size() == 2) {
                auto t = Number(words[1]);
                if (!t || *t <= 0 || *t > kLongestWait) return fail("the timeout of pick must be above 0 and at most 1000000");
                c.seconds = *t;
            }
        } else if (verb == "play") {
            // play [TIMEOUT]: the open bonus game played to its summary, a choice a second, as a player would.
            c.kind = ScriptCommand::Kind::Play;
            c.seconds = kDefaultTimeout;
            if (words.size() > 1) return fail("play takes an optional timeout");
            if (words.size() == 1) {
                auto t = Number(words[0]);
                if (!t || *t <= 0 || *t > kLongestWait) return fail("the timeout of play must be above 0 and at most 1000000");
                c.seconds = *t;
            }
        } else if (verb == "clock" || verb == "zone") {
            auto v = words.size() == 1 ? Number(words[0]) : std::nullopt;
            // The floor test refuses fractions such as 1.5, and the limit of a billion applies in
            // both directions.
            if (!v || std::abs(*v) > 1e9 || *v != std::floor(*v))
                return fail(std::string(verb) + " takes a whole number of seconds (negative to set the clock back)");
            c.kind = verb == "clock" ? ScriptCommand::Kind::Clock : ScriptCommand::Kind::Zone;
            c.seconds = *v;
        } else if (verb == "quit") {
            if (!rest.empty()) return fail("quit takes nothing after it");
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command \"" + Excerpt(verb) + "\"");
        }
        script.commands.push_back(std::move(c));
        if (end >= text.size()) break;
    }
    return script;
}

std::optional<GameScript> GameScript::Load(const std::string& file, std::string* error) {
    std::optional<std::string> text = Resources::ReadFileAtMost(file, kLongestScript);
    if (!text) {
        if (error) *error = file + ": the script cannot be read";
        return std::nullopt;
    }
    if (text->size() > kLongestScript) {
        if (error) *error = file + ": the script is larger than 1 MB";
        return std::nullopt;
    }
    return Parse(*text, file, error);
}
