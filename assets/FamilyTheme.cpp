/*
 * Defines the looks of the machines as data, built by small functions and handed out by name.
 * Helpers make single symbol designs, the Set functions put them into the slots numbered by
 * SymbolNames, and one function per look assembles a FamilyTheme. Themes gathers the looks on
 * first use into a map that is not changed afterwards, so pointers from Find stay valid. A
 * free-spin look starts as a copy of its base look and replaces the colours, keeping the symbols.
 * Machines and FreeSpinLooks are derived from MachineThemes, while Families is written out by
 * hand.
 */
#include "assets/FamilyTheme.h"

#include <algorithm>
#include <map>

#include "core/MachineTable.h"

namespace {
// Sets only the kind and the glyph and leaves the other fields at their SymbolDesign defaults;
// Special builds on this.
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

// Carries its face as text rather than a glyph, since "10" would not fit in one char32_t.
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

// With the defaults, as Classic uses them, the bars are white and the glyph is 0, meaning no
// motif.
SymbolDesign Bars(int count, Color color = Color::white(), char32_t motif = 0) {
    SymbolDesign d;
    d.kind = SymbolKind::Bar;
    d.count = count;
    d.color = color;
    d.glyph = motif;
    return d;
}

// The name must be one listed in SymbolNames. For another name SymbolIndex returns -1, which as
// size_t is an index far outside the array.
void SetSymbol(FamilyTheme& t, std::string_view name, SymbolDesign design) {
    t.symbols[size_t(FamilyTheme::SymbolIndex(name))] = std::move(design);
}

// The seven special symbols in symbol order (FreeSpin, Bonus, BonusA, BonusB, Jackpot, Wild, Scatter), with the
// captions every family shows under them.
void SetSpecials(FamilyTheme& t, std::array<char32_t, 7> glyphs) {
    const char* captions[] = {"FREE SPINS", "BONUS", "BONUS", "BONUS", "JACKPOT", "WILD", "SCATTER"};
    // Glyphs and captions are matched by position with slots 0 to 6, so the caller's order
    // matters: glyphs[5] becomes WILD. The three bonus slots share a caption and differ only in
    // their glyph.
    for (size_t i = 0; i < 7; ++i) t.symbols[i] = Special(glyphs[i], captions[i]);
}

// The four high symbols A1 .. A4 as glyphs on plates.
void SetHighs(FamilyTheme& t, std::array<char32_t, 4> glyphs) {
    // The 7 is the number of special symbols ahead of A1 in SymbolNames. Inserting a symbol before
    // the highs means changing this offset and the one in SetThreeReel.
    for (size_t i = 0; i < 4; ++i) t.symbols[7 + i] = Emoji(glyphs[i]);
}

// The five card ranks of the low symbols, each in its own colour so they read apart at a glance.
void SetRanks(FamilyTheme& t, std::array<Color, 5> colors) {
    const char* ranks[] = {"A", "K", "Q", "J", "10"};
    const char* names[] = {"B1", "B2", "B3", "B4", "B5"};
    // Pairs by position: the first colour goes to the ace in B1, the last to the ten in B5.
    for (int i = 0; i < 5; ++i) SetSymbol(t, names[i], Rank(ranks[i], colors[size_t(i)]));
}

// Shows the pattern of a five-rank look: colours and metals first, then SetSpecials for slots 0 to
// 6, SetHighs for 7 to 10 and SetRanks for 11 to 15. Together they fill all slots but Null, which
// Themes sets. rankFont is left at its default here.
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

// Copies Vamo and replaces colours and motifs, so a change to Vamo's symbols, metals or fonts
// shows up here too. The name has to be replaced as well, because it becomes the map key and a
// second entry under the same key would be dropped.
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

// Unlike Vamo, this look has a special metal that differs from the main one, and it picks its rank
// font.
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

// The reel count is not set, so it stays at the FamilyTheme default; among the hand-written
// families only Classic changes it.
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

// Besides the colours, the main metal changes from silver to gold. The special metal is already
// gold in Atk, so here both are the same.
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

// A three-reel look, hence columns = 3. Its slots are set by name one at a time, because SetHighs
// would put pictures where the two sevens go and SetRanks would put card ranks where the bars and
// fruits go.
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
    t.columns = 3;
    t.motifs = {0x1FADB, 0x1F9A2, 0x1F415, 0x1F451};
    SetSpecials(t, {0x1F478, 0x1F415, 0x1F986, 0x1F56F, 0x1F451, 0x1F9A2, 0x1FADB});
    SetSymbol(t, "A1", Seven(Color::Hex(0xe3121b)));
    SetSymbol(t, "A2", Seven(Color::Hex(0x1f5fe0)));
    SetSymbol(t, "A3", Emoji(0x1F352));
    SetSymbol(t, "A4", Emoji(0x1F514));
    // The bars count down from three in B1 to one in B3, the same order as in SetThreeReel.
    SetSymbol(t, "B1", Bars(3));
    SetSymbol(t, "B2", Bars(2));
    SetSymbol(t, "B3", Bars(1));
    SetSymbol(t, "B4", Emoji(0x1F34B));
    SetSymbol(t, "B5", Emoji(0x1F347));
    return t;
}


