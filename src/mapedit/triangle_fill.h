#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

// Fills a triangle with its outline straight into a 32-bit image, as a
// polygon drawn with pen and brush in one colour covers it; clipped to the
// image. The shaded 3D surface draws thousands of small triangles a frame,
// which the painter would take many times as long for. Returns false, and
// draws nothing, for an image of another depth.
bool FillTriangle(QImage& image, QPoint a, QPoint b, QPoint c, QRgb pixel);
