/*
 * Turns the frame, the values derived from it and the parameters into finished captions, colors
 * and gauge positions, without keeping state or touching a control. DescribeMonitor creates one
 * set of formatters and hands it to a function for each group of labels, which fills its part of
 * the view. While the monitor is not live, the formatters give dashes and neutral colors, and
 * several functions take what is fitted from the parameter image instead of the frame.
 */
#include "link/monitor_view.h"

#include "common/fixed_text.h"
#include "common/message_ids.h"
#include "link/printf_text.h"
#include "params/param_codes.h"
#include "params/param_fields.h"
#include "params/param_validation.h"

#include <algorithm>

namespace {

using namespace mon;

constexpr const char* NO_VALUE = "---";
constexpr int CHANNELS_SHOWN = 4;
constexpr int ADVANCE_OFFSET = 100; // advance bytes hold degrees + 100
constexpr int RPM_GAUGE_DEFAULT_DIVISOR = 100;
constexpr int TPS_GAUGE_MAX = 100;
constexpr int IAP_GAUGE_MAX = 300;
// Tenths of a percent, so this is 100 %.
constexpr int THROTTLE_X10_MAX = 1000;

// Supply voltage bands, mV: red at or below LOW and at or above HIGH, yellow
// up to WEAK and from STRONG on.
constexpr int SUPPLY_LOW_MV = 7000;
constexpr int SUPPLY_WEAK_MV = 11000;
constexpr int SUPPLY_STRONG_MV = 14999;
constexpr int SUPPLY_HIGH_MV = 17999;

// Function codes of the power outputs.
constexpr int OUTPUT_FUEL_PUMP = 1;
constexpr int OUTPUT_SHIFT_LIGHT = 2;
constexpr int OUTPUT_POWER_JET = 3;
constexpr int OUTPUT_SPECIAL = 255;

// The message number that names an output's function and the color its label takes while the
// output is on.
struct Output {
    int message;
    TColor color;
};

// Any code outside the four known ones, 0 included, counts as not used.
Output outputFunction(int code)
{
    switch (code) {
    case OUTPUT_FUEL_PUMP:
        return {MSG_FUEL_PUMP, clTeal};
    case OUTPUT_SHIFT_LIGHT:
        return {MSG_SHIFT_LIGHT, clFuchsia};
    case OUTPUT_POWER_JET:
        return {MSG_POWER_JET, clLime};
    case OUTPUT_SPECIAL:
        return {MSG_SPECIAL_OUT, clYellow};
    default:
        return {MSG_NOT_USED, clWhite};
    }
}

TColor supplyColor(int mv)
{
    // Red is tested first because its ranges lie inside the yellow ones: 6500 mV would also pass
    // the test for weak. 12000 mV gives the neutral color, 14999 yellow and 17999 red.
    if (mv <= SUPPLY_LOW_MV || mv >= SUPPLY_HIGH_MV) {
        return clRed;
    }
    if (mv <= SUPPLY_WEAK_MV || mv >= SUPPLY_STRONG_MV) {
        return clYellow;
    }
    return clBtnFace;
}

// Decides whether describePickups shows the second pickup.
bool inAnyTriggerGroup(int triggerType)
{
    return IsTriggerGroup1(triggerType) || IsTriggerGroup2(triggerType) ||
           IsTriggerGroup3(triggerType);
}

// The formatters every label is written with.
class MonitorTexts {
public:
    MonitorTexts(const MonitorFrame& frame, const MonitorContext& context)
        : frame_(frame), context_(context)
    {
    }

    bool live() const { return context_.live; }
    std::string message(int number) const { return context_.message(number); }

