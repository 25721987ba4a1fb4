#pragma once
// The coin-grab game's arithmetic: the pot starts at twice the total bet and every coin touched while the
// clock runs adds half the total bet, worked in single precision and truncated (a touch at a bet of 25 adds
// 12). The clock shows 20 at "Go" and drops to 19 at once, so coins can be touched for 19 seconds. The
// component and the simulator both count with these.
#include <cstdint>

// Seconds on the clock when play begins, and the seconds in which a touch counts (the clock drops to 19 at
// once, then one a second; a touch counts while it is above 0).
inline constexpr float kCoinGrabClock = 20.0f;
inline constexpr int kCoinGrabPlaySeconds = 19;

// The autoplay driver touches at most once a second of game time and the game keeps a coin in sight all
// through play, so a game played by it is one touch in each second of the clock.
inline constexpr int kAutoPlayGrabTouches = kCoinGrabPlaySeconds;

// The pot before the first touch.
constexpr int64_t CoinGrabStartPot(int64_t bet) { return 2 * bet; }
// What one touch adds.
constexpr int64_t CoinGrabTouchPrize(int64_t bet) { return static_cast<int64_t>(static_cast<float>(bet) * 0.5f); }
// The pot after a number of touches.
constexpr int64_t CoinGrabPot(int64_t bet, int touches) {
    return CoinGrabStartPot(bet) + CoinGrabTouchPrize(bet) * touches;
}
// A touch counts only while the clock is above 0 (never during the count-down or after the end).
constexpr bool CoinGrabTouchCounts(float timer) { return timer > 0.0f; }

// A whole game as the autoplay driver plays it: one touch a second while the clock runs. Nothing is drawn
// (which coin is touched never changes the pot); the generator is taken so every game's Play looks alike.
template <class Rng>
int64_t PlayCoinGrab(Rng& rng, int64_t bet) {
    (void)rng;
    return CoinGrabPot(bet, kAutoPlayGrabTouches);
}
