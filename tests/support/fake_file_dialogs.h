#pragma once

#include "platform/file_dialogs.h"
#include "support/installed_fake.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Records every file dialog the code under test shows and answers each kind
// from its own queue (cancelled when the queue is empty). Installs itself for
// its lifetime.
class FakeFileDialogs : public InstalledFake<platform::FileDialogs, &platform::setFileDialogs> {
public:
    enum class Kind { Open, Save, Folder };

    struct Shown {
        Kind kind;
        platform::FileDialogRequest request;
    };

    std::optional<std::string> openFile(const platform::FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const platform::FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const platform::FileDialogRequest& request) override;

    std::vector<Shown> shown;
    // nullopt in a queue: the user cancels that dialog.
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<std::optional<std::string>> folderAnswers;

private:
    std::optional<std::string> answer(Kind kind, const platform::FileDialogRequest& request,
                                      std::deque<std::optional<std::string>>& answers);
};
