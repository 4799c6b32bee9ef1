/*
 * Logs each box before picking its reply, so boxes answered by default are recorded too. Queued
 * answers go out first in, first out, one per box, whatever its buttons.
 */
#include "support/fake_message_boxes.h"

platform::MessageResult FakeMessageBoxes::show(const std::string& caption, const std::string& text,
                                               platform::MessageButtons buttons,
                                               platform::MessageIcon icon,
                                               platform::MessageResult defaultButton)
{
    shown.push_back({caption, text, buttons, icon, defaultButton});
    if (!answers.empty()) {
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return platform::SafeAnswer(buttons);
}
