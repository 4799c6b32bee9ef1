/*
 * Runs one command line: it is echoed, trimmed and matched against the keywords in turn, and what
 * follows the keyword goes to that command's function, which splits it, calls the archive and
 * prints a result. OPEN is tried first because it needs no archive; the other commands do nothing
 * without one. Arguments are views into the caller's line and are copied only where a string or
 * path is needed. The returned number names the kind of command and does not by itself tell
 * success from failure.
 */
#include "params/archive_commands.h"

#include "params/archive_disk_probe.h"
#include "params/archive_names.h"

#include <string>

namespace {

constexpr std::string_view SPACE_OR_TAB = " \t";

// The text up to its first blank.
std::string_view leadingWord(std::string_view text)
{
    // SkipToBlank returns the tail from the first blank, so the difference in length is the word.
    return text.substr(0, text.size() - SkipToBlank(text).size());
}

std::string_view trimTrailingBlanks(std::string_view text)
{
    // For blanks alone the search gives npos, and npos + 1 wraps to 0, which yields an empty view.
    return text.substr(0, text.find_last_not_of(SPACE_OR_TAB) + 1);
}

// One argument off the front of text: a word, or a text in double quotes.
std::optional<std::string_view> takeArgument(std::string_view& text, bool& wellFormed)
{
    // Running out of text leaves the argument absent but the line well formed; requireArguments
    // decides whether it was needed.
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() == '"') {
        const std::size_t close = text.find('"', 1);
        if (close == std::string_view::npos) {
            wellFormed = false;
            return std::nullopt;
        }
        const std::string_view argument = text.substr(1, close - 1);
        // The closing quote ends the argument even with no blank behind it. Blanks between the
        // quotes are kept, and a quote cannot be escaped.
        text.remove_prefix(close + 1);
        return argument;
    }
    const std::string_view argument = leadingWord(text);
    text.remove_prefix(argument.size());
    return argument;
}

void printError(std::ostream& out)
{
    out << " (error)\n";
}

// The arguments a command needs, or none after printing the error: a quote
// left open or a missing argument never stands for an empty one.
std::optional<TwoArguments> requireArguments(std::string_view text, bool needSecond,
                                             std::ostream& out)
{
    const TwoArguments arguments = ParseTwoArguments(text);
    // This tests for presence, not for emptiness: an argument written as "" passes.
    if (!arguments.wellFormed || !arguments.first || (needSecond && !arguments.second)) {
        printError(out);
        return std::nullopt;
    }
    return arguments;
}

// The whole rest of the line is the path, so blanks in it need no quotes, and quotes would count
// as part of it. An empty path leaves the current archive open.
int commandOpen(std::unique_ptr<CVorda>& archive, std::string_view path, std::ostream& out)
{
    if (path.empty()) {
        printError(out);
        return ARCHIVE_COMMAND_OPENED_OR_CLEARED;
    }
    // The old archive is released before the new one is read. A failed open therefore leaves the
    // reference null, and later commands do nothing until an OPEN succeeds.
    archive.reset();
    auto opened = std::make_unique<CVorda>();
    const int result = opened->Open(std::string(path));
    // A result of ARCHIVE_OPEN_NO_SIGNATURE still counts as opened; with other results the new
    // object is dropped.
    if (result == ARCHIVE_OPEN_LOADED || result == ARCHIVE_OPEN_NO_SIGNATURE) {
        archive = std::move(opened);
    }
    out << (archive ? " (opened)\n" : " (error)\n");
    return ARCHIVE_COMMAND_OPENED_OR_CLEARED;
}

int commandSave(CVorda& archive, std::ostream& out)
{
    if (archive.Save() != 0) {
        printError(out);
        return ARCHIVE_COMMAND_SAVED;
    }
    int directories = 0;
    int files = 0;
    // Measured in a statement of its own, so that both counts are filled before the text below
    // adds them.
    const std::uint64_t bytes = archive.MeasureTree("", directories, files);
    out << " (stored " << std::to_string(bytes) << " bytes - "
        << std::to_string(directories + files) << " items)\n";
    return ARCHIVE_COMMAND_SAVED;
}

