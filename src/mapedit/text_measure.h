#pragma once

#include <string_view>

// How wide and how high text comes out in one font. The map editor lays out
// its tabs, captions and buttons by it; tests measure with a fixed width.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int textWidth(std::string_view utf8) const = 0;
    virtual int textHeight() const = 0;
};
