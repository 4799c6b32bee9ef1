#pragma once

#include "platform/url_opener.h"
#include "support/installed_fake.h"

#include <string>
#include <vector>

// Records every address the code under test opens and answers `succeeds`.
// Installs itself for its lifetime.
class FakeUrlOpener : public InstalledFake<platform::UrlOpener, &platform::setUrlOpener> {
public:
    bool openUrl(const std::string& url) override
    {
        opened.push_back(url);
        return succeeds;
    }

    std::vector<std::string> opened;
    bool succeeds = true;
};
