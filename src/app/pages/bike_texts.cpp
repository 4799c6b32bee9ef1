#include "app/pages/bike_texts.h"

namespace {

constexpr CaptionText kPolarityOfPickup{"Polarity of pick-up", "Polarität des Gebers",
                                        "Polarita snímače"};
constexpr CaptionText kChannel{"Channel", "Kanal", "Kanál"};
constexpr CaptionText kMaximumAdvance{"Maximum advance", "Max. Vorzündung", "Maximální předstih"};
constexpr CaptionText kStartAdvance{"Start advance", "Startvorzündung", "Startovací předstih"};
constexpr CaptionText kLobe{"Lobe", "Leitstück", "Výstupek"};
constexpr CaptionText kSecondEdge{"2nd Edge", "2. Flanke", "2. hrana"};
constexpr CaptionText kSecondPickup{"2nd Pick-up", "2. Geber", "2. snímač"};

const CaptionStep kSteps[] = {
    CaptionRow{"TabSheetBike", {"Bike", "Motorrad", "Motocykl"}},
    CaptionRow{"LabelBike", {"Motorbike type", "Motorradtyp", "Typ motocyklu"}},
    FillStep{PageFill::BikeCombo},
    CaptionRow{"GroupBoxRpm", {"Tachometer output", "Drehzahlmesserausgang", "Výstup otáčkoměru"}},
    CaptionRow{"LabelRpmPulsu",
               {"Pulses per revolution", "Impulse pro Umdrehung", "Pulzů na otáčku"}},
    CaptionRow{"LabelRpmKorekce", {"Correction [%]", "Korrektur [%]", "Korekce [%]"}},
    CaptionRow{"RadioGroupPickup1Polarita", kPolarityOfPickup, " 1"},
    CaptionRow{"RadioGroupPickup2Polarita", kPolarityOfPickup, " 2"},
    CaptionRow{"CheckBoxZamenaPickup",
               {"Pickups interchange (pin 9 and 20)", "Geber vertauschen (Pin 9 und 20)",
                "Záměna snímačů (pin 9 a 20)"}},
    CaptionRow{"CheckBoxNehlidaPalec",
               {"No polarity check", "Keine Polaritätsprüfung", "Nekontrolovat polaritu"}},
    CaptionRow{"CheckBoxCrossBlock",
               {"Interlock input", "Verriegelungseingang", "Blokovací vstup"}},
    CaptionRow{"CheckBoxPredPalec",
               {"Spark possible before virtual lobe", "Zündfunke vor virtuellem Leitstück möglich",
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
               {"Specification of synchronization - Caution - For experienced users only!",
                "Synchronisierung - Achtung - Nur für erfahrene Benutzer!",
                "Nastavení synchronizace - Pozor - Jen pro zkušené uživatele!"}},
    CaptionRow{"LabelSynchro",
               {"Synchronization method", "Synchronisierungsart", "Způsob synchronizace"}},
    FillStep{PageFill::SynchroCombos},
    CaptionRow{
        "LabelPocPalcu",
        {"Number of lobes on rotor", "Anzahl der Leitstücke am Rotor", "Počet výstupků na rotoru"}},
    CaptionRow{
        "LabelPocKanalu",
        {"Number of outputs (coils)", "Anzahl der Ausgänge (Spulen)", "Počet výstupů (cívek)"}},
    CaptionRow{"GroupBoxPalec1", kChannel, " 1"},
    CaptionRow{"GroupBoxPalec2", kChannel, " 2"},
    CaptionRow{"GroupBoxPalec3", kChannel, " 3"},
    CaptionRow{"GroupBoxPalec4", kChannel, " 4"},
    CaptionRow{"LabelPalec1Zac LabelPalec2Zac LabelPalec3Zac LabelPalec4Zac", kMaximumAdvance},
    CaptionRow{"LabelPalec1End LabelPalec2End LabelPalec3End LabelPalec4End", kStartAdvance},
    CaptionRow{"LabelLobe", kLobe},
    CaptionRow{"LabelHrana2", kSecondEdge},
    CaptionRow{"LabelSnimac2", kSecondPickup},
};

} // namespace

std::span<const CaptionStep> BikeCaptionSteps()
{
    return kSteps;
}
