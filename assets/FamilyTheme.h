#pragma once
// The look of each machine and of each machine family: plate colours, metals, background palette and
// scenery, and the design of every symbol. Every machine tells its own tale, so its look is named by its
// scene name ("New3atkTheLittleMermaid") and its free-spin look by that name and "FreeSpin"; the machines
// of a family share strips and rules, never pictures. The family looks, named by their game mode, stay for
// the tools and pictures that ask for a family:
//
//   New1Vamo          the rose elf and the girl who trod on the loaf: wine-red plates, gold, a vampire wild
//   New2Fishman       the nightingale and the tin soldier: jade plates, red lacquer and gold
//   New3atk           the little mermaid, the match girl and the snowman: deep-sea plates, pearl silver
//   New4Hexbrea       the snow queen and Thumbelina: icy violet plates, frosted silver
//   Old18200B7        the pea princess, the ugly duckling and the tinder box: a classic three-reel look,
//                     ivory plates with sevens, bars, cherries and bells
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "assets/Artwork.h"

enum class SymbolKind {
    Emoji,  // a colour glyph on a framed plate
    Rank,   // a card rank (A, K, Q, J, 10) in the family's lettering
    Seven,  // the classic seven
    Bar,    // one, two or three bars
    Blank,  // the empty position of the three-reel machine
};

struct SymbolDesign {
    SymbolKind kind = SymbolKind::Blank;
    char32_t glyph = 0;          // Emoji; Bar: the tale's motif at each bar's end (0: the classic black bar)
    std::string text;            // Rank: the letters
    std::string caption;         // words under special symbols ("WILD", "FREE SPINS" ...)
    Color color = Color::white();  // Rank, Seven: the colour of the letters; Bar with a motif: the bar's colour
    int count = 1;               // Bar: how many bars
    bool special = false;        // richer frame, rays and glow
};

// The scenery a background paints: a family's wallpaper look, or the place of one tale.
enum class Scenery {
    Family,         // chosen by the family name
    RoseGarden,     // The Elf of the Rose
    Marsh,          // The Girl Who Trod on the Loaf
    ChineseGarden,  // The Nightingale
    ToyRoom,        // The Steadfast Tin Soldier
    Undersea,       // The Little Mermaid
    SnowyStreet,    // The Little Match Girl
    WinterGarden,   // The Snow Man
    IcePalace,      // The Snow Queen
    FlowerMeadow,   // Thumbelina
    PalaceBedroom,  // The Princess and the Pea
    Pond,           // The Ugly Duckling
    NightRoad,      // The Tinderbox
};

struct FamilyTheme {
    std::string name;
    Scenery scenery = Scenery::Family;
    bool freeSpin = false;        // the free-spin look of its scenery (night, vision, underworld ...)
    int columns = 5;              // reel columns of its machines (3 or 5)
    Color plateLight, plateDark;  // symbol plates: centre and edge
    Color accent;                 // glows and rays
    Metal metal;                  // plate frames and the reel frame
    Metal specialMetal;           // frames of the special symbols
    Color ribbon;                 // caption ribbons
    Color skyTop, skyBottom;      // backgrounds
    Color reelBack;               // behind the reels
    Font rankFont = Font::SerifBold;
    Font captionFont = Font::SansCondensedBold;
    std::vector<char32_t> motifs;     // wallpaper glyphs of the background
    char32_t ornament = 0;            // the tale's emblem set into both sides of the reel frame (0: gems only)
    std::array<SymbolDesign, 17> symbols;  // FreeSpin .. Null, in symbol order

    // The theme of a family name, a machine scene name or a machine's free-spin look; null for any other.
    static const FamilyTheme* Find(std::string_view name);
    static const std::vector<std::string>& Families();
    // The twelve machines' looks (their scene names) and the free-spin looks of those with free-spin pictures.
    static const std::vector<std::string>& Machines();
    static const std::vector<std::string>& FreeSpinLooks();
    // The symbol names in symbol order: "FreeSpin", "Bonus", ... "B5", "Null".
    static const std::vector<std::string>& SymbolNames();
    // Index into `symbols`, or -1 for a name that is not a symbol.
    static int SymbolIndex(std::string_view symbol);
};
