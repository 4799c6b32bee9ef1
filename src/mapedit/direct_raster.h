#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

// Drawing straight into a 32-bit image, clipped to it: the 3D surface draws
// thousands of small triangles and grid lines a frame, which the painter
// would take many times as long for. Both return false, and draw nothing,
// for an image of another depth.

// A triangle with its outline, as a polygon drawn with pen and brush in one
// colour covers it.
bool FillTriangle(QImage& image, QPoint a, QPoint b, QPoint c, QRgb pixel);

// A one-pixel line from `from` to `to`, without its last pixel.
bool DrawThinLine(QImage& image, QPoint from, QPoint to, QRgb pixel);
