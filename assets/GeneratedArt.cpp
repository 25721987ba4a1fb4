/*
 * Turns a sprite path into a freshly painted picture. A path under "Art/" is split at its slashes;
 * the second segment picks the kind of picture, and the later ones give names, sizes, colours or
 * words, each parsed strictly, so a malformed or unknown request yields null instead of a guess.
 * Any other path is looked up whole as a portrait name. Machine names, emblems and titles come
 * from MachineTable, looks from FamilyTheme, and the drawing is left to Artwork, SymbolArt and
 * SceneArt. RegisterGeneratedArt must run before Resources can reach these painters by path.
 */
#include "assets/GeneratedArt.h"

#include "core/MachineTable.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "assets/Artwork.h"
#include "assets/FamilyTheme.h"
#include "assets/SceneArt.h"
#include "assets/SymbolArt.h"
#include "engine/Canvas.h"

namespace {
// Upper limit for either side in SizeOf. The title and banner width, which is measured instead of
// asked for, has its own cap of 4000 and so stays below this one.
constexpr int kMaxSide = 4096;

// Cuts at every slash and keeps empty segments, so "Art/Coin/" gives "Art", "Coin" and "". The
// empty last segment then counts as a size that cannot be read, and the request fails. Keeping the
// empties also lets Rest rebuild a text exactly, double slashes included.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Segments from `from` on, joined again with slashes (texts may hold slashes).
std::string Rest(const std::vector<std::string>& parts, size_t from) {
    // A `from` past the end, or one lone empty segment, gives an empty string; the callers test
    // for that and refuse the picture.
    std::string out;
    for (size_t i = from; i < parts.size(); ++i) {
        if (i > from) out += '/';
        out += parts[i];
    }
    return out;
}

// Reads a whole decimal number between lo and hi, both included. Comparing `end` with the end of
// the text rejects trailing characters such as "64px", and from_chars itself rejects empty text,
// leading spaces, a plus sign and values too big for an int.
std::optional<int> Number(const std::string& text, int lo, int hi) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return std::nullopt;
    return value;
}

struct Size2 { int w, h; };
// Reads "<w>x<h>" by cutting at the first 'x'. A second one, as in "3x4x5", leaves "4x5" for the
// height, which Number refuses. Zero sides fail too, because the lower limit is 1. By area,
// "4096x1024" is exactly at the limit and passes, while "4096x1025" does not.
std::optional<Size2> SizeOf(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = Number(text.substr(0, x), 1, kMaxSide), h = Number(text.substr(x + 1), 1, kMaxSide);
    // Sides up to 4096, but no bigger than a 2048 x 2048 picture in all: the canvas takes 16 bytes a pixel.
    if (!w || !h || int64_t(*w) * *h > int64_t(2048) * 2048) return std::nullopt;
    return Size2{*w, *h};
}

// Takes six hex digits for an opaque colour, or eight with the alpha in the last two, without "#"
// or "0x". For "ff000080" the shift leaves ff0000 as the colour and 0x80 / 255 gives an alpha of
// about 0.5.
std::optional<Color> ColorOf(const std::string& text) {
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (text.size() == 6) return Color::Hex(value);
    return Color::Hex(value >> 8, float(value & 0xff) / 255.0f);
}

// Names are matched exactly, capitals included; an unknown metal gives nothing, not a default.
std::optional<Metal> MetalOf(const std::string& name) {
    static const std::map<std::string, Metal> metals = {
        {"Gold", Metal::Gold()}, {"Silver", Metal::Silver()}, {"RoseGold", Metal::RoseGold()}, {"Ice", Metal::Ice()},
        {"Jade", Metal::Jade()}, {"Chrome", Metal::Chrome()}, {"Ruby", Metal::Ruby()}};
    auto it = metals.find(name);
    if (it == metals.end()) return std::nullopt;
    return it->second;
}

// Tries the five gem names first and then falls back to hex digits, so "Blue" and "2a7bff" give
// the same gem.
std::optional<Color> GemColorOf(const std::string& name) {
    static const std::map<std::string, uint32_t> named = {
        {"Red", 0xe0213a}, {"Green", 0x1fbf5a}, {"Blue", 0x2a7bff}, {"Purple", 0xa23ce0}, {"Yellow", 0xffc21a}};
    if (auto it = named.find(name); it != named.end()) return Color::Hex(it->second);
    return ColorOf(name);
}

