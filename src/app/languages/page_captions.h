#pragma once

#include "app/languages/caption_text.h"
#include "common/message_ids.h"

#include <span>
#include <variant>

// The item texts of a radio group, one item per line, set by item index.
struct ItemsRow {
    const char* controls;
    CaptionText lines;
};

// A caption built from a numbered message and a suffix. With `onlyWhenShown`
// set, the caption is written only while that control is shown.
struct MessageCaptionRow {
    const char* controls;
    MessageId message;
    const char* suffix;
    const char* onlyWhenShown = nullptr;
};

// The places in the walk where a page refills a list it owns.
enum class PageFill {
    InputFunctionGroups,
    BikeCombo,
    SynchroCombos,
    PowerOutFunctions,
};

struct FillStep {
    PageFill fill;
    int output = 0; // PowerOutFunctions: output index 0 or 1
};

using CaptionStep = std::variant<CaptionRow, ItemsRow, MessageCaptionRow, FillStep>;

// The captions of the pages' controls, in the order the language switch
// writes them, with the page list refills at their places.
std::span<const CaptionStep> PageCaptionSteps();
