#pragma once
// Small services every scene uses, on the persistent object "GameManager": the number counters of the
// coin and diamond texts, delayed calls, the contact e-mail link and list helpers.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Routine.h"

class Text;

class Tools : public Component {
public:
    COMPONENT(Tools)

    static Tools* instance;
    // The toolkit on "GameManager" (added when missing). The persistent object must exist: without it
    // this logs an error and answers none.
    static Tools* Instance();

    // Pause between two values of a count.
    float singleTime = 0.05f;
    // The running count of each width (routine ids; 0 when none).
    int cv01 = 0;  // 64-bit
    int cv02 = 0;  // 32-bit

    // Count text from the whole number it shows (group separators allowed) to endVal in `times` equal
    // integer steps, one every singleTime, then show endVal exactly and call call. Starting a count stops
    // the one of the same width still running, on whatever text that was.
    void ChangeValue(Text* text, int64_t endVal, int times = 25, CallBack call = nullptr);
    void ChangeValue(Text* text, int32_t endVal, int times = 25, CallBack call = nullptr);

    // Call act (when set) after delayTime seconds.
    void DelayCallFun(CallBack act, float delayTime);

    // Compose "mailto:<email>?subject=<product name>", escape it and hand it to the platform to open.
    void OpenEmail(const std::string& email);
    // The product name put into the subject.
    static inline std::string productName = "Reelwright";
    // Opens an address (an escaped URI). By default the desktop's opener is started directly, never
    // through a shell; tests put a recorder here.
    static std::function<void(const std::string& uri)> OpenURL;
    // The address in its escaped form: characters a URI may not carry as they are (blanks, quotes,
    // non-ASCII bytes and the like) become %XX.
    static std::string EscapeUri(const std::string& address);

    // Shuffle in place: each item in turn swaps with an item at a random index of the whole list.
    template <class T>
    static void RandList(std::vector<T>& list) {
        const int n = int(list.size());
        for (int i = 0; i < n; ++i) std::swap(list[size_t(i)], list[size_t(Random::Range(0, n))]);
    }
    // Log the items joined by ",".
    template <class T>
    static void PrintArray(const std::vector<T>& list) {
        std::string line;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) line += ",";
            if constexpr (std::is_convertible_v<T, std::string>)
                line += list[i];
            else
                line += std::to_string(list[i]);
        }
        Debug::Log(line);
    }
    // Whether the game runs as a desktop test build (Windows).
    static bool IsPcTest();

    void Awake() override;
    void OnDestroy() override;

private:
    template <class T>
    Routine Count(Handle<Text> text, T start, T endVal, int times, CallBack call);
    template <class T>
    void StartCount(Text* text, T endVal, int times, CallBack call, int& running);
};
