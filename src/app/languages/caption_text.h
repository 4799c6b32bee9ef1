#pragma once

#include <string>

// One user-interface text in English, German and Czech. A text given only in
// `english` is the same in every language, or a MultiLanguageText ("###..")
// picked for the language. The three wordings are kept apart (not joined into
// one "###" text) because some of them end in blanks or line breaks that must
// survive.
struct CaptionText {
    const char* english = "";
    const char* german = nullptr;
    const char* czech = nullptr;
};

// The wording of `text` for LanguageIndex value `language` (0..2; anything
// else counts as English).
std::string PickText(const CaptionText& text, int language);

// A caption or hint of one or more controls, named by their object names
// separated by blanks ("MenuRead ButtonRead"). `suffix` is appended to the
// wording in every language.
struct CaptionRow {
    const char* controls;
    CaptionText text;
    const char* suffix = "";
};
