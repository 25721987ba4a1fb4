#pragma once
// The engine's log: plain lines and error lines, handed to every listener and (unless silenced) to
// standard error. The diagnostics overlay and the tests subscribe as listeners.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogType { Log, Warning, Error };

class Debug {
public:
    using Listener = std::function<void(LogType, const std::string&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void RemoveAllListeners();

    // Standard-error sink: on by default; tests and the headless soak runs may silence it.
    static void SetStdErr(bool on);
    static bool StdErr();

private:
    static void Write(LogType type, std::string_view message);
};

// Collects every line logged while it lives; tests use it to look for a message.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line { LogType type; std::string text; };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<Line> lines_;
};
