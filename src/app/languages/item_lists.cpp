/*
 * Holds the fixed entries of the selectors and the captions of the power output groups, and hands
 * them out as read-only views. Most texts carry their wordings in one string,
 * "###English##German##Czech", while names that need no translation are plain. Nothing is
 * translated here: whoever shows a text has to pick the language first. The views point at static
 * arrays, so they stay valid while the program runs.
 */
#include "app/languages/item_lists.h"

namespace {

// Codes run from 0 to 19 without a gap, so an entry's position equals its code. The codes are what
// the parameter image stores, so a new wording must leave them as they are.
const CodedItem SYNCHRO[] = {
    {0, "###1 lobe, 1 or 2 pick-up##1 Leitstück, 1 oder 2 Geber##1 výstupek, 1 nebo 2 snimače"},
    {1, "###Short gap between lobes (inserted lobe)"
        "##Kurz Abstand zwischen Leitstücken (eingeschiebe Leitstück)"
        "##Krátká mezera mezi výstupky (vsunutý výstupek)"},
    {2, "###Wide lobe##Längere Leitstück##Široký výstupek"},
    {3, "###Long gap between lobes (missing lobe)"
        "##Lang Abstand zwischen Leitstücken (ausgelassene Leitstück)"
        "##Dlouhá mezera mezi výstupky (vynechaný výstupek)"},
    {4, "###2 pick-ups, missing lobe"
        "##2 Geber, ausgelassene Leitstück"
        "##2 snímače vynechané výstupky"},
    {5, "###2 Short gaps between lobes (inserted lobe)"
        "##2 Kurze Abstände zwischen Leitstücken (eingeschiebe Leitstück)"
        "##2 krátké mezery mezi výstupky (vsunutý výstupek)"},
    {6, "###Cam (CMPS)##Steuernocken (CMPS)##Vačka (CMPS)"},
    {7, "Harley"},
    {8, "###Long gap between lobes - more lobes (48-2)"
        "##Lang Abstand zwischen Leitstücken - mehr Leitstücke (48-2)"
        "##Dlouhá mezera mezi výstupky - více výstupků (48-2)"},
    {9, "###Special for more pickups##Spezial für mehr Geber##Speciál pro více snimačů"},
    {10, "###Inserted lobe - kick start"
         "##Eingeschiebe Leitstück - Kickstarter"
         "##Vsunutý výstupek - kick start - start našlápnutím"},
    {11, "###Honda Cam (CMPS)##Honda Steuernocken (CMPS)##Vačka Honda (CMPS)"},
    {12, "###Long gap between lobes + Cam (CMPS)"
         "##Lang Abstand zwischen Leitstücken + Steuernocken(CMPS)"
         "##Dlouhá mezera mezi výstupky + Vačka (CMPS)"},
    {13, "###Keihin 18 lobes##Keihin 18 Leitstücken##Keihin 18 palců"},
    {14, "###Long gap between lobes - more lobes (60-2) + Cam"
         "##Lang Abstand zwischen Leitstücken - mehr Leitstücke (60-2) + Steuernocken"
         "##Dlouhá mezera mezi výstupky - více výstupků (60-2) + Vačka"},
    {15, "###Narrow lobe##Engen Leitstück##Úzký výstupek"},
    {16, "Distributor"},
    {17, "Honda NSR 250 MC18 -"},
    {18, "Honda CRM 250"},
    {19, "###Start of lobe##Beginn des Lappens##Začátek palce"},
};

// Code 0 is displayed last, so position and code differ: the first entry has code 1 and the fifth
// has code 0. A selection has to be translated through `code`, not taken from the row number.
const CodedItem IGNITIONS_PER_REVOLUTION[] = {
    {1, "###1 ignition per revolution##1 Zündung pro Umdrehungk##1 zápal za otáčku"},
    {2, "###2 ignitions per revolution##2 Zündungen pro Umdrehungk##2 zápaly za otáčku"},
    {3, "###3 ignitions per revolution##3 Zündungen pro Umdrehungk##3 zápaly za otáčku"},
    {4, "###4 ignitions per revolution##4 Zündungen pro Umdrehungk##4 zápaly za otáčku"},
    {0, "###1 ignition per 2 revolutions (camshaft)##1 Zündung pro 2 Umdrehungen (Nockenwelle)"
        "##1 zápal za 2 otáčky (vačkový hřídel)"},
};

// Rows stand in code order, and the third value gives the display position, each of 0 to 11
// occurring once. Code 11 has position 3, for example, and so comes right after "Blocking" and
// before code 3 at position 4. The masks in the header narrow the choice further: 0xEF has bits 0
// to 3 and 5 to 7 set, which leaves out code 4 and the codes from 8 up.
const InputFunctionItem INPUT_FUNCTIONS[] = {
    {0, false, 0, "###Off##Aus##Vypnut"},
    {1, false, 1, "###Kill switch##Not Aus##Kill switch"},
    {2, false, 2, "###Blocking##Blockierung##Blokování"},
    {3, true, 4, "###Quickshift##Schaltautomat##Quickshift"},
    {4, true, 5, "###Quickshift inv.##Schaltautomat inv.##Quickshift inv."},
    {5, true, 6, "###Retard##Spätzündung##Snížení předstihu"},
    {6, true, 7, "###Start limiter##Startbegrenzer##Startovací omezovač"},
    {7, true, 8, "###2nd advance chart##2.Vorzündung mappe##2. mapa předstihu"},
    {8, false, 10, "###Gear##Gang##Převodový stupeň"},
    {9, false, 11, "###Speed##Tempo##Rychloměr"},
    {10, true, 9, "N2O"},
    {11, true, 3, "Tacho/Lambda"},
};

// The special functions count down from 255 and follow the ordinary codes 0 to 2, so here too the
// code has to be looked up and cannot be used as a position.
const CodedItem POWER_OUT_FUNCTIONS[] = {
    {0, "###Off##Aus##Vypnuto"},
    {1, "###Fuel pump##Fuel pump##Palivová pumpa"},
    {2, "###Gear shift light##Schaltblitz##Kontrolka řazení"},
    {255, "###Special##Spezial##Speciál"},
    {254, "###Special PWM##Spezial PWM##Speciál PWM"},
    {253, "###Special Pulse##Spezial Pulse##Speciál Pulse"},
};

// The output captions are English in every language: the German variant is
// left empty on purpose and falls back to English.
const char* const POWER_OUT_GROUP_CAPTIONS[] = {
    "###Power out 1 (pin 3)####Power out 1 (pin 3)",
    "###Power out 2 (pin 12)####Power out 2 (pin 12)",
    "###Power out 3 (pin 14)####Power out 3 (pin 14)",
    "",
};

} // namespace

std::span<const CodedItem> SynchroItems()
{
    return SYNCHRO;
}

std::span<const CodedItem> IgnitionsPerRevolutionItems()
{
    return IGNITIONS_PER_REVOLUTION;
}

std::span<const InputFunctionItem> InputFunctionItems()
{
    // These come in code order, unlike the two lists given in display order, so a caller that
    // displays them must arrange them by `order`.
    return INPUT_FUNCTIONS;
}

std::span<const CodedItem> PowerOutFunctionItems()
{
    return POWER_OUT_FUNCTIONS;
}

// Never returns null. Output 0 gives the caption with pin 3, output 3 gets its empty text from the
// table, and -1 or 4 gets an empty text from the range check.
const char* PowerOutGroupCaption(int output)
{
    // The cast keeps the comparison between signed numbers.
    if (output < 0 || output >= static_cast<int>(std::size(POWER_OUT_GROUP_CAPTIONS))) {
        return "";
    }
    return POWER_OUT_GROUP_CAPTIONS[output];
}
