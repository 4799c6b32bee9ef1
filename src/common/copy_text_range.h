#pragma once

// Copies the characters from source up to sourceEnd (or up to source's NUL
// when sourceEnd is null) into destination, cut so that the copy and its
// terminating NUL end before limit. Returns the position of that NUL, so
// copies can be chained. Nothing is written when destination or source is
// null or limit leaves no room at all; destination comes back then.
char* CopyTextRange(char* destination, const char* limit, const char* source,
                    const char* sourceEnd = nullptr);
