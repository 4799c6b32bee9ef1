#pragma once

#include <string>

// The product word and the one version number that the program's files,
// settings folder, unit type and update list all carry.
constexpr const char* PRODUCT_NAME = "VEXA4";
constexpr int PROGRAM_VERSION = 96;
// The second number of the program version (96.0); a unit must run the same.
constexpr int PROGRAM_SUBVERSION = 0;

// "RSKEY=96.00": a program version as the status bar and the connection
// panel show it.
std::string VersionKeyText(int version, int subversion);
