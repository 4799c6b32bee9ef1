#pragma once

#include <span>
#include <string_view>

// One entry of the Bike page's list: the bike code and its text, a
// multi-language text where it starts with "###".
struct BikeListEntry {
    int code;
    std::string_view text;
};

// The Bike page's list in display order. The retired code 22 and the codes
// 41 and 42, which only a file or the unit can set, are not in it.
std::span<const BikeListEntry> BikeList();

// The list text of a bike code, or an empty text for a code not listed.
std::string_view BikeListText(int code);
