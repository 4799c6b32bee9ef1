/*
 * Checks the about box through its child labels, found by object name, and through the pixels it
 * draws. LayOutAbout fills in the texts, caption and geometry for the language set at that moment,
 * so the tests set the language first and lay out afterwards. ShowAbout runs the box until it
 * closes, and there the OK label is clicked with mouse events sent straight to it.
 */
#include "app/about/about_box.h"

#include "qt_app_fixture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>

namespace {

using AboutBox = QtAppTest;

// The name must be that of a QLabel inside the box, because the pointer found is used at once.
QString labelText(const TFormAbout& box, const char* name)
{
    return box.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

TEST_F(AboutBox, ShowsBuildDateTimeAndVersion)
{
    TFormAbout box;
    box.LayOutAbout(0);
    EXPECT_EQ(labelText(box, "LabelRsKey"), "Version - 96.0");
    // The compiler's forms, as "Apr 16 2019" and "10:52:00".
    const QRegularExpression date(QStringLiteral("^[A-Z][a-z]{2} [ 123][0-9] 2[0-9]{3}$"));
    const QRegularExpression time(QStringLiteral("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$"));
    // A day below ten is padded with a blank, so "Apr  6 2019" matches through the blank in [
    // 123].
    EXPECT_TRUE(date.match(labelText(box, "LabelDate")).hasMatch())
        << labelText(box, "LabelDate").toStdString();
    EXPECT_TRUE(time.match(labelText(box, "LabelTime")).hasMatch())
        << labelText(box, "LabelTime").toStdString();
    EXPECT_EQ(labelText(box, "LabelExit"), "OK");
    EXPECT_EQ(box.size(), QSize(342, 420));

    const QRect exit = box.findChild<QLabel*>("LabelExit")->geometry();
    EXPECT_EQ(exit.topLeft(), QPoint(272, 368));
    EXPECT_EQ(box.findChild<QLabel*>("Image1")->geometry(), QRect(32, 72, 161, 81));
    EXPECT_EQ(box.findChild<QLabel*>("LabelRsKey")->geometry().topLeft(), QPoint(32, 391));
}

TEST_F(AboutBox, CaptionFollowsTheLanguage)
{
    const std::pair<int, const char*> cases[] = {
        {LANGUAGE_ENGLISH, "About VEX-A4"},
        {LANGUAGE_GERMAN, "Über Programm VEX-A4"},
        {LANGUAGE_CZECH, "O programu VEX-A4"},
    };
    // One box serves the three languages, so a caption left over from the language before would
    // fail the next comparison.
    TFormAbout box;
    for (const auto& [language, caption] : cases) {
        SetLanguageIndex(language);
        box.LayOutAbout(0); // each showing lays the box out again
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8(caption));
    }
}

TEST_F(AboutBox, OkClosesTheBoxEveryTimeItIsShown)
{
    TFormAbout box;
    for (int showing = 0; showing < 2; ++showing) {
        // The click is queued before ShowAbout because a zero timer fires only when an event loop
        // runs, and that loop runs inside the call.
        QTimer::singleShot(0, &box, [&box] {
            QLabel* ok = box.findChild<QLabel*>("LabelExit");
            const QPointF inside(5, 5);
            QMouseEvent press(QEvent::MouseButtonPress, inside, ok->mapToGlobal(inside),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // The release names the left button as its cause but gives NoButton as the buttons
            // still held, which is the state once the button is up.
            QMouseEvent release(QEvent::MouseButtonRelease, inside, ok->mapToGlobal(inside),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(ok, &press);
            QApplication::sendEvent(ok, &release);
        });
        box.ShowAbout(0);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.result(), QDialog::Accepted);
    }
}

TEST_F(AboutBox, ScreenshotInEachLanguageShowsTextAndLogo)
{
    const std::pair<int, const char*> languages[] = {{LANGUAGE_ENGLISH, "about_english"},
                                                     {LANGUAGE_GERMAN, "about_german"},
                                                     {LANGUAGE_CZECH, "about_czech"}};
    for (const auto& [language, name] : languages) {
        SetLanguageIndex(language);
        TFormAbout box;
        box.LayOutAbout(0);
        box.show();
        const QImage shot = box.grab().toImage();
        SaveScreenshotArtefact(shot, QString::fromLatin1(name));

        // The grabbed image is measured in device pixels, so it is divided by the pixel ratio: at
        // a ratio of 2 the shot is 684 by 840 and still gives 342 by 420.
        EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(342, 420));
        for (const char* label : {"LabelAbout", "Label2", "LabelDate", "LabelExit", "LabelRsKey"}) {
            const QRect area = box.findChild<QLabel*>(label)->geometry();
            EXPECT_GT(DarkPixels(shot, area), 10) << label;
        }
        EXPECT_GT(DarkPixels(shot, QRect(32, 72, 161, 81)), 100) << "logo";
        // This patch starts at x 250, well to the right of the logo, whose last column is 32 + 161
        // - 1 = 192.
        EXPECT_EQ(DarkPixels(shot, QRect(250, 100, 80, 60)), 0) << "background is white";
        box.close();
    }
}

} // namespace