// Optional trailing size segment: absent gives the default, a bad one gives nothing.
std::optional<int> OptionalSize(const std::vector<std::string>& parts, size_t index, int fallback, int lo = 8, int hi = 1024) {
    // Three outcomes: no segment at `index` gives the fallback, which is not checked against lo
    // and hi; a segment beyond `index` makes the whole request invalid; otherwise the segment must
    // be a number in range. Since this also catches surplus segments, callers need not count them.
    if (parts.size() <= index) return fallback;
    if (parts.size() > index + 1) return std::nullopt;
    return Number(parts[index], lo, hi);
}

// One button's fixed size, colour and face. The size is also the size of the finished picture,
// since button paths carry no size. The face is either `label` or, where that is empty, `emoji`;
// with neither, the button stays plain.
struct ButtonStyle {
    ButtonShape shape;
    int w, h;
    uint32_t color;
    std::string label;
    char32_t emoji = 0;
    bool slashed = false;  // a red stroke across, for the "off" states
};

// The button names as used in "Art/Button/<name>". Being a std::map, it hands the names to
// ButtonNames in alphabetical order, not in the order written here. It is built on first use, so
// it does not depend on the start-up order of other globals.
const std::map<std::string, ButtonStyle>& Buttons() {
    static const std::map<std::string, ButtonStyle> buttons = {
        {"Spin", {ButtonShape::Round, 190, 190, 0x2fb344, "SPIN"}},
        {"Stop", {ButtonShape::Round, 190, 190, 0xe53935, "STOP"}},
        {"Auto", {ButtonShape::Round, 190, 190, 0xfb8c00, "AUTO"}},
        {"AutoSpin", {ButtonShape::Pill, 170, 70, 0x1e88e5, "AUTO"}},
        {"MaxBet", {ButtonShape::Pill, 190, 70, 0xfb8c00, "MAX BET"}},
        {"BetPlus", {ButtonShape::Round, 64, 64, 0xf9a825, "+"}},
        {"BetMinus", {ButtonShape::Round, 64, 64, 0xf9a825, "\u2212"}},
        {"LinePlus", {ButtonShape::Round, 64, 64, 0x26a69a, "+"}},
        {"LineMinus", {ButtonShape::Round, 64, 64, 0x26a69a, "\u2212"}},
        {"Collect", {ButtonShape::Pill, 240, 80, 0x2fb344, "COLLECT"}},
        {"Buy", {ButtonShape::Pill, 200, 72, 0x2fb344, "BUY"}},
        {"Ok", {ButtonShape::Pill, 200, 72, 0x2fb344, "OK"}},
        {"Play", {ButtonShape::Pill, 200, 72, 0x2fb344, "PLAY"}},
        {"Cancel", {ButtonShape::Pill, 200, 72, 0x78909c, "CANCEL"}},
        {"Close", {ButtonShape::Round, 72, 72, 0xe53935, "\u2715"}},
        {"Menu", {ButtonShape::Square, 72, 72, 0x7e57c2, "\u2630"}},
        {"Back", {ButtonShape::Round, 72, 72, 0x1e88e5, "\u25C0"}},
        {"Prev", {ButtonShape::Round, 72, 72, 0x1e88e5, "\u25C0"}},
        {"Next", {ButtonShape::Round, 72, 72, 0x1e88e5, "\u25B6"}},
        {"Home", {ButtonShape::Square, 72, 72, 0x1e88e5, "", 0x1F3E0}},
        {"Info", {ButtonShape::Round, 64, 64, 0x1e88e5, "i"}},
        {"Paytable", {ButtonShape::Pill, 190, 64, 0x1e88e5, "PAYTABLE"}},
        {"Store", {ButtonShape::Pill, 180, 64, 0x2fb344, "SHOP"}},
        {"SoundOn", {ButtonShape::Square, 72, 72, 0x1e88e5, "", 0x1F50A}},
        {"SoundOff", {ButtonShape::Square, 72, 72, 0x78909c, "", 0x1F507}},
        {"MusicOn", {ButtonShape::Square, 72, 72, 0x1e88e5, "", 0x1F3B5}},
        {"MusicOff", {ButtonShape::Square, 72, 72, 0x78909c, "", 0x1F3B5, true}},
        {"GuessRed", {ButtonShape::Pill, 180, 72, 0xd81b2a, "RED"}},
        {"GuessBlack", {ButtonShape::Pill, 180, 72, 0x37474f, "BLACK"}},
        // Plain coloured buttons for the scenes to put their own label on.
        {"Green", {ButtonShape::Pill, 320, 110, 0x2fb344, ""}},
        {"Red", {ButtonShape::Pill, 320, 110, 0xe53935, ""}},
        {"Blue", {ButtonShape::Pill, 320, 110, 0x1e88e5, ""}},
        {"Orange", {ButtonShape::Pill, 320, 110, 0xfb8c00, ""}},
        {"Purple", {ButtonShape::Pill, 320, 110, 0x7e57c2, ""}},
        {"Grey", {ButtonShape::Pill, 320, 110, 0x78909c, ""}},
        {"Gold", {ButtonShape::Pill, 320, 110, 0xf9a825, ""}},
        {"Hei", {ButtonShape::Round, 84, 84, 0xeceff1, "\u2660"}},
        {"Hong", {ButtonShape::Round, 84, 84, 0xeceff1, "\u2665"}},
        {"Ying", {ButtonShape::Round, 84, 84, 0xeceff1, "\u2663"}},
        {"Fang", {ButtonShape::Round, 84, 84, 0xeceff1, "\u2666"}},
        {"Lucky", {ButtonShape::Pill, 200, 72, 0xab47bc, "DOUBLE UP"}},
        {"Video", {ButtonShape::Pill, 220, 72, 0x8e24aa, "WATCH VIDEO"}},
        {"Rate", {ButtonShape::Pill, 200, 72, 0xfb8c00, "RATE US"}},
        {"Later", {ButtonShape::Pill, 200, 72, 0x78909c, "LATER"}},
        {"Restore", {ButtonShape::Pill, 200, 64, 0x546e7a, "RESTORE"}},
        {"SpinWheel", {ButtonShape::Round, 160, 160, 0xf9a825, "SPIN"}},
        {"Lobby", {ButtonShape::Pill, 200, 72, 0x7e57c2, "LOBBY"}},
    };
    return buttons;
}

