#pragma once

#include "app/languages/page_captions.h"

#include <span>

// The Miscellaneous page's captions in the language switch's walk, with the
// refill of the input groups at its place.
std::span<const CaptionStep> MiscCaptionSteps();

// Captions of the page that read the same in every language.
std::span<const CaptionRow> MiscFixedTexts();
