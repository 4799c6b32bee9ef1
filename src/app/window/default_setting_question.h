#pragma once

#include "platform/message_box.h"

// "Do you want default setting?", asked by New and by a change of bike with
// Yes, No and Cancel; Enter answers Cancel, which changes nothing.
platform::MessageResult AskForDefaultSetting();
