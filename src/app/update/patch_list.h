#pragma once

#include <optional>
#include <string>
#include <string_view>

// The first occurrence of tag in text; the position just after it when
// `after` is set, else its own position; npos when text does not hold it.
// Callers limit the search by passing only the part of the text before the
// limit.
std::size_t FindTag(std::string_view text, std::string_view tag, bool after);

// The recommendation of the update list that this build is offered.
struct PatchOffer {
    int updateNumber = 0;
    // The offer in the list's own bytes: plain text, or RTF when rtf is set.
    std::string text;
    bool rtf = false;
    // As the list gives them (at most PATCH_LINK_MAX characters); may be empty.
    std::string webLink;
    std::string downloadLink;
};

inline constexpr std::size_t PATCH_LINK_MAX = 249;

// Reads the PatchList document: in this product's section, the
// recommendations whose from..to date range (to exclusive, compared as texts)
// holds compileDate; the highest update number wins, the first among equals.
// The texts and links are those of `language` (a LanguageIndex value).
// nullopt when the list has no section for this product or no recommendation
// applies. The list ends at its first NUL byte.
std::optional<PatchOffer> ChoosePatchOffer(std::string_view list, std::string_view compileDate,
                                           int language);
