// Where the field lies. Field units: x from kFieldLeft to kFieldRight, y from kFieldBottom to
// kFieldTop (70 x 88, walls on the edges, y upwards). The game scene draws the field shifted
// right of the info window: scene x = field x + kFieldShift, scene y = field y.
#pragma once

inline constexpr float kFieldLeft = -35.0f;
inline constexpr float kFieldRight = 35.0f;
inline constexpr float kFieldBottom = -44.0f;
inline constexpr float kFieldTop = 44.0f;
inline constexpr float kFieldShift = 10.0f;
// 70 x 88 square units; percentages of it are taken in double.
inline constexpr double kFieldArea = 6160.0;
