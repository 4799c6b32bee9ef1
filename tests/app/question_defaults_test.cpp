// Enter on a question answers the choice that changes nothing, on the boxes
// the window really shows.
#include "app/window/main_window.h"

#include "app/update/web_link.h"
#include "link/device_session.h"
#include "params/page_flags.h"
#include "support/fake_message_boxes.h"
#include "unit_window_fixture.h"
#include "window_driver.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using QuestionDefaults = UnitWindowTest;

// Key presses that work as shortcuts need an active window, so the tests call this before sending
// any. A failed ASSERT here leaves this helper but not the test that called it.
void showActive(MainWindow& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Presses Enter on the next message box shown, as a tuner would, and keeps
// the box's title and its default button.
class EnterOnNextBox {
public:
    // Create it before the key press that raises the question. A modal box holds up the caller in
    // its own event loop, and the timer keeps firing inside that loop, which is how the box gets
    // answered.
    EnterOnNextBox()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            // Stopped before the key goes out, so one object answers one box. The title and
            // default button are also read first, because Enter closes the box.
            poll_.stop();
            title = box->windowTitle();
            defaultButton = box->standardButton(box->defaultButton());
            QTest::keyClick(box, Qt::Key_Enter);
        });
        poll_.start(10);
    }

    QString title;
    // Stays NoButton when no box appears, so a question that was never asked fails the test's
    // comparison with Cancel.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;

private:
    QTimer poll_;
};

TEST_F(QuestionDefaults, EnterOnNewKeepsTheSet)
{
    MainWindow window(services());
    showActive(window);
    // A copy of the whole image, so a change to any parameter would show in the comparison after
    // Enter.
    const ParamImage before = window.paramState().image;
    EnterOnNextBox enter;
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(enter.title, "Confirm");
    EXPECT_EQ(enter.defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(window.paramState().image, before);
}

TEST_F(QuestionDefaults, EnterOnABikeChangeKeepsTheBikeAndTheQuestionIsTitledAsNewsIs)
{
    MainWindow window(services());
    showActive(window);
    window.PageControl1().setCurrentIndex(PAGE_BIKE);
    auto* bike = window.findChild<QComboBox*>(QStringLiteral("ComboBoxBike"));
    bike->setFocus();
    const int before = FieldRaw(window.paramState().image, field::BikeCode);
    EnterOnNextBox enter;
    // Moves away from whichever end the list is at: at index 0 Up would change nothing and no
    // question would come.
    QTest::keyClick(bike, bike->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(enter.title, "Confirm");
    EXPECT_EQ(enter.defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(FieldRaw(window.paramState().image, field::BikeCode), before);
    // The combo box must fall back too, or it would show a bike the image does not hold.
    EXPECT_EQ(bike->currentData().toInt(), before);
}

TEST_F(QuestionDefaults, EnterOnProgramWithAnotherBikeInTheUnitProgramsNothing)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    showActive(window);
    ASSERT_TRUE(driver.connect());
    // The first read ends the new installation, which refuses Program.
    window.findChild<QAction*>(QStringLiteral("MenuRead"))->trigger();
    ASSERT_TRUE(driver.finishRequest());
    const int pcBike = FieldRaw(window.paramState().image, field::BikeCode);
    setUnitBike(pcBike + 1);
    // The window learns the unit's bike from live values, so time has to run until the new code
    // arrives; before that Program would see no mismatch.
    ASSERT_TRUE(driver.tickUntil(
        [&] { return window.session().liveValues().unitBikeCode == pcBike + 1; }, 100));

    EnterOnNextBox enter;
    QTest::keyClick(&window, Qt::Key_F9);
    EXPECT_EQ(enter.title, "Warning");
    EXPECT_EQ(enter.defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(window.session().pendingRequest(), 0);
}

// Undo past a Read with "Programming after change": the set of the start's
// bike would go into a unit of bike 38. Enter writes nothing.
TEST_F(QuestionDefaults, EnterOnAnUndoThatWouldChangeTheUnitsBikeProgramsNothing)
{
    ParamImage unitSet = unitImage();
    SetFieldRaw(unitSet, field::BikeCode, 0, 38);
    // The stored set and the reported bike code both say 38, so the unit is consistent and the
    // Read brings in that bike.
    setUnitImage(unitSet);
    setUnitBike(38);
    MainWindow window(services());
    WindowDriver driver(window, clock);
    showActive(window);
    // Without a different bike at the start, the undo would not change the bike and there would be
    // no question.
    ASSERT_NE(FieldRaw(window.paramState().image, field::BikeCode), 38);
    ASSERT_TRUE(driver.connectReadAndProgramChanges());
    // Taken after connecting and reading, so that the final comparison counts just what the undo
    // causes.
    const int writes = writesHeard();

    EnterOnNextBox enter;
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(enter.title, "Warning");
    EXPECT_EQ(enter.defaultButton, QMessageBox::Cancel);
    EXPECT_NE(FieldRaw(window.paramState().image, field::BikeCode), 38) << "the set is undone";
    EXPECT_EQ(window.session().pendingRequest(), 0);
    // Lets a request that might still be under way finish before the writes are counted.
    ASSERT_TRUE(driver.finishRequest());
    EXPECT_EQ(writesHeard(), writes);
    EXPECT_EQ(FieldRaw(unitImage(), field::BikeCode), 38);
}

TEST_F(QuestionDefaults, OpeningAWebAddressDefaultsToNo)
{
    FakeMessageBoxes boxes;
    // The scripted Yes makes the call return true, while the default is checked separately on the
    // recorded box, so the two do not depend on each other.
    boxes.answers = {platform::MessageResult::Yes};
    EXPECT_TRUE(ConfirmWebLink("http://example.com/update"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].defaultButton, platform::MessageResult::No);
}

} // namespace
