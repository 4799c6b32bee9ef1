#pragma once

#include "app/languages/page_captions.h"

#include <span>

// The Test page's captions in the language switch's walk.
std::span<const CaptionStep> TestCaptionSteps();

// Captions of the page that read the same in every language.
std::span<const CaptionRow> TestFixedTexts();
