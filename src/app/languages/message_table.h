#pragma once

#include "common/message_ids.h"

#include <algorithm>
#include <array>
#include <string>

// The numbered user messages (common/message_ids.h) in the current language.
// Readers ask by number; a number without a text (or outside the range) reads
// as empty.
class MessageTable {
public:
    static constexpr int FIRST_MESSAGE = std::ranges::min(ALL_MESSAGE_IDS);
    static constexpr int LAST_MESSAGE = std::ranges::max(ALL_MESSAGE_IDS);
    static constexpr int MESSAGE_COUNT = LAST_MESSAGE - FIRST_MESSAGE + 1;

    // Refills every message for LanguageIndex value `language`.
    void Build(int language);

    const std::string& Message(int number) const;

private:
    std::array<std::string, MESSAGE_COUNT> texts_{};
};

// The table the program reads its messages from; rebuilt by the language switch.
MessageTable& programMessages();
