#pragma once

#include "platform/print_dialogs.h"
#include "support/installed_fake.h"

#include <optional>
#include <string>

// Answers the print dialog for the code under test: given a PDF path it
// chooses "print" into that file, without one it cancels. Counts the dialogs
// shown. Installs itself for its lifetime.
class FakePrintDialogs : public InstalledFake<platform::PrintDialogs, &platform::setPrintDialogs> {
public:
    FakePrintDialogs() = default;
    explicit FakePrintDialogs(std::string pdfPath) : pdfPath(std::move(pdfPath)) {}

    bool choosePrinter(QPrinter& printer) override;

    static constexpr int PDF_RESOLUTION = 150;

    std::optional<std::string> pdfPath;
    int shown = 0;
    // The output file the last dialog was opened with.
    std::string offeredFile;
};