    std::string intText(int value) const { return live() ? PrintfText("%i", value) : NO_VALUE; }
    // `word` is the number of a word in the frame, not its value; intText takes the value itself.
    std::string wordText(int word) const { return intText(frame_.Monw(word)); }
    std::string floatText(double value, int decimals) const
    {
        return live() ? FixedText(value, decimals) : NO_VALUE;
    }
    // The word divided, with as many decimals as the divisor has tens.
    std::string scaledText(int word, int divisor) const
    {
        // Each pass strips one factor of ten from the divisor: 10 gives one decimal, 100 two, and
        // 1 or 25 none. A word of 123 with divisor 10 shows as 12.3.
        int decimals = 0;
        for (int rest = divisor; rest >= 10 && rest % 10 == 0; rest /= 10) {
            ++decimals;
        }
        return floatText(static_cast<double>(frame_.Monw(word)) / divisor, decimals);
    }
    // Bits above 7 stand for the whole byte.
    std::string bitText(int byte, int bit, int onText, int offText) const
    {
        if (!live()) {
            return NO_VALUE;
        }
        return message(MSG_PREFIX) + message(isSet(byte, bit) ? onText : offText);
    }
    bool isSet(int byte, int bit) const
    {
        return bit > 7 ? frame_.Monb(byte) != 0 : frame_.bit(byte, bit);
    }
    // Offline the flag is ignored and the color is neutral, so callers can pass frame bits without
    // testing live() themselves.
    TColor color(bool flag, TColor on, TColor off) const
    {
        return live() ? (flag ? on : off) : clBtnFace;
    }

    // Where to find one bit of the frame and how to word and color it. The texts default to yes
    // and no, so most callers give just the first four members.
    struct Bit {
        int byte;
        int bit;
        bool configured;
        TColor onColor;
        int onText = MSG_YES;
        int offText = MSG_NO;
    };

