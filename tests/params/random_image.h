#pragma once

#include "params/param_image.h"

#include <cstdint>
#include <random>

// An image of random bytes, so that a test sees every byte a routine writes.
inline ParamImage RandomImage(std::mt19937& random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    ParamImage image;
    for (std::uint8_t& b : image.bytes) {
        b = static_cast<std::uint8_t>(byte(random));
    }
    return image;
}
