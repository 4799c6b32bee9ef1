#pragma once

#include <string>

// Links from the update list come from the network. They are offered only
// when they are http or https addresses, and opened only after the user has
// seen the address and agreed.

// Whether link is an http or https address that may be offered.
bool IsOfferableLink(const std::string& link);

// Shows the address and asks whether to open it in the web browser.
bool ConfirmWebLink(const std::string& link);

// Opens an offerable link in the web browser. When it cannot be opened, an
// error box gives the address so the user can open it by hand; returns
// whether the browser was asked to open it.
bool OpenWebLink(const std::string& link);