// What the icon needs from the machine table: the family whose look serves as a fallback, and the
// emblem to paint.
struct MachineLook {
    std::string family;
    char32_t hero;
};

// Each machine's family and the emblem of its story, from the machine table.
const std::map<std::string, MachineLook>& Machines() {
    // The table is read once, on the first call, and kept for the rest of the run. Rows are keyed
    // by Name(), so if two rows shared a name the later one would win.
    static const std::map<std::string, MachineLook> machines = [] {
        std::map<std::string, MachineLook> out;
        for (const MachineInfo& row : MachineTable::All()) out[row.Name()] = {std::string(row.family), row.emblem};
        return out;
    }();
    return machines;
}

struct PortraitLook {
    char32_t glyph;
    uint32_t color;
};

// Keyed by the whole sprite path, since portraits have no "Art/" prefix. A new portrait must be
// added here and to PortraitNames: this map makes it paintable, that list gets it registered.
const std::map<std::string, PortraitLook>& Portraits() {
    static const std::map<std::string, PortraitLook> portraits = {
        {"Bao", {0x1F406, 0xe0a030}}, {"Fu", {0x1F987, 0x7e57c2}},   {"Gong", {0x1F413, 0xe53935}},
        {"Lang", {0x1F43A, 0x546e7a}}, {"Xing", {0x1F98D, 0x43a047}}, {"Xiong", {0x1F43B, 0x8d6e63}},
    };
    return portraits;
}

// The machine's title as a player reads it.
std::string TitleOf(const std::string& machine) {
    // A name that is not in the table is returned unchanged, so the caller has some text to paint.
    const MachineInfo* row = MachineTable::Find(machine);
    return row ? std::string(row->title) : machine;
}

// Hands the full request path on with the finished picture, so variants that differ in size,
// colour or state also differ in name.
SpritePtr Named(const std::string& path, const Painter& p) { return p.ToSprite(path); }