// A metal of its own from one middle tone.
Metal MetalFrom(uint32_t light, uint32_t mid, uint32_t dark) { return {Color::Hex(light), Color::Hex(mid), Color::Hex(dark)}; }

// Filled by position from brace lists, and the fields all have the same type, so swapped values
// still compile and only show up as wrong colours. Keep the field order, or change each list with
// it.
struct Palette {
    uint32_t plateLight, plateDark, accent, ribbon, skyTop, skyBottom, reelBack;
};

// Writes all seven colours, so a free-spin palette leaves none of the base look's colours behind.
void SetPalette(FamilyTheme& t, const Palette& c) {
    t.plateLight = Color::Hex(c.plateLight);
    t.plateDark = Color::Hex(c.plateDark);
    t.accent = Color::Hex(c.accent);
    t.ribbon = Color::Hex(c.ribbon);
    t.skyTop = Color::Hex(c.skyTop);
    t.skyBottom = Color::Hex(c.skyBottom);
    t.reelBack = Color::Hex(c.reelBack);
}

// Common start of the machine looks. Fonts, symbols and the ornament are left to the caller.
FamilyTheme Tale(std::string name, Scenery scenery, const Palette& colours, Metal metal, Metal specialMetal) {
    FamilyTheme t;
    // Moves the parameter away, so the table search that follows has to use t.name. When the table
    // has no row for that name, columns keeps its default.
    t.name = std::move(name);
    // The reel count is the machine's own, from the one table of the machines.
    if (const MachineInfo* row = MachineTable::Find(t.name)) t.columns = row->columns;
    t.scenery = scenery;
    SetPalette(t, colours);
    t.metal = metal;
    t.specialMetal = specialMetal;
    return t;
}

// The free-spin look of a machine: its own symbols and scenery under another light.
FamilyTheme FreeSpinOf(FamilyTheme t, const Palette& colours) {
    // The theme came in by value, so the caller's copy is unaffected. The suffix is added after
    // Tale has searched the machine table, so New3atkTheSnowManFreeSpin keeps the reel count found
    // for New3atkTheSnowMan. The flag set next decides whether Machines or FreeSpinLooks lists the
    // look.
    t.name += "FreeSpin";
    t.freeSpin = true;
    SetPalette(t, colours);
    return t;
}

// A three-reel machine: the classic seven on top, the story's pictures after it, bars and two fruits below.
// The bars are the tale's too: its colour, and its motif at each bar's end.
void SetThreeReel(FamilyTheme& t, Color seven, std::array<char32_t, 3> highs, std::array<char32_t, 2> fruits,
                  Color bar, char32_t motif) {
    // Covers slots 7 to 15 only: the seven in A1, pictures in A2 to A4, bars in B1 to B3, fruits
    // in B4 and B5. The caller still has to fill the specials with SetSpecials.
    SetSymbol(t, "A1", Seven(seven));
    // Slot 8 is A2, just after the seven, so highs[2] lands in slot 10, A4.
    for (size_t i = 0; i < 3; ++i) t.symbols[8 + i] = Emoji(highs[i]);
    SetSymbol(t, "B1", Bars(3, bar, motif));
    SetSymbol(t, "B2", Bars(2, bar, motif));
    SetSymbol(t, "B3", Bars(1, bar, motif));
    SetSymbol(t, "B4", Emoji(fruits[0]));
    SetSymbol(t, "B5", Emoji(fruits[1]));
}

