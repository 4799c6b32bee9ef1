#pragma once

#include <QStringList>
#include <optional>

// What the one word on the command line asks for.
struct CommandLineWord {
    // A LanguageIndex value that overrides the settings.
    std::optional<int> language;
    // No update check this run.
    bool noPatchCheck = false;
};

// Only the first of `arguments` (those after the program name) is read, and
// it must match "ENGLISH", "DEUTSCH", "CESKY" or "nopatchcheck" exactly.
CommandLineWord ReadCommandLineWord(const QStringList& arguments);
