#pragma once
// The small pieces the backgrounds are painted from: skylines, wallpaper glyphs, snow, stars, moons,
// trees, reeds, houses, lamps and lanterns. Each paints into a canvas at canvas coordinates (y down), so
// the family backgrounds and the tale backgrounds of the machines share one set of shapes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "assets/Artwork.h"
#include "engine/Random.h"

namespace SceneryKit {
float Between(Xoshiro256& rng, float lo, float hi);

// A shape over the whole canvas and a little beyond.
Shape All(const Painter& p);
// A rolling skyline along the bottom: sums of waves between baseY - amplitude and baseY.
Shape Hills(float width, float height, float baseY, float amplitude, float waves, float phase);
// Scattered wallpaper glyphs, faint, in a loose grid so they never pile up.
void Wallpaper(Painter& p, const std::vector<char32_t>& motifs, uint64_t seed, float opacity);
void Vignette(Painter& p, float strength);
void Snow(Painter& p, uint64_t seed, int count, Color color);
// Twinkling stars above `maxY`.
void Stars(Painter& p, uint64_t seed, int count, float maxY, Color color = Color::white());
// A full moon, or a crescent when `crescent`, with its halo.
void Moon(Painter& p, float x, float y, float radius, Color color, bool crescent = false);
void Castle(Painter& p, float x, float base, float scale, Color color);
void Pagoda(Painter& p, float x, float base, float scale, Color color);
void Mountains(Painter& p, float base, uint64_t seed, Color rock, Color snow);
// Two soft bands of northern light across the upper sky.
void Aurora(Painter& p, Color first, Color second);
void Bulbs(Painter& p, float inset, float spacing);
// A round-crowned tree: trunk and a cluster of leafy balls (bare branches when `bare`).
void Tree(Painter& p, float x, float base, float scale, Color trunk, Color leaves, uint64_t seed, bool bare = false);
// Reeds and cattails rising from `base`, spread over [x0, x1].
void Reeds(Painter& p, float x0, float x1, float base, float height, uint64_t seed, Color stem, Color head);
// A row of gabled houses standing on `base` over [x0, x1], with lit windows; snow on the roofs when `snow`.
void Houses(Painter& p, float x0, float x1, float base, uint64_t seed, Color wall, Color roof, Color window, bool snow);
// A street lamp: post and a glowing lantern head.
void Lamp(Painter& p, float x, float base, float height, Color light);
// A paper lantern hanging from a cord.
void Lantern(Painter& p, float x, float top, float drop, float radius, Color color);
// Rising bubbles over the canvas.
void Bubbles(Painter& p, uint64_t seed, int count, Color color);
// A soft cloud of overlapping puffs.
void Cloud(Painter& p, float x, float y, float scale, Color color);
// A flower on a stem: petals around a heart.
void Flower(Painter& p, float x, float base, float height, float radius, Color petals, Color heart, Color stem);
// A hanging drape from the top, gathered toward `tieY`, over [x0, x1].
void Drape(Painter& p, float x0, float x1, float tieY, Color cloth, bool leftSide);
// Glyphs as big scene motifs, with a soft shadow beneath.
void Motif(Painter& p, char32_t glyph, float x, float y, float size, float opacity = 1);
}  // namespace SceneryKit
