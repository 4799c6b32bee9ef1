/*
 * Defines construction and destruction where the parts' full types are known, which unique_ptr
 * needs to delete them.
 */
#include "app/window/window_parts.h"

#include "app/bars/link_com_menu_host.h"
#include "app/pages/page_dispatcher.h"
#include "app/window/window_caption.h"
#include "app/window/window_settings.h"
#include "link/ccomcom.h"
#include "link/device_session.h"
#include "link/monitor_recorder.h"
#include "params/undo_ring.h"

WindowParts::WindowParts() = default;
WindowParts::~WindowParts() = default;
