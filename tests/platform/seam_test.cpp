/*
 * Checks the replaceable platform services and the real code behind some of them. The typed suite
 * runs one body for each fake: it compares the address of the implementation in force before,
 * during and after two nested fakes. The remaining tests use no fakes: they run the filter
 * conversion, the web address check and the system clipboard itself.
 */
#include "support/fake_clipboard.h"
#include "support/fake_cursor_warp.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/fake_print_dialogs.h"
#include "support/fake_url_opener.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

// For each seam: its fake and the accessor of the implementation in force.
template <typename FakeType, auto InForce> struct SeamCase {
    using Fake = FakeType;
    // The accessor returns a reference; its address is taken so that the test compares identity,
    // not content.
    static auto* inForce() { return &InForce(); }
};

template <typename Case> class SeamFake : public ::testing::Test {
};

using SeamCases = ::testing::Types<SeamCase<FakeMessageBoxes, &platform::messageBoxPresenter>,
                                   SeamCase<FakeFileDialogs, &platform::fileDialogs>,
                                   SeamCase<FakeClipboard, &platform::clipboard>,
                                   SeamCase<FakeUrlOpener, &platform::urlOpener>,
                                   SeamCase<FakeCursorWarp, &platform::cursorWarp>,
                                   SeamCase<FakePrintDialogs, &platform::printDialogs>>;
TYPED_TEST_SUITE(SeamFake, SeamCases);

TYPED_TEST(SeamFake, NestedFakesPutBackWhatTheyFound)
{
    using Fake = typename TypeParam::Fake;
    // Taken before any fake exists, as the value the outermost fake must put back.
    auto* const programDefault = TypeParam::inForce();
    {
        Fake outer;
        EXPECT_EQ(TypeParam::inForce(), &outer);
        {
            Fake inner;
            EXPECT_EQ(TypeParam::inForce(), &inner);
        }
        // The inner fake must restore the outer one, not the program's default.
        EXPECT_EQ(TypeParam::inForce(), &outer);
    }
    EXPECT_EQ(TypeParam::inForce(), programDefault);
}

TEST(FileDialogFilter, BecomesQtNameFilters)
{
    const struct {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"IGN log file|*.ignlog", "IGN log file (*.ignlog)"},
        {"Ignition Parametrs(*.ign)|*.ign|All Files (*.*)|*.*",
         "Ignition Parametrs(*.ign);;All Files (*.*)"},
        {"Texts (*.txt;*.log)|*.txt;*.log", "Texts (*.txt *.log)"},
        {"Pictures|*.png;*.bmp", "Pictures (*.png *.bmp)"},
        {"Odd one without a pattern", "Odd one without a pattern ()"},
    };
    // Labels and patterns alternate between bars: the patterns go in parentheses with semicolons
    // turned into spaces, so "Pictures|*.png;*.bmp" gives "Pictures (*.png *.bmp)". A pattern list
    // already in the label is not doubled.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::qtNameFilters(c.filter), c.expected) << c.filter;
    }
}

TEST(UrlOpener, TakesOnlyWebAddresses)
{
    const struct {
        const char* url;
        bool web;
    } cases[] = {
        {"http://www.example.com/manual_en.htm", true},
        {"HTTPS://example.com/download/setup.exe", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"http://", false},
        {"/home/user/page.html", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::isWebAddress(c.url), c.web) << c.url;
    }
}

TEST(SystemClipboard, HoldsTextAndPrivateDataTogetherUntilTheNextCopy)
{
    int argc = 1;
    char name[] = "test_platform";
    char* argv[] = {name, nullptr};
    // Qt's clipboard needs a QGuiApplication, which keeps references to argc and argv, so both
    // must outlive it.
    QGuiApplication application(argc, argv);
    platform::Clipboard& clipboard = platform::clipboard();

    clipboard.setContent("1\t2\n", {{"application/x-vexa-sheet", "key\tvalue\n"}});
    EXPECT_EQ(clipboard.text(), "1\t2\n");
    EXPECT_TRUE(clipboard.hasFormat(platform::PLAIN_TEXT_MIME));
    EXPECT_EQ(clipboard.data("application/x-vexa-sheet"), "key\tvalue\n");

    // A plain text copy must drop the private format too, or a paste could pick up the old sheet.
    clipboard.setText("3");
    EXPECT_EQ(clipboard.text(), "3");
    EXPECT_FALSE(clipboard.hasFormat("application/x-vexa-sheet"));
}

} // namespace
