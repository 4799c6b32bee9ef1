#pragma once

#include "params/param_image.h"

// A random image that the clamping leaves as it is, so that what is written
// to a unit and read back can be compared byte for byte. The same seed gives
// the same image.
ParamImage ValidRandomImage(unsigned seed);

// A valid random image whose Miscellaneous page holds its defaults, so that
// the page, read back into the image, leaves it unchanged.
ParamImage PageStableImage(unsigned seed);
