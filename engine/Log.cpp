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
    std::string text(message);
    if (State().stdErr) {
        const char* tag = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", tag, text.c_str());
    }
    // A listener may remove itself while being told; walk a copy of the ids.
    std::vector<int> ids;
    for (auto& [id, fn] : State().listeners) ids.push_back(id);
    for (int id : ids) {
        auto it = State().listeners.find(id);
        if (it != State().listeners.end()) it->second(type, text);
    }
}

LogCapture::LogCapture() {
    id_ = Debug::AddListener([this](LogType type, const std::string& text) { lines_.push_back({type, text}); });
}
LogCapture::~LogCapture() { Debug::RemoveListener(id_); }
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }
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