// The rose elf: a rose garden at dusk, rose-gold frames on rose-red plates.
FamilyTheme ElfOfTheRose() {
    // The braces fill Palette in field order: 0xc2305a is plateLight, 0xffb3c8 is accent and
    // 0x4a0c26 is reelBack. Of the two metals after them, the first is the main one and the second
    // the special one.
    FamilyTheme t = Tale("New1VamoTheElfOfTheRose", Scenery::RoseGarden,
                         {0xc2305a, 0x3a0818, 0xffb3c8, 0x8a1538, 0x2a1440, 0xd0607a, 0x4a0c26}, Metal::RoseGold(),
                         Metal::Gold());
    t.rankFont = Font::SerifBoldItalic;
    SetSpecials(t, {0x1FAB4, 0x1F41D, 0x1F48C, 0x1F319, 0x1F48D, 0x1F9DD, 0x1F940});
    SetHighs(t, {0x1F339, 0x1F5E1, 0x1F343, 0x1F33C});
    SetRanks(t, {Color::Hex(0xff4f7b), Color::Hex(0xffd1e0), Color::Hex(0xffb347), Color::Hex(0x7be38f),
                 Color::Hex(0xd59bff)});
    // The looks built by Tale set one ornament, where the families above set a list of motifs.
    t.ornament = 0x1F339;
    return t;
}

// Builds a fresh ElfOfTheRose and recolours it, so symbols, fonts, scenery, metals and ornament
// match the base look by construction.
FamilyTheme ElfOfTheRoseFreeSpin() {
    return FreeSpinOf(ElfOfTheRose(), {0x7a1a6a, 0x1c0420, 0xe6e0ff, 0x4a1060, 0x22052a, 0x6a1848, 0x2a0630});
}

// Inger and the loaf: a misty marsh, bronze frames on moss-green plates.
FamilyTheme TrodOnTheLoaf() {
    // The bronze has no preset in Metal, so its three tones are given directly, in the order
    // light, mid, dark.
    FamilyTheme t = Tale("New1VamoTrodOnTheLoaf", Scenery::Marsh,
                         {0x6f8a2e, 0x1a2408, 0xe4f59a, 0x5a3a12, 0x56685a, 0xb8c49a, 0x1a2e0c},
                         MetalFrom(0xffe6b8, 0xb47a3c, 0x4a2a0a), Metal::Gold());
    t.rankFont = Font::Serif;
    // Only this look and LittleMatchGirl choose a caption font, and their free-spin copies inherit
    // it. The others keep the default.
    t.captionFont = Font::SerifBold;
    SetSpecials(t, {0x1F64F, 0x1F37A, 0x1F577, 0x1F40C, 0x2600, 0x1F54A, 0x1F4A7});
    SetHighs(t, {0x1F35E, 0x1F460, 0x1F40D, 0x1F344});
    SetRanks(t, {Color::Hex(0xf2c14e), Color::Hex(0xd98c4a), Color::Hex(0xb6e36a), Color::Hex(0x9ad8d0),
                 Color::Hex(0xe8e2c8)});
    t.ornament = 0x1F35E;
    return t;
}

FamilyTheme TrodOnTheLoafFreeSpin() {
    // Down in the Marsh Woman's brewery.
    return FreeSpinOf(TrodOnTheLoaf(), {0x2e6a3a, 0x06140a, 0x9cff6a, 0x123a1a, 0x030a05, 0x1f4a20, 0x040c06});
}

