/*
 * Supplies the wording of one page as two constant tables. The first is an ordered list of steps:
 * captions in English, German and Czech, one item list, and a closing refill of the input groups.
 * The second holds captions with a single wording for all languages. Two accessor functions hand
 * the tables out as spans, so a caller reads them in place and copies nothing.
 */
#include "app/pages/misc_texts.h"

namespace {

// The trailing blank is part of each text: a row adds its suffix straight after it, so "1 (pin 8)"
// gives "Multifunction input 1 (pin 8)". Without the blank the words would run together.
constexpr CaptionText MULTIFUNCTION_INPUT{"Multifunction input ", "Multifunktionseingang ",
                                          "Multifunkční vstup "};
// Shared by the check boxes of both inputs, so their wording cannot drift apart.
constexpr CaptionText INVERSE_POLARITY{"Inverse polarity", "Umgekehrte Polarität",
                                       "Obrácená polarita"};

// Texts stand in the order English, German, Czech in every row. The item list separates its
// entries by line breaks and keeps the same three positions in each language, so position 1 is TP
// whichever is chosen. The refill stands last, after the captions of both input groups.
const CaptionStep STEPS[] = {
    CaptionRow{"TabSheetRuzne", {"Miscellaneous", "Verschiedenes", "Různé"}},
    CaptionRow{"GroupBoxLimiters", {"Limiters", "Begrenzer", "Omezovače"}},
    CaptionRow{"LabelLimiter", {"Limiter [rpm]", "Begrenzer [U/min]", "Omezovač [ot/min]"}},
    CaptionRow{"LabelStartLimiter",
               {"Start limiter [rpm]", "Startbegrenzer [U/min]", "Startovací omezovač [ot/min]"}},
    CaptionRow{"LabelStartLimiterDelay",
               {"Start limiter delay [ms]", "Startbegrenzer Verzög. [ms]",
                "Zpoždění start. omezovače [ms]"}},
    CaptionRow{"LabelRetard", {"Retard [°]", "Spätzündung [°]", "Snížení předstihu [°]"}},
    CaptionRow{"GroupBoxQuickshift", {"Quickshift", "Schaltautomat", "Quickshift"}},
    CaptionRow{"LabelClutchTime",
               {"Quickshift time [ms]", "Schaltautomat Zeit [ms]", "Doba quickshiftu [ms]"}},
    CaptionRow{
        "LabelClutchPause",
        {"Quickshift delay [ms]", "Schaltautomat Verzögerung [ms]", "Zpoždění quickshiftu [ms]"}},
    CaptionRow{"GroupDwell", {"Dwell", "Schließzeit", "Sepnutí"}},
    CaptionRow{"RadioButtonDwellMode0", {"Short", "Kurz", "Krátké"}},
    CaptionRow{"RadioButtonDwellMode1", {"Long", "Lang", "Dlouhé"}},
    CaptionRow{"RadioButtonDwellMode2", {"Manual", "Manuell", "Ruční"}},
    CaptionRow{"RadioButtonDwellMode3", {"Auto", "Auto", "Auto"}},
    CaptionRow{"LabelDwellTime", {"Dwell time [us]", "Schließzeit [us]", "Doba sepnutí [us]"}},
    CaptionRow{"LabelDwellCor",
               {"Dwell correction [%]", "Schließzeitkorrektur [%]", "Korekce sepnutí [%]"}},
    CaptionRow{"LabelDwellDyn",
               {"Dwell dynamic addition [%]", "Dynamische Schließzeitzugabe [%]",
                "Dynamické prodloužení sepnutí [%]"}},
    CaptionRow{"LabelDwellMaxTime",
               {"Max. dwell time [us]", "Max. Schließzeit [us]", "Max. doba sepnutí [us]"}},
    CaptionRow{
        "LabelMinDurationDischarge",
        {"Min. duration of discharge [us]", "Min. Entladedauer [us]", "Min. doba výboje [us]"}},
    CaptionRow{"LabelDwellMaxRPMLobe",
               {"Max rpm for dwell by lobe [rpm]", "Schließzeit nach Leitstück bis [U/min]",
                "Sepnutí podle výstupku do [ot/min]"}},
    CaptionRow{"RadioGroupTpsIap", {"Sensor", "Sensor", "Snímač"}},
    ItemsRow{"RadioGroupTpsIap", {"No\nTP\nIAP", "keinen\nTP\nIAP", "Žádný\nTP\nIAP"}},

    // Multifunction inputs; the pin suffixes read the same in every language.
    CaptionRow{"CheckBoxInNeutralSs",
               {"Inputs for neutral side and stand", "Eingänge für Leerlauf und Seitenständer",
                "Vstupy pro neutrál a boční stojan"}},
    CaptionRow{"RadioGroupInput1", MULTIFUNCTION_INPUT, "1 (pin 8)"},
    CaptionRow{"CheckBoxInverseInput1", INVERSE_POLARITY},
    CaptionRow{"RadioGroupInput2", MULTIFUNCTION_INPUT, "2 (pin 19)"},
    CaptionRow{"CheckBoxInverseInput2", INVERSE_POLARITY},
    FillStep{PageFill::InputFunctionGroups},
};

// One text per row is enough here, as these captions do not change with the language.
const CaptionRow FIXED_TEXTS[] = {
    {"BitBtnTps0", {"Set TPS 0 %"}},
    {"BitBtnTps100", {"Set TPS 100 %"}},
};

} // namespace

std::span<const CaptionStep> MiscCaptionSteps()
{
    // The array has static storage, so the span stays valid after the return.
    return STEPS;
}

std::span<const CaptionRow> MiscFixedTexts()
{
    return FIXED_TEXTS;
}
