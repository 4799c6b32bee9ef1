/*
 * Writes a default parameter file for each service bike code and compares such a set with an older
 * one. SaveAllNew builds each image in a scratch state and saves it to the new folder;
 * CompareAllNew then reads the old and new folders in pairs and writes one text report. Both form
 * file names from the bike text in the same way, so they need a source that returns the same
 * texts, and saving has to come first. A file that fails does not stop either loop.
 */
#include "params/service_batch.h"

#include "common/language_text.h"
#include "params/bike_names.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "params/param_validation.h"
#include "params/settings_file_io.h"

#include <algorithm>
#include <optional>

namespace {

// The comparison reads lines as fgets with a 300-byte buffer does: pieces of
// at most 299 characters, each with its line feed when it has one.
constexpr std::size_t COMPARE_LINE_CHARS = 299;
constexpr std::size_t COMPARE_MAX_LINES = 3000;
// Enough raw bytes for the lines compared, carriage returns included.
constexpr std::size_t COMPARE_READ_LIMIT = COMPARE_MAX_LINES * (COMPARE_LINE_CHARS + 1) * 2;

constexpr std::string_view SEPARATOR = "------------------------------------------------------   ";
// The Czech text of this and the next message says that the file could not be opened.
constexpr std::string_view OLD_MISSING = "!!!!!!!!!soubor \"old\" se nepodarilo otevrit \n";
constexpr std::string_view NEW_MISSING =
    "!!!!!!!!!soubor \"akt\" se nepodarilo otevrit !!!!!!!!!!!!!!\n";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::filesystem::path ignPath(const std::filesystem::path& folder, const std::string& name)
{
    return folder / (name + ".ign");
}

// The lines of a text file read in text mode (CR LF read as LF), or nothing
// when the file cannot be read. Lines past the limit are not compared.
std::optional<std::vector<std::string>> readCompareLines(const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = ReadFileBounded(path.string(), COMPARE_READ_LIMIT);
    if (!bytes) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes->size() && lines.size() < COMPARE_MAX_LINES; ++i) {
        const char c = (*bytes)[i];
        // Only a carriage return directly before a line feed is dropped; a lone one stays and is
        // compared like other characters.
        if (c == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') {
            continue;
        }
        line.push_back(c);
        // A text line of 700 characters plus its line feed becomes pieces of 299, 299 and 103, so
        // the line numbers in the report count pieces, not text lines.
        if (c == '\n' || line.size() == COMPARE_LINE_CHARS) {
            lines.push_back(std::move(line));
            line.clear();
        }
    }
    if (!line.empty() && lines.size() < COMPARE_MAX_LINES) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// The old line with every character that the new line repeats at the same
// place blanked, so that only the differences stay visible.
std::string markDifferences(const std::string& oldLine, const std::string& newLine)
{
    // Starting from the old line keeps any tail beyond the new line's length visible. For "10 20"
    // against "10 25" only the last 0 remains, after four blanks. A line feed at the same place in
    // both is blanked too.
    std::string marked = oldLine;
    const std::size_t common = std::min(oldLine.size(), newLine.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (oldLine[i] == newLine[i]) {
            marked[i] = ' ';
        }
    }
    return marked;
}

void compareFiles(std::string& report, const std::vector<std::string>& oldLines,
                  const std::vector<std::string>& newLines)
{
    // Stops at the shorter file; extra lines at the end of the longer one are not reported.
    const std::size_t count = std::min(oldLines.size(), newLines.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& oldLine = oldLines[i];
        const std::string& newLine = newLines[i];
        // The build line differs with every build.
        if (oldLine == newLine || oldLine.starts_with("EXE")) {
            continue;
        }
        report += "....line:" + std::to_string(i + 1) + "\n";
        report += markDifferences(oldLine, newLine) + "\n";
        report += newLine + "\n";
    }
}

std::string listTextOrFallback(int code, const BikeTextSource& bikeText)
{
    std::string text = bikeText(code);
    // The code keeps the fallback unique, for example "bike_7", so bikes without a text do not
    // overwrite each other's files.
    return text.empty() ? "bike_" + std::to_string(code) : text;
}

} // namespace

