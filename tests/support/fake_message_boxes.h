#pragma once

#include "platform/message_box.h"
#include "support/installed_fake.h"

#include <deque>
#include <string>
#include <vector>

// Records every box the code under test shows and answers from a queue
// (the safe answer when the queue is empty). Installs itself for
// its lifetime.
class FakeMessageBoxes
    : public InstalledFake<platform::MessageBoxPresenter, &platform::setMessageBoxes> {
public:
    struct Shown {
        std::string caption;
        std::string text;
        platform::MessageButtons buttons;
        platform::MessageIcon icon;
        platform::MessageResult defaultButton;
    };

    using platform::MessageBoxPresenter::show;
    platform::MessageResult show(const std::string& caption, const std::string& text,
                                 platform::MessageButtons buttons, platform::MessageIcon icon,
                                 platform::MessageResult defaultButton) override;

    std::vector<Shown> shown;
    std::deque<platform::MessageResult> answers;
};
