/*
 * Reads into a copy of the state and moves it back only after the second pass is accepted, so no
 * early return can leave a half-read set.
 */
#include "app/window/param_file_open.h"

#include "params/param_defaults.h"
#include "params/param_validation.h"

ParamFileReadResult ReadParamFileTwoPasses(ParamState& state, const std::filesystem::path& path,
                                           int page, bool serviceMode)
{
    ParamState opened = state;
    const ParamFileReadResult first = ReadParamFile(opened, path, {false, serviceMode});
    if (first.bikeRecordSeen) {
        SetDefaultParams(opened, page);
    }
    ParamFileReadResult second = ReadParamFile(opened, path, {true, serviceMode});
    if (!second.accepted()) {
        return second;
    }
    ValidateParams(opened);
    // Taken after the clamping, so a value that was corrected does not count as a change.
    opened.savedImage = opened.image;
    opened.sameAsFile = true;
    state = std::move(opened);
    return second;
}