// Paints "Art/Button/<name>" or "Art/Button/<name>/Pressed". Any other fourth segment is refused,
// not treated as the normal state.
SpritePtr MakeButton(const std::string& path, const std::vector<std::string>& parts) {
    if (parts.size() < 3 || parts.size() > 4) return nullptr;
    const bool pressed = parts.size() == 4;
    if (pressed && parts[3] != "Pressed") return nullptr;
    auto it = Buttons().find(parts[2]);
    if (it == Buttons().end()) return nullptr;
    const ButtonStyle& b = it->second;
    Painter p(b.w, b.h);
    // The pale colour itself marks the four suit buttons. Changing it in the table without
    // changing it here would send them down the ordinary branch, with the suit sign passed as a
    // normal label.
    const bool darkLabel = b.color == 0xeceff1;
    if (darkLabel) {
        // Light suit buttons: the sign in its own colour instead of a white label.
        Artwork::Button(p, b.w * 0.5f, b.h * 0.5f, float(b.w), float(b.h), b.shape, Color::Hex(b.color), "", pressed);
        // Hearts and diamonds are red, the other two signs nearly black. The sign moves by two
        // pixels with the state: on an 84-pixel button its centre is at 40 normally and at 42 when
        // pressed.
        const bool red = b.label == "\u2665" || b.label == "\u2666";
        Artwork::Label(p, b.label, b.w * 0.5f, b.h * 0.5f - (pressed ? 0 : 2), b.w * 0.5f, b.h * 0.5f, Font::Sans,
                       red ? Color::Hex(0xd81b2a) : Color::Hex(0x1a1a1a), Color(1, 1, 1, 0.6f));
    } else {
        Artwork::Button(p, b.w * 0.5f, b.h * 0.5f, float(b.w), float(b.h), b.shape, Color::Hex(b.color), b.label, pressed,
                        b.emoji);
    }
    if (b.slashed)
        p.Fill(Shapes::Segment({b.w * 0.25f, b.h * 0.75f}, {b.w * 0.75f, b.h * 0.25f}, b.w * 0.08f), Color::Hex(0xe53935));
    // The stroke is painted last so that it lies over the emoji. On a 72-pixel button it runs from
    // (18, 54) to (54, 18) and is about 5.8 pixels wide.
    return Named(path, p);
}

// Handles the kinds that need a theme. Reading parts[1] before the size check relies on MakeArt,
// which has already made sure of two segments.
SpritePtr MakeSymbolFamilyArt(const std::string& path, const std::vector<std::string>& parts) {
    const std::string& kind = parts[1];
    if (parts.size() < 3) return nullptr;
    if (kind == "Background" && parts.size() == 3) {
        // Screens that belong to no machine. They are looked up before the themes, so a theme
        // given one of these four names could not be reached through "Background".
        static const std::map<std::string, uint64_t> screens = {{"Lobby", 11}, {"Start", 3}, {"Load", 7}, {"Casino", 5}};
        if (auto screen = screens.find(parts[2]); screen != screens.end())
            return Named(path, SceneArt::CasinoBackground(kCanvasWidth, kCanvasHeight, screen->second));
        const FamilyTheme* theme = FamilyTheme::Find(parts[2]);
        return theme ? Named(path, SceneArt::Background(*theme, kCanvasWidth, kCanvasHeight)) : nullptr;
    }
    const FamilyTheme* theme = FamilyTheme::Find(parts[2]);
    if (!theme) return nullptr;
    if (kind == "Symbol") {
        // The path is "Art/Symbol/<theme>/<symbol>", with an optional side from 16 to 1024.
        // SymbolIndex gives -1 for an unknown symbol, which must be stopped here before it is used
        // as an index.
        if (parts.size() < 4) return nullptr;
        const int index = FamilyTheme::SymbolIndex(parts[3]);
        const auto size = OptionalSize(parts, 4, SymbolArt::DefaultSize, 16, 1024);
        if (index < 0 || !size) return nullptr;
        return Named(path, SymbolArt::Paint(*theme, index, *size));
    }
    // Default sizes follow the machine: its columns by three rows of cells. A three-column theme
    // therefore gets a square window, a five-column one a window wider than it is high.
    const int columns = theme->columns;
    const int windowW = columns * SceneArt::CellSize, windowH = 3 * SceneArt::CellSize;
    Size2 size{windowW, windowH};
    // The frame goes around the window, so its default picture grows by one thickness on each of
    // the four sides. A size given in the path replaces this total and gets nothing added.
    if (kind == "ReelFrame") size = {windowW + 2 * SceneArt::FrameThickness, windowH + 2 * SceneArt::FrameThickness};
    if (parts.size() == 4) {
        auto asked = SizeOf(parts[3]);
        if (!asked) return nullptr;
        size = *asked;
    } else if (parts.size() > 4) {
        return nullptr;
    }
    if (kind == "ReelFrame") return Named(path, SceneArt::ReelFrame(*theme, size.w, size.h));
    // The column count is passed along with the size because an asked-for size alone does not tell
    // how many reels share the width.
    if (kind == "ReelBack") return Named(path, SceneArt::ReelBack(*theme, size.w, size.h, columns));
    return nullptr;
}

