/*
 * Holds the page's caption tables and hands them out as spans over static arrays, so callers own
 * nothing and may keep the spans.
 */
#include "app/pages/advance_texts.h"

namespace {

const CaptionStep STEPS[] = {
    CaptionRow{"TabSheetAdvance", {"Advance Map", "Vorzündungskennfeld", "Mapa předstihu"}},
    CaptionRow{"LabelBaseAdv",
               {"Base advance [°]", "Grundvorzündung [°]", "Základní předstih [°]"}},
    MessageCaptionRow{"LabelCorections", MSG_CYLINDER_CORRECTION, ""},
};

// The page pairs these rows with its correction boxes by index, so their order matters.
const CaptionRow FIXED_TEXTS[] = {
    {"LabelCor1", {"1"}}, {"LabelCor2", {"2"}}, {"LabelCor3", {"3"}}, {"LabelCor4", {"4"}}};

} // namespace

std::span<const CaptionStep> AdvanceCaptionSteps()
{
    return STEPS;
}

std::span<const CaptionRow> AdvanceFixedTexts()
{
    return FIXED_TEXTS;
}
