#include "services/MyExtension.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr int64_t kThousand = 1000;
constexpr int64_t kMillion = 1000000;
constexpr int64_t kBillion = 1000000000;

// The digits of the size of val (no sign), safe for the most negative int64.
std::string Magnitude(int64_t val) {
    uint64_t u = val < 0 ? 0 - static_cast<uint64_t>(val) : static_cast<uint64_t>(val);
    return std::to_string(u);
}

std::string ThreeDigits(int64_t v) {
    std::string s = std::to_string(v);
    return std::string(3 - s.size(), '0') + s;
}

// Drops trailing zeros of a short form's body; a point reached that way goes too, and the trimming stops
// there, so "1.000000" becomes "1" and "10.500" becomes "10.5" without touching the whole part.
void TrimTrailingZeros(std::string& body) {
    while (!body.empty()) {
        char c = body.back();
        if (c == '0') {
            body.pop_back();
        } else {
            if (c == '.') body.pop_back();
            return;
        }
    }
}

// One short-form unit of ToValue2: the bare number when val is a whole count of units, else one decimal.
std::string RoundedUnit(int64_t val, int64_t unit, const char* suffix) {
    int64_t whole = val / unit;
    if (static_cast<float>(val - whole * unit) > 0.0f)
        return MyExtension::ToStringOneDecimal(static_cast<float>(val) / static_cast<float>(unit)) + suffix;
    return std::to_string(whole) + suffix;
}

}  // namespace

std::string MyExtension::ToValue(int64_t val) {
    if (val <= 9999) return std::to_string(val);
    const int64_t b = val / kBillion;
    const int64_t m = (val - b * kBillion) / kMillion;
    const int64_t k = (val - b * kBillion - m * kMillion) / kThousand;
    std::string body;
    std::string unit;
    if (b != 0) {
        body = std::to_string(b) + "." + ThreeDigits(m) + ThreeDigits(k);
        unit = "B";
    } else if (m != 0) {
        body = std::to_string(m) + "." + ThreeDigits(k);
        unit = "M";
    } else {
        body = std::to_string(k) + "K";  // ends in K: nothing to trim
    }
    TrimTrailingZeros(body);
    return body + unit;
}

std::string MyExtension::ToValue(int32_t val) { return ToValue(static_cast<int64_t>(val)); }

std::string MyExtension::ToValue2(int64_t val) {
    if (val <= 9999) return std::to_string(val);
    if (val >= kBillion) return RoundedUnit(val, kBillion, "B");
    if (val >= kMillion) return RoundedUnit(val, kMillion, "M");
    return ToStringOneDecimal(static_cast<float>(val) / 1000.0f) + "K";
}

std::string MyExtension::ToStringN0(int64_t val) {
    const std::string digits = Magnitude(val);
    std::string out = val < 0 ? "-" : "";
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string MyExtension::ToString00(int64_t val) {
    std::string digits = Magnitude(val);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return (val < 0 ? "-" : "") + digits;
}

std::string MyExtension::ToStringF2(int64_t val) { return std::to_string(val) + ".00"; }

std::string MyExtension::ToStringOneDecimal(float val) {
    if (std::isnan(val)) return "NaN";
    if (std::isinf(val)) return val < 0 ? "-Infinity" : "Infinity";
    const bool negative = std::signbit(val) && val != 0.0f;
    // Shortest fixed-point text that reads back as this float.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(val), std::chars_format::fixed);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t point = text.find('.');
    std::string whole(text.substr(0, point));
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    int tenths = fraction.empty() ? 0 : fraction[0] - '0';
    const bool roundUp = fraction.size() > 1 && fraction[1] >= '5';
    if (roundUp && ++tenths == 10) {
        tenths = 0;
        // Carry into the whole part: 9.96 -> 10.0.
        int i = static_cast<int>(whole.size()) - 1;
        for (; i >= 0 && whole[i] == '9'; --i) whole[i] = '0';
        if (i < 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[i];
    }
    const bool zero = whole == "0" && tenths == 0;
    return (negative && !zero ? "-" : "") + whole + "." + static_cast<char>('0' + tenths);
}
