#pragma once

#include <string>
#include <string_view>

namespace platform {

// The per-user folder that holds application.ini, default.ini and the service
// switch file: $XDG_CONFIG_HOME (default ~/.config) + "/Korvelan/<product>/<version>/".
// Missing levels are created; a level that cannot be created is left to the
// file operations to fail on. Returns the path with a closing '/', or an empty
// text when neither XDG_CONFIG_HOME nor HOME names a folder, in which case the
// files are used relative to the working folder.
std::string prepareSettingsFolder(std::string_view product, int version);

} // namespace platform
