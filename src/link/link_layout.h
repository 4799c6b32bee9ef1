#pragma once

#include "params/param_layout.h"

// The link's side of the start-up layout check: how its monitor frame's
// fields fit the frame, how wide its bit groups are and how large its job
// buffers are.
LinkLayout ProgramLinkLayout();
