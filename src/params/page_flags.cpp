/*
 * Turns a page number into one write permission per page.
 */
#include "params/page_flags.h"

void SetPageFlags(PageFlags& flags, int page)
{
    // Also clears what an earlier call left set.
    flags.fill(page == PAGE_ALL);
    if (page >= 0 && page < PAGE_COUNT && page != PAGE_SENSORS) {
        flags[page] = true;
    }
    if (page == PAGE_MISC) {
        flags[PAGE_SENSORS] = true;
    }
}