int commandImport(CVorda& archive, std::string_view text, std::ostream& out)
{
    const std::optional<TwoArguments> arguments = requireArguments(text, true, out);
    if (!arguments) {
        return ARCHIVE_COMMAND_CHANGED;
    }
    // The first argument is the path on disk and the second the one handed to the archive;
    // ImportFile and ImportDirectory take them in the opposite order.
    const std::filesystem::path source{std::string(*arguments->first)};
    const DiskEntry found = ProbeDiskPath(source);
    if (found.kind == DiskEntryKind::File) {
        // A bare file name has no parent path, so the current folder stands in: a.bin becomes
        // folder . and name a.bin.
        const std::filesystem::path folder = source.has_parent_path() ? source.parent_path() : ".";
        const int result = archive.ImportFile(
            *arguments->second, folder, source.filename().string(), found.time, 0, found.size);
        out << (result == 0 ? " (1 file added)\n" : " (error)\n");
    } else if (found.kind == DiskEntryKind::Folder) {
        if (archive.ImportDirectory(*arguments->second, source, found.time) == 0) {
            out << " (" << std::to_string(archive.itemCounter()) << " files added)\n";
        } else {
            printError(out);
        }
    }
    return ARCHIVE_COMMAND_CHANGED;
}

int commandExport(CVorda& archive, std::string_view text, std::ostream& out)
{
    const std::optional<TwoArguments> arguments = requireArguments(text, true, out);
    if (!arguments) {
        return ARCHIVE_COMMAND_NOTHING_DONE;
    }
    const ArchivePathParts parts = SplitArchivePath(*arguments->first, true);
    if (archive.FindFile(parts.directory, parts.name) == nullptr) {
        return ARCHIVE_COMMAND_NOTHING_DONE;
    }
    // Zeroed first because the text below reports the counter as this command's number of files.
    archive.setItemCounter(0);
    if (archive.ExportFile(parts.directory, std::string(*arguments->second), parts.name) == 0) {
        out << " (" << std::to_string(archive.itemCounter()) << " files extracted)\n";
    } else {
        printError(out);
    }
    return ARCHIVE_COMMAND_EXPORTED;
}

int commandSet(CVorda& archive, std::string_view text, std::ostream& out)
{
    const std::optional<TwoArguments> arguments = requireArguments(text, true, out);
    if (!arguments) {
        return ARCHIVE_COMMAND_NOTHING_DONE;
    }
    const ArchivePathParts parts = SplitArchivePath(*arguments->first, true);
    VORDA_FILE* file = archive.FindFile(parts.directory, parts.name);
    // Creation is tried only when the lookup finds nothing. It returns a status and no entry, so
    // the new file has to be looked up again.
    if (file == nullptr && archive.CreateEmptyFile(parts.directory, parts.name) == 0) {
        file = archive.FindFile(parts.directory, parts.name);
    }
    // The second argument itself is the new content, and "" is accepted as empty content.
    if (file == nullptr || !archive.ReplaceFileContent(*file, *arguments->second)) {
        printError(out);
        return ARCHIVE_COMMAND_NOTHING_DONE;
    }
    out << " (file rewritten)\n";
    return ARCHIVE_COMMAND_CHANGED;
}

int commandMakeDirectory(CVorda& archive, std::string_view text, std::ostream& out)
{
    // One argument is enough. A second is parsed and ignored, but a quote left open in it still
    // makes the command fail.
    const std::optional<TwoArguments> arguments = requireArguments(text, false, out);
    if (!arguments) {
        return ARCHIVE_COMMAND_CHANGED;
    }
    const ArchivePathParts parts = SplitArchivePath(*arguments->first, true);
    const int result = archive.MakeDirectory(parts.directory, parts.name, std::nullopt);
    out << (result == 0 ? " (directory created)\n" : " (error)\n");
    return ARCHIVE_COMMAND_CHANGED;
}

