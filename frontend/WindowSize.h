#pragma once
// The size of the game's window in window units, as "--window 1600x900" gives it and the settings file keeps
// it. Sizes run from a quarter of the canvas (320 x 180, the smallest the window may be dragged to) up to
// 8192 a side. Header-only and free of SDL, so the tests can check it.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

struct WindowSize {
    static constexpr int kMinWidth = 320, kMinHeight = 180, kMax = 8192;

    int width = 1280;
    int height = 720;

    bool operator==(const WindowSize&) const = default;

    static bool InBounds(int width, int height) {
        return width >= kMinWidth && width <= kMax && height >= kMinHeight && height <= kMax;
    }
    // The nearest size within the bounds.
    static WindowSize Clamped(int width, int height) {
        return {std::clamp(width, kMinWidth, kMax), std::clamp(height, kMinHeight, kMax)};
    }

    // "WIDTHxHEIGHT" in decimal digits (an upper-case X too); none, with the reason in *error, otherwise.
    static std::optional<WindowSize> Parse(std::string_view text, std::string* error = nullptr) {
        auto fail = [&](const std::string& why) -> std::optional<WindowSize> {
            if (error) *error = why;
            return std::nullopt;
        };
        const size_t x = text.find_first_of("xX");
        if (x == std::string_view::npos)
            return fail("\"" + std::string(text) + "\" is not a size of the form WIDTHxHEIGHT (e.g. 1600x900)");
        auto number = [](std::string_view digits, int& out) {
            if (digits.empty() || digits.size() > 6) return false;
            if (digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
            return std::from_chars(digits.data(), digits.data() + digits.size(), out).ec == std::errc{};
        };
        WindowSize size;
        if (!number(text.substr(0, x), size.width) || !number(text.substr(x + 1), size.height))
            return fail("\"" + std::string(text) + "\" is not a size of the form WIDTHxHEIGHT (e.g. 1600x900)");
        if (!InBounds(size.width, size.height))
            return fail("the window size " + std::string(text) + " is outside " + std::to_string(kMinWidth) + "x" +
                        std::to_string(kMinHeight) + " to " + std::to_string(kMax) + "x" + std::to_string(kMax));
        return size;
    }
    std::string ToString() const { return std::to_string(width) + "x" + std::to_string(height); }
};
