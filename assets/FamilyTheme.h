#pragma once
// The look of each machine family: plate colours, metals, background palette and wallpaper motifs, and
// the design of every symbol. Families are named by their game mode; the two free-spin modes that swap
// pictures (New1VamoFreeSpin, New3atkFreeSpin) have looks of their own.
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
    char32_t glyph = 0;          // Emoji
    std::string text;            // Rank: the letters
    std::string caption;         // words under special symbols ("WILD", "FREE SPINS" ...)
    Color color = Color::white();  // Rank, Seven: the colour of the letters
    int count = 1;               // Bar: how many bars
    bool special = false;        // richer frame, rays and glow
};

struct FamilyTheme {
    std::string name;
    Color plateLight, plateDark;  // symbol plates: centre and edge
    Color accent;                 // glows and rays
    Metal metal;                  // plate frames and the reel frame
    Metal specialMetal;           // frames of the special symbols
    Color ribbon;                 // caption ribbons
    Color skyTop, skyBottom;      // backgrounds
    Color reelBack;               // behind the reels
    Font rankFont = Font::SerifBold;
    std::vector<char32_t> motifs;     // wallpaper glyphs of the background
    std::array<SymbolDesign, 17> symbols;  // FreeSpin .. Null, in symbol order

    // The theme of a family name; null for an unknown name.
    static const FamilyTheme* Find(std::string_view family);
    static const std::vector<std::string>& Families();
    // The symbol names in symbol order: "FreeSpin", "Bonus", ... "B5", "Null".
    static const std::vector<std::string>& SymbolNames();
    // Index into `symbols`, or -1 for a name that is not a symbol.
    static int SymbolIndex(std::string_view symbol);
};
