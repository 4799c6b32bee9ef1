#pragma once

#include "app/languages/page_captions.h"

#include <span>

// The Bike page's captions in the language switch's walk, with the refills
// of its selectors at their places.
std::span<const CaptionStep> BikeCaptionSteps();

// LabelRevWoIgnition: the revolutions at start without ignition, or with
// collective ignitions for the kick-start trigger (multi-language texts).
inline constexpr const char* REVS_WITHOUT_IGNITION_TEXT =
    "###Revolutions without ignition##Umdrehungen ohne Zündung##Počet otáček bez zápalu";
inline constexpr const char* REVS_COLLECTIVE_IGNITION_TEXT =
    "###Revolutions with collective ignitions##Umdrehungen mit kollektiver "
    "Zündungen##Počet otáček s kolektivními zápaly";

// Shown in the rpm-output pulses box when the output follows a pick-up.
inline constexpr const char* RPM_PULSES_PICKUP_1_TEXT = "pickup 1";
inline constexpr const char* RPM_PULSES_PICKUP_2_TEXT = "pickup 2";
