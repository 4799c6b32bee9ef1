#pragma once

#include "app/languages/page_captions.h"

#include <span>

// The Advance page's captions in the language switch's walk.
std::span<const CaptionStep> AdvanceCaptionSteps();

// Captions of the page that read the same in every language.
std::span<const CaptionRow> AdvanceFixedTexts();
