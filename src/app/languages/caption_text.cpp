/*
 * Picks the wording for a language; if either translation is null, the English text goes through
 * SelectLanguageText instead.
 */
#include "app/languages/caption_text.h"

#include "common/language_text.h"

std::string PickText(const CaptionText& text, int language)
{
    if (text.german == nullptr || text.czech == nullptr) {
        return SelectLanguageText(text.english, language);
    }
    switch (language) {
    case LANGUAGE_GERMAN:
        return text.german;
    case LANGUAGE_CZECH:
        return text.czech;
    default:
        return text.english;
    }
}