// The emperor's nightingale: a Chinese garden at night, red lacquer plates, gold and jade.
FamilyTheme Nightingale() {
    // This machine has no free-spin partner in MachineThemes, so Find returns null for its name
    // with FreeSpin added.
    FamilyTheme t = Tale("New2FishmanTheNightingale", Scenery::ChineseGarden,
                         {0xc8322a, 0x3a0606, 0xffc040, 0x0e5a3a, 0x041a22, 0x0e4a4a, 0x300808}, Metal::Gold(),
                         Metal::Jade());
    t.rankFont = Font::SerifBold;
    SetSpecials(t, {0x1F3EE, 0x1F390, 0x1FAAD, 0x1F38B, 0x1F409, 0x1F426, 0x1F3B6});
    SetHighs(t, {0x1F472, 0x1F99A, 0x1F3EF, 0x1FAD6});
    SetRanks(t, {Color::Hex(0xffd54a), Color::Hex(0x5fe0a0), Color::Hex(0xff8a65), Color::Hex(0x8fc8ff),
                 Color::Hex(0xf5e6c8)});
    t.ornament = 0x1F3EE;
    return t;
}

// The tin soldier: a toy room by the window, tin frames on royal-blue plates with red ribbons.
FamilyTheme TinSoldier() {
    // The first palette value is the blue of the plates and the fourth the red of the ribbons.
    FamilyTheme t = Tale("New2FishmanTheTinSoldier", Scenery::ToyRoom,
                         {0x2f62d8, 0x0a1a4a, 0xffe070, 0xc01424, 0x6a4424, 0x2a1a0c, 0x0a1230}, Metal::Chrome(),
                         Metal::Ruby());
    t.rankFont = Font::SansBold;
    SetSpecials(t, {0x1F3F0, 0x1F400, 0x1F9F8, 0x1F941, 0x1F396, 0x1F47A, 0x1F525});
    SetHighs(t, {0x1F482, 0x1F483, 0x26F5, 0x1F41F});
    SetRanks(t, {Color::Hex(0xff3030), Color::Hex(0xffffff), Color::Hex(0xffd23f), Color::Hex(0x4fc3ff),
                 Color::Hex(0x7ee07e)});
    t.ornament = 0x1F396;
    return t;
}

// The little mermaid: under the sea, pearl frames on sea-green plates.
FamilyTheme LittleMermaid() {
    // The pearl comes from a pale lilac mid tone between pure white and a muted violet, again
    // passed as light, mid, dark.
    FamilyTheme t = Tale("New3atkTheLittleMermaid", Scenery::Undersea,
                         {0x16a3a8, 0x03303a, 0xa8fff0, 0x0a5a6a, 0x1a9ac0, 0x021a3a, 0x032830},
                         MetalFrom(0xffffff, 0xdcd2f0, 0x6e5e92), Metal::Gold());
    t.rankFont = Font::SansBold;
    SetSpecials(t, {0x1F6A2, 0x1F419, 0x1F42C, 0x1FAB8, 0x1F9AA, 0x1F9DC, 0x1F30A});
    SetHighs(t, {0x1F531, 0x1F41A, 0x1F980, 0x1F420});
    SetRanks(t, {Color::Hex(0xff7a8a), Color::Hex(0xffe066), Color::Hex(0x6affc8), Color::Hex(0xc9a0ff),
                 Color::Hex(0x7fd8ff)});
    t.ornament = 0x1F41A;
    return t;
}

// The new setting is carried by the colours and the freeSpin flag alone; scenery is still
// Undersea, as in the base look.
FamilyTheme LittleMermaidFreeSpin() {
    // Up at the surface at sunset, by the prince's ship.
    return FreeSpinOf(LittleMermaid(), {0xe0607a, 0x3a0a2a, 0xffe0a0, 0x7a1a4a, 0xff9a6a, 0x2a1a5a, 0x2a0a24});
}

