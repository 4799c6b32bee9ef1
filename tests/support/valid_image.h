#pragma once

#include "params/param_image.h"

// A random image that the clamping leaves as it is, so that what is written
// to a unit and read back can be compared byte for byte. The same seed gives
// the same image.
ParamImage ValidRandomImage(unsigned seed);
