#include "app/window/guarded_application.h"
#include "support/fake_message_boxes.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct EscapeCase {
    const char* name;
    void (*thrower)();
    const char* shown;
};

const EscapeCase ESCAPES[] = {
    {"standard exception", [] { throw std::runtime_error("Out of range"); }, "Out of range"},
    {"plain text", [] { throw "Chyba LIST"; }, "Chyba LIST"},
    {"anything else", [] { throw 42; }, "Unknown error"},
};

// An exception thrown by an event handler reaches the application object as
// it would in the program: from a timer event inside the running loop.
TEST(GuardedApplicationTest, AnEscapedExceptionIsShownAndTheProgramEndsAfterItsShutDown)
{
    for (const EscapeCase& c : ESCAPES) {
        SCOPED_TRACE(c.name);
        int argc = 1;
        char name[] = "vexa4";
        char* argv[] = {name, nullptr};
        GuardedApplication application(argc, argv);
        FakeMessageBoxes boxes;
        int shutDowns = 0;
        application.setShutDown([&] { ++shutDowns; });
        QWidget window;
        window.show();
        QTimer::singleShot(0, &window, [&] { c.thrower(); });
        // Would the loop not end, this timer would end it with another code.
        QTimer::singleShot(5000, &application, [] { QCoreApplication::exit(3); });

        EXPECT_EQ(GuardedApplication::exec(), 0);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.shown);
        EXPECT_EQ(boxes.shown[0].caption, "Error");
        EXPECT_EQ(shutDowns, 1);
    }
}

} // namespace
