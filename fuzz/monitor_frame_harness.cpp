#include "fuzz_harness.h"

#include "link/identity_texts.h"
#include "link/monitor_values.h"
#include "link/monitor_view.h"
#include "params/param_validation.h"

#include <string>

// A monitor reply: the live values and the whole display made from it, in
// normal and service mode, with and without a unit.
void FuzzMonitorFrame(FuzzInput input)
{
    if (input.empty()) {
        return;
    }
    const bool serviceMode = (input[0] & 1) != 0;
    const bool connected = (input[0] & 2) != 0;
    MonitorFrame frame;
    frame.setReply(input.subspan(1));
    MonitorLiveValues live;
    UpdateLiveValues(frame, serviceMode, live);

    ParamState params;
    ValidateParams(params);
    const IdentityTexts unitTexts;
    const MonitorContext context{.live = connected,
                                 .connected = connected,
                                 .serviceMode = serviceMode,
                                 .params = params,
                                 .unitTexts = unitTexts,
                                 .message = [](int number) { return std::to_string(number); }};
    DescribeMonitor(frame, live, context);
}
