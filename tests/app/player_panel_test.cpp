/*
 * Drives a PlayerPanel by clicking its buttons and reads the outcome from the recorder it is built
 * on, the fake dialogs and the fake host. One test records a log of simulated frames, plays the
 * same file back, seeks with the scroll bar, pauses, resumes and stops, so each stage depends on
 * the state the one before left. The clock, the frame and the recorder come from the RecorderRig
 * base, which lets a test advance time and data by hand. The other test switches the language and
 * compares the title and tips with the text tables.
 */
#include "app/live/player_panel.h"

#include "app/languages/player_panel_texts.h"
#include "qt_app_fixture.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/fake_recorder_host.h"

#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <vector>

namespace {

class PlayerPanelTest : public QtAppTest, protected RecorderRig {
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        // The base SetUp has to run first, because a widget cannot be built without a
        // QApplication.
        panel = std::make_unique<PlayerPanel>(recorder);
    }
    void TearDown() override
    {
        // Goes before the base TearDown, which may destroy the QApplication the widget depends on.
        panel.reset();
        QtAppTest::TearDown();
    }

    QToolButton& button(int number) const
    {
        auto* found =
            panel->findChild<QToolButton*>(QStringLiteral("SpeedButtonPlay%1").arg(number));
        EXPECT_NE(found, nullptr);
        return *found;
    }
    QScrollBar& scrollBar() const
    {
        return *panel->findChild<QScrollBar*>(QStringLiteral("ScrollBarPlay"));
    }
    QLabel& label(const char* name) const
    {
        return *panel->findChild<QLabel*>(QString::fromLatin1(name));
    }
    // In button order: 1 records, 2 plays or resumes, 3 pauses, 4 stops. An idle recorder gives
    // {true, true, false, false}.
    std::vector<bool> enabledButtons() const
    {
        return {button(1).isEnabled(), button(2).isEnabled(), button(3).isEnabled(),
                button(4).isEnabled()};
    }

    QTemporaryDir folder;
    FakeMessageBoxes boxes;
    FakeFileDialogs dialogs;
    std::unique_ptr<PlayerPanel> panel;
};

TEST_F(PlayerPanelTest, RecordsAndPlaysBackThroughItsButtons)
{
    EXPECT_EQ(enabledButtons(), (std::vector{true, true, false, false}));
    EXPECT_TRUE(scrollBar().isHidden());
    EXPECT_TRUE(label("LabelPlayPos").isHidden());

    button(1).click(); // cancelled dialog
    EXPECT_EQ(recorder.state(), PLAYER_IDLE);

    const std::string ride = folder.filePath(QStringLiteral("ride.ignlog")).toStdString();
    dialogs.saveAnswers.push_back(ride);
    button(1).click();
    // The cancelled click also counts as a shown dialog, so this one is the second, at index 1.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, FakeFileDialogs::Kind::Save);
    EXPECT_EQ(dialogs.shown[1].request.filter, "IGN log file|*.ignlog");
    EXPECT_EQ(dialogs.shown[1].request.defaultSuffix, "ignlog");
    EXPECT_EQ(recorder.state(), PLAYER_RECORDING);
    EXPECT_EQ(enabledButtons(), (std::vector{false, false, false, true}));
    EXPECT_FALSE(label("LabelPlayPos").isHidden());
    EXPECT_EQ(label("LabelPlayPos").text(), QStringLiteral("Recording (3) 0 seconds"));
    for (int second = 0; second < 4; ++second) {
        // One frame per simulated second, with byte 1 running from 10 to 13, so a replayed frame
        // can be told by its value.
        clock.steady += 1000;
        frame.bytes[1] = static_cast<std::uint8_t>(10 + second);
        recorder.LogMonitorFrame();
    }
    button(4).click();
    EXPECT_EQ(recorder.state(), PLAYER_IDLE);

    dialogs.openAnswers.push_back(ride);
    button(2).click();
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].kind, FakeFileDialogs::Kind::Open);
    EXPECT_EQ(recorder.state(), PLAYER_PLAYING);
    EXPECT_EQ(enabledButtons(), (std::vector{false, false, true, true}));
    EXPECT_FALSE(scrollBar().isHidden());
    EXPECT_EQ(scrollBar().maximum(), 4);

    // The panel's own writes into the scroll bar replay nothing.
    clock.steady += 1000;
    recorder.PlayTick();
    panel->UpdatePlayerControls();
    EXPECT_EQ(scrollBar().value(), 1);
    EXPECT_EQ(host.shownFrames, (std::vector{0, 10}));
    // The user's do.
    scrollBar().setValue(3);
    // Position 1 showed the first frame logged in the loop, so position 3 shows the third: 10 + 2
    // = 12. The seek jumps there without showing 11.
    EXPECT_EQ(host.shownFrames, (std::vector{0, 10, 12}));
    EXPECT_EQ(recorder.position(), 3);

    button(3).click();
    EXPECT_EQ(recorder.state(), PLAYER_PLAYING_PAUSED);
    EXPECT_EQ(enabledButtons(), (std::vector{false, true, false, true}));
    EXPECT_TRUE(label("LabelPlayPos").text().startsWith(QStringLiteral("Play (3) - pause ")));
    button(2).click(); // resumes without asking for a file
    EXPECT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(recorder.state(), PLAYER_PLAYING);
    button(4).click();
    EXPECT_EQ(recorder.state(), PLAYER_IDLE);
    EXPECT_TRUE(scrollBar().isHidden());
}

TEST_F(PlayerPanelTest, TextsNameItsOwnControlsInEveryLanguage)
{
    // Czech has to stay last, because the title check after the loop expects the Czech text.
    for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        panel->applyLanguage(language);
        EXPECT_EQ(panel->title().toStdString(), PickText(PlayerPanelCaptions()[0].text, language));
        for (const CaptionRow& row : PlayerPanelHints()) {
            const QList<QWidget*> found =
                panel->findChildren<QWidget*>(QString::fromLatin1(row.controls));
            // Exactly one match: none would mean a hint without a control, two an ambiguous object
            // name.
            ASSERT_EQ(found.size(), 1) << row.controls;
            EXPECT_EQ(found[0]->toolTip().toStdString(), PickText(row.text, language));
            EXPECT_EQ(found[0]->statusTip(), found[0]->toolTip());
        }
    }
    EXPECT_EQ(panel->objectName(), QStringLiteral("GroupBoxPlayer"));
    EXPECT_EQ(panel->title(), QString::fromUtf8("Přehrávač monitoru"));
}

} // namespace
