#include "assets/MotionArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// How much of the picture is the long smear; the rest is a smear a quarter as long, which keeps the
// symbol's outline readable inside the streak.
constexpr float kLongShare = 0.65f;

// Running sums of one column's premultiplied channels: sums[(y + 1) * 4 + c] is the sum of rows 0..y.
void ColumnSums(const Sprite& source, int x, std::vector<float>& sums) {
    const int h = source.height;
    sums.assign(size_t(h + 1) * 4, 0.0f);
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = source.At(x, y);
        const float a = float(p[3]) / 255.0f;
        const float* before = &sums[size_t(y) * 4];
        float* after = &sums[size_t(y + 1) * 4];
        after[0] = before[0] + float(p[0]) * a;
        after[1] = before[1] + float(p[1]) * a;
        after[2] = before[2] + float(p[2]) * a;
        after[3] = before[3] + float(p[3]);
    }
}

// The mean of rows [y - length / 2, y - length / 2 + length) of a column, rows outside the picture counting
// as transparent.
void BoxAt(const std::vector<float>& sums, int height, int y, int length, float out[4]) {
    const int first = std::clamp(y - length / 2, 0, height);
    const int last = std::clamp(y - length / 2 + length, 0, height);
    for (int c = 0; c < 4; ++c) out[c] = (sums[size_t(last) * 4 + c] - sums[size_t(first) * 4 + c]) / float(length);
}

uint8_t Byte(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

SpritePtr MotionArt::Blur(const Sprite& source, int length, const std::string& name) {
    auto out = std::make_shared<Sprite>(name, source.width, source.height);
    if (length <= 1 || source.width <= 0 || source.height <= 0) {
        out->pixels = source.pixels;
        return out;
    }
    const int shortLength = std::max(1, length / 4);
    std::vector<float> sums;
    for (int x = 0; x < source.width; ++x) {
        ColumnSums(source, x, sums);
        for (int y = 0; y < source.height; ++y) {
            float longMean[4], shortMean[4];
            BoxAt(sums, source.height, y, length, longMean);
            BoxAt(sums, source.height, y, shortLength, shortMean);
            float mix[4];
            for (int c = 0; c < 4; ++c) mix[c] = kLongShare * longMean[c] + (1.0f - kLongShare) * shortMean[c];
            uint8_t* p = out->At(x, y);
            const float alpha = mix[3];
            p[3] = Byte(alpha);
            // Back from premultiplied: the colour of what covers the pixel, however thinly.
            const float cover = alpha / 255.0f;
            for (int c = 0; c < 3; ++c) p[c] = cover > 0.0f ? Byte(mix[c] / cover) : 0;
        }
    }
    return out;
}

SpritePtr MotionArt::Make(const std::string& path) {
    const std::string slow = kSlowPrefix;
    const std::string full = kPrefix;
    float share = 0;
    std::string source;
    if (path.compare(0, slow.size(), slow) == 0) {
        share = kSlowStreak;
        source = path.substr(slow.size());
    } else if (path.compare(0, full.size(), full) == 0) {
        share = kFullStreak;
        source = path.substr(full.size());
    } else {
        return nullptr;
    }
    // Asked quietly first: a path that names no picture is simply missing, with no second report.
    if (source.empty() || !Resources::Exists(source)) return nullptr;
    SpritePtr sharp = Resources::LoadSprite(source);
    if (!sharp) return nullptr;
    return Blur(*sharp, int(std::lround(share * float(sharp->height))), path);
}

void RegisterMotionArt() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Resources::RegisterSpriteGenerator(MotionArt::kPrefix, [](const std::string& path) { return MotionArt::Make(path); });
}
