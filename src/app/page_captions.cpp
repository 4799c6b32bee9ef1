/*
 * Holds the captions of the parameter pages in English, German and Czech as one ordered list of
 * steps and hands it out read-only. No control is touched here: applying the steps is left to the
 * caller, who finds each control by the object name in the row. Texts that several controls share
 * are defined once at the top and used by the rows below, where a suffix tells the controls apart.
 * A control renamed on its page therefore has to be renamed here as well, because the compiler
 * can't check these names.
 */
#include "app/page_captions.h"

namespace {

// The order inside a CaptionText is English, German, Czech, here and in the rows below; swapped
// entries would compile and show up only as the wrong language on screen. Two rows use this text
// with the suffixes " 1" and " 2", which gives "Polarity of pick-up 1" and "Polarity of pick-up
// 2".
constexpr CaptionText kPolarityOfPickup{"Polarity of pick-up", "Polarität des Gebers",
                                        "Polarita snímače"};
// Heads the four group boxes GroupBoxPalec1 to GroupBoxPalec4. The text ends without a blank, so
// each suffix brings its own: "Kanál" with " 3" reads "Kanál 3".
constexpr CaptionText kChannel{"Channel", "Kanal", "Kanál"};
// Used by a single row that names four labels in one string, separated by blanks. A change here
// reaches all four, and a control name must not contain a blank, or it would read as two names.
constexpr CaptionText kMaximumAdvance{"Maximum advance", "Maximale Vorzündung",
                                      "Maximální předstih"};
// The counterpart of the text above for the four labels whose names end in "End", again given as
// one row with four names.
constexpr CaptionText kStartAdvance{"Start advance", "Startvorzündung", "Startovací předstih"};
// Here the blank at the end belongs to the text, in all three languages, because the suffixes
// start with the digit: "Multifunction input " and "1 (pin 8)" give "Multifunction input 1 (pin
// 8)". Trimming it would run the words into the number.
constexpr CaptionText kMultifunctionInput{"Multifunction input ", "Multifunktionseingang ",
                                          "Multifunkční vstup "};
// Shared by the check boxes of both multifunction inputs. It takes no suffix, since the input's
// number already stands in the group caption set by the row before.
constexpr CaptionText kInversePolarity{"Inverse polarity", "Umgekehrte Polarität",
                                       "Obrácená polarita"};
constexpr CaptionText kIgnition{"&Ignition", "&Zündung", "&Zapalování"};
// Used for power outputs 1 and 2 alike, so both labels change together. The unit is part of the
// wording and is translated with it: RPM, U/min and ot/min.
constexpr CaptionText kHysteresis{"Hysteresis [RPM]", "Hysterese [U/min]", "Hystereze [ot/min]"};
// Shared by both power outputs. Only the word differs between the languages; the unit ms is the
// same in all three.
constexpr CaptionText kPulse{"Pulse [ms]", "Impuls [ms]", "Pulz [ms]"};
// Also shared by both power outputs, with the same unit in each language.
constexpr CaptionText kFrequency{"Frequency [Hz]", "Frequenz [Hz]", "Frekvence [Hz]"};

// Four kinds of step are mixed here. CaptionRow sets a text with an optional suffix. ItemsRow
// lists the choices of a radio group, split by line breaks; every language needs the same number
// in the same order, as with the three of RadioGroupTpsIap. MessageCaptionRow gives a message
// number in place of a text: 18, 46 and 66 are Advance, Input and Limiter in the message table.
// FillStep marks where a list is filled by code; its index counts from 0, so 0 goes with the
// labels ending in 1. Texts starting with ### pack the three languages into one string, parted by
// ##.
const CaptionStep kSteps[] = {
    CaptionRow{"CheckBoxProgHned",
               {"Programming after change", "Programmieren nach Änderung", "Program. po změně"}},
    CaptionRow{"LabelDwellCalibError",
               {"Stored dwell calibration value out of limits",
                "Gespeicherter Schließzeit-Kalibrierwert außerhalb der Grenzen",
                "Uložená kalibrační hodnota sepnutí je mimo meze"}},
    CaptionRow{"LabelEeDataErr",
               {"Error of programmed data in the ignition!",
                "Fehler der programmierten Daten in der Zündung!",
                "Chyba naprogramovaných dat v zapalování!"}},

    // Miscellaneous page
    CaptionRow{"TabSheetRuzne", {"Miscellaneous", "Verschiedenes", "Různé"}},
    CaptionRow{"LabelLimiter", {"Limiter [rpm]", "Begrenzer [U/min]", "Omezovač [ot/min]"}},
    CaptionRow{"LabelSoftLimiter",
               {"Soft limiter [rpm]", "Weicher Begrenzer [U/min]", "Měkký omezovač [ot/min]"}},
    CaptionRow{"LabelStartLimiterMin",
               {"Start soft limiter [rpm]", "Weicher Startbegrenzer [U/min]",
                "Měkký startovací omezovač [ot/min]"}},
    CaptionRow{"LabelStartLimiter",
               {"Start limiter [rpm]", "Startbegrenzer [U/min]", "Startovací omezovač [ot/min]"}},
    CaptionRow{"LabelStartLimiterDelay",
               {"Start limiter delay [ms]", "Startbegrenzer-Verzögerung [ms]",
                "Zpoždění startovacího omezovače [ms]"}},
    CaptionRow{"LabelRetard", {"Retard [°]", "Spätzündung [°]", "Snížení předstihu [°]"}},
    CaptionRow{"GroupDwell", {"Dwell", "Schließzeit", "Sepnutí"}},
    CaptionRow{"RadioButtonDwellMode0", {"Short", "Kurz", "Krátké"}},
    CaptionRow{"RadioButtonDwellMode1", {"Long", "Lang", "Dlouhé"}},
    CaptionRow{"RadioButtonDwellMode2", {"Manual", "Manuell", "Ruční"}},
    CaptionRow{"RadioButtonDwellMode3", {"Auto", "Auto", "Auto"}},
    CaptionRow{"CheckBoxInNeutralSs",
               {"Inputs for neutral and side stand", "Eingänge für Leerlauf und Seitenständer",
                "Vstupy pro neutrál a boční stojan"}},
    CaptionRow{"RadioGroupTpsIap", {"Sensor", "Sensor", "Snímač"}},
    ItemsRow{"RadioGroupTpsIap", {"No\nTP\nIAP", "Keiner\nTP\nIAP", "Žádný\nTP\nIAP"}},
    CaptionRow{"LabelKompenz", {"Compensation ", "Kompensation ", "Kompenzace "}},
    CaptionRow{"LabelDwellTime", {"Dwell time [us]", "Schließzeit [us]", "Doba sepnutí [us]"}},
    CaptionRow{"LabelDwellCor",
               {"Dwell correction [%]", "Schließzeitkorrektur [%]", "Korekce sepnutí [%]"}},
    CaptionRow{"LabelDwellDyn",
               {"Dwell dynamic addition [%]", "Dynamische Schließzeitzugabe [%]",
                "Dynamické prodloužení sepnutí [%]"}},
    CaptionRow{"LabelDwellMaxTime",
               {"Max. dwell time [us]", "Max. Schließzeit [us]", "Max. doba sepnutí [us]"}},
    CaptionRow{"LabelDwellMaxRPMLobe",
               {"Max rpm for dwell by lobe [rpm]",
                "Max. Drehzahl für Schließzeit nach Leitstück [U/min]",
                "Max. otáčky pro sepnutí podle výstupku [ot/min]"}},

    // Multifunction inputs; the pin suffixes read the same in every language.
    CaptionRow{"RadioGroupInput1", kMultifunctionInput, "1 (pin 8)"},
    CaptionRow{"CheckBoxInverseInput1", kInversePolarity},
    CaptionRow{"RadioGroupInput2", kMultifunctionInput, "2 (pin 19)"},
    CaptionRow{"CheckBoxInverseInput2", kInversePolarity},
    FillStep{PageFill::InputFunctionGroups},
    MessageCaptionRow{"LabelMonInput1In", 46, " 1: ---", "LabelConnection"},
    MessageCaptionRow{"LabelMonInput2In", 46, " 2: ---", "LabelConnection"},

    CaptionRow{"GroupBoxPoti", {"###Potentiometer##Potentiometer##Potenciometr"}},
    CaptionRow{"LabelPotencRozsah", {"###Range -/+##Reichweite -/+##Rozsah -/+"}},
    CaptionRow{"RadioButtonPoti0", {"Off", "Aus", "Vypnuto"}},
    CaptionRow{"RadioButtonPoti1", {"Advance", "Vorzündung", "Předstih"}},
    CaptionRow{"RadioButtonPoti2", {"Start Limiter", "Startbegrenzer", "Startovací omezovač"}},
    CaptionRow{"RadioButtonPoti3", {"Gear shift light", "Schaltblitz", "Kontrolka řazení"}},
    CaptionRow{"RadioButtonPoti4",
               {"Acceleration switch of advance", "Kennfeldumschaltung bei Beschleunigung",
                "Přepnutí předstihu při akceleraci"}},
    CaptionRow{"CheckBoxFourStrokeIgn",
               {"Ignition only during compression stroke (Four stroke mode)",
                "Zündung nur im Verdichtungstakt (Viertaktbetrieb)",
                "Zapalování jen v kompresním zdvihu (čtyřdobý režim)"}},
    CaptionRow{"GroupBoxAcc",
               {"Switching into 2nd advance chart:", "Umschalten auf 2. Vorzündungskennfeld:",
                "Přepnutí na 2. mapu předstihu:"}},
    CaptionRow{"LabelMap2Akcel",
               {"Acc. thres. [rpm/s]", "Beschl.-Schwelle [U/min/s]", "Práh zrychl. [ot/min/s]"}},
    CaptionRow{"RadioGroupCidloLambdaMode",
               {"Type of lambda sensor", "Typ der Lambdasonde", "Typ lambda sondy"}},

    // Bike page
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
               {"Lower advance by start (next edge)",
                "Geringere Vorzündung beim Start (nächste Flanke)",
                "Nižší předstih při startu (další hrana)"}},
    CaptionRow{"LabelSpecStartPerc",
               {"Lower advance by start [%]", "Geringere Vorzündung beim Start [%]",
                "Nižší předstih při startu [%]"}},
    CaptionRow{"CheckBoxSpecDwellByStart",
               {"Special dwell by start", "Spezielle Schließzeit beim Start",
                "Zvláštní sepnutí při startu"}},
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
    CaptionRow{"LabelLobe", {"Lobe", "Leitstück", "Výstupek"}},
    CaptionRow{"LabelHrana2", {"2nd Edge", "2. Flanke", "2. hrana"}},
    CaptionRow{"LabelSnimac2", {"2nd Pick-up", "2. Geber", "2. snímač"}},

