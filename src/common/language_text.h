#pragma once

#include <string>
#include <string_view>

// Values of LanguageIndex.
constexpr int LANGUAGE_ENGLISH = 0;
constexpr int LANGUAGE_GERMAN = 1;
constexpr int LANGUAGE_CZECH = 2;
// Passed as the language of SelectLanguageText: use the current LanguageIndex.
constexpr int LANGUAGE_CURRENT = -1;

// The language of the user interface, chosen from the menu, the settings or
// the command line. Read on every pick, so a switch shows on the next text.
int LanguageIndex();
void SetLanguageIndex(int language);

// A MultiLanguageText holds up to three wordings (English, German, Czech) in
// one UTF-8 string: "###Read error !##Lesefehler !##Chyba čtení !".
//
// Returns the wording for `language` (0..2, LANGUAGE_CURRENT, anything else
// counts as English). An empty or ".." wording, or one that is not given,
// falls back to English; blanks before a "##" are dropped. A text that does
// not start with "#" comes back unchanged. A malformed text is reported in an
// "Error" box and comes back unchanged.
std::string SelectLanguageText(std::string_view text, int language = LANGUAGE_CURRENT);
