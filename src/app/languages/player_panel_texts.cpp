/*
 * Keeps the player panel's caption and hints in three languages and lends them out as spans over
 * constant arrays.
 */
#include "app/languages/player_panel_texts.h"

namespace {

const CaptionRow CAPTIONS[] = {
    {"GroupBoxPlayer", {"Monitor player", "Monitor-Player", "Přehrávač monitoru"}},
};

// Each row is tied to its control by name alone, so a renamed button needs its row changed too.
const CaptionRow HINTS[] = {
    {"SpeedButtonPlay1",
     {"Record the session to a file", "Sitzung in eine Datei aufzeichnen",
      "Nahrát relaci do souboru"}},
    {"SpeedButtonPlay2",
     {"Play a recorded session", "Aufgezeichnete Sitzung abspielen", "Přehrát nahranou relaci"}},
    {"SpeedButtonPlay3", {"Pause", "Pause", "Pozastavit"}},
    {"SpeedButtonPlay4", {"Stop", "Stopp", "Zastavit"}},
    {"ScrollBarPlay",
     {"Position in the recording", "Position in der Aufzeichnung", "Pozice v záznamu"}},
};

} // namespace

std::span<const CaptionRow> PlayerPanelCaptions()
{
    return CAPTIONS;
}

std::span<const CaptionRow> PlayerPanelHints()
{
    return HINTS;
}
