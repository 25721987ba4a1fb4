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

    // The error line of ERR_FAIL_NULL: "<Class::Function>: <what> is missing". `function` is the compiler's
    // signature of the function, from which the qualified name is taken.
    static void LogMissing(std::string_view function, std::string_view what);

private:
    static void Write(LogType type, std::string_view message);
};

// Fail loudly where an object must be there: an object the scene data wires, or one that the moment
// guarantees (the machine while its reels are shown). When `object` is null (or a Handle to a destroyed
// object) an error line names it and the function, and the function returns (with `value` for
// ERR_FAIL_NULL_V). An optional part that a scene may leave out is tested with a plain `if` instead.
#define ERR_FAIL_NULL(object)                                \
    do {                                                     \
        if (!(object)) [[unlikely]] {                        \
            Debug::LogMissing(__PRETTY_FUNCTION__, #object); \
            return;                                          \
        }                                                    \
    } while (false)
#define ERR_FAIL_NULL_V(object, value)                       \
    do {                                                     \
        if (!(object)) [[unlikely]] {                        \
            Debug::LogMissing(__PRETTY_FUNCTION__, #object); \
            return value;                                    \
        }                                                    \
    } while (false)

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
