#pragma once

// A rectangle of the control in client pixels; mouse tests take all four
// edges as inside.
struct PixelBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool Contains(int x, int y) const { return Left <= x && x <= Right && Top <= y && y <= Bottom; }
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
