/*
 * Works out how many characters fit, then copies them and closes the text with a NUL.
 */
#include "common/copy_text_range.h"

#include <cstring>

char* CopyTextRange(char* destination, const char* limit, const char* source, const char* sourceEnd)
{
    if (destination == nullptr || source == nullptr || limit == nullptr || limit <= destination) {
        return destination;
    }
    // One byte is kept for the NUL: 8 bytes of space take 7 characters.
    const std::size_t room = static_cast<std::size_t>(limit - destination) - 1;
    std::size_t length = 0;
    if (sourceEnd == nullptr) {
        length = strnlen(source, room);
    } else if (sourceEnd > source) {
        // A sourceEnd at or before source leaves the length 0, giving an empty text.
        length = static_cast<std::size_t>(sourceEnd - source);
    }
    if (length > room) {
        length = room;
    }
    // memmove allows the two ranges to overlap.
    std::memmove(destination, source, length);
    destination[length] = '\0';
    return destination + length;
}
