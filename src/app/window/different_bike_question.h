#pragma once

#include "params/param_state.h"

// Whether a write of the PC's set may go into the unit connected: when it
// would change the bike the unit holds, the tuner is asked first (OK and
// Cancel, Enter answers Cancel). `writesBike` says whether the write carries
// the bike byte; `unitBike` is the bike the unit reports, -1 before its first
// report, which asks nothing.
bool ProgramMayChangeBike(const ParamImage& image, bool writesBike, int unitBike);
