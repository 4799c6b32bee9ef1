#include "app/window/guarded_application.h"

#include "common/message_boxes.h"

#include <cstdlib>
#include <exception>

namespace {

constexpr const char* UNKNOWN_EXCEPTION = "Unknown error";

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        EndAfterException(EscapedExceptionText());
    }
    return true;
}

void GuardedApplication::EndAfterException(const std::string& text)
{
    if (ending_) {
        // A second exception while the first one is being handled: saving
        // is no longer safe.
        std::exit(0);
    }
    ending_ = true;
    ErrorMessageBox(text);
    if (shutDown_) {
        try {
            shutDown_();
        } catch (...) {
            // The shut-down failed half-way: nothing more is tried.
        }
    }
    exit(0);
}

std::string EscapedExceptionText()
{
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (const char* text) {
        return text;
    } catch (...) {
        return UNKNOWN_EXCEPTION;
    }
}
