/*
 * Joins the caption steps of the window and its pages into one ordered list for the language
 * switch to walk. Some steps are tables in this file; the others come as spans from the page
 * modules. A step is a plain caption, the items of a radio group, a numbered message with a
 * suffix, or a request to refill a list. The list is the same for every language, so it is built
 * once and reused on each switch. Message steps hold only a number, so the message table must
 * already be in the new language when the walk begins.
 */
#include "app/languages/page_captions.h"

#include "app/pages/advance_texts.h"
#include "app/pages/bike_texts.h"
#include "app/pages/misc_texts.h"
#include "app/pages/power_out_texts.h"
#include "app/pages/servo_texts.h"
#include "app/pages/test_texts.h"

#include <vector>

namespace {

// Controls of the window around the pages.
const CaptionStep WINDOW_STEPS[] = {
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
};

// The live panel's input pins, captioned with the Miscellaneous page's inputs.
const CaptionStep INPUT_MONITOR_STEPS[] = {
    MessageCaptionRow{"LabelMonInput1In", MSG_INPUT, " 1: ---", "LabelConnection"},
    MessageCaptionRow{"LabelMonInput2In", MSG_INPUT, " 2: ---", "LabelConnection"},
};

// Miscellaneous controls of the form that this unit type does not have;
// the program does not build them.
const CaptionStep UNBUILT_MISC_STEPS[] = {
    CaptionRow{"LabelSoftLimiter",
               {"Soft limiter [rpm]", "Weicher Begrenzer [U/min]", "Měkký omezovač [ot/min]"}},
    CaptionRow{"LabelStartLimiterMin",
               {"Start soft limiter [rpm]", "Weicher Startbegrenzer [U/min]",
                "Měkký startovací omezovač [ot/min]"}},
    CaptionRow{"GroupBoxPoti", {"###Potentiometer##Potentiometer##Potenciometr"}},
    CaptionRow{"LabelPotencRozsah", {"###Range -/+##Reichweite -/+##Rozsah -/+"}},
    CaptionRow{"RadioButtonPoti0", {"Off", "Aus", "Vypnuto"}},
    CaptionRow{"RadioButtonPoti1", {"Advance", "Vorzündung", "Předstih"}},
    CaptionRow{"RadioButtonPoti2", {"Start Limiter", "Startbegrenzer", "Startovací omezovač"}},
    CaptionRow{"RadioButtonPoti3", {"Gear shift light", "Schaltblitz", "Kontrolka řazení"}},
    CaptionRow{"RadioButtonPoti4",
               {"Accelaration switch of advance", "Kennfeldumschaltung bei Beschleunigung",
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
};

// The hidden pages.
const CaptionStep OTHER_PAGE_STEPS[] = {
    // Gear page (its tab stays hidden)
    CaptionRow{"TabSheet_Gear", {"Gear", "Gang", "Převody"}},
    CaptionRow{"RadioGroupGearSystem",
               {"Determining of gear", "Gangerkennung", "Určení převodového stupně"}},
    ItemsRow{
        "RadioGroupGearSystem",
        {"No\nSensor\nRation Rpm/Speed\nAutomatic ratio Rpm/Speed",
         "Keine\nSensor\nVerhältnis Drehzahl/Geschw.\nAutomatisches Verhältnis Drehzahl/Geschw.",
         "Ne\nSnímač\nPoměr otáčky/rychlost\nAutomatický poměr otáčky/rychlost"}},
    CaptionRow{"LabelPocetGear",
               {"Number of gears", "Anzahl der Gänge", "Počet převodových stupňů"}},
    CaptionRow{"GroupBoxNapetiProGear",
               {"Voltage of gears", "Spannung der Gänge", "Napětí pro převodové stupně"}},
    CaptionRow{
        "GroupBoxRpmSpeedProGear",
        {"Ration Rpm/Speed", "Verhältnis Drehzahl/Geschwindigkeit", "Poměr otáčky/rychlost"}},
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
    CaptionRow{
        "GroupBoxGearKor",
        {"Correction according gear", "Korrektur nach Gang", "Korekce podle převodového stupně"}},
    MessageCaptionRow{"LabelGearKorAdv", MSG_ADVANCE, "  [°]"},
    MessageCaptionRow{"LabelGearKorLimiter", MSG_LIMITER, " [rpm]"},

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
};

// Written after all pages. Two ways of giving the texts meet here: LabelHourMeter has three
// separate strings, while the rows below pack them into one that opens with ### and parts the
// languages with ##. So "###Beginning##Anfang##Začátek" holds Beginning for English, Anfang for
// German and Začátek for Czech. In GroupBoxLambdaBar the two literals become one string before
// anything reads it, and the blank ending the first keeps "Lambda" and "Bargraph" apart.
const CaptionStep TAIL_STEPS[] = {
    CaptionRow{"LabelHourMeter", {"Hour meter", "Betriebsstunden", "Motohodiny"}},

    // Groups the form keeps hidden
    CaptionRow{"GroupBoxLambdaBar",
               {"###Setting of Lambda bar graph##Einstellung von Lambda "
                "Bargraph##Nastavení pro Lamba graf"}},
    CaptionRow{"LabelLambdaBar0", {"###Beginning##Anfang##Začátek"}},
    CaptionRow{"LabelLambdaBar3", {"###Ending##Ende##Konec"}},
};

// Copies the parts one behind the other, keeping the order inside each. That order is the order of
// writing, so moving a part moves its captions and its refill steps in the walk, and where two
// steps write the same control the later one stands. Keep a refill in its place relative to the
// captions around it.
std::vector<CaptionStep> joinSteps()
{
    std::vector<CaptionStep> steps;
    // The loop runs over a braced list, whose elements must all have one type. Arrays of different
    // lengths are different types, so the local tables are turned into spans explicitly, matching
    // what the page functions return. A new table or page has to be entered here, or the language
    // switch never reaches its captions. The input monitor rows follow the Miscellaneous page, and
    // the tail stays last.
    for (std::span<const CaptionStep> part :
         {std::span<const CaptionStep>(WINDOW_STEPS), MiscCaptionSteps(),
          std::span<const CaptionStep>(INPUT_MONITOR_STEPS),
          std::span<const CaptionStep>(UNBUILT_MISC_STEPS), BikeCaptionSteps(),
          AdvanceCaptionSteps(), ServoCaptionSteps(), PowerOutCaptionSteps(),
          std::span<const CaptionStep>(OTHER_PAGE_STEPS), TestCaptionSteps(),
          std::span<const CaptionStep>(TAIL_STEPS)}) {
        // Copies the steps, so a page's span is needed only until its turn is over. The copied
        // item and message rows still point at the original literals, which last for the whole
        // run. An empty part adds nothing.
        steps.insert(steps.end(), part.begin(), part.end());
    }
    return steps;
}

} // namespace

// Returns a view of the joined list without handing over ownership. Callers may keep the span,
// since the list is never changed or freed while the program runs.
std::span<const CaptionStep> PageCaptionSteps()
{
    // Joined at the first call and kept. It must be static: a span owns nothing, and one over an
    // ordinary local vector would dangle on return. Joining on demand rather than at program start
    // also avoids depending on the order in which the page modules' tables are initialised, as
    // long as the first call comes after start-up.
    static const std::vector<CaptionStep> ALL_STEPS = joinSteps();
    return ALL_STEPS;
}
