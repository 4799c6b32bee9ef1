#include "support/fake_message_boxes.h"

platform::MessageResult FakeMessageBoxes::show(const std::string& caption, const std::string& text,
                                               platform::MessageButtons buttons,
                                               platform::MessageIcon icon)
{
    shown.push_back({caption, text, buttons, icon});
    if (!answers.empty()) {
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    switch (buttons) {
    case platform::MessageButtons::Ok:
        return platform::MessageResult::Ok;
    case platform::MessageButtons::YesNo:
        return platform::MessageResult::No;
    default:
        return platform::MessageResult::Cancel;
    }
}
