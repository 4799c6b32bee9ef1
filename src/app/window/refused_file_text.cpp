/*
 * Builds the text of the box shown for a file that was refused. A reason comes either from the
 * reader's status, from the kind of file, or from the system's error number, and RefusedFileText
 * then sets it under the message and the path. Callers must hand over errno as it was right after
 * the failure.
 */
#include "app/window/refused_file_text.h"

#include "common/language_text.h"

#include <cstring>
#include <sys/stat.h>

namespace {

constexpr const char* CANNOT_ACCESS =
    "###The file cannot be used.##Die Datei ist nicht verwendbar.##Soubor nelze použít.";
constexpr const char* NOT_A_REGULAR_FILE =
    "###not a regular file##keine gewöhnliche Datei##není běžný soubor";
constexpr const char* TOO_LARGE = "###The file is too large for a parameter file.##Die Datei ist "
                                  "zu groß für eine Parameterdatei.##Soubor je na soubor "
                                  "parametrů příliš velký.";
constexpr const char* NOT_A_PARAMETER_FILE = "###This is not a parameter file.##Dies ist keine "
                                             "Parameterdatei.##Toto není soubor parametrů.";
constexpr const char* UNKNOWN_VERSION =
    "###This program cannot read the file's version.##Dieses Programm kann die Version der "
    "Datei nicht lesen.##Tento program neumí přečíst verzi souboru.";

} // namespace

std::string RefusedFileText(const std::string& message, const std::string& path,
                            const std::string& reason)
{
    return message + "\n\n" + path + "\n" + reason;
}

// 0 means the system named no error, and the general text stands in for a meaningless "success".
std::string SystemRefusalReason(int systemError)
{
    return systemError != 0 ? std::strerror(systemError) : SelectLanguageText(CANNOT_ACCESS);
}

std::string FileRefusalReason(const std::string& path, int systemError)
{
    // The program turns such a file away itself, before the system could
    // give a reason of its own.
    struct stat status {};
    // A folder is left out on purpose: the EISDIR set by readable() already describes it. If stat
    // itself fails, the system's error is used as well.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode)) {
        return SelectLanguageText(NOT_A_REGULAR_FILE);
    }
    return SystemRefusalReason(systemError);
}

std::string ParamFileRefusalReason(ParamFileStatus status, int systemError)
{
    switch (status) {
    case ParamFileStatus::TooLarge:
        return SelectLanguageText(TOO_LARGE);
    case ParamFileStatus::NoKey:
        return SelectLanguageText(NOT_A_PARAMETER_FILE);
    case ParamFileStatus::UnknownVersion:
        return SelectLanguageText(UNKNOWN_VERSION);
    // Accepted gets here too, since OpenParamFile asks for the reason before it looks at the
    // outcome.
    case ParamFileStatus::Unreadable:
    case ParamFileStatus::Accepted:
        break;
    }
    return SystemRefusalReason(systemError);
}
