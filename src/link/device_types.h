#pragma once

#include <span>
#include <string_view>

// A device type the maker's units report, with the product name it stands for.
struct DeviceTypeRow {
    int code;
    std::string_view name; // at most 31 characters
};

// The known device types, codes rising. A name may stand under several codes.
std::span<const DeviceTypeRow> DeviceTypeTable();

// The unit this tool serves.
constexpr int OWN_DEVICE_TYPE = 96;
