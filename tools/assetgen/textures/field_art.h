// Miniatures of the game field for the tutorial pictures and the icon: the night field
// with its neon walls, shaded balls in the game's four colours, finished and growing lines,
// the electric dot and splashes. Coordinates are pixels of the target image.
#pragma once

#include <cstdint>

#include "common/draw.h"

namespace ag {

// Dark field interior with a faint grid, framed by glowing walls.
void DrawMiniField(Image& img, float x0, float y0, float x1, float y1, float wall = 5);
// A ball shaded like the game's ball texture, tinted like the game tints it.
void DrawBall(Image& img, float cx, float cy, float r, const Rgba& tint);
// A dotted, fading trail behind a ball (from `from` to `to`, the ball at `to`).
void DrawTrail(Image& img, Vec2 from, Vec2 to, float r, const Rgba& tint);
// A finished splitting line (cyan neon with a white core).
void DrawNeonLine(Image& img, Vec2 a, Vec2 b, float width);
// A growing line: an electric bolt between a and b.
void DrawElectricLine(Image& img, Vec2 a, Vec2 b, float width, std::uint32_t seed);
// The electric dot of the cursor with a few sparks around it.
void DrawElectricDot(Image& img, float cx, float cy, float size, std::uint32_t seed);
// A splash of particles in one colour around (cx, cy).
void DrawSplash(Image& img, float cx, float cy, float radius, const Rgba& tint, int count, std::uint32_t seed);
// An arrow head pointing from `from` towards `tip`.
void DrawArrowHead(Image& img, Vec2 from, Vec2 tip, float size, const Rgba& c);
// A small sunset landscape filling the rectangle: what a revealed part of a picture shows.
void DrawRevealedScene(Image& img, float x0, float y0, float x1, float y1);

}  // namespace ag
