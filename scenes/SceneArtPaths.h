#pragma once
// Resource paths of the pictures the scene builders use (made by the art generators in assets/).
namespace ArtPath {
inline constexpr const char* CasinoBackground = "Art/Background/Casino";
inline constexpr const char* Title = "Art/Title/Reelwright";
inline constexpr const char* Coin = "Art/Coin";
inline constexpr const char* Diamond = "Art/Diamond";
inline constexpr const char* ButtonGreen = "Art/Button/Green";
inline constexpr const char* ButtonRed = "Art/Button/Red";
inline constexpr const char* CardBack = "Art/Card/Back";
inline constexpr const char* Gem = "Art/Gem";
inline constexpr const char* Star = "Art/Star";
inline constexpr const char* Panel = "Art/Panel";
}  // namespace ArtPath
