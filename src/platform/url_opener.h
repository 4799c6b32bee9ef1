#pragma once

#include <string>

namespace platform {

// Opens a web address in the user's browser. Addresses may come from the
// network (the update list), so the default opens only http and https ones:
// a file, custom-scheme or script address is refused.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // url is UTF-8; true when the browser was asked to open it.
    virtual bool openUrl(const std::string& url) = 0;
};

// Whether url is an absolute http or https address with a host.
bool isWebAddress(const std::string& url);

// The opener in force. The default uses QDesktopServices.
UrlOpener& urlOpener();

// Installs an opener (tests); nullptr restores the default. Returns the one it
// replaced.
UrlOpener* setUrlOpener(UrlOpener* opener);

} // namespace platform
