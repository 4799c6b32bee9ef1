#pragma once

#include <string_view>

class QImage;

// The program's picture of that name, drawn on first use and kept for the
// whole run; null for a name the program has no picture of. GUI thread only.
const QImage* GetNamedBitmap(std::string_view name);
