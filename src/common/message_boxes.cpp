/*
 * Passes the program's message boxes on to the platform's box service, which takes the caption
 * before the text, the reverse of the order used here.
 */
#include "common/message_boxes.h"

platform::MessageResult ShowMessageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons, platform::MessageIcon icon)
{
    return platform::messageBoxes().show(caption, text, buttons, icon);
}

platform::MessageResult ErrorMessageBox(const std::string& text, platform::MessageButtons buttons)
{
    return ShowMessageBox(text, "Error", buttons, platform::MessageIcon::Error);
}