    // ShowMonOutputBit: "<caption> = <state>", enabled while configured.
    MonitorLabel bitLabel(const std::string& caption, const Bit& b) const
    {
        // An input that is not configured shows dashes and is disabled even while live. A
        // configured one stays enabled offline and gets its dashes from bitText.
        if (!b.configured) {
            return {PrintfText("%s = %s", caption.c_str(), NO_VALUE), clBtnFace, true, false};
        }
        return {PrintfText("%s = %s", caption.c_str(),
                           bitText(b.byte, b.bit, b.onText, b.offText).c_str()),
                color(isSet(b.byte, b.bit), b.onColor, clBtnFace), true, true};
    }
    // ShowMonBit: the same with a named caption.
    MonitorLabel namedBitLabel(int name, const Bit& b) const
    {
        return bitLabel(message(MSG_PREFIX) + message(name), b);
    }

private:
    // Only references are kept, so the frame and the context must outlive this object;
    // DescribeMonitor uses it within a single call.
    const MonitorFrame& frame_;
    const MonitorContext& context_;
};

void describeRpm(const MonitorFrame& frame, const MonitorTexts& t, const ParamImage& image,
                 MonitorView& view)
{
    const int rpm = frame.Monw(MONW_RPM);
    view.rpm = {PrintfText("RPM = %s", t.intText(rpm).c_str()),
                t.color(frame.bit(MONB_STATE, STATE_LIMITER), clRed, clBtnFace)};
    const int limiter = image.Adrb(field::Limiter.address);
    // The limiter byte divides the rpm directly: with 120, 6000 rpm puts the gauge at 50. A byte
    // of 0 would be a division by zero, so 100 takes its place and 6000 rpm stands at 60.
    view.rpmGauge.position = rpm / (limiter != 0 ? limiter : RPM_GAUGE_DEFAULT_DIVISOR);
}

void describeLoadSensor(const MonitorFrame& frame, const MonitorLiveValues& live,
                        const MonitorTexts& t, const ParamImage& image, MonitorView& view)
{
    MonitorLabel& label = view.loadSensor;
    MonitorGauge& gauge = view.loadGauge;
    // Offline there is no reading, so the fitted sensor from the parameters picks the caption,
    // range and color. From here on the mode reported by the unit decides instead.
    if (!t.live()) {
        const int fitted = image.Adrb(field::LoadSensor.address);
        label = {fitted == LOAD_SENSOR_IAP ? "IAP= ---" : "TP= ---", clBtnFace, true,
                 fitted != LOAD_SENSOR_NONE};
        gauge = {0, fitted == LOAD_SENSOR_IAP ? IAP_GAUGE_MAX : TPS_GAUGE_MAX,
                 fitted == LOAD_SENSOR_TPS   ? clBackground
                 : fitted == LOAD_SENSOR_IAP ? clPurple
                                             : clGray};
        return;
    }
    const std::string voltage = t.intText(live.sensorVoltage);
    const std::string error = t.message(MSG_ERROR);
    label.enabled = live.sensorMode != LOAD_SENSOR_NONE;
    label.color = clBtnFace;
    // The fault branches below set no position, so a faulty sensor leaves the gauge at zero.
    gauge.position = 0;
    const int load = frame.Monw(MONW_LOAD);
    if (live.sensorMode == LOAD_SENSOR_IAP) {
        gauge.maximum = IAP_GAUGE_MAX;
        gauge.color = clPurple;
        if (frame.bit(MONB_FAULTS, FAULT_IAP)) {
            label.caption = PrintfText("IAP=%s = %s [mV]", error.c_str(), voltage.c_str());
            label.color = clRed;
        } else {
            label.caption =
                PrintfText("IAP= %s [kPa]= %s [mV]", t.intText(load).c_str(), voltage.c_str());
            gauge.position = live.intakePressure;
        }
        return;
    }
    gauge.maximum = TPS_GAUGE_MAX;
    gauge.color = live.sensorMode == LOAD_SENSOR_TPS ? clBackground : clGray;
    // With no sensor selected, a load above 100 also counts as an error: 101 gives throttleX10
    // 1010, past the limit of 1000. With a TPS only the fault bit decides.
    if (frame.bit(MONB_FAULTS, FAULT_TPS) ||
        (live.sensorMode == LOAD_SENSOR_NONE && live.throttleX10 > THROTTLE_X10_MAX)) {
        label.caption = PrintfText("TP=%s = %s [mV]", error.c_str(), voltage.c_str());
        label.color = clRed;
    } else {
        label.caption =
            PrintfText("TP= %s [%%]= %s [mV]", t.intText(load).c_str(), voltage.c_str());
        gauge.position = load;
    }
}

void describePickups(const MonitorFrame& frame, const MonitorTexts& t, const ParamImage& image,
                     MonitorView& view)
{
    const std::string name = t.message(MSG_PICKUP);
    for (int n = 0; n < 2; ++n) {
        MonitorLabel& label = view.pickups[static_cast<std::size_t>(n)];
        if (!t.live()) {
            label = {PrintfText("%s %i =  ---", name.c_str(), n + 1)};
            continue;
        }
        const bool running = frame.bit(MONB_PICKUPS, PickupSignalBit(n));
        std::string text = PrintfText("%s %i = %s", name.c_str(), n + 1,
                                      t.message(running ? MSG_RUNNING : MSG_NO_SIGNAL).c_str());
        label.color = running ? clLime : clBtnFace;
        // A polarity error takes the place of the polarity text and turns even a running pickup
        // red. The system error is looked at only without it, and is added behind the polarity.
        if (frame.bit(MONB_PICKUPS, PickupPolarityErrorBit(n))) {
            text += t.message(MSG_POLARITY_ERROR);
            label.color = clRed;
        } else {
            const bool negative = frame.bit(MONB_PICKUPS, PickupNegativeBit(n));
            text += t.message(negative ? MSG_NEGATIVE_POLARITY : MSG_POSITIVE_POLARITY);
            if (frame.bit(MONB_PICKUPS, PickupSystemErrorBit(n))) {
                text += ", " + t.message(MSG_PICKUP_SYSTEM_ERROR);
                label.color = clRed;
            }
        }
        label.caption = text;
    }
    // Offline the parameters supply the trigger type, so the label fits the configured engine
    // before any frame has come.
    const int trigger =
        t.live() ? frame.Monb(MONB_TRIGGER_TYPE) : image.Adrb(field::TriggerType.address);
    // Set after the loop, because its offline branch assigns the whole label and would overwrite
    // the visibility.
    view.pickups[1].visible = inAnyTriggerGroup(trigger);
}

void describeAdvance(const MonitorFrame& frame, const MonitorTexts& t, const ParamImage& image,
                     MonitorView& view)
{
    const std::string advance = t.message(MSG_ADVANCE);
    // The count comes from the unit or the parameters and may exceed the labels, so it is capped
    // at four.
    const int channels = std::min<int>(t.live() ? frame.Monb(MONB_CHANNEL_COUNT)
                                                : image.Adrb(field::ChannelCount.address),
                                       CHANNELS_SHOWN);
    for (int i = 1; i <= CHANNELS_SHOWN; ++i) {
        MonitorLabel& label = view.advance[static_cast<std::size_t>(i - 1)];
        // The first label stays visible even for a count of 0. A count of 2 shows labels 1 and 2:
        // for the third, 2 > 2 fails.
        label.visible = i == 1 || channels > i - 1;
        if (!t.live()) {
            label.caption = PrintfText("%s %i = --- [°]", advance.c_str(), i);
            continue;
        }
        // The advance bytes of the channels follow one another in the frame, as do the words with
        // their maxima, so the channel number serves as an offset into both.
        const int raw = frame.Monb(MONB_ADVANCE_1 + i - 1);
        // A raw 130 means 30 degrees and 95 means -5. A raw 0 is no angle of -100: it selects the
        // base caption, which carries no channel number.
        const int degrees = raw - ADVANCE_OFFSET;
        // Unlike the advance, the maximum has no offset. A value of 0 means that there is none,
        // and the caption then leaves it out.
        const int maximum = frame.Monw(MONW_MAX_ADVANCE_1 + i - 1);
        if (raw == 0) {
            const std::string base = t.message(MSG_BASE);
            label.caption = maximum != 0 ? PrintfText("%s = %s/max %i [°]", advance.c_str(),
                                                      base.c_str(), maximum)
                                         : PrintfText("%s = %s", advance.c_str(), base.c_str());
        } else {
            label.caption =
                maximum != 0
                    ? PrintfText("%s %i = %i [°] /max %i [°]", advance.c_str(), i, degrees, maximum)
                    : PrintfText("%s %i = %i [°]", advance.c_str(), i, degrees);
        }
        // Yellow from the maximum on: 30 of 30 is yellow, 29 is not. Without the test for at least
        // 1, a missing maximum of 0 would color each advance of 0 degrees or more.
        label.color = maximum >= 1 && degrees >= maximum ? clYellow : clBtnFace;
    }
}

void describeCalibration(const MonitorLiveValues& live, const MonitorTexts& t, bool serviceMode,
                         MonitorView& view)
{
    // The entries refer to the values in `live` without copying them. Their order is the order of
    // the labels in view.calibration, and the loop runs over those labels, so each needs an entry
    // here.
    const struct {
        const char* name;
        const CalibrationValue& value;
    } values[] = {{"EE", live.ee}, {"FLASH", live.flash}, {"NEW", live.measured}};
    for (std::size_t k = 0; k < view.calibration.size(); ++k) {
        const CalibrationValue& value = values[k].value;
        // The mark covers both empty values, 0 and 255, which read as "none" and not as numbers.
        // Offline the dashes from intText win, whatever the mark says.
        const std::string shown = t.live() && value.mark == CALIBRATION_NONE
                                      ? std::string("none")
                                      : t.intText(value.value);
        view.calibration[k] = {PrintfText("Calibated value %s = %s", values[k].name, shown.c_str()),
                               t.color(value.mark == CALIBRATION_OUT_OF_RANGE, clRed, clBtnFace),
                               serviceMode};
    }
}

void describeInputs(const MonitorFrame& frame, const MonitorTexts& t,
                    const InputFunctionFlags& fitted, MonitorView& view)
{
    // The two sources are indexed differently: `bit` is a bit number in the frame's byte, `flag`
    // an entry in the flags derived from the parameters. Each input therefore passes both.
    const auto configured = [&](int bit, int flag) {
        return t.live() ? frame.bit(MONB_INPUTS_CONFIGURED, bit)
                        : fitted[static_cast<std::size_t>(flag)];
    };
    const auto input = [&](int name, int bit, int flag, TColor onColor) {
        // The same bit number is used in the configured byte and in the active byte, so an input
        // has one number for both.
        return t.namedBitLabel(name, {MONB_INPUTS_ACTIVE, bit, configured(bit, flag), onColor});
    };
    view.killSwitch = input(MSG_KILL_SWITCH, INPUT_BIT_KILL_SWITCH, INPUT_FLAG_KILL_SWITCH, clRed);
    view.blocking = input(MSG_MOTOR_OFF, INPUT_BIT_BLOCKING, INPUT_FLAG_BLOCKING, clRed);
    view.quickshift = input(MSG_QUICKSHIFT, INPUT_BIT_QUICKSHIFT, INPUT_FLAG_QUICKSHIFT, clLime);
    view.retard = input(MSG_RETARD, INPUT_BIT_RETARD, INPUT_FLAG_RETARD, clAqua);
    view.secondMap = input(MSG_SECOND_MAP, INPUT_BIT_SECOND_MAP, INPUT_FLAG_SECOND_MAP, clLime);

    const std::string startName = t.message(MSG_START_LIMITER);
    MonitorLabel& start = view.startLimiter;
    // This label has three states, which bitLabel cannot word, so it is built by hand. The dashes
    // set here stay when the monitor is not live.
    start = {PrintfText("%s = %s", startName.c_str(), NO_VALUE), clBtnFace, true,
             configured(INPUT_BIT_START_LIMITER, INPUT_FLAG_START_LIMITER)};
    if (t.live()) {
        const bool active = frame.bit(MONB_INPUTS_ACTIVE, INPUT_BIT_START_LIMITER);
        const bool ready = frame.bit(MONB_STATE, STATE_START_LIMITER_READY);
        // Active wins over ready, which comes from a different byte. Ready changes only the text;
        // the red color is kept for active.
        start.caption = PrintfText("%s = %s", startName.c_str(),
                                   t.message(active  ? MSG_YES
                                             : ready ? MSG_READY
                                                     : MSG_NO)
                                       .c_str());
        start.color = active ? clRed : clBtnFace;
    }
    const std::string limiterName = t.message(MSG_LIMITER);
    // The same bit colors the RPM label, so both turn red together.
    const bool limiting = frame.bit(MONB_STATE, STATE_LIMITER);
    view.limiter = {
        PrintfText("%s = %s", limiterName.c_str(),
                   t.live() ? t.message(limiting ? MSG_YES : MSG_NO).c_str() : NO_VALUE),
        t.color(limiting, clRed, clBtnFace)};

    const TColor pinColors[] = {clFuchsia, clAqua};
    for (int n = 0; n < 2; ++n) {
        // The pins count as configured in any case, so their labels stay enabled. Here n serves as
        // bit number, color index and label index at once, and the state reads grounded or open
        // instead of yes or no.
        view.inputPins[static_cast<std::size_t>(n)] = t.namedBitLabel(
            MSG_INPUT, {MONB_INPUT_PINS, n, true, pinColors[n], MSG_GROUNDED, MSG_OPEN});
    }
}

void describeServo(const MonitorFrame& frame, const MonitorTexts& t, bool connected,
                   const ParamImage& image, MonitorView& view)
{
    MonitorLabel& servo = view.servo;
    // Asks for a connected unit and not for live(): in a playback without a unit the parameters
    // decide whether the servo is shown, while its readings still come from the frame.
    const bool present = connected ? frame.bit(MONB_STATE, STATE_SERVO_PRESENT)
                                   : image.Adrb(field::ServoEnable.address) != 0;
    servo = {"Servo = ---", clBtnFace, present, present};
    if (!t.live()) {
        return;
    }
    const int mv1 = frame.Monw(MONW_SERVO_1_MV);
    const int mv2 = frame.Monw(MONW_SERVO_2_MV);
    // Percentages appear only when the unit flags them as present; the voltages are shown in both
    // forms.
    servo.caption =
        frame.bit(MONB_STATE, STATE_SERVO_PERCENT)
            ? PrintfText("Servo = %i/%i [%%] (%i/%i [mV])", frame.Monb(MONB_SERVO_1_PERCENT),
                         frame.Monb(MONB_SERVO_2_PERCENT), mv1, mv2)
            : PrintfText("Servo = %i/%i [mV]", mv1, mv2);
    // This bit has the opposite sense to the fault bits read from the same byte: set means in
    // order, clear turns the label red.
    servo.color = frame.bit(MONB_FAULTS, SERVO_IN_ORDER) ? clBtnFace : clRed;
}

void describeOutputs(const MonitorFrame& frame, const MonitorTexts& t, MonitorView& view)
{
    const int functionBytes[] = {MONB_OUTPUT_1_FUNCTION, MONB_OUTPUT_2_FUNCTION};
    for (int n = 0; n < 2; ++n) {
        // The function is read from the frame even offline, so the caption and the button text
        // still name it while bitLabel puts dashes for the state.
        const Output output = outputFunction(frame.Monb(functionBytes[n]));
        const std::string text = t.message(output.message);
        view.powerOutputs[static_cast<std::size_t>(n)] = t.bitLabel(
            PrintfText("POUT%i(%s)", n + 1, text.c_str()), {MONB_OUTPUTS, n, true, output.color});
        view.powerOutputButtons[static_cast<std::size_t>(n)] =
            PrintfText("Power out %i - %s", n + 1, text.c_str());
    }
    const std::string special = t.message(MSG_SPECIAL_OUT);
    // Outputs 3 and 4 get only a button text with a fixed name; no function byte is read for them.
    for (int n = 2; n < 4; ++n) {
        view.powerOutputButtons[static_cast<std::size_t>(n)] =
            PrintfText("Power out %i - %s", n + 1, special.c_str());
    }
}

} // namespace

