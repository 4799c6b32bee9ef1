/*
 * Holds the Bike page's captions in English, German and Czech as one ordered table, which the
 * single public function hands out as a span. Caption rows tie control names to their texts, while
 * fill steps mark where a selector's items are to be filled again. Texts that serve several
 * controls, and the column heads, stand as constants ahead of the table. The data is constant, so
 * nothing here changes when the language does.
 */
#include "app/pages/bike_texts.h"

namespace {

// Holds no number: the rows of both pick-ups share this text and carry " 1" or " 2" as a separate
// third value.
constexpr CaptionText POLARITY_OF_PICKUP{"Polarity of pick-up", "Polarität des Gebers",
                                         "Polarita snímače"};
// Shared by the four channel boxes, whose rows add their number in the same way.
constexpr CaptionText CHANNEL_CAPTION{"Channel", "Kanal", "Kanál"};
// One row applies this text to four labels, naming them in a single string separated by spaces.
// The start advance row does likewise.
constexpr CaptionText MAXIMUM_ADVANCE{"Maximum advance", "Max. Vorzündung", "Maximální předstih"};
constexpr CaptionText START_ADVANCE{"Start advance", "Startvorzündung", "Startovací předstih"};
constexpr CaptionText LOBE_HEAD{"Lobe", "Leitstück", "Výstupek"};
constexpr CaptionText SECOND_EDGE_HEAD{"2nd Edge", "2. Flanke", "2. hrana"};
constexpr CaptionText SECOND_PICKUP_HEAD{"2nd Pick-up", "2. Geber", "2. snímač"};

// The order is part of the data: BikeCombo follows the label of the bike list, and SynchroCombos
// follows the label of the synchronization method. Keep each fill step in its place when adding
// rows. The LabelRevWoIgnition row sets only the first of its texts, because that one string
// already carries the three languages, divided by # marks.
const CaptionStep STEPS[] = {
    CaptionRow{"TabSheetBike", {"Bike", "Motorrad", "Motocykl"}},
    CaptionRow{"LabelBike", {"Motorbike type", "Motorradtyp", "Typ motocyklu"}},
    FillStep{PageFill::BikeCombo},
    CaptionRow{"GroupBoxRpm", {"Tachometer output", "Drehzahlmesserausgang", "Výstup otáčkoměru"}},
    CaptionRow{"LabelRpmPulsu",
               {"Pulses per revolution", "Impulse pro Umdrehung", "Pulzů na otáčku"}},
    CaptionRow{"LabelRpmKorekce", {"Correction [%]", "Korrektur [%]", "Korekce [%]"}},
    CaptionRow{"RadioGroupPickup1Polarita", POLARITY_OF_PICKUP, " 1"},
    CaptionRow{"RadioGroupPickup2Polarita", POLARITY_OF_PICKUP, " 2"},
    CaptionRow{"CheckBoxZamenaPickup",
               {"Pickups interchange (pin 9 and 20)", "Geber vertauschen (Pin 9 und 20)",
                "Záměna snímačů (pin 9 a 20)"}},
    CaptionRow{"CheckBoxNehlidaPalec",
               {"No polarity check", "Keine Polaritätsprüfung", "Nekontrolovat polaritu"}},
    CaptionRow{"CheckBoxCrossBlock",
               {"Interlock input", "Verriegelungseingang", "Blokovací vstup"}},
    CaptionRow{"CheckBoxPredPalec",
               {"Spark posible before virtual lobe", "Zündfunke vor virtuellem Leitstück möglich",
                "Jiskra možná před virtuálním výstupkem"}},
    CaptionRow{"CheckBoxSpecStart",
               {"Lower advance by start (next edge)", "Kleinere Startvorzündung (nächste Flanke)",
                "Nižší předstih při startu (další hrana)"}},
    CaptionRow{"LabelSpecStartPerc",
               {"Lower advance by start [%]", "Kleinere Startvorzündung [%]",
                "Nižší předstih při startu [%]"}},
    CaptionRow{"CheckBoxSpecDwellByStart",
               {"Special dwell by start", "Spezielle Schließzeit beim Start",
                "Zvláštní sepnutí při startu"}},
    CaptionRow{"LabelKompenz", {"Compensation ", "Kompensation ", "Kompenzace "}},
    CaptionRow{"LabelRevWoIgnition", {REVS_WITHOUT_IGNITION_TEXT}},
    CaptionRow{"GroupBoxSpecial",
               {"Specification of synchronization - Caution - For experienced user only!",
                "Synchronisierung - Achtung - Nur für erfahrene Benutzer!",
                "Nastavení synchronizace - Pozor - Jen pro zkušené uživatele!"}},
    CaptionRow{"LabelSynchro",
               {"Synchronization method", "Synchronisierungsart", "Způsob synchronizace"}},
    FillStep{PageFill::SynchroCombos},
    CaptionRow{
        "LabelPocPalcu",
        {"Number of lobe at rotor", "Anzahl der Leitstücke am Rotor", "Počet výstupků na rotoru"}},
    CaptionRow{
        "LabelPocKanalu",
        {"Number of outputs (coils)", "Anzahl der Ausgänge (Spulen)", "Počet výstupů (cívek)"}},
    CaptionRow{"GroupBoxPalec1", CHANNEL_CAPTION, " 1"},
    CaptionRow{"GroupBoxPalec2", CHANNEL_CAPTION, " 2"},
    CaptionRow{"GroupBoxPalec3", CHANNEL_CAPTION, " 3"},
    CaptionRow{"GroupBoxPalec4", CHANNEL_CAPTION, " 4"},
    CaptionRow{"LabelPalec1Zac LabelPalec2Zac LabelPalec3Zac LabelPalec4Zac", MAXIMUM_ADVANCE},
    CaptionRow{"LabelPalec1End LabelPalec2End LabelPalec3End LabelPalec4End", START_ADVANCE},
    CaptionRow{"LabelLobe", LOBE_HEAD},
    CaptionRow{"LabelHrana2", SECOND_EDGE_HEAD},
    CaptionRow{"LabelSnimac2", SECOND_PICKUP_HEAD},
};

} // namespace

std::span<const CaptionStep> BikeCaptionSteps()
{
    // The span takes its length from the array, so a new row needs no count changed. It is only a
    // view, but the array has static storage and callers may keep it.
    return STEPS;
}
