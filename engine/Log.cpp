/*
 * Sends each log line to standard error, unless silenced, and then to the registered listeners.
 * The public log calls meet in Write, which works on one shared LogState; LogMissing first
 * shortens a compiler signature to its qualified name. LogCapture is itself a listener that stores
 * lines, and a sink set during static initialization feeds Report messages into the same path.
 */
#include "engine/Log.h"

#include "base/Report.h"

#include <cstdio>
#include <map>

namespace {
struct LogState {
    std::map<int, Debug::Listener> listeners;
    int nextId = 1;
    bool stdErr = true;
};
// Built on first use, so logging also works from the initializers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

int Debug::AddListener(Listener listener) {
    int id = State().nextId++;
    State().listeners.emplace(id, std::move(listener));
    return id;
}
void Debug::RemoveListener(int id) { State().listeners.erase(id); }
void Debug::RemoveAllListeners() { State().listeners.clear(); }
void Debug::SetStdErr(bool on) { State().stdErr = on; }
bool Debug::StdErr() { return State().stdErr; }

void Debug::Write(LogType type, std::string_view message) {
    // The copy gives the text the closing zero that %s needs, which a string_view does not
    // promise, and the string that listeners take.
    std::string text(message);
    if (State().stdErr) {
        const char* tag = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", tag, text.c_str());
    }
    // A listener may remove itself while being told; walk a copy of the ids.
    std::vector<int> ids;
    for (auto& [id, fn] : State().listeners) ids.push_back(id);
    for (int id : ids) {
        // Looked up again because an earlier listener may have removed this one. A listener added
        // during the walk first hears the next line.
        auto it = State().listeners.find(id);
        if (it != State().listeners.end()) it->second(type, text);
    }
}

namespace {
// "void Panel::Show(int)" -> "Panel::Show": the name before the parameter list, without the return type.
std::string_view QualifiedName(std::string_view signature) {
    int depth = 0;
    size_t open = std::string_view::npos;
    for (size_t i = 0; i < signature.size() && open == std::string_view::npos; ++i) {
        const char c = signature[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            // Parentheses and spaces inside template brackets are passed over. For "void Box<int,
            // 3>::Put(int)" the forward walk stops at the last "(", and the backward walk skips
            // the space before 3 and cuts after "void", leaving "Box<int, 3>::Put".
            --depth;
        } else if (c == '(' && depth == 0) {
            open = i;
        }
    }
    if (open == std::string_view::npos) return signature;
    std::string_view head = signature.substr(0, open);
    depth = 0;
    for (size_t i = head.size(); i-- > 0;) {
        const char c = head[i];
        if (c == '>') {
            ++depth;
        } else if (c == '<') {
            --depth;
        } else if (c == ' ' && depth == 0) {
            return head.substr(i + 1);
        }
    }
    // With no return type, as for a constructor, the whole head is already the name.
    return head;
}
}  // namespace

void Debug::LogMissing(std::string_view function, std::string_view what) {
    LogError(std::string(QualifiedName(function)) + ": " + std::string(what) + " is missing");
}

LogCapture::LogCapture() {
    // The listener holds this, so the destructor must unregister it before lines_ goes away.
    id_ = Debug::AddListener([this](LogType type, const std::string& text) { lines_.push_back({type, text}); });
}
LogCapture::~LogCapture() { Debug::RemoveListener(id_); }
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }
// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

namespace {
// Code without the engine (the machines' math) reports through base/Report.h; in a program with the engine
// its lines are the log's like any other.
const bool kReportsGoToTheLog = [] {
    Report::SetSink([](Report::Kind kind, std::string_view message) {
        if (kind == Report::Kind::Error)
            Debug::LogError(message);
        else
            Debug::LogWarning(message);
    });
    return true;
}();
}  // namespace
