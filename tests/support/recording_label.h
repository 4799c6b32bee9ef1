/*
 * Keeps the latest value given to each StatusLabel setter in a plain member and draws nothing, so
 * a test can read back caption, colours and visibility; a newer value overwrites the older one.
 */
#pragma once

#include "common/status_slots.h"

#include <string>

// A status label that remembers what it was told.
class RecordingLabel : public StatusLabel {
public:
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }
    void setCaption(const std::string& text) override { caption = text; }
    void setFontColor(TColor color) override { fontColor = color; }
    void setBackgroundColor(TColor color) override { backgroundColor = color; }

    std::string caption;
    TColor fontColor = clNone;
    TColor backgroundColor = clNone;

private:
    bool visible_ = false;
};
