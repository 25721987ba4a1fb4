#include "services/Tools.h"

#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "services/GameManager.h"
#include "services/MyExtension.h"

extern char** environ;

namespace {

// The number a counter text shows, without its group separators; 0 (with an error line) when it holds
// none, so a count from a damaged text still ends on the right amount.
template <class T>
T ReadWholeNumber(const std::string& shown) {
    std::string digits;
    for (char c : shown)
        if (c != ',' && c != ' ') digits += c;
    T value = 0;
    if (digits.empty()) return 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        Debug::LogError("Tools -> ChangeValue cannot read a whole number from \"" + shown + "\"; counting from 0");
        return 0;
    }
    return value;
}

// Opens the address with the desktop's opener, started directly (no shell sees the address).
void OpenWithDesktop(const std::string& uri) {
    // A run without a window (soak runs, CI) never starts a program: it says what it would have opened.
    if (Application::headless) {
        Debug::Log("OpenURL (headless, not opened): " + uri);
        return;
    }
    static std::vector<pid_t> started;
    // Collect openers that have finished since the last call.
    std::erase_if(started, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    std::string program = "xdg-open";
    std::string argument = uri;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Debug::LogError("OpenURL: no desktop opener for " + uri);
        return;
    }
    started.push_back(pid);
}

}  // namespace

Tools* Tools::instance = nullptr;
std::function<void(const std::string& uri)> Tools::OpenURL = OpenWithDesktop;

Tools* Tools::Instance() {
    if (instance && instance->IsAlive() && !instance->destroyCalled_) return instance;
    Tools* cache = nullptr;
    Tools* found = GameManager::Service(cache);
    if (!found) {
        Debug::LogError("Tools -> the persistent object \"GameManager\" does not exist");
        return nullptr;
    }
    instance = found;
    return found;
}

void Tools::Awake() {
    if (!instance || !instance->IsAlive()) instance = this;
}

void Tools::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// ---- counters -----------------------------------------------------------------------------------

template <class T>
Routine Tools::Count(Handle<Text> text, T start, T endVal, int times, CallBack call) {
    // The step is whole: the last value before the end may fall short of it, and the end is shown exact.
    // The difference is taken in a wider type so a count across the whole range cannot overflow.
    using Wide = std::conditional_t<sizeof(T) < 8, int64_t, __int128>;
    const Wide step = times > 0 ? (Wide(endVal) - Wide(start)) / times : 0;
    for (int i = 0; i < times; ++i) {
        if (!text) co_return;
        text->text = MyExtension::ToStringN0(int64_t(Wide(start) + step * i));
        co_await WaitSeconds(singleTime);
    }
    if (!text) co_return;
    text->text = MyExtension::ToStringN0(int64_t(endVal));
    if (call) call();
}

template <class T>
void Tools::StartCount(Text* text, T endVal, int times, CallBack call, int& running) {
    if (running) StopCoroutine(running);
    running = 0;
    if (!text) return;
    const T start = ReadWholeNumber<T>(text->text);
    running = StartCoroutine(Count<T>(Handle<Text>(text), start, endVal, times, std::move(call)));
}

void Tools::ChangeValue(Text* text, int64_t endVal, int times, CallBack call) {
    StartCount<int64_t>(text, endVal, times, std::move(call), cv01);
}

void Tools::ChangeValue(Text* text, int32_t endVal, int times, CallBack call) {
    StartCount<int32_t>(text, endVal, times, std::move(call), cv02);
}

// ---- calls and links ----------------------------------------------------------------------------

void Tools::DelayCallFun(CallBack act, float delayTime) {
    if (!act) return;
    Invoke("DelayCallFun", delayTime, std::move(act));
}

std::string Tools::EscapeUri(const std::string& address) {
    static const std::string kept = "-._~:/?#[]@!$&'()*+,;=%";
    std::string out;
    for (unsigned char c : address) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kept.find(char(c)) != std::string::npos) {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

void Tools::OpenEmail(const std::string& email) {
    const std::string address = "mailto:" + email + "?subject=" + productName;
    if (OpenURL) OpenURL(EscapeUri(address));
}

bool Tools::IsPcTest() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}