std::string CurrentBikeListText(int code)
{
    return SelectLanguageText(BikeListText(code));
}

// Collapses each run of blanks to one and puts what follows in brackets when it starts with a
// digit: "Foo  600 R " with two blanks before the 6 becomes "Foo (600 R)". With a single blank
// before the digit no bracket is added.
std::string BikeNameToFileName(std::string_view name)
{
    std::string fileName;
    bool previousBlank = false;
    bool droppedBlanks = false;
    bool opened = false;
    for (char c : name) {
        if (c == ' ' && previousBlank) {
            droppedBlanks = true;
            continue;
        }
        if (droppedBlanks && isDigit(c)) {
            fileName.push_back('(');
            opened = true;
        }
        droppedBlanks = false;
        previousBlank = c == ' ';
        fileName.push_back(c);
    }
    // Trailing blanks go before the bracket is closed, otherwise one could remain inside it.
    while (!fileName.empty() && fileName.back() == ' ') {
        fileName.pop_back();
    }
    if (opened) {
        fileName.push_back(')');
    }
    return fileName;
}

std::string ServiceFileName(int code, const BikeTextSource& bikeText)
{
    return BikeNameToFileName(listTextOrFallback(code, bikeText));
}

std::vector<int> SaveAllNew(const ParamState& state, const std::filesystem::path& workingFolder,
                            const ParamFileContext& context,
                            const BikePageRoundTrip& throughBikePage,
                            const BikeTextSource& bikeText)
{
    const std::filesystem::path folder = workingFolder / SERVICE_NEW_FOLDER;
    std::error_code ignored;
    // The error is ignored because a folder that cannot be used shows up below as a failed save
    // for each file.
    std::filesystem::create_directory(folder, ignored);

    std::vector<int> messages;
    ParamState scratch = state;
    for (int code = 0; code < SERVICE_BIKE_CODES; ++code) {
        // Clears what the previous code left, so that no file depends on the order of the loop.
        // Members of scratch outside the image are not reset here.
        scratch.image.bytes.fill(0);
        // Set before the defaults are loaded, since the image is what carries the code to them.
        // One byte holds it, so codes must stay below 256.
        scratch.image.Adrb(field::BikeCode.address) = static_cast<std::uint8_t>(code);
        SetDefaultParams(scratch, PAGE_ALL);
        if (throughBikePage) {
            throughBikePage(scratch.image);
        }
        // Runs after the bike page so that values the page changed are limited as well.
        ValidateParams(scratch);
        if (!SaveParamFile(ignPath(folder, ServiceFileName(code, bikeText)), scratch.image,
                           context)) {
            // One message for each file that failed; an empty result means that every save
            // succeeded.
            messages.push_back(MSG_OPEN_FILE_ERROR);
        }
    }
    return messages;
}

// The result tells whether the report was written, not whether the files agree.
bool CompareAllNew(const std::filesystem::path& workingFolder, const BikeTextSource& bikeText)
{
    const std::filesystem::path newFolder = workingFolder / SERVICE_NEW_FOLDER;
    const std::filesystem::path oldFolder = workingFolder / SERVICE_OLD_FOLDER;
    std::string report;
    for (int code = 0; code < SERVICE_BIKE_CODES; ++code) {
        const std::string name = listTextOrFallback(code, bikeText);
        report += std::string(SEPARATOR) + name + "\n";
        const std::string fileName = BikeNameToFileName(name);
        const auto oldLines = readCompareLines(ignPath(oldFolder, fileName));
        if (!oldLines) {
            report += OLD_MISSING;
            // The new file is not tried in this case, so when both are absent only the old one is
            // reported.
            continue;
        }
        const auto newLines = readCompareLines(ignPath(newFolder, fileName));
        if (!newLines) {
            report += NEW_MISSING;
            continue;
        }
        compareFiles(report, *oldLines, *newLines);
    }
    return WriteFileSafely((newFolder / SERVICE_REPORT_FILE).string(), report);
}
