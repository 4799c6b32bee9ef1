/*
 * Joins a fixed product and version part with the file name and the translated note, each added
 * only when its flag calls for it.
 */
#include "common/window_title.h"

#include "common/language_text.h"
#include "common/program_version.h"

std::string WindowTitle(const WindowTitleState& state)
{
    std::string title =
        std::string("  ") + PRODUCT_NAME + " (v" + std::to_string(PROGRAM_VERSION) + ")       ";
    if (state.sameAsFile) {
        title += state.currentFile;
    }
    if (!state.linkEnabled) {
        // Without a file name, the spaces ending the fixed part already set the note off.
        if (state.sameAsFile) {
            title += "   ";
        }
        title += SelectLanguageText("###(Disconnected by bootloader)##(Von Bootloader "
                                    "getrennt)##(Dočasně odpojeno bootloaderem)");
    }
    return title;
}
