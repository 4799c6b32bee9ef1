#pragma once

// Puts Qt's own texts (the buttons of message boxes, the file and print
// dialogs) into `language` (LANGUAGE_ENGLISH, _GERMAN or _CZECH) from the
// system's Qt translations. Where they are not installed, Qt stays English.
// Returns whether a translation is in use.
bool UseQtTranslation(int language);
