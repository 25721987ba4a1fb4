#pragma once
// The game's sounds, synthesized the first time a path is asked for (Resources::LoadAudioClip): 22050 Hz
// mono, 16-bit. A path not listed here stays missing.
//
// Effects, one distinct sound each (GeneratedSounds::EffectPaths() lists them):
//   "Sound/Clip/<name>" for every effect the game plays by path: btnSpin, Sound/Spin1, freespin, Loop,
//   cardStop, alienCardStop, animWinText, animCoin, animFiveOfKind, animMegaWin, animSuperWin, bonusBigwin,
//   fastBonus, findDiamondBox, btnFastBonus, btnLogoClick, birdVoice0 .. birdVoice4, findTreasureMap,
//   zhuanpan, btnMenu, Sound/pa, levelUp, 大升级图标出现, AutoSpinOn, AutoSpinOff, btnCollect, panelShow,
//   btnLucky, 幸运牌猜对, 幸运牌猜错, panelStore, longWild, SmallButton;
//   "Sound/Clip/Scene/<field>" for the clips the scene data gives its bonus games and switches:
//   OpenChestAC, ChooseAC, FlipCardAC, LightAC, DiamondAC, FrogAC, PenguinAC, PenguinWinAC, RotatingAC, WoodGearAC,
//   clipTransition.
//
// Music loops, 8-20 s, seamless (GeneratedSounds::MusicPaths()):
//   "Sound/Bgm/freeSpinBg"                      free spins
//   "Sound/Bgm/<sale>" for every sale kind: HappyHour, HotWeekend, LimitedTimeOffer, WelcomeOffer,
//                                          DealOfTheMonth, StPatricksDay, EasterDay, Halloween,
//                                          ThanksgivingDay, MerryChristmas, ValentinesDay, NewYear
//                                          (Null is "no sale": "Sound/Bgm/Null" stays missing)
//   "Sound/Bgm/Lobby"                           the lobby pages (and the start and loading screens)
//   "Sound/Bgm/<family>"                        New1Vamo, New2Fishman, New3atk, New4Hexbrea, Old18200B7
//   "Sound/Bgm/<machine>"                       each machine's own tune, composed for its tale
//                                               (New1VamoTheElfOfTheRose ... Old18200B7TinderBox;
//                                               assets/MachineMusic.h)
#include <string>
#include <vector>

#include "engine/Resources.h"

// Register every sound generator with the resource loader. Safe to call more than once.
void RegisterGeneratedSounds();

class GeneratedSounds {
public:
    static constexpr int SampleRate = 22050;

    // The clip of a listed path, or null.
    static AudioClipPtr Make(const std::string& path);
    static std::vector<std::string> EffectPaths();
    static std::vector<std::string> MusicPaths();
};