// Tests the kinds one after another, most of them together with the number of segments. A kind
// with the wrong number of segments matches nothing and ends at the final null, so a new kind
// needs its count checked as well. "Panel" appears twice: with size and colour, and bare.
SpritePtr MakeArt(const std::string& path) {
    const std::vector<std::string> parts = Split(path);
    if (parts.size() < 2 || parts[0] != "Art") return nullptr;
    const std::string& kind = parts[1];
    const size_t n = parts.size();

    if (kind == "Symbol" || kind == "Background" || kind == "ReelFrame" || kind == "ReelBack")
        return MakeSymbolFamilyArt(path, parts);
    if (kind == "Button") return MakeButton(path, parts);
    // Bare kinds like this one have a fixed size; a further segment makes the request fail instead
    // of being ignored.
    if (kind == "JustMissing" && n == 2) return Named(path, SceneArt::JustMissing(176, 496));
    if (kind == "StickyWild" && n == 2) {
        // Over a wild that stays for the rest of the free spins: a burning frame and a pin.
        Painter p(160, 160);
        const Shape frame = Shapes::RoundedRect(80, 80, 148, 148, 26);
        p.Glow(Shapes::Outline(frame, 6), 10, Color::Hex(0xff5a2a, 0.9f), 1, true, Blend::Add);
        p.Stroke(frame, 5, Paint::Vertical(6, 154, {{0, Color::Hex(0xfff1a8)}, {0.5f, Color::Hex(0xff7a1a)}, {1, Color::Hex(0xfff1a8)}}));
        p.DrawEmoji(0x1F4CC, 134, 26, 40);
        return Named(path, p);
    }
    if (kind == "Light" && (n == 2 || n == 3)) {
        // A side lamp that blinks after a win.
        std::optional<Color> color = n == 3 ? ColorOf(parts[2]) : Color::Hex(0xffd54a);
        if (!color) return nullptr;
        Painter p(64, 64);
        Artwork::GlowSpot(p, 32, 32, 32, Artwork::WithAlpha(*color, 0.8f));
        // The bulb's gradient is centred at (28, 28) while the circle is centred at (32, 32),
        // which puts the bright spot off centre like a reflection.
        p.Fill(Shapes::Circle(32, 32, 12), Paint::Radial({28, 28}, 14, {{0, Color::white()}, {1, *color}}));
        return Named(path, p);
    }
    if (kind == "White" && n == 2) {
        Painter p(4, 4);
        p.Clear(Color::white());
        return Named(path, p);
    }
    if (kind == "Icon" && (n == 3 || n == 4)) {
        // The name must be a machine's. A family name has a theme too, but is refused here because
        // it has no emblem or title of its own.
        auto it = Machines().find(parts[2]);
        if (it == Machines().end()) return nullptr;
        Size2 size{300, 240};
        if (n == 4) {
            auto asked = SizeOf(parts[3]);
            if (!asked) return nullptr;
            size = *asked;
        }
        // The tile wears the machine's own look; a machine without one would fall back to its family's.
        const FamilyTheme* theme = FamilyTheme::Find(parts[2]);
        if (!theme) theme = FamilyTheme::Find(it->second.family);
        if (!theme) return nullptr;
        return Named(path, SceneArt::MachineIcon(*theme, it->second.hero, TitleOf(parts[2]), size.w, size.h));
    }
    // Pieces sized by "<w>x<h>" and coloured by the next segment.
    if ((kind == "Plate" || kind == "Panel" || kind == "Frame" || kind == "Text") && n >= 4) {
        auto size = SizeOf(parts[2]);
        if (!size) return nullptr;
        const float w = float(size->w), h = float(size->h);
        Painter p(size->w, size->h);
        // Frames are handled before the colour is read, because their fourth segment is a metal
        // name and ColorOf would reject it.
        if (kind == "Frame") {
            auto metal = MetalOf(parts[3]);
            if (!metal || n != 4) return nullptr;
            // Measures follow the shorter side. For 300x200 they are 24 (12%) and 12 (6%); the
            // second is held between 3 and 24, so tiny frames stay visible and large ones do not
            // grow heavy.
            Artwork::Frame(p, w * 0.5f, h * 0.5f, w - 2, h - 2, std::min(w, h) * 0.12f,
                           std::clamp(std::min(w, h) * 0.06f, 3.0f, 24.0f), *metal);
            return Named(path, p);
        }
        auto color = ColorOf(parts[3]);
        if (!color) return nullptr;
        // Space left around the piece, 4% of the shorter side but from 1 to 8 pixels: a 100x50
        // plate gets 2, and a 1000x500 one gets 8 instead of 20.
        const float margin = std::clamp(std::min(w, h) * 0.04f, 1.0f, 8.0f);
        if (kind == "Plate" && n == 4) {
            Artwork::Plate(p, w * 0.5f, h * 0.5f, w - 2 * margin, h - 2 * margin, std::min(w, h) * 0.25f, *color);
            return Named(path, p);
        }
        if (kind == "Panel" && n == 4) {
            Artwork::Panel(p, w * 0.5f, h * 0.5f, w - 2 * margin, h - 2 * margin, *color, Metal::Gold());
            return Named(path, p);
        }
        if (kind == "Text" && n >= 5) {
            // The words run to the end of the path, so "Art/Text/200x60/ff0000/1/2" is labelled
            // "1/2".
            const std::string text = Rest(parts, 4);
            if (text.empty()) return nullptr;
            Artwork::Plate(p, w * 0.5f, h * 0.5f, w - 2 * margin, h - 2 * margin, std::min(w, h) * 0.25f, *color);
            Artwork::Label(p, text, w * 0.5f, h * 0.5f - margin * 0.5f, w * 0.84f, h * 0.6f);
            return Named(path, p);
        }
        // Reached by a plate or panel with surplus segments and by a "Text" without words.
        return nullptr;
    }
    if ((kind == "Gradient" || kind == "Radial") && n == 5) {
        auto size = SizeOf(parts[2]);
        auto a = ColorOf(parts[3]), b = ColorOf(parts[4]);
        if (!size || !a || !b) return nullptr;
        const float w = float(size->w), h = float(size->h);
        Painter p(size->w, size->h);
        // One pixel larger than the picture on every side, so the soft edge of the shape falls
        // outside and the border pixels are filled completely. For "Radial" the two radii are half
        // the width and half the height, which makes the gradient an ellipse on pictures that are
        // not square.
        const Shape all = Shapes::RoundedRect(w * 0.5f, h * 0.5f, w + 2, h + 2, 0);
        if (kind == "Gradient") p.Fill(all, Paint::Vertical(0, h, *a, *b));
        else p.Fill(all, Paint::Radial({w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.5f}, {{0, *a}, {1, *b}}));
        return Named(path, p);
    }
    if (kind == "Glow" && n == 4) {
        // A glow is square, so it takes one number instead of "<w>x<h>".
        auto size = Number(parts[2], 2, 2048);
        auto color = ColorOf(parts[3]);
        if (!size || !color) return nullptr;
        Painter p(*size, *size);
        Artwork::GlowSpot(p, *size * 0.5f, *size * 0.5f, *size * 0.5f, *color);
        return Named(path, p);
    }
    if (kind == "Panel" && n == 2) {
        Painter p(640, 420);
        // The ready-made panel: 624 by 404 centred in 640 by 420 leaves 8 pixels free on each
        // side.
        Artwork::Panel(p, 320, 210, 624, 404, Color::Hex(0x3b1a6e), Metal::Gold());
        return Named(path, p);
    }
    if ((kind == "Title" || kind == "Banner") && n >= 3) {
        // Banners are the win celebrations' words; the title is the game's name as a logo, with twinkles.
        const bool title = kind == "Title";
        const std::string text = Rest(parts, 2);
        // The limit counts bytes, not letters; in UTF-8 an accented letter takes two or more of
        // the 60.
        if (text.empty() || text.size() > 60) return nullptr;
        const Font font = title ? Font::SerifBoldItalic : Font::SerifBold;
        const float height = title ? 220.0f : 160.0f, letters = title ? 150.0f : 110.0f, margin = title ? 120.0f : 90.0f;
        // The picture is as wide as its words plus a margin. A title measuring 900 gives 1020
        // pixels, of which the lettering may use 980, since a third of the margin is kept back.
        // The cap keeps long words from asking for a huge canvas.
        const int width = int(std::min(4000.0f, Glyphs::Measure(font, letters, text) + margin));
        Painter p(width, int(height));
        Artwork::Lettering(p, text, width * 0.5f, height * 0.5f, width - margin / 3, letters, font, Metal::Gold(),
                           title ? Color::Hex(0x4a1a00) : Color::Hex(0x3a1d02),
                           title ? Color::Hex(0xff5ac8, 0.7f) : Color::Hex(0xff8a00, 0.8f));
        // Three twinkles across the width, the middle one at a different height. Comparing with
        // 0.5f is exact here because the value comes straight from the same literal in the list.
        if (title)
            for (float fx : {0.12f, 0.5f, 0.86f}) Artwork::Sparkle(p, width * fx, height * (fx == 0.5f ? 0.2f : 0.3f), 22);
        return Named(path, p);
    }
    if (kind == "TextButton" && n >= 6) {
        // The path is "Art/TextButton/<w>x<h>/<colour>/<Normal or Pressed>/<words>". The state
        // comes before the words because the words may hold slashes and take everything that is
        // left.
        auto size = SizeOf(parts[2]);
        auto color = ColorOf(parts[3]);
        const std::string text = Rest(parts, 5);
        if (!size || !color || (parts[4] != "Normal" && parts[4] != "Pressed") || text.empty()) return nullptr;
        Painter p(size->w, size->h);
        Artwork::Button(p, size->w * 0.5f, size->h * 0.5f, float(size->w), float(size->h), ButtonShape::Pill, *color, text,
                        parts[4] == "Pressed");
        return Named(path, p);
    }
    // Shared path for square pictures whose one option is a side from 8 to 1024. The painter
    // callback gets the side as a float and expresses its measures as fractions of it, so the
    // drawing scales: a coin of radius 0.46 in 128 pixels leaves about 5 pixels around it. It
    // captures `parts` and `path` by reference and must not outlive this call.
    auto single = [&](int fallback, auto paint) -> SpritePtr {
        auto size = OptionalSize(parts, 2, fallback);
        if (!size) return nullptr;
        Painter p(*size, *size);
        paint(p, float(*size));
        return Named(path, p);
    };
    if (kind == "Coin") return single(128, [](Painter& p, float s) { Artwork::Coin(p, s * 0.5f, s * 0.5f, s * 0.46f); });
    if (kind == "Diamond")
        return single(128, [](Painter& p, float s) { Artwork::Diamond(p, s * 0.5f, s * 0.5f, s * 0.45f); });
    if (kind == "Star")
        return single(128, [](Painter& p, float s) { Artwork::Star(p, s * 0.5f, s * 0.5f, s * 0.47f, Metal::Gold()); });
    if (kind == "Sparkle")
        return single(64, [](Painter& p, float s) { Artwork::Sparkle(p, s * 0.5f, s * 0.5f, s * 0.48f); });
    if (kind == "Gem") {
        Color color = Color::Hex(0xe0213a);
        // The size comes after the colour, so its position depends on whether a colour is present.
        // "Art/Gem/Blue/64" works, but "Art/Gem/64" fails because "64" is read as a colour; a size
        // cannot be given without one.
        size_t sizeAt = 2;
        if (n >= 3) {
            auto named = GemColorOf(parts[2]);
            if (!named) return nullptr;
            color = *named;
            sizeAt = 3;
        }
        auto size = OptionalSize(parts, sizeAt, 128);
        if (!size) return nullptr;
        Painter p(*size, *size);
        Artwork::Gem(p, *size * 0.5f, *size * 0.5f, *size * 0.45f, color);
        return Named(path, p);
    }
    if (kind == "Particle" && n == 3) {
        Painter p(32, 32);
        if (parts[2] == "Dot") Artwork::GlowSpot(p, 16, 16, 16, Color::white());
        else if (parts[2] == "Spark") Artwork::Sparkle(p, 16, 16, 15);
        else if (parts[2] == "Star") p.Fill(Shapes::Star(16, 17, 15, 6.5f, 5), Color::white());
        else return nullptr;
        return Named(path, p);
    }
    if (kind == "Card" && n == 3) {
        if (parts[2] == "Back") return Named(path, SceneArt::CardBack(150, 210));
        if (parts[2] == "Front") return Named(path, SceneArt::CardFront(150, 210, ""));
        // SuitGlyph serves only as a test of the name here; its glyph and colour are not used, and
        // CardFront is given the name itself. "Back" and "Front" must be sorted out first, as they
        // are not passed through this test.
        char32_t glyph;
        Color color;
        if (!SceneArt::SuitGlyph(parts[2], glyph, color)) return nullptr;
        return Named(path, SceneArt::CardFront(150, 210, parts[2]));
    }
    if (kind == "Suit" && n == 3) {
        char32_t glyph;
        Color color;
        if (!SceneArt::SuitGlyph(parts[2], glyph, color)) return nullptr;
        return Named(path, SceneArt::Suit(parts[2], 120));
    }
    if (kind == "Wheel" && (n == 3 || n == 4)) {
        auto segments = Number(parts[2], 2, 64);
        // Wheels may be larger than other square pictures: up to 2048 a side, with 512 as the
        // default.
        auto size = OptionalSize(parts, 3, 512, 64, 2048);
        if (!segments || !size) return nullptr;
        return Named(path, SceneArt::Wheel(*segments, *size));
    }
    if (kind == "WheelPointer" && n == 2) return Named(path, SceneArt::WheelPointer(80, 110));
    if (kind == "Chest" && n == 3 && (parts[2] == "Closed" || parts[2] == "Open"))
        return Named(path, SceneArt::Chest(200, 180, parts[2] == "Open"));
    if (kind == "Emoji" && (n == 3 || n == 4)) {
        // The code point is written in hex without a prefix, as in "Art/Emoji/1F4CC/64". All of
        // the segment must be hex digits.
        uint32_t codepoint = 0;
        const std::string& hex = parts[2];
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), codepoint, 16);
        auto size = OptionalSize(parts, 3, 128);
        if (hex.empty() || error != std::errc() || end != hex.data() + hex.size() || !size) return nullptr;
        // Asks for the glyph before painting, so a code point without one gives null instead of an
        // empty picture.
        if (!Glyphs::Emoji(char32_t(codepoint))) return nullptr;
        Painter p(*size, *size);
        p.DrawEmoji(char32_t(codepoint), *size * 0.5f, *size * 0.5f, float(*size));
        return Named(path, p);
    }
    return nullptr;
}

