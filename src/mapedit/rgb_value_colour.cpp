/*
 * Swaps the first and third bytes: 0x112233 becomes 0x332211.
 */
#include "mapedit/rgb_value_colour.h"

TColor ColourFromRgbValue(std::uint32_t rgb)
{
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
