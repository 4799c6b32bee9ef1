#pragma once

#include "app/languages/page_captions.h"

#include <span>

// The Servo page's captions in the language switch's walk.
std::span<const CaptionStep> ServoCaptionSteps();
