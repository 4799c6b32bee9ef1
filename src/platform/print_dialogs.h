#pragma once

class QPrinter;

namespace platform {

// Lets the user pick and set up a printer before the program prints.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Sets printer up from the user's choice; true: print, false: cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
};

// The dialogs in force. The default uses QPrintDialog; without a QApplication
// it answers as a cancelled dialog.
PrintDialogs& printDialogs();

// Installs dialogs (tests); nullptr restores the default. Returns the ones it
// replaced.
PrintDialogs* setPrintDialogs(PrintDialogs* dialogs);

} // namespace platform
