#pragma once
// The game's pictures, made by our own code the first time a path is asked for (Resources::LoadSprite).
// A path that is not in this scheme, or whose numbers or names are out of range, stays missing.
//
// Sizes are "<w>x<h>" in pixels (1..4096 each, at most 2048 x 2048 in area); colours are "rrggbb" or "rrggbbaa" in hex.
// A <look> is a machine's scene name (New3atkTheLittleMermaid ...: each machine tells its own tale in its
// symbols, scenery, frame and drums), the free-spin look of a machine with free-spin pictures (its scene
// name and "FreeSpin": New1VamoTheElfOfTheRoseFreeSpin, New1VamoTrodOnTheLoafFreeSpin,
// New3atkTheLittleMermaidFreeSpin, New3atkTheLittleMatchGirlFreeSpin, New3atkTheSnowManFreeSpin), or a
// family, the game-mode names New1Vamo, New1VamoFreeSpin, New2Fishman, New3atk, New3atkFreeSpin,
// New4Hexbrea and Old18200B7 (FamilyTheme::Machines(), FreeSpinLooks() and Families() list them). Symbols
// are the symbol names FreeSpin, Bonus, BonusA, BonusB, Jackpot, Wild, Scatter, A1..A4, B1..B5 and Null.
//
//   Art/Symbol/<look>/<symbol>[/<size>]     reel symbol, 160 x 160 unless a size (16..1024) is given
//   Art/Background/<look>                    machine background, 1280 x 720
//   Art/Background/Lobby | Start | Load | Casino   the casino look of the lobby, start and loading screens
//   Art/ReelFrame/<look>[/<w>x<h>]           metal frame around the reel window, transparent inside:
//                                            856 x 536 for five reels, 536 x 536 for the three-reel looks
//   Art/ReelBack/<look>[/<w>x<h>]            the drums behind the reels: 800 x 480, or 480 x 480
//   Art/JustMissing                          glowing frame of a held-back column, 176 x 496
//   Art/StickyWild                           overlay of a wild that stays through the free spins, 160
//   Art/Light[/<colour>]                     a side lamp that blinks after a win, 64
//   Art/Icon/<machine>[/<w>x<h>]             lobby tile of a machine (its scene name) in its own look, 300 x 240
//   Art/Plate/<w>x<h>/<colour>               rounded plate with rim and gloss
//   Art/Panel[/<w>x<h>/<colour>]             popup panel: gold frame, corner gems, shaded inside (640 x 420)
//   Art/Frame/<w>x<h>/<metal>                metal frame only; Gold, Silver, RoseGold, Ice, Jade, Chrome, Ruby
//   Art/Gradient/<w>x<h>/<top>/<bottom>      vertical gradient
//   Art/Radial/<w>x<h>/<centre>/<edge>       radial gradient
//   Art/Glow/<size>/<colour>                 soft round light
//   Art/Text/<w>x<h>/<colour>/<text>         text on a plate
//   Art/Banner/<text>                        golden lettering with a glow, 160 high ("Art/Banner/BIG WIN")
//   Art/Title/<text>                         the game's logo lettering, 220 high ("Art/Title/Reelwright")
//   Art/Button/<name>[/Pressed]              the game's buttons, listed by GeneratedArt::ButtonNames();
//                                            Green, Red, Blue, Orange, Purple, Grey, Gold are plain, 320 x 110
//   Art/TextButton/<w>x<h>/<colour>/<Normal|Pressed>/<text>
//   Art/Coin[/<size>]                        gold coin, 128
//   Art/Gem[/<colour>[/<size>]]              faceted gem, Red unless Red, Green, Blue, Purple, Yellow or a hex colour
//   Art/Diamond[/<size>]                     the diamond of the second wallet, 128
//   Art/Star[/<size>]  Art/Sparkle[/<size>]  gold star, twinkle (128, 64)
//   Art/Particle/Dot | Spark | Star          small white particles to be tinted (32)
//   Art/White                                4 x 4 white, for tinted rectangles and masks
//   Art/Card/Back | Front | <suit>           playing card 150 x 210; suits hei, hong, ying, fang
//   Art/Suit/<suit>                          suit sign, 120
//   Art/Wheel/<segments>[/<size>]            prize wheel (2..64 sectors, 512); sector 0 centred at the top,
//                                            the others clockwise
//   Art/WheelPointer                         pointer of the wheel, 80 x 110
//   Art/Chest/Closed | Open                  treasure chest, 200 x 180
//   Art/Emoji/<codepoint hex>[/<size>]       a colour glyph alone, 128
//   Bao, Fu, Gong, Lang, Xing, Xiong         the six player portraits, 160
#include <string>
#include <vector>

#include "engine/Resources.h"

// Register every picture generator with the resource loader. Safe to call more than once.
void RegisterGeneratedArt();

class GeneratedArt {
public:
    // The picture of a path of the scheme above, or null.
    static SpritePtr Make(const std::string& path);
    static const std::vector<std::string>& ButtonNames();
    static const std::vector<std::string>& MachineNames();
    static const std::vector<std::string>& PortraitNames();
};