// Copies the keys in the map's own order, which is sorted for the std::map tables used here.
template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    for (auto& entry : map) keys.push_back(entry.first);
    return keys;
}

// The whole path must equal a portrait name, so nothing may follow it and the picture is 160 in
// size.
SpritePtr MakePortrait(const std::string& path) {
    auto it = Portraits().find(path);
    if (it == Portraits().end()) return nullptr;
    return Named(path, SceneArt::Portrait(it->second.glyph, Color::Hex(it->second.color), 160));
}
}  // namespace

SpritePtr GeneratedArt::Make(const std::string& path) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. A failed "Art/" request is not tried again as a portrait.
    if (path.rfind("Art/", 0) == 0) return MakeArt(path);
    return MakePortrait(path);
}

// The list is made once and returned by reference, so callers may keep the reference for the rest
// of the run.
const std::vector<std::string>& GeneratedArt::ButtonNames() {
    static const std::vector<std::string> names = KeysOf(Buttons());
    return names;
}

const std::vector<std::string>& GeneratedArt::MachineNames() {
    static const std::vector<std::string> names = KeysOf(Machines());
    return names;
}

const std::vector<std::string>& GeneratedArt::PortraitNames() {
    // Written out by hand, unlike the two lists above, and used by RegisterGeneratedArt. Each name
    // needs its entry in Portraits, or its generator would return null.
    static const std::vector<std::string> names = {"Bao", "Fu", "Gong", "Lang", "Xing", "Xiong"};
    return names;
}

// Repeated calls do nothing, so several start-up paths may call it without registering the
// generators twice.
void RegisterGeneratedArt() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Resources::RegisterSpriteGenerator("Art/", [](const std::string& path) { return GeneratedArt::Make(path); });
    // Portrait names lack the "Art/" prefix and would not reach the generator above, so each is
    // registered under its own name.
    for (const std::string& name : GeneratedArt::PortraitNames())
        Resources::RegisterSpriteGenerator(name, [](const std::string& path) { return MakePortrait(path); });
}