int commandDelete(CVorda& archive, std::string_view path, std::ostream& out)
{
    // A bare DELETE is refused here, before an empty path is split and reaches the archive. As
    // with OPEN, the rest of the line is one path without quotes.
    if (path.empty()) {
        printError(out);
        return ARCHIVE_COMMAND_CHANGED;
    }
    const ArchivePathParts parts = SplitArchivePath(path, true);
    archive.setItemCounter(0);
    if (archive.DeleteEntry(parts.directory, parts.name) == 0) {
        out << " (" << std::to_string(archive.itemCounter()) << " files deleted)\n";
    } else {
        printError(out);
    }
    return ARCHIVE_COMMAND_CHANGED;
}

int commandRename(CVorda& archive, std::string_view text, std::ostream& out)
{
    const std::optional<TwoArguments> arguments = requireArguments(text, true, out);
    if (!arguments) {
        return ARCHIVE_COMMAND_CHANGED;
    }
    // Both paths go in unsplit, unlike in the other commands, and success is compared with
    // ARCHIVE_MOVE_DONE.
    const int result = archive.Rename(*arguments->first, *arguments->second);
    out << (result == ARCHIVE_MOVE_DONE ? " (1 file renamed)\n" : " (error)\n");
    return ARCHIVE_COMMAND_CHANGED;
}

} // namespace

std::string_view SkipBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(SPACE_OR_TAB);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view SkipToBlank(std::string_view text)
{
    const std::size_t blank = text.find_first_of(SPACE_OR_TAB);
    // With no blank the tail is empty, which makes leadingWord take the whole text.
    return blank == std::string_view::npos ? text.substr(text.size()) : text.substr(blank);
}

bool MatchKeyword(std::string_view& cursor, std::string_view keyword)
{
    const std::string_view text = SkipBlanks(cursor);
    // The whole first word is compared, so OPENED does not match OPEN. On a mismatch the cursor
    // stays where it was, which lets the caller try one keyword after another.
    if (!NamesEqual(leadingWord(text), keyword)) {
        return false;
    }
    cursor = SkipBlanks(text.substr(keyword.size()));
    return true;
}

TwoArguments ParseTwoArguments(std::string_view text)
{
    TwoArguments arguments;
    text = SkipBlanks(text);
    arguments.first = takeArgument(text, arguments.wellFormed);
    // After an open quote there is no telling where a second argument would begin, so parsing
    // stops.
    if (!arguments.wellFormed) {
        return arguments;
    }
    text = SkipBlanks(text);
    arguments.second = takeArgument(text, arguments.wellFormed);
    return arguments;
}

int ExecuteArchiveCommand(std::unique_ptr<CVorda>& archive, std::string_view line,
                          std::ostream& out)
{
    out << line << '\n';
    // Trailing blanks must go too, since OPEN and DELETE take the rest of the line as a path.
    std::string_view text = trimTrailingBlanks(SkipBlanks(line));

    if (MatchKeyword(text, "OPEN")) {
        return commandOpen(archive, text, out);
    }
    if (MatchKeyword(text, "CLEAR")) {
        if (!archive) {
            return ARCHIVE_COMMAND_NOTHING_DONE;
        }
        archive->ClearTree();
        out << " (cleared)\n";
        return ARCHIVE_COMMAND_OPENED_OR_CLEARED;
    }
    // The functions below take the archive by reference, so a null pointer has to be turned away
    // first.
    if (!archive) {
        return ARCHIVE_COMMAND_NOTHING_DONE;
    }
    if (MatchKeyword(text, "SAVE")) {
        return commandSave(*archive, out);
    }
    if (MatchKeyword(text, "IMPORT")) {
        return commandImport(*archive, text, out);
    }
    if (MatchKeyword(text, "EXPORT")) {
        return commandExport(*archive, text, out);
    }
    if (MatchKeyword(text, "SET")) {
        return commandSet(*archive, text, out);
    }
    if (MatchKeyword(text, "MKDIR")) {
        return commandMakeDirectory(*archive, text, out);
    }
    if (MatchKeyword(text, "DELETE")) {
        return commandDelete(*archive, text, out);
    }
    if (MatchKeyword(text, "RENAME")) {
        return commandRename(*archive, text, out);
    }
    // An unknown first word ends here, with only the echoed line written.
    return ARCHIVE_COMMAND_NOTHING_DONE;
}
