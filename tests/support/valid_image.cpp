/*
 * Fills a parameter image from a seeded generator and lets ValidateParams settle it; the second
 * builder then lays one page's defaults over such an image.
 */
#include "support/valid_image.h"

#include "params/page_flags.h"
#include "params/param_defaults.h"
#include "params/param_state.h"
#include "params/param_validation.h"

#include <random>

ParamImage ValidRandomImage(unsigned seed)
{
    std::mt19937 random(seed);
    ParamState state;
    for (std::uint8_t& byte : state.image.bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    ValidateParams(state);
    return state.image;
}

ParamImage PageStableImage(unsigned seed)
{
    ParamState state;
    state.image = ValidRandomImage(seed);
    SetDefaultParams(state, PAGE_MISC);
    // Validates again because the defaults were set after the first pass.
    ValidateParams(state);
    return state.image;
}
