/*
 * Keeps device codes and product names in one constant table and lends it out as a view.
 */
#include "link/device_types.h"

#include <array>

namespace {

// The count must match the rows: a larger one would leave rows of code 0 behind 1001.
constexpr std::array<DeviceTypeRow, 24> DEVICE_TYPE_ROWS = {{
    {1, "IGN-1"},
    {2, "IGN-1"},
    {5, "IGN-2 Classic"},
    {8, "IGN-2 Twin"},
    {12, "IGN-3"},
    {20, "Servo Drive S1"},
    {31, "Quick Shifter Q1"},
    {40, "VEXA1"},
    {41, "VEXA1 Racing"},
    {54, "VEXA2"},
    {60, "VEXA2 Racing"},
    {75, "VEXA3"},
    {80, "VEXA3"},
    {88, "VEXA3 Racing"},
    {96, "VEXA4"},
    {97, "VEXA4 Scooter"},
    {98, "VEXA4 Service"},
    {104, "VEXA5"},
    {105, "VEXA5"},
    {108, "VEXA5 Racing"},
    {200, "Data Logger L1"},
    {300, "Ignition Tester T1"},
    {512, "Bootloader"},
    {1001, "Test Bench"},
}};

} // namespace

std::span<const DeviceTypeRow> DeviceTypeTable()
{
    // The view stays valid because the table has static storage.
    return DEVICE_TYPE_ROWS;
}
