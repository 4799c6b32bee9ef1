#pragma once

#include <QPixmap>

// The maker's mark for the About box: a spark in a rounded square beside
// the maker's name, drawn to `width` x `height` on white.
QPixmap DrawMakerLogo(int width, int height);
