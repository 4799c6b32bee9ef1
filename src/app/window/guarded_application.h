#pragma once

#include <QApplication>
#include <functional>
#include <string>

// The application object with the program's last line of defence: an
// exception that escapes an event handler is shown in an error box with its
// text, and the program then ends cleanly with code 0. Before it ends,
// `setShutDown`'s routine runs once (the main window closes and saves its
// settings); an exception thrown while that runs ends the program at once.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    void setShutDown(std::function<void()> shutDown) { shutDown_ = std::move(shutDown); }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows `text` and ends the program; the entry point's own catch uses it
    // too, for an exception thrown before the event loop runs.
    void EndAfterException(const std::string& text);

private:
    std::function<void()> shutDown_;
    bool ending_ = false;
};

// The text of the exception being handled: its message, the plain text the
// list containers throw, or a general wording for anything else.
std::string EscapedExceptionText();
