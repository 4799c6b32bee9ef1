/*
 * Lets a write go ahead at once unless it would change the unit's bike, and otherwise leaves the
 * decision to a warning box.
 */
#include "app/window/different_bike_question.h"

#include "app/languages/message_table.h"
#include "common/message_ids.h"
#include "params/param_fields.h"
#include "platform/message_box.h"

bool ProgramMayChangeBike(const ParamImage& image, bool writesBike, int unitBike)
{
    // With 20 in both the unit and the image the write goes on unasked; with 20 and 21 the box
    // opens, and any answer but OK refuses.
    if (!writesBike || unitBike == -1 || unitBike == FieldRaw(image, field::BikeCode)) {
        return true;
    }
    const MessageTable& messages = programMessages();
    return platform::messageBoxes().show(
               messages.Message(MSG_WARNING), messages.Message(MSG_DIFFERENT_BIKE),
               platform::MessageButtons::OkCancel, platform::MessageIcon::Warning,
               platform::MessageResult::Cancel) == platform::MessageResult::Ok;
}
