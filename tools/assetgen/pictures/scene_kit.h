// Building blocks of the round pictures: skies, stars, glowing discs, layered ridges,
// reflections, mist and the final grade. All work on an opaque Image in pixels, row 0 at
// the top; "v" is the height fraction (0 top, 1 bottom).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/draw.h"
#include "common/rng.h"

namespace ag::scene {

// Round pictures span the field width once and 88/90 of its height at the field's shown
// aspect, so their pixels are square on a 4:3 window at 912 x 880.
constexpr int kWidth = 912;
constexpr int kHeight = 880;

// Star field over the rows above `maxV`; `density` stars per 10,000 pixels.
void Stars(Image& img, Rng& rng, float density, float maxV, float brightness = 1.0f);
// A glowing disc (sun, moon) with a wide halo.
void Orb(Image& img, float cx, float cy, float r, const Rgba& core, const Rgba& halo, float haloScale = 4.0f);
// A range of hills or mountains: the outline height (as v) for each column comes from
// `outline(u)`; the body is shaded from `top` at the crest to `bottom` at the image bottom;
// `rim` lights the crest with a thin edge.
void Ridge(Image& img, const std::function<float(float)>& outline, const Rgba& top, const Rgba& bottom,
           const Rgba& rim = {0, 0, 0, 0}, float rimWidth = 2.0f);
// Mirror everything above row `horizon` into the rows below, rippled and darkened, as
// calm water does; `tint` colours the water.
void Reflect(Image& img, int horizon, float ripple, const Rgba& tint, float strength, std::uint32_t seed);
// A soft band of mist centred on row v, `height` rows tall, drifting with noise.
void Mist(Image& img, float v, float height, const Rgba& c, std::uint32_t seed);
// A fir tree silhouette standing on `base` (pixels), `height` tall.
void Pine(Image& img, float x, float base, float height, const Rgba& c, std::uint32_t seed);
// Darken towards the corners.
void Vignette(Image& img, float strength);
// The finishing pass: bloom on bright parts, then the vignette; alpha forced to 1.
void Finish(Image& img, float bloom = 0.35f, float vignette = 0.35f);
// Pixel loop helper: colour(u, v) for every pixel, painted with `mode`.
void Shade(Image& img, const std::function<Rgba(float u, float v)>& colour, Blend mode = Blend::Over);

}  // namespace ag::scene
