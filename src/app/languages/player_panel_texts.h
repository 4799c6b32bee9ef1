#pragma once

#include "app/languages/caption_text.h"

#include <span>

// The player panel's caption.
std::span<const CaptionRow> PlayerPanelCaptions();
// Hints of the player panel's buttons and scroll bar.
std::span<const CaptionRow> PlayerPanelHints();

// The file dialogs' filter and the extension a name typed without one gets.
constexpr const char* IGNLOG_FILE_FILTER = "IGN log file|*.ignlog";
constexpr const char* IGNLOG_DEFAULT_SUFFIX = "ignlog";