// The match girl: a snowy street on New Year's Eve, warm amber plates against the cold.
FamilyTheme LittleMatchGirl() {
    // The warm tones sit in the first four palette values, the plates, accent and ribbon, and the
    // cold night in the fifth and sixth, the sky.
    FamilyTheme t = Tale("New3atkTheLittleMatchGirl", Scenery::SnowyStreet,
                         {0xd8741c, 0x3a1404, 0xffb040, 0x8a1a10, 0x0a0f2a, 0x2a3a6a, 0x1a0c06}, Metal::Gold(),
                         Metal::Ruby());
    t.rankFont = Font::SerifBold;
    t.captionFont = Font::SerifBold;
    SetSpecials(t, {0x1F320, 0x1F381, 0x1F9E4, 0x1F514, 0x1F31F, 0x1F525, 0x2744});
    SetHighs(t, {0x1F475, 0x1F384, 0x1FABF, 0x1F56F});
    SetRanks(t, {Color::Hex(0xff5a3a), Color::Hex(0xffd27a), Color::Hex(0xbfe4ff), Color::Hex(0x7be08a),
                 Color::Hex(0xf0a0ff)});
    t.ornament = 0x1F525;
    return t;
}

// Most of the change of place is in the two sky values, which turn from night blue to brown and
// amber. Frames stay gold, since FreeSpinOf does not touch the metals.
FamilyTheme LittleMatchGirlFreeSpin() {
    // The vision in the match's light: a warm room and the grandmother.
    return FreeSpinOf(LittleMatchGirl(), {0xeaa040, 0x5a2a08, 0xfff0a0, 0x9a3a10, 0x3a1a08, 0xd08030, 0x2a1404});
}

// The snow man: a winter garden in the morning, silver frames, frosty plates and a red scarf.
FamilyTheme SnowMan() {
    FamilyTheme t = Tale("New3atkTheSnowMan", Scenery::WinterGarden,
                         {0x4aa0e0, 0x0e2e5a, 0xfff4c0, 0xc02030, 0x8ab8e8, 0xf0f6ff, 0x0e2a4a}, Metal::Silver(),
                         Metal::Ruby());
    // No other base look uses this condensed rank font; the free-spin version inherits it.
    t.rankFont = Font::SansCondensedBold;
    SetSpecials(t, {0x1F3E1, 0x1FAA3, 0x1F9E3, 0x1F9F1, 0x1F3A9, 0x26C4, 0x1F328});
    SetHighs(t, {0x1F415, 0x1F315, 0x1F9F9, 0x1F955});
    SetRanks(t, {Color::Hex(0xff4a5a), Color::Hex(0xffffff), Color::Hex(0xffc84a), Color::Hex(0x8affd8),
                 Color::Hex(0xb8a0ff)});
    t.ornament = 0x26C4;
    return t;
}

FamilyTheme SnowManFreeSpin() {
    // A starry frost night, the stove glowing in the window.
    return FreeSpinOf(SnowMan(), {0x2a3a8a, 0x0a0f30, 0xff9a40, 0x8a1a20, 0x04061a, 0x1a2a5a, 0x060a24});
}

// The snow queen: her ice palace under the northern lights, ice frames on glacier plates.
FamilyTheme SnowQueen() {
    // Metals and rank font equal those of Hexbrea but are set here separately, so an edit to
    // Hexbrea does not carry over.
    FamilyTheme t = Tale("New4HexbreaTheSnowQueen", Scenery::IcePalace,
                         {0x3ab0d8, 0x062640, 0xc8ffff, 0x1a3a8a, 0x020818, 0x0a3a5a, 0x04182a}, Metal::Ice(),
                         Metal::Silver());
    t.rankFont = Font::SerifBoldItalic;
    SetSpecials(t, {0x1F3D4, 0x1F466, 0x1F467, 0x1F9CA, 0x1F48E, 0x1F478, 0x2744});
    SetHighs(t, {0x1F98C, 0x1F6F7, 0x1FA9E, 0x1F339});
    SetRanks(t, {Color::Hex(0xa8f0ff), Color::Hex(0xffffff), Color::Hex(0x9ab8ff), Color::Hex(0x7affe0),
                 Color::Hex(0xffa8d8)});
    t.ornament = 0x2744;
    return t;
}

