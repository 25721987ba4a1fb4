#include "assets/FamilyTheme.h"

#include <algorithm>
#include <map>

namespace {
SymbolDesign Emoji(char32_t glyph) {
    SymbolDesign d;
    d.kind = SymbolKind::Emoji;
    d.glyph = glyph;
    return d;
}

SymbolDesign Special(char32_t glyph, std::string caption) {
    SymbolDesign d = Emoji(glyph);
    d.caption = std::move(caption);
    d.special = true;
    return d;
}

SymbolDesign Rank(std::string text, Color color) {
    SymbolDesign d;
    d.kind = SymbolKind::Rank;
    d.text = std::move(text);
    d.color = color;
    return d;
}

SymbolDesign Seven(Color color) {
    SymbolDesign d;
    d.kind = SymbolKind::Seven;
    d.text = "7";
    d.color = color;
    return d;
}

SymbolDesign Bars(int count) {
    SymbolDesign d;
    d.kind = SymbolKind::Bar;
    d.count = count;
    return d;
}

void SetSymbol(FamilyTheme& t, std::string_view name, SymbolDesign design) {
    t.symbols[size_t(FamilyTheme::SymbolIndex(name))] = std::move(design);
}

// The seven special symbols in symbol order (FreeSpin, Bonus, BonusA, BonusB, Jackpot, Wild, Scatter), with the
// captions every family shows under them.
void SetSpecials(FamilyTheme& t, std::array<char32_t, 7> glyphs) {
    const char* captions[] = {"FREE SPINS", "BONUS", "BONUS", "BONUS", "JACKPOT", "WILD", "SCATTER"};
    for (size_t i = 0; i < 7; ++i) t.symbols[i] = Special(glyphs[i], captions[i]);
}

// The four high symbols A1 .. A4 as glyphs on plates.
void SetHighs(FamilyTheme& t, std::array<char32_t, 4> glyphs) {
    for (size_t i = 0; i < 4; ++i) t.symbols[7 + i] = Emoji(glyphs[i]);
}

// The five card ranks of the low symbols, each in its own colour so they read apart at a glance.
void SetRanks(FamilyTheme& t, std::array<Color, 5> colors) {
    const char* ranks[] = {"A", "K", "Q", "J", "10"};
    const char* names[] = {"B1", "B2", "B3", "B4", "B5"};
    for (int i = 0; i < 5; ++i) SetSymbol(t, names[i], Rank(ranks[i], colors[size_t(i)]));
}

FamilyTheme Vamo() {
    FamilyTheme t;
    t.name = "New1Vamo";
    t.plateLight = Color::Hex(0x8e1c3c);
    t.plateDark = Color::Hex(0x2a0612);
    t.accent = Color::Hex(0xff4d6d);
    t.metal = Metal::Gold();
    t.specialMetal = Metal::Gold();
    t.ribbon = Color::Hex(0x6a0a22);
    t.skyTop = Color::Hex(0x1a0620);
    t.skyBottom = Color::Hex(0x4a0b22);
    t.reelBack = Color::Hex(0x1c0710);
    t.motifs = {0x1F339, 0x1F987, 0x1F319, 0x1F940};
    SetSpecials(t, {0x1F319, 0x1F3F0, 0x26B0, 0x1F52E, 0x1F451, 0x1F9DB, 0x1F987});
    SetHighs(t, {0x1F339, 0x1F9DD, 0x1F35E, 0x1F5E1});
    SetRanks(t, {Color::Hex(0xff3b3b), Color::Hex(0xb26bff), Color::Hex(0xffb02e), Color::Hex(0x35d07f),
                 Color::Hex(0x3aa7ff)});
    return t;
}

FamilyTheme VamoFreeSpin() {
    FamilyTheme t = Vamo();
    t.name = "New1VamoFreeSpin";
    t.plateLight = Color::Hex(0xd0342c);
    t.plateDark = Color::Hex(0x3d0804);
    t.accent = Color::Hex(0xffc14d);
    t.ribbon = Color::Hex(0x8a3a00);
    t.skyTop = Color::Hex(0x2b0303);
    t.skyBottom = Color::Hex(0x8a1a0a);
    t.reelBack = Color::Hex(0x2a0705);
    t.motifs = {0x1F315, 0x1F987, 0x1F525, 0x1F339};
    return t;
}

FamilyTheme Fishman() {
    FamilyTheme t;
    t.name = "New2Fishman";
    t.plateLight = Color::Hex(0x1f8a73);
    t.plateDark = Color::Hex(0x06302a);
    t.accent = Color::Hex(0xffd23f);
    t.metal = Metal::Gold();
    t.specialMetal = Metal::Ruby();
    t.ribbon = Color::Hex(0xa3131c);
    t.skyTop = Color::Hex(0x072a2e);
    t.skyBottom = Color::Hex(0x1b6b57);
    t.reelBack = Color::Hex(0x04201c);
    t.rankFont = Font::SerifBold;
    t.motifs = {0x1F3EE, 0x1F426, 0x1F338, 0x1F3EF};
    SetSpecials(t, {0x1F3EE, 0x1F381, 0x1F390, 0x1F941, 0x1F451, 0x1F3B6, 0x1FAB6});
    SetHighs(t, {0x1F426, 0x1F482, 0x1FA70, 0x1F3EF});
    SetRanks(t, {Color::Hex(0xff4040), Color::Hex(0xffcc33), Color::Hex(0x4fc3ff), Color::Hex(0xff8ad8),
                 Color::Hex(0x9cff57)});
    return t;
}

FamilyTheme Atk() {
    FamilyTheme t;
    t.name = "New3atk";
    t.plateLight = Color::Hex(0x1976c9);
    t.plateDark = Color::Hex(0x041c3d);
    t.accent = Color::Hex(0x7ff3ff);
    t.metal = Metal::Silver();
    t.specialMetal = Metal::Gold();
    t.ribbon = Color::Hex(0x0b3f80);
    t.skyTop = Color::Hex(0x0a5a9c);
    t.skyBottom = Color::Hex(0x021633);
    t.reelBack = Color::Hex(0x03142c);
    t.rankFont = Font::SansBold;
    t.motifs = {0x1F41A, 0x1F420, 0x2744, 0x1FAE7};
    SetSpecials(t, {0x1FAE7, 0x1F980, 0x1F420, 0x1F419, 0x1F4B0, 0x1F531, 0x1F31F});
    SetHighs(t, {0x1F9DC, 0x1F525, 0x26C4, 0x1F41A});
    SetRanks(t, {Color::Hex(0xff5a5a), Color::Hex(0xffd54a), Color::Hex(0x5dffb0), Color::Hex(0xd08cff),
                 Color::Hex(0xffa24a)});
    return t;
}

FamilyTheme AtkFreeSpin() {
    FamilyTheme t = Atk();
    t.name = "New3atkFreeSpin";
    t.plateLight = Color::Hex(0x5b2db3);
    t.plateDark = Color::Hex(0x12062e);
    t.accent = Color::Hex(0xffe066);
    t.metal = Metal::Gold();
    t.ribbon = Color::Hex(0x4a1a8a);
    t.skyTop = Color::Hex(0x0b0626);
    t.skyBottom = Color::Hex(0x3d1a70);
    t.reelBack = Color::Hex(0x0d0524);
    t.motifs = {0x2B50, 0x1F319, 0x2744, 0x2728};
    return t;
}

FamilyTheme Hexbrea() {
    FamilyTheme t;
    t.name = "New4Hexbrea";
    t.plateLight = Color::Hex(0x6f72e0);
    t.plateDark = Color::Hex(0x171747);
    t.accent = Color::Hex(0xbfe9ff);
    t.metal = Metal::Ice();
    t.specialMetal = Metal::Silver();
    t.ribbon = Color::Hex(0x2b3a8f);
    t.skyTop = Color::Hex(0x101340);
    t.skyBottom = Color::Hex(0x5a7fd1);
    t.reelBack = Color::Hex(0x0c0e33);
    t.rankFont = Font::SerifBoldItalic;
    t.motifs = {0x2744, 0x1F337, 0x1F98B, 0x2728};
    SetSpecials(t, {0x2744, 0x1FA9E, 0x1F427, 0x1F98B, 0x1F48E, 0x1F9DA, 0x1F337});
    SetHighs(t, {0x1F478, 0x1F98C, 0x1F438, 0x1F42D});
    SetRanks(t, {Color::Hex(0xff6b8b), Color::Hex(0x8fd3ff), Color::Hex(0xc3a6ff), Color::Hex(0x7dffc8),
                 Color::Hex(0xffe27a)});
    return t;
}

FamilyTheme Classic() {
    FamilyTheme t;
    t.name = "Old18200B7";
    t.plateLight = Color::Hex(0xfffaf0);
    t.plateDark = Color::Hex(0xe9cf9c);
    t.accent = Color::Hex(0xffdf6b);
    t.metal = Metal::Ruby();
    t.specialMetal = Metal::Gold();
    t.ribbon = Color::Hex(0xa01010);
    t.skyTop = Color::Hex(0x5a0a0a);
    t.skyBottom = Color::Hex(0x1e0202);
    t.reelBack = Color::Hex(0xf4ead2);
    t.rankFont = Font::SerifBold;
    t.motifs = {0x1FADB, 0x1F9A2, 0x1F415, 0x1F451};
    SetSpecials(t, {0x1F478, 0x1F415, 0x1F986, 0x1F56F, 0x1F451, 0x1F9A2, 0x1FADB});
    SetSymbol(t, "A1", Seven(Color::Hex(0xe3121b)));
    SetSymbol(t, "A2", Seven(Color::Hex(0x1f5fe0)));
    SetSymbol(t, "A3", Emoji(0x1F352));
    SetSymbol(t, "A4", Emoji(0x1F514));
    SetSymbol(t, "B1", Bars(3));
    SetSymbol(t, "B2", Bars(2));
    SetSymbol(t, "B3", Bars(1));
    SetSymbol(t, "B4", Emoji(0x1F34B));
    SetSymbol(t, "B5", Emoji(0x1F347));
    return t;
}

const std::map<std::string, FamilyTheme, std::less<>>& Themes() {
    static const std::map<std::string, FamilyTheme, std::less<>> themes = [] {
        std::map<std::string, FamilyTheme, std::less<>> m;
        for (FamilyTheme t : {Vamo(), VamoFreeSpin(), Fishman(), Atk(), AtkFreeSpin(), Hexbrea(), Classic()}) {
            t.symbols[16] = SymbolDesign{};  // Null: the blank of every family
            m.emplace(t.name, std::move(t));
        }
        return m;
    }();
    return themes;
}
}  // namespace

const FamilyTheme* FamilyTheme::Find(std::string_view family) {
    const auto& themes = Themes();
    auto it = themes.find(family);
    return it == themes.end() ? nullptr : &it->second;
}

const std::vector<std::string>& FamilyTheme::Families() {
    static const std::vector<std::string> names = {"New1Vamo", "New1VamoFreeSpin", "New2Fishman", "New3atk",
                                                   "New3atkFreeSpin", "New4Hexbrea", "Old18200B7"};
    return names;
}

const std::vector<std::string>& FamilyTheme::SymbolNames() {
    static const std::vector<std::string> names = {"FreeSpin", "Bonus", "BonusA", "BonusB", "Jackpot", "Wild",
                                                   "Scatter",  "A1",    "A2",     "A3",     "A4",      "B1",
                                                   "B2",       "B3",    "B4",     "B5",     "Null"};
    return names;
}

int FamilyTheme::SymbolIndex(std::string_view symbol) {
    const auto& names = SymbolNames();
    auto it = std::find(names.begin(), names.end(), symbol);
    return it == names.end() ? -1 : int(it - names.begin());
}
