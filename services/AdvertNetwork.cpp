/*
 * Keeps a table of two network pointers and turns the text of an advert mode into settings. Set,
 * Get and Release share the table, which owns nothing, so a network has to be released before it
 * is destroyed or Get would return a dangling pointer.
 */
#include "services/AdvertNetwork.h"

#include <array>
#include <cmath>

namespace {
std::array<AdvertNetwork*, 2> networks{};

size_t Slot(AdPlatform platform) { return platform == AdPlatform::Second ? 1 : 0; }
}  // namespace

const char* AdvertKindName(AdvertKind kind) { return kind == AdvertKind::RewardedVideo ? "video" : "interstitial"; }

AdvertNetwork* AdvertNetwork::Get(AdPlatform platform) { return networks[Slot(platform)]; }

void AdvertNetwork::Set(AdPlatform platform, AdvertNetwork* network) { networks[Slot(platform)] = network; }

void AdvertNetwork::Release(AdPlatform platform, const AdvertNetwork* network) {
    // A network that was already replaced finds another pointer here and leaves its successor in
    // place.
    if (networks[Slot(platform)] == network) networks[Slot(platform)] = nullptr;
}

std::optional<AdvertSettings> ParseAdvertMode(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<AdvertSettings> {
        if (error) *error = why;
        return std::nullopt;
    };
    AdvertSettings settings;
    settings.mode = text;
    if (text == "none") return settings;
    settings.enabled = true;
    if (text == "fill") return settings;
    if (text == "nofill") {
        settings.fillRate = 0.0f;
        settings.noFillSeconds = 30.0f;
        return settings;
    }
    constexpr std::string_view kLate = "late=";
    if (text.rfind(kLate, 0) == 0) {
        const std::string number = text.substr(kLate.size());
        double seconds = NAN;
        try {
            size_t used = 0;
            seconds = std::stod(number, &used);
            // stod stops at the first character it cannot use: for "5s" it reads 1 of 2
            // characters, and the text is refused. Text without a number throws, which leaves NAN
            // for the check below.
            if (used != number.size()) seconds = NAN;
        } catch (const std::exception&) {
        }
        if (!std::isfinite(seconds) || seconds < 0 || seconds > 3600)
            return fail("--adverts " + text + ": late=S needs S seconds from 0 to 3600");
        settings.loadSeconds = static_cast<float>(seconds);
        return settings;
    }
    return fail("--adverts " + text + " is not an advert mode; the modes are fill, nofill, late=S and none");
}