// `live` must come from this same frame. The pressure caption reads the load from the frame but
// its gauge reads live.intakePressure, so with older values the two would disagree.
MonitorView DescribeMonitor(const MonitorFrame& frame, const MonitorLiveValues& live,
                            const MonitorContext& context)
{
    const MonitorTexts t(frame, context);
    const ParamImage& image = context.params.image;
    MonitorView view;

    describeRpm(frame, t, image, view);
    describeLoadSensor(frame, live, t, image, view);
    describePickups(frame, t, image, view);

    const int supply = frame.Monw(MONW_SUPPLY_MV);
    // 12640 mV shows as 12.6 V. The color is chosen from the unrounded millivolts, so 14999 is
    // already yellow although its text reads 15.0.
    view.supplyVoltage = {PrintfText("U = %s [V]", t.floatText(supply / 1000.0, 1).c_str()),
                          t.live() ? supplyColor(supply) : clBtnFace};

    describeAdvance(frame, t, image, view);

    const std::string dwell = t.message(MSG_DWELL);
    // Both dwell words hold tenths of a millisecond: 35 shows as 3.5.
    view.dwell = {t.live() ? PrintfText("%s = %s (%s = %s) [ms]", dwell.c_str(),
                                        t.scaledText(MONW_DWELL, 10).c_str(),
                                        t.message(MSG_OPTIMAL).c_str(),
                                        t.scaledText(MONW_OPTIMAL_DWELL, 10).c_str())
                           : PrintfText("%s = --- [ms]", dwell.c_str()),
                  t.color(frame.bit(MONB_FAULTS, FAULT_DWELL), clRed, clBtnFace)};
    view.dwellCalibrationErrorVisible = t.live() && live.dwellCalibrationError;
    describeCalibration(live, t, context.serviceMode, view);

    describeInputs(frame, t, context.params.inputFunctionFlags, view);
    view.dataErrorVisible = t.live() && frame.bit(MONB_FAULTS, FAULT_DATA);
    // The ten test words follow one another in the frame. They are printed as plain numbers
    // without a test for live, so they never show dashes.
    for (int i = 0; i < 10; ++i) {
        view.testValues[static_cast<std::size_t>(i)] =
            PrintfText("Test%i = %i ", i + 1, frame.Monw(MONW_TEST_VALUE_1 + i));
    }
    view.programmings = {PrintfText("%s= %s", t.message(MSG_PROGRAMMINGS).c_str(),
                                    t.wordText(MONW_PROGRAMMINGS).c_str())};
    view.unitTexts = {context.unitTexts.unit, context.unitTexts.date, context.unitTexts.time};
    describeServo(frame, t, context.connected, image, view);
    describeOutputs(frame, t, view);

    const std::string hours = t.message(MSG_HOUR_METER);
    // The minutes form a 24-bit number, the high byte above the low word; the shift binds tighter
    // than the or. A high byte of 1 and a low word of 100 give 65636 minutes, shown as 1093:56.
    const int minutes = frame.Monb(MONB_HOURS_HIGH) << 16 | frame.Monw(MONW_HOURS_LOW);
    view.hourMeter = {t.live() ? PrintfText("%s = %i:%02i %s", hours.c_str(), minutes / 60,
                                            minutes % 60, t.message(MSG_HOURS_UNIT).c_str())
                               : PrintfText("%s = ---", hours.c_str())};
    return view;
}