// Thumbelina: a sunny flower meadow, gold frames on leaf-green plates, pink ribbons.
FamilyTheme Thumbelina() {
    // The machine name must match its row in the machine table exactly, because Tale uses it to
    // find the reel count.
    FamilyTheme t = Tale("New4HexbreaThumbelina", Scenery::FlowerMeadow,
                         {0x5ac04a, 0x143a0c, 0xfff0a0, 0xd04a8a, 0x7ad0ff, 0xfff0b0, 0x123a0e}, Metal::Gold(),
                         Metal::RoseGold());
    t.rankFont = Font::SerifBold;
    SetSpecials(t, {0x1FAB7, 0x1FAB2, 0x1F33B, 0x1F33E, 0x1F451, 0x1F9DA, 0x1F98B});
    SetHighs(t, {0x1F337, 0x1F438, 0x1F42D, 0x1F330});
    SetRanks(t, {Color::Hex(0xff6fae), Color::Hex(0xffe45a), Color::Hex(0xa0f0ff), Color::Hex(0xffa05a),
                 Color::Hex(0xd4a0ff)});
    t.ornament = 0x1F337;
    return t;
}

// The princess and the pea: a palace bedroom, gold on lavender, the bed of twenty mattresses.
FamilyTheme PeaPrincess() {
    FamilyTheme t = Tale("Old18200B7PeaPrincess", Scenery::PalaceBedroom,
                         {0xf6eeff, 0xc8a8e8, 0xffd0ff, 0x6a1a9a, 0x4a1a5a, 0x1a0a2a, 0xf6eefc}, Metal::Gold(),
                         Metal::Gold());
    // This call fills slots 0 to 6 and SetThreeReel fills 7 to 15, so the two do not overwrite
    // each other. The reel count is not set here, unlike in Classic, because Tale has already
    // looked it up.
    SetSpecials(t, {0x26C8, 0x1F3DB, 0x1F380, 0x1F56F, 0x1F451, 0x1F478, 0x1FADB});
    SetThreeReel(t, Color::Hex(0x9a2ad0), {0x1F6CF, 0x1F934, 0x1F6CC}, {0x1F353, 0x1F352}, Color::Hex(0x3f8a2e),
                 0x1FADB);  // pea-green bars, a pea pod
    t.ornament = 0x1FADB;
    return t;
}

// The ugly duckling: a pond at sunrise among the reeds, silver on pale water-blue.
FamilyTheme UglyDuckling() {
    FamilyTheme t = Tale("Old18200B7TheUglyDuckling", Scenery::Pond,
                         {0xeefaff, 0x9ccad8, 0xfff6a0, 0x1a6a8a, 0xffc890, 0x3a8aa0, 0xe8f4f4}, Metal::Silver(),
                         Metal::Gold());
    SetSpecials(t, {0x1F33E, 0x1F414, 0x1F9CA, 0x1F423, 0x1F4B0, 0x1F9A2, 0x1F95A});
    // The bar colour and motif are arguments of their own, separate from the palette, and the
    // three bar symbols share them.
    SetThreeReel(t, Color::Hex(0x1f6fe0), {0x1F986, 0x1F425, 0x1F408}, {0x1F34F, 0x1F350}, Color::Hex(0x1d5f8a),
                 0x1FAB6);  // pond-blue bars, a feather
    t.ornament = 0x1F9A2;
    return t;
}

// The tinderbox: a night road by the hollow tree, copper frames on midnight plates.
FamilyTheme TinderBox() {
    FamilyTheme t = Tale("Old18200B7TinderBox", Scenery::NightRoad,
                         {0x3a4a7a, 0x0a101e, 0xffa030, 0x8a4a10, 0x050818, 0x2a2050, 0x121a2c},
                         MetalFrom(0xffd8b0, 0xc8743a, 0x5a2408), Metal::Gold());
    // As in the other two tales that use SetThreeReel, rankFont stays at its default and none of
    // the symbols is a card rank.
    SetSpecials(t, {0x1F333, 0x1F4E6, 0x1F436, 0x1F415, 0x1FA99, 0x1F9D9, 0x2728});
    SetThreeReel(t, Color::Hex(0xff7a1a), {0x1FA96, 0x1F440, 0x1F3F0}, {0x1F34B, 0x1F347}, Color::Hex(0x8a3412),
                 0x1F525);  // ember bars, a flame
    t.ornament = 0x2728;
    return t;
}

