#pragma once

#include "app/languages/caption_text.h"

#include <span>

// Captions of the menus and of the buttons that share a menu item's text.
std::span<const CaptionRow> MenuCaptionTable();

// Hints (status-bar help texts) of menu items and controls.
std::span<const CaptionRow> HintTable();
