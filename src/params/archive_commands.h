#pragma once

#include "params/archive_store.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

// Result numbers of ExecuteArchiveCommand.
enum ArchiveCommandResult : int {
    ARCHIVE_COMMAND_NOTHING_DONE = 0,
    ARCHIVE_COMMAND_CHANGED = 1, // IMPORT, SET, MKDIR, DELETE, RENAME
    ARCHIVE_COMMAND_EXPORTED = 2,
    ARCHIVE_COMMAND_OPENED_OR_CLEARED = 5,
    ARCHIVE_COMMAND_SAVED = 9,
};

// Runs one command line on the archive the reference holds (OPEN replaces
// it): OPEN, CLEAR, SAVE, IMPORT, EXPORT, SET, MKDIR, DELETE or RENAME, in
// any case, as the first word of the line. Writes the line itself and then
// a short result text to out.
int ExecuteArchiveCommand(std::unique_ptr<CVorda>& archive, std::string_view line,
                          std::ostream& out);

// Blanks are spaces and tabs.
std::string_view SkipBlanks(std::string_view text);
// The text from its first blank on (empty when there is none).
std::string_view SkipToBlank(std::string_view text);
// When the cursor's text begins with keyword, in any case, as a whole word:
// true, and the cursor moves past it and the blanks behind it.
bool MatchKeyword(std::string_view& cursor, std::string_view keyword);

struct TwoArguments {
    // false when a quote was opened and not closed.
    bool wellFormed = true;
    std::optional<std::string_view> first;
    std::optional<std::string_view> second;
};
// Up to two arguments, each a word or a text in double quotes ("" is a
// present, empty argument); the rest of the line is ignored.
TwoArguments ParseTwoArguments(std::string_view text);
