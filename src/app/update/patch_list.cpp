/*
 * Chooses from the update list the one recommendation meant for this build and turns it into a
 * PatchOffer. The list is searched by plain, case-sensitive text matching, not by an XML parser,
 * so tags must be spelled exactly as searched for, spaces included. ChoosePatchOffer narrows the
 * list to the product's section, nextRecommendation cuts elements off its front, and offerOf reads
 * the texts and links of the winner. The pieces passed between them are views into the caller's
 * bytes; the finished offer holds copies and may outlive the list.
 */
#include "app/update/patch_list.h"

#include "common/language_text.h"
#include "common/program_version.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t DATE_CHARS = 11;
constexpr std::string_view EARLIEST_DATE = "0000_00_00";
constexpr std::string_view LATEST_DATE = "9999_99_99";

// Name and version are both part of the searched text, so a section for another version of the
// same product does not match. snprintf cuts the tag at 63 characters instead of overrunning the
// buffer.
std::string productStartTag()
{
    char tag[64];
    std::snprintf(tag, sizeof tag, "<product class=\"%s\" key=\"%i\">", PRODUCT_NAME,
                  PROGRAM_VERSION);
    return tag;
}

std::string defaultOfferLine(int updateNumber)
{
    char line[64];
    std::snprintf(line, sizeof line, "Korvelan patch %s Key=%i Ver=%i", PRODUCT_NAME,
                  PROGRAM_VERSION, updateNumber);
    return line;
}

// The text between <name> and the next </name> in body.
std::optional<std::string_view> elementText(std::string_view body, std::string_view name)
{
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const std::size_t start = FindTag(body, open, true);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = body.substr(start);
    // Searched only behind the opening tag, so an earlier stray end tag cannot match. An empty
    // element gives an empty view, which is not the same as nullopt.
    const std::size_t end = FindTag(rest, close, false);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return rest.substr(0, end);
}

// The value of name="value" in an opening tag, up to the next double quote.
std::optional<std::string_view> attributeValue(std::string_view tag, std::string_view name)
{
    const std::size_t start = FindTag(tag, std::string(name) + "=\"", true);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = tag.substr(start);
    // Without a closing quote find gives npos and the rest of the tag is the value.
    return rest.substr(0, rest.find('"'));
}

// The value read as "%i" does: leading blanks, a sign, decimal, 0x hex or
// 0 octal; 0 when missing or unreadable.
int updateNumberOf(std::string_view tag)
{
    const auto value = attributeValue(tag, "update_number");
    if (!value) {
        return 0;
    }
    const std::string digits(*value);
    char* end = nullptr;
    // Base 0 picks the radix from the prefix: "0x10" gives 16, "010" gives 8, and "12abc" gives 12
    // because reading stops at the first unusable character.
    const long number = std::strtol(digits.c_str(), &end, 0);
    if (end == digits.c_str()) {
        return 0;
    }
    // strtol saturates at the limits of long; where long is wider than int, the clamp keeps a huge
    // number huge instead of letting it wrap.
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

// A missing or empty date takes the fallback, which leaves that end of the range open.
std::string_view dateOf(std::string_view tag, std::string_view name, std::string_view fallback)
{
    const auto value = attributeValue(tag, name);
    if (!value || value->empty()) {
        return fallback;
    }
    return value->substr(0, DATE_CHARS);
}

struct Recommendation {
    std::string_view tag;  // the opening tag's attributes
    std::string_view body; // up to its end tag
};

// The next recommendation element of section, which is moved past it.
std::optional<Recommendation> nextRecommendation(std::string_view& section)
{
    const std::size_t open = FindTag(section, "<recommendation", true);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = section.substr(open);
    const std::size_t tagEnd = FindTag(rest, ">", false);
    if (tagEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view tag = rest.substr(0, tagEnd);
    rest = rest.substr(tagEnd + 1);
    constexpr std::string_view END = "</recommendation>";
    const std::size_t bodyEnd = FindTag(rest, END, false);
    if (bodyEnd == std::string_view::npos) {
        return std::nullopt;
    }
    // section moves only when a whole element was found, which is what lets the caller's loop
    // advance. An element without its end tag ends the search, but those found before it still
    // count.
    section = rest.substr(bodyEnd + END.size());
    return Recommendation{tag, rest.substr(0, bodyEnd)};
}

std::string linkOf(std::optional<std::string_view> text)
{
    return text ? std::string(text->substr(0, PATCH_LINK_MAX)) : std::string();
}

PatchOffer offerOf(const Recommendation& chosen, int updateNumber, int language)
{
    PatchOffer offer;
    offer.updateNumber = updateNumber;
    const bool czech = language == LANGUAGE_CZECH;

    std::optional<std::string_view> text;
    if (czech) {
        text = elementText(chosen.body, "czech");
    }
    // English serves each language other than Czech, and Czech too when the element is missing. An
    // element that is present but empty counts as found, so nothing replaces it.
    if (!text) {
        text = elementText(chosen.body, "english");
    }
    offer.text = text ? std::string(*text) : defaultOfferLine(updateNumber);
    offer.rtf = offer.text.find("{\\rtf1") != std::string::npos;

    std::optional<std::string_view> web;
    if (czech) {
        web = elementText(chosen.body, "web_cz");
    }
    if (!web) {
        web = elementText(chosen.body, "web");
    }
    offer.webLink = linkOf(web);
    offer.downloadLink = linkOf(elementText(chosen.body, "download"));
    return offer;
}

} // namespace

std::size_t FindTag(std::string_view text, std::string_view tag, bool after)
{
    const std::size_t position = text.find(tag);
    if (position == std::string_view::npos || !after) {
        return position;
    }
    return position + tag.size();
}

std::optional<PatchOffer> ChoosePatchOffer(std::string_view list, std::string_view compileDate,
                                           int language)
{
    list = list.substr(0, list.find('\0'));
    const std::size_t start = FindTag(list, productStartTag(), true);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view section = list.substr(start);
    const std::size_t end = FindTag(section, "</product>", false);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    section = section.substr(0, end);

    // Starting at -1 lets an element without a number, read as 0, be chosen, while negative
    // numbers never are. The strict comparison below keeps the first among equals: of 5, 7, 7 the
    // second element wins.
    int best = -1;
    std::optional<Recommendation> chosen;
    while (const auto element = nextRecommendation(section)) {
        const int number = updateNumberOf(element->tag);
        const bool applies = dateOf(element->tag, "from", EARLIEST_DATE) <= compileDate &&
                             compileDate < dateOf(element->tag, "to", LATEST_DATE);
        if (applies && number > best) {
            chosen = element;
            best = number;
        }
    }
    if (!chosen) {
        return std::nullopt;
    }
    return offerOf(*chosen, best, language);
}
