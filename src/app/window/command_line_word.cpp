/*
 * Maps the first argument to a language or to the switch that skips the update check. No argument
 * or an unknown word leaves the fields at their defaults, and later arguments are ignored.
 */
#include "app/window/command_line_word.h"

#include "common/language_text.h"

CommandLineWord ReadCommandLineWord(const QStringList& arguments)
{
    CommandLineWord word;
    if (arguments.isEmpty()) {
        return word;
    }
    const QString& first = arguments.front();
    if (first == QLatin1String("ENGLISH")) {
        word.language = LANGUAGE_ENGLISH;
    } else if (first == QLatin1String("DEUTSCH")) {
        word.language = LANGUAGE_GERMAN;
    } else if (first == QLatin1String("CESKY")) {
        word.language = LANGUAGE_CZECH;
    } else if (first == QLatin1String("nopatchcheck")) {
        word.noPatchCheck = true;
    }
    return word;
}
