/*
 * Picks one wording out of a text that carries several languages. SelectLanguageText checks the
 * leading "#" marks, splitVariants cuts the rest at each "##", and languageSlot turns the
 * requested language into an index, reading the shared current language when asked to. The result
 * is a new string; a text that fails a check comes back whole.
 */
#include "common/language_text.h"

#include "common/message_boxes.h"
#include "common/utf8_length.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <optional>

namespace {

// Atomic, so one thread may switch the language while another picks a text; relaxed order is
// enough, as the number is published alone.
std::atomic<int> currentLanguage{LANGUAGE_ENGLISH};

constexpr std::size_t MAX_VARIANTS = 3;
// A wording once had to fit a one-byte length; longer ones still point at a
// damaged text table.
constexpr std::size_t MAX_VARIANT_CHARS = 255;
constexpr std::string_view VARIANT_SEPARATOR = "##";
constexpr std::string_view MARKER = "###";
constexpr std::string_view SAME_AS_ENGLISH = "..";

struct Variants {
    // Views into the text given to splitVariants, valid only while that text lives.
    std::array<std::string_view, MAX_VARIANTS> items{};
    std::size_t count = 0;
};

void reportError(const std::string& message)
{
    ShowMessageBox(message, "Error");
}

void reportVariantCount(int count)
{
    char message[96];
    std::snprintf(message, sizeof message, "Chybny pocet jazykovych mutaci (%i > %i || %i==0) !\n ",
                  count, static_cast<int>(MAX_VARIANTS), count);
    reportError(message);
}

std::string_view withoutTrailingBlanks(std::string_view text)
{
    const auto last = text.find_last_not_of(" \t\n\r");
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Splits a text that starts with "###". A wording followed by "##" loses its
// trailing blanks and must not be too long; the last one is taken as it is.
std::optional<Variants> splitVariants(std::string_view text)
{
    Variants variants;
    std::size_t start = MARKER.size();
    // A third wording that is itself followed by "##" ends the loop, and whatever comes after it
    // is ignored.
    while (variants.count < MAX_VARIANTS) {
        // In "###Yes ##Ja" the search starts at 3 and finds 7, so "Yes " is cut out and trimmed;
        // the next start is 9 and the rest is "Ja".
        const std::size_t separator = text.find(VARIANT_SEPARATOR, start);
        if (separator == std::string_view::npos) {
            variants.items[variants.count++] = text.substr(start);
            break;
        }
        const std::string_view variant = text.substr(start, separator - start);
        // Measured before trimming, so trailing blanks count towards the limit.
        if (Utf8Length(variant) > MAX_VARIANT_CHARS) {
            reportError("Prilis dlouha jazykova mutace (>255 chars) !\n" + std::string(text));
            return std::nullopt;
        }
        variants.items[variants.count++] = withoutTrailingBlanks(variant);
        start = separator + VARIANT_SEPARATOR.size();
    }
    return variants;
}

std::size_t languageSlot(int language)
{
    // Resolved before the range check, so a stored language outside 0..2 also ends as English.
    if (language == LANGUAGE_CURRENT) {
        language = LanguageIndex();
    }
    if (language < LANGUAGE_ENGLISH || language > LANGUAGE_CZECH) {
        return LANGUAGE_ENGLISH;
    }
    return static_cast<std::size_t>(language);
}

} // namespace

int LanguageIndex()
{
    return currentLanguage.load(std::memory_order_relaxed);
}

void SetLanguageIndex(int language)
{
    currentLanguage.store(language, std::memory_order_relaxed);
}

std::string SelectLanguageText(std::string_view text, int language)
{
    if (text.empty() || text[0] != '#') {
        return std::string(text);
    }
    if (text.size() < 2 || text[1] != '#') {
        // The byte after a single "#" reads as a variant count, which no
        // text written by hand can hold.
        reportVariantCount(text.size() < 2 ? 0 : static_cast<unsigned char>(text[1]));
        return std::string(text);
    }
    if (!text.starts_with(MARKER)) {
        reportError("Chybi ### na zacatku v jazykovem retezci !\n" + std::string(text));
        return std::string(text);
    }

    const std::optional<Variants> variants = splitVariants(text);
    if (!variants) {
        return std::string(text);
    }

    // A successful split holds at least one wording, even if it is empty as for a bare "###".
    const std::string_view english = variants->items[0];
    const std::size_t slot = languageSlot(language);
    // With two wordings, Czech is slot 2, which is not below the count of 2, so English is used.
    if (slot >= variants->count) {
        return std::string(english);
    }
    const std::string_view chosen = variants->items[slot];
    if (chosen.empty() || chosen == SAME_AS_ENGLISH) {
        return std::string(english);
    }
    return std::string(chosen);
}
