/*
 * Feeds patch lists built as text to ChoosePatchOffer() and checks which recommendation comes out,
 * with which text and links. Small helpers nest the XML from the inside out: a language text goes
 * into a recommendation, that into a product section, and the sections into a list. The choice
 * depends only on the list, the build date and the language passed in, so no window or application
 * is needed.
 */
#include "app/update/patch_list.h"

#include "common/language_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A fixed date, so that the cases can place their limits exactly on it, a day after it or well
// away from it.
constexpr const char* BUILD_DATE = "2019_04_16";

std::string recommendation(const std::string& attributes, const std::string& body)
{
    return "<recommendation " + attributes + ">\n" + body + "\n</recommendation>\n";
}

std::string section(const std::string& key, const std::string& elements)
{
    return "<product class=\"VEXA4\" key=\"" + key + "\">\n" + elements + "</product>\n";
}

std::string patchList(const std::string& elements)
{
    // The section with key 95 comes first and offers number 99, more than any case uses. Were the
    // key ignored, it would win and give itself away.
    return "<?xml version=\"1.0\"?>\n<patchlist>\n" +
           section("95", recommendation("update_number=\"99\"", "<english>other</english>")) +
           section("96", elements) + "</patchlist>\n";
}

std::string english(const std::string& text)
{
    return "<english>" + text + "</english>";
}

struct SelectionCase {
    const char* name;
    std::string list;
    // The mark for no offer has to be negative, because 0 is a valid number: a recommendation
    // without update_number is offered as 0.
    int number; // -1: nothing offered
    const char* text;
};

TEST(PatchList, TheHighestApplicableNumberIsOfferedAndTheFirstAmongEquals)
{
    // The dates form a half-open range: with a build of 2019_04_16, from="2019_04_16" applies and
    // to="2019_04_16" no longer does. The range is checked before the numbers are compared, so 9
    // starting in May loses to 4, which covers the build date. In the NUL case the length 12 is
    // given because "<patchlist>" has 11 characters; without it the string would end before the
    // zero byte, and the complete list behind it is there to show that reading stops.
    const SelectionCase cases[] = {
        {"highest wins",
         patchList(recommendation("update_number=\"5\"", english("five")) +
                   recommendation("update_number=\"7\"", english("seven")) +
                   recommendation("update_number=\"6\"", english("six"))),
         7, "seven"},
        {"first of two equal numbers",
         patchList(recommendation("update_number=\"7\"", english("first")) +
                   recommendation("update_number=\"7\"", english("second"))),
         7, "first"},
        {"from after the build date",
         patchList(recommendation("update_number=\"7\" from=\"2019_05_01\"", english("later"))), -1,
         ""},
        {"to is exclusive",
         patchList(recommendation("update_number=\"7\" to=\"2019_04_16\"", english("ended"))), -1,
         ""},
        {"from is inclusive",
         patchList(recommendation("update_number=\"7\" from=\"2019_04_16\" to=\"2019_04_17\"",
                                  english("today"))),
         7, "today"},
        {"a newer number out of range loses",
         patchList(recommendation("update_number=\"9\" from=\"2019_05_01\"", english("nine")) +
                   recommendation("update_number=\"4\" from=\"2019_01_01\" to=\"2020_01_01\"",
                                  english("four"))),
         4, "four"},
        {"empty dates are open",
         patchList(recommendation("update_number=\"3\" from=\"\" to=\"\"", english("open"))), 3,
         "open"},
        {"no update number counts as 0",
         patchList(recommendation("from=\"2019_01_01\"", english("zero"))), 0, "zero"},
        {"only another version's section",
         section("95", recommendation("update_number=\"5\"", english("x"))), -1, ""},
        {"section without its end",
         "<product class=\"VEXA4\" key=\"96\">" +
             recommendation("update_number=\"5\"", english("x")),
         -1, ""},
        {"recommendation without its end",
         patchList("<recommendation update_number=\"5\">" + english("x")), -1, ""},
        {"the list ends at a NUL byte",
         std::string("<patchlist>\0", 12) +
             patchList(recommendation("update_number=\"5\"", english("x"))),
         -1, ""},
        {"not a list at all", "\x89PNG\r\n\x1a\n garbage <product <recommendation", -1, ""},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto offer = ChoosePatchOffer(c.list, BUILD_DATE, LANGUAGE_ENGLISH);
        if (c.number < 0) {
            EXPECT_FALSE(offer.has_value());
            continue;
        }
        // Stops the whole test rather than this case, since the lines below read through the
        // optional.
        ASSERT_TRUE(offer.has_value());
        EXPECT_EQ(offer->updateNumber, c.number);
        EXPECT_EQ(offer->text, c.text);
    }
}

struct LanguageCase {
    const char* name;
    int language;
    std::string body;
    const char* text;
    const char* webLink;
};

TEST(PatchList, TextAndWebLinkFollowTheLanguage)
{
    const std::string both = "<czech>česky</czech><english>in English</english>";
    const std::string links = "<web_cz>http://cz.example/</web_cz><web>http://en.example/</web>";
    // Czech takes the Czech text and link and falls back to the English ones, each on its own. The
    // other languages read the English parts and never the Czech: with only Czech text they get a
    // line built from the product, the key and the update number.
    const LanguageCase cases[] = {
        {"English with only Czech text gets the header line", LANGUAGE_ENGLISH,
         "<czech>česky</czech>", "Korvelan patch VEXA4 Key=96 Ver=7", ""},
        {"Czech", LANGUAGE_CZECH, both + links, "česky", "http://cz.example/"},
        {"Czech without Czech text or link", LANGUAGE_CZECH,
         "<english>in English</english><web>http://en.example/</web>", "in English",
         "http://en.example/"},
        {"German reads the English parts", LANGUAGE_GERMAN, both + links, "in English",
         "http://en.example/"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto offer = ChoosePatchOffer(
            patchList(recommendation("update_number=\"7\"", c.body)), BUILD_DATE, c.language);
        ASSERT_TRUE(offer.has_value());
        EXPECT_EQ(offer->text, c.text);
        EXPECT_EQ(offer->webLink, c.webLink);
    }
}

TEST(PatchList, RtfIsMarkedAndLinksAreCut)
{
    // 18 characters of address and 300 more make 318, which is beyond PATCH_LINK_MAX.
    const std::string longLink = "http://dl.example/" + std::string(300, 'a');
    const auto offer =
        ChoosePatchOffer(patchList(recommendation("update_number=\"2\"",
                                                  english("{\\rtf1\\ansi New}") + "<download>" +
                                                      longLink + "</download>")),
                         BUILD_DATE, LANGUAGE_ENGLISH);
    ASSERT_TRUE(offer.has_value());
    // The flag comes from the text itself, which begins with the RTF header; the list has no
    // attribute for it.
    EXPECT_TRUE(offer->rtf);
    EXPECT_EQ(offer->downloadLink, longLink.substr(0, PATCH_LINK_MAX));
    EXPECT_EQ(offer->webLink, "");
}

} // namespace
