#pragma once

#include "app/languages/page_captions.h"

#include <span>

// The Power out page's captions in the language switch's walk, with the
// refills of the outputs' function lists at their places.
std::span<const CaptionStep> PowerOutCaptionSteps();

// Captions of the page that read the same in every language.
std::span<const CaptionRow> PowerOutFixedTexts();
