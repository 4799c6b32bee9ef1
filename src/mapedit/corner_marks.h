#pragma once

// Corners of a box, as bits: the selection rectangle's corner marks and the
// triangles that draw them.
constexpr int MARK_TOP_LEFT = 1;
constexpr int MARK_TOP_RIGHT = 2;
constexpr int MARK_BOTTOM_LEFT = 4;
constexpr int MARK_BOTTOM_RIGHT = 8;
