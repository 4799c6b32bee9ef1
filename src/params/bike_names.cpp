/*
 * Holds the fixed table of bike codes and display texts and serves it in two ways: whole, as a
 * span, and as a look-up of one code's text. Both read the same constant array, so nothing needs
 * setting up first.
 */
#include "params/bike_names.h"

#include <algorithm>
#include <array>

namespace {

// Position is display order, so a row number is not a bike code: the first row has code 23. Each
// "###" text holds English, German and Czech parts separated by "##". Keep the array size equal to
// the number of rows; too large a size still compiles and leaves rows with code 0 and an empty
// text at the end.
constexpr std::array<BikeListEntry, 41> BIKE_LIST{{
    {23, "###3 Cylinder, 1 pickup##3 Zylinder   1 Geber##3 válce 1 snimač"},
    {34, "###3 Cylinder, 1 pickup - kick start"
         "##3 Zylinder   1 Geber - Kickstarter"
         "##3 válce 1 snimač - start našlápnutím"},
    {37, "24-1 4 cyl, cam"},
    {36, "24-2 4 cyl, cam"},
    {40, "Distributor 4cyl"},
    {39, "BMW S1000RR"},
    {32, "Ducati inj. 48-2"},
    {35, "Kawasaki KZ 1300"},
    {0, "Kawasaki ZX"},
    {27, "Kawasaki ZX9R 00"},
    {38, "KTM 690"},
    {31, "Harley"},
    {1, "Honda CBR 7P"},
    {2, "Honda CBR 9P"},
    {3, "Honda Shadow"},
    {4, "Honda VFR 400"},
    {24, "Honda VFR 750"},
    {5, "Honda VT 600 Shadow"},
    {6, "Honda VT 1100"},
    {7, "###Classic (1 lobe per revolution, 1-2 pick-ups)"
        "##Klassisch (1 Leitst. pro Umdreh. 1-2 Geber)"
        "##Klasika (1 výstupek za otáčku, 1-2 snimače)"},
    {28, "###Classic (2 lobe per revolution, 1-2 pick-ups)"
         "##Klassisch (2 Leitst. pro Umdreh. 1-2 Geber)"
         "##Klasika (2 výstupky za otáčku, 1-2 snimače)"},
    {29, "###Classic (3 lobe per revolution, 1 pick-up)"
         "##Klassisch (3 Leitst. pro Umdreh. 1 Geber)"
         "##Klasika (3 výstupky za otáčku, 1 snimač)"},
    {30, "###Classic (1 lobe per 2 revolutions (CMPS), 1-2 pick-ups)"
         "##Klassisch (1 Leist. pro 2 Umdreh. (CMPS) 1-2 Geber)"
         "##Klasika (1 výstupek za 2 otáčky (vačka), 1-2 snimače)"},
    {33, "Laverda 3x120"},
    {8, "Suzuki 800"},
    {9, "Suzuki GSF 400 A"},
    {10, "Suzuki GSF 400 B"},
    {11, "Suzuki GSX"},
    {12, "Suzuki SV 650"},
    {13, "Suzuki Tci 125"},
    {14, "Suzuki VS 800"},
    {15, "TDM 850"},
    {26, "Triumph Tigra"},
    {16, "Virago XV"},
    {17, "Yamaha 125 SR"},
    {18, "Yamaha Fz 750"},
    {19, "Yamaha R1"},
    {20, "Yamaha R6"},
    {21, "Yamaha XT600E"},
    {25, "Yamaha XVZ 1300"},
    {255, "###Special setting##Sonderstellung##Speciální nastavení"},
}};

} // namespace

std::span<const BikeListEntry> BikeList()
{
    // The array has static storage, so the span stays valid for the whole run.
    return BIKE_LIST;
}

std::string_view BikeListText(int code)
{
    const auto* entry = std::find_if(BIKE_LIST.begin(), BIKE_LIST.end(),
                                     [code](const BikeListEntry& e) { return e.code == code; });
    return entry != BIKE_LIST.end() ? entry->text : std::string_view();
}
