#pragma once

#include "platform/message_box.h"

#include <string>

// The program's own modal boxes, without an owner window.
platform::MessageResult
ShowMessageBox(const std::string& text, const std::string& caption,
               platform::MessageButtons buttons = platform::MessageButtons::Ok,
               platform::MessageIcon icon = platform::MessageIcon::None);

// A box with the caption "Error" and the error icon.
platform::MessageResult
ErrorMessageBox(const std::string& text,
                platform::MessageButtons buttons = platform::MessageButtons::Ok);
