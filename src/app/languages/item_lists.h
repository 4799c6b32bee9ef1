#pragma once

#include <array>
#include <span>

// The bike list lives with the bike presets (params/bike_names.h).

// One entry of a selector: the code the parameter image stores, and its text
// (a MultiLanguageText or a plain text, picked with SelectLanguageText).
struct CodedItem {
    int code;
    const char* text;
};

// Trigger types (synchronisation methods), in code order.
std::span<const CodedItem> SynchroItems();

// Ignitions per revolution, in display order.
std::span<const CodedItem> IgnitionsPerRevolutionItems();

// Functions of the two multifunction inputs. `order` is the display position;
// `invertible` tells whether the inverse check box may show.
struct InputFunctionItem {
    int code;
    bool invertible;
    int order;
    const char* text;
};
std::span<const InputFunctionItem> InputFunctionItems();

// Codes each multifunction input offers (bit n = code n).
constexpr std::array<unsigned, 2> INPUT_FUNCTION_MASKS = {0xEF, 0xEF};

// Functions of a power output, in display order.
std::span<const CodedItem> PowerOutFunctionItems();

// Group caption of power output `output` (0..3); the fourth has none.
const char* PowerOutGroupCaption(int output);
