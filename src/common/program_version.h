#pragma once

// The product word and the one version number that the program's files,
// settings folder, unit type and update list all carry.
constexpr const char* PRODUCT_NAME = "VEXA4";
constexpr int PROGRAM_VERSION = 96;
