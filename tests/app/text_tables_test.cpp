/*
 * Walks through the text tables behind the menus, hints, page captions and item lists, and checks
 * them in English, German and Czech. One helper gathers the picked texts of a language into a flat
 * list, so a single loop can test them all. The other tests pin down properties of single tables:
 * codes that match positions, captions by output number, and the order of the input functions.
 */
#include "app/languages/caption_text.h"
#include "app/languages/item_lists.h"
#include "app/languages/menu_texts.h"
#include "app/languages/page_captions.h"
#include "common/language_text.h"
#include "support/fake_message_boxes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every text the tables hold, as the language switch and the pages pick them.
std::vector<std::string> everyPickedText(int language)
{
    std::vector<std::string> texts;
    auto addRows = [&](std::span<const CaptionRow> rows) {
        for (const CaptionRow& row : rows) {
            texts.push_back(PickText(row.text, language));
        }
    };
    addRows(MenuCaptionTable());
    addRows(HintTable());
    // A step is a variant; kinds other than a caption or an items row are passed over here.
    for (const CaptionStep& step : PageCaptionSteps()) {
        if (const auto* row = std::get_if<CaptionRow>(&step)) {
            texts.push_back(PickText(row->text, language));
        } else if (const auto* items = std::get_if<ItemsRow>(&step)) {
            texts.push_back(PickText(items->lines, language));
        }
    }
    for (auto list : {SynchroItems(), IgnitionsPerRevolutionItems(), PowerOutFunctionItems()}) {
        for (const CodedItem& item : list) {
            texts.push_back(SelectLanguageText(item.text, language));
        }
    }
    // These items have a type of their own, with a display order besides the code, so they cannot
    // join the loop above.
    for (const InputFunctionItem& item : InputFunctionItems()) {
        texts.push_back(SelectLanguageText(item.text, language));
    }
    // Stops at 2 because numbers from 3 on give an empty caption, which the check for empty texts
    // would reject.
    for (int output = 0; output < 3; ++output) {
        texts.push_back(SelectLanguageText(PowerOutGroupCaption(output), language));
    }
    return texts;
}

// A malformed multi-language text would pop up an error box in front of the
// user; a leftover placeholder word would be shown as it stands.
TEST(TextTables, EveryTextIsWellFormedAndFilledInEveryLanguage)
{
    // Has to exist before the first text is picked, so that an error box raised by any of them is
    // counted.
    FakeMessageBoxes boxes;
    for (int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        for (const std::string& text : everyPickedText(language)) {
            EXPECT_FALSE(text.empty()) << "language " << language;
            EXPECT_EQ(text.find("LNG_"), std::string::npos) << text;
            EXPECT_EQ(text.find("##"), std::string::npos) << text;
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(TextTables, TriggerTypesCanBeLookedUpByCode)
{
    ASSERT_EQ(SynchroItems().size(), 20u);
    // Each code equals its position, so the list can be indexed by code directly.
    for (int code = 0; code < 20; ++code) {
        EXPECT_EQ(SynchroItems()[code].code, code);
    }
}

TEST(TextTables, PowerOutCaptions)
{
    // Outputs count from 0 but captions from 1, so output 1 reads "Power out 2".
    EXPECT_EQ(SelectLanguageText(PowerOutGroupCaption(1), LANGUAGE_GERMAN), "Power out 2 (pin 12)");
    EXPECT_EQ(SelectLanguageText(PowerOutGroupCaption(0), LANGUAGE_CZECH), "Power out 1 (pin 3)");
    EXPECT_EQ(std::string(PowerOutGroupCaption(3)), "");
    EXPECT_EQ(std::string(PowerOutGroupCaption(7)), "");
}

TEST(TextTables, InputsOfferTheirSevenFunctionsInDisplayOrder)
{
    std::vector<std::pair<int, int>> offered; // order, code
    for (const InputFunctionItem& item : InputFunctionItems()) {
        // The mask has one bit per function code: code 5 is offered when bit 5, worth 32, is set.
        if (INPUT_FUNCTION_MASKS[0] & (1u << item.code)) {
            offered.emplace_back(item.order, item.code);
        }
    }
    // Pairs compare by their first member, so this sorts by display order and uses the code only
    // to break ties.
    std::sort(offered.begin(), offered.end());
    std::vector<int> codes;
    for (const auto& entry : offered) {
        codes.push_back(entry.second);
    }
    // Code 4 must not be among the functions offered for the first input.
    EXPECT_EQ(codes, (std::vector<int>{0, 1, 2, 3, 5, 6, 7}));
}

} // namespace