    // Advance page
    CaptionRow{"TabSheetAdvance", {"Advance Map", "Vorzündungskennfeld", "Mapa předstihu"}},
    CaptionRow{"LabelBaseAdv",
               {"Base advance [°]", "Grundvorzündung [°]", "Základní předstih [°]"}},

    // Servo page
    CaptionRow{"CheckBoxServoEnable", {"Servo enable", "Servo aktiv", "Servo zapnuto"}},
    CaptionRow{"CheckBoxServoProcenta", {"Percent", "Prozent", "Procenta"}},
    CaptionRow{"LabelServoHyster", {"1/P [mV]"}},
    CaptionRow{"LabelServoNo", {"Off [mV]", "Aus [mV]", "Vyp. [mV]"}},

    // Power outputs 1 and 2: the labels of their run-time edits
    FillStep{PageFill::PowerOutFunctions, 0},
    CaptionRow{"LabelPOutHysteresis1", kHysteresis},
    CaptionRow{"LabelPOutPulse1", kPulse},
    CaptionRow{"LabelPOutFrequency1", kFrequency},
    FillStep{PageFill::PowerOutFunctions, 1},
    CaptionRow{"LabelPOutHysteresis2", kHysteresis},
    CaptionRow{"LabelPOutPulse2", kPulse},
    CaptionRow{"LabelPOutFrequency2", kFrequency},

