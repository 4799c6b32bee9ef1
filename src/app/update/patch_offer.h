#pragma once

#include <QByteArray>

class UpdateCheckHost;

// Picks this build's recommendation from the update list and, when it is
// newer than the declined update, offers it in the update dialog, centred on
// the host's window, and carries out the choice: "don't remind" declines this
// update for good, "download" opens the download link, says what to do with
// the download and closes the window. Panel 0 is cleared once the dialog has
// been shown.
void ShowPatchOffer(const QByteArray& list, UpdateCheckHost& host);
