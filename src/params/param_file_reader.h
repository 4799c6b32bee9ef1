#pragma once

#include "common/message_ids.h"
#include "params/param_state.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

// Largest parameter file read: 10 MiB.
inline constexpr std::size_t PARAM_FILE_MAX_SIZE = 0xA00000;

enum class ParamFileStatus {
    Accepted,       // header key and a version this program reads
    Unreadable,     // could not be opened or read
    TooLarge,       // over PARAM_FILE_MAX_SIZE
    NoKey,          // no header key word
    UnknownVersion, // a version this program does not read (in this mode)
};

struct ParamFileReadOptions {
    // Collect the version messages (the second of the open command's passes).
    bool messages = false;
    // Service mode: files of the other unit families are read too.
    bool serviceMode = false;
};

struct ParamFileReadResult {
    ParamFileStatus status = ParamFileStatus::Unreadable;
    // ParamFileVersion: the accepted file version, 0 when none.
    int version = 0;
    // BikeRecordSeen: a BIKE record was stored.
    bool bikeRecordSeen = false;
    // Message-table numbers for the caller to show, in order.
    std::vector<int> messages;

    bool accepted() const { return status == ParamFileStatus::Accepted; }
};

// Reads a .ign text into state.image, all pages. Words are read one by one:
// unknown words and stray numbers are skipped, and a key's values are the
// numbers that follow it. Older own versions and, in service mode, other
// unit families are converted; a rejected file changes nothing.
ParamFileReadResult ParseParamText(ParamState& state, std::string_view text,
                                   const ParamFileReadOptions& options);

// Reads the whole file, at most PARAM_FILE_MAX_SIZE bytes, and parses it.
// A file that cannot be read or is too large changes nothing.
ParamFileReadResult ReadParamFile(ParamState& state, const std::filesystem::path& path,
                                  const ParamFileReadOptions& options);