    // Gear page (its tab stays hidden)
    CaptionRow{"TabSheet_Gear", {"Gear", "Gang", "Převody"}},
    CaptionRow{"RadioGroupGearSystem",
               {"Determining of gear", "Gangerkennung", "Určení převodového stupně"}},
    ItemsRow{
        "RadioGroupGearSystem",
        {"No\nSensor\nRatio Rpm/Speed\nAutomatic ratio Rpm/Speed",
         "Keine\nSensor\nVerhältnis Drehzahl/Geschw.\nAutomatisches Verhältnis Drehzahl/Geschw.",
         "Ne\nSnímač\nPoměr otáčky/rychlost\nAutomatický poměr otáčky/rychlost"}},
    CaptionRow{"LabelPocetGear",
               {"Number of gears", "Anzahl der Gänge", "Počet převodových stupňů"}},
    CaptionRow{"GroupBoxNapetiProGear",
               {"Voltage of gears", "Spannung der Gänge", "Napětí pro převodové stupně"}},
    CaptionRow{"GroupBoxRpmSpeedProGear",
               {"Ratio Rpm/Speed", "Verhältnis Drehzahl/Geschwindigkeit", "Poměr otáčky/rychlost"}},
    CaptionRow{"GroupBoxMonAutoGear",
               {"Automatic from ratio rpm speed",
                "Automatisch aus Verhältnis Drehzahl/Geschwindigkeit",
                "Automaticky z poměru otáček a rychlosti"}},
    CaptionRow{"LabelGearAutoTime", {"Min Time [s]", "Min. Zeit [s]", "Min. doba [s]"}},
    CaptionRow{"LabelGearAutoBand", {"Zone [0.1%]", "Zone [0.1%]", "Pásmo [0.1%]"}},
    CaptionRow{"LabelRpmSpeed", {"Rpm/Speed", "Drehzahl/Geschw.", "Otáčky/rychlost"}},
    CaptionRow{"GroupBoxPulsuProSpeed",
               {"Setting of speedometer", "Einstellung des Tachometers", "Nastavení rychloměru"}},
    ItemsRow{"RadioGroupSpeedMode",
             {"Pulse over 1s for 100 km/h\nDistance for pulse [mm]",
              "Impulse in 1 s bei 100 km/h\nWeg pro Impuls [mm]",
              "Pulzů za 1 s při 100 km/h\nDráha na pulz [mm]"}},
    CaptionRow{"RadioGroupClutchMode",
               {"Quickshift mode", "Schaltautomat-Modus", "Režim quickshiftu"}},
    ItemsRow{
        "RadioGroupClutchMode",
        {"No ignition\nRetard", "Keine Zündung\nSpätzündung", "Bez zapalování\nSnížení předstihu"}},
    CaptionRow{"GroupBoxClutch",
               {"Quickshift - various", "Schaltautomat - Verschiedenes", "Quickshift - různé"}},
    CaptionRow{"LabelClutchPause1",
               {"Quickshift delay #1 [ms]", "Schaltautomat Verzögerung #1 [ms]",
                "Zpoždění quickshiftu #1 [ms]"}},
    CaptionRow{"LabelClutchPause2",
               {"Quickshift delay #2 [ms]", "Schaltautomat Verzögerung #2 [ms]",
                "Zpoždění quickshiftu #2 [ms]"}},
    CaptionRow{"LabelClutchMinRpm",
               {"Min Rpm for quickshift", "Min. Drehzahl für Schaltautomat",
                "Min. otáčky pro quickshift"}},
    CaptionRow{
        "LabelClutchAdv",
        {"Quickshift advance [°]", "Schaltautomat Vorzündung [°]", "Předstih při quickshiftu [°]"}},
    CaptionRow{
        "GroupBoxClutchTime",
        {"Setting according gear", "Einstellung nach Gang", "Nastavení podle převodového stupně"}},
    CaptionRow{"LabelClutchTime",
               {"Quickshift time [ms]", "Schaltautomat Zeit [ms]", "Doba quickshiftu [ms]"}},
    CaptionRow{
        "LabelClutchPause",
        {"Quickshift delay [ms]", "Schaltautomat Verzögerung [ms]", "Zpoždění quickshiftu [ms]"}},
    CaptionRow{
        "GroupBoxGearKor",
        {"Correction according gear", "Korrektur nach Gang", "Korekce podle převodového stupně"}},
    MessageCaptionRow{"LabelGearKorAdv", 18, "  [°]"},
    MessageCaptionRow{"LabelGearKorLimiter", 66, " [rpm]"},

