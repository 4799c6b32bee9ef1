/*
 * Formats a version with its subversion padded to two digits: 5 becomes "05".
 */
#include "common/program_version.h"

#include <cstdio>

std::string VersionKeyText(int version, int subversion)
{
    char text[32];
    std::snprintf(text, sizeof text, "RSKEY=%d.%02d", version, subversion);
    return text;
}
