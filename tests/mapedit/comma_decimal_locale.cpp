/*
 * Tries the installed locales first and runs localedef only if none gives a comma; the destructor
 * then restores the earlier locale and removes what was set up.
 */
#include "comma_decimal_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <system_error>

namespace {

bool switchTo(const char* name)
{
    return std::setlocale(LC_NUMERIC, name) != nullptr &&
           std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

} // namespace

CommaDecimalLocale::CommaDecimalLocale()
{
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because later setlocale calls may overwrite the returned buffer.
    previous_ = current != nullptr ? current : "C";
    active_ = trySystemLocales() || tryCompiledLocale();
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    std::setlocale(LC_NUMERIC, previous_.c_str());
    if (!scratch_.empty()) {
        unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }
}

bool CommaDecimalLocale::trySystemLocales()
{
    for (const char* name : {"cs_CZ.UTF-8", "cs_CZ.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
        if (switchTo(name)) {
            return true;
        }
    }
    return false;
}

bool CommaDecimalLocale::tryCompiledLocale()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "locale.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    // Stored before localedef runs, so the destructor removes the folder even when compiling
    // fails.
    scratch_ = pattern;
    const std::string command = "localedef -c -i cs_CZ -f UTF-8 '" +
                                (scratch_ / "cs_CZ.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return false;
    }
    // LOCPATH must be set before switchTo, since setlocale searches it for the new locale.
    setenv("LOCPATH", scratch_.c_str(), 1);
    return switchTo("cs_CZ.UTF-8");
}