    // N2O page (its tab stays hidden)
    CaptionRow{"CheckBoxGas", {"N2O Enabled", "N2O aktiv", "N2O zapnuto"}},
    CaptionRow{"GroupBoxGas", {"N2O"}},
    CaptionRow{"LabelGas1", {"N2O 1 [%]"}},
    CaptionRow{"LabelGas2", {"N2O 2 [%]"}},
    CaptionRow{"LabelGasD LabelRetardD", {"Delay [ms]", "Verzögerung [ms]", "Zpoždění [ms]"}},
    CaptionRow{"LabelGasT LabelRetardT",
               {"Build up Time [ms]", "Aufbauzeit [ms]", "Doba náběhu [ms]"}},
    CaptionRow{"GroupBoxRetard", {"Retard", "Spätzündung", "Snížení předstihu"}},
    CaptionRow{"LabelRetard1", {"Retard 1 [°]", "Spätzündung 1 [°]", "Snížení předstihu 1 [°]"}},
    CaptionRow{"LabelRetard2", {"Retard 2 [°]", "Spätzündung 2 [°]", "Snížení předstihu 2 [°]"}},
    CaptionRow{"LabelN2O_TPSmin", {"TP min [%]"}},
    CaptionRow{"LabelN2O_Repeat", {"PWM rate [Hz]", "PWM-Frequenz [Hz]", "Frekvence PWM [Hz]"}},