// Built once, on first use. The order here is the order in which Machines and FreeSpinLooks return
// their names: 17 looks, five of them for free spins. A new tale has to be added to this list, or
// Find will not know it.
const std::vector<FamilyTheme>& MachineThemes() {
    static const std::vector<FamilyTheme> themes = {
        ElfOfTheRose(), ElfOfTheRoseFreeSpin(), TrodOnTheLoaf(), TrodOnTheLoafFreeSpin(), Nightingale(), TinSoldier(),
        LittleMermaid(), LittleMermaidFreeSpin(), LittleMatchGirl(), LittleMatchGirlFreeSpin(), SnowMan(), SnowManFreeSpin(),
        SnowQueen(), Thumbelina(), PeaPrincess(), UglyDuckling(), TinderBox()};
    return themes;
}

// The transparent comparator std::less<> lets Find search with a string_view without building a
// std::string first.
const std::map<std::string, FamilyTheme, std::less<>>& Themes() {
    static const std::map<std::string, FamilyTheme, std::less<>> themes = [] {
        std::map<std::string, FamilyTheme, std::less<>> m;
        // The names of these seven looks are repeated in Families, so both lists have to change
        // together.
        std::vector<FamilyTheme> all = {Vamo(), VamoFreeSpin(), Fishman(), Atk(), AtkFreeSpin(), Hexbrea(), Classic()};
        all.insert(all.end(), MachineThemes().begin(), MachineThemes().end());
        for (FamilyTheme& t : all) {
            t.symbols[16] = SymbolDesign{};  // Null: the blank of every look
            // The key is copied from t.name before the theme is moved, since std::move is only a
            // cast and the pair builds its key first. emplace keeps the first entry for a name, so
            // a later duplicate would vanish silently.
            m.emplace(t.name, std::move(t));
        }
        return m;
    }();
    return themes;
}
}  // namespace

// The match is exact and case-sensitive. An unknown name gives null, so callers have to check; the
// pointer belongs to the static map and must not be deleted.
const FamilyTheme* FamilyTheme::Find(std::string_view name) {
    const auto& themes = Themes();
    auto it = themes.find(name);
    return it == themes.end() ? nullptr : &it->second;
}

const std::vector<std::string>& FamilyTheme::Families() {
    static const std::vector<std::string> names = {"New1Vamo", "New1VamoFreeSpin", "New2Fishman", "New3atk",
                                                   "New3atkFreeSpin", "New4Hexbrea", "Old18200B7"};
    return names;
}

// Collects the 12 base looks of MachineThemes once and returns the same list each time. The names
// in Families are not among them.
const std::vector<std::string>& FamilyTheme::Machines() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const FamilyTheme& t : MachineThemes())
            if (!t.freeSpin) out.push_back(t.name);
        return out;
    }();
    return names;
}

// The counterpart of Machines: the same list filtered the other way, which gives the five
// free-spin names.
const std::vector<std::string>& FamilyTheme::FreeSpinLooks() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const FamilyTheme& t : MachineThemes())
            if (t.freeSpin) out.push_back(t.name);
        return out;
    }();
    return names;
}

// The position of a name is its slot in FamilyTheme::symbols: 0 to 6 specials, 7 to 10 highs, 11
// to 15 lows, 16 Null. Helpers above rely on these numbers directly, so reordering the list would
// put designs under the wrong names.
const std::vector<std::string>& FamilyTheme::SymbolNames() {
    static const std::vector<std::string> names = {"FreeSpin", "Bonus", "BonusA", "BonusB", "Jackpot", "Wild",
                                                   "Scatter",  "A1",    "A2",     "A3",     "A4",      "B1",
                                                   "B2",       "B3",    "B4",     "B5",     "Null"};
    return names;
}

// "A1" gives 7, "B5" gives 15 and an unlisted name gives -1, which must be checked before it is
// used as an index.
int FamilyTheme::SymbolIndex(std::string_view symbol) {
    const auto& names = SymbolNames();
    auto it = std::find(names.begin(), names.end(), symbol);
    return it == names.end() ? -1 : int(it - names.begin());
}