    // Test page
    CaptionRow{"TabSheet_Ladeni", {"Test"}},
    CaptionRow{"ButtonTestIgn1", kIgnition, " 1"},
    CaptionRow{"ButtonTestIgn2", kIgnition, " 2"},
    CaptionRow{"ButtonTestIgn3", kIgnition, " 3"},
    CaptionRow{"ButtonTestIgn4", kIgnition, " 4"},
    CaptionRow{"GroupBoxTestIgn", kIgnition},
    CaptionRow{"LabelTestServo", {"Time [ms]", "Zeit [ms]", "Čas [ms]"}},
    CaptionRow{"LabelHourMeter", {"Hour meter", "Betriebsstunden", "Motohodiny"}},

    // Groups the form keeps hidden
    CaptionRow{"GroupBoxLambdaBar",
               {"###Setting of Lambda bar graph##Einstellung von Lambda "
                "Bargraph##Nastavení pro Lambda graf"}},
    CaptionRow{"LabelLambdaBar0", {"###Beginning##Anfang##Začátek"}},
    CaptionRow{"LabelLambdaBar3", {"###Ending##Ende##Konec"}},
    CaptionRow{"GroupBoxProprietary",
               {"###Proprietary settings##Proprietäre "
                "Einstellungen##Proprietární nastavení"}},
};

} // namespace

// Gives the steps in the order of the table above, as a view and not a copy. The table lives as
// long as the program, so the caller may keep the span and walk it again, for instance after a
// change of language. The elements are const: a caption that depends on the running program has to
// be set by the caller and can't be written into a step.
std::span<const CaptionStep> PageCaptionSteps()
{
    // The span takes its length from the array, so a row can be added or removed above without a
    // count to keep in step.
    return kSteps;
}
