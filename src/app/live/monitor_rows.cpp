/*
 * Ties the object names of controls to the parts of a MonitorView they show. A row holds no data:
 * its function takes a view and returns the address of one member or array element inside it.
 * MonitorControls finds each row's control once, keeps a pointer to the row, and calls the
 * function again for every view it applies. A row added here therefore needs a control of that
 * name at its place, or building the MonitorControls of that place throws.
 */
#include "app/live/monitor_rows.h"

namespace {

// The member is a template argument, so each use is a plain function with nothing captured, as the
// function pointer in MonitorRow requires. The pointer returned leads into the view and must not
// outlive it.
template <auto Member> MonitorMember member(const MonitorView& view)
{
    // The member's type picks the variant's alternative, and with it how the control is written: a
    // bool only shows or hides it, a std::string only sets its caption. A member of a type outside
    // the four does not compile.
    return &(view.*Member);
}

// As member, for one element of an array. Index counts from 0 where the control names count from
// 1: LabelTest10 shows testValues[9].
template <auto Member, std::size_t Index> MonitorMember element(const MonitorView& view)
{
    return &(view.*Member)[Index];
}

constexpr MonitorPlace PANEL = MonitorPlace::Panel;
constexpr MonitorPlace TEST_PAGE = MonitorPlace::TestPage;

using V = MonitorView;

const MonitorRow ROWS[] = {
    {"LabelRpm", PANEL, member<&V::rpm>},
    {"CGaugeRpm", PANEL, member<&V::rpmGauge>},
    {"LabelTpsMon", PANEL, member<&V::loadSensor>},
    {"CGaugeTps", PANEL, member<&V::loadGauge>},
    {"LabelMonSnimac1", PANEL, element<&V::pickups, 0>},
    {"LabelMonSnimac2", PANEL, element<&V::pickups, 1>},
    {"LabelNapeti", PANEL, member<&V::supplyVoltage>},
    {"LabelAdvance1", PANEL, element<&V::advance, 0>},
    {"LabelAdvance2", PANEL, element<&V::advance, 1>},
    {"LabelAdvance3", PANEL, element<&V::advance, 2>},
    {"LabelAdvance4", PANEL, element<&V::advance, 3>},
    {"LabelDwell", PANEL, member<&V::dwell>},
    {"LabelDwellCalibError", PANEL, member<&V::dwellCalibrationErrorVisible>},
    {"LabelCalibratedValueEE", PANEL, element<&V::calibration, 0>},
    {"LabelCalibratedValueFLASH", PANEL, element<&V::calibration, 1>},
    {"LabelCalibratedValueNEW", PANEL, element<&V::calibration, 2>},
    {"LabelKillSwitch", PANEL, member<&V::killSwitch>},
    {"LabelBlocking", PANEL, member<&V::blocking>},
    {"LabelClutchMon", PANEL, member<&V::quickshift>},
    {"LabelMonRetard", PANEL, member<&V::retard>},
    {"Label2ndAdv", PANEL, member<&V::secondMap>},
    {"LabelMonStartLimiterOut", PANEL, member<&V::startLimiter>},
    {"LabelMonLimiterOut", PANEL, member<&V::limiter>},
    {"LabelEeDataErr", PANEL, member<&V::dataErrorVisible>},
    {"LabelTest1", TEST_PAGE, element<&V::testValues, 0>},
    {"LabelTest2", TEST_PAGE, element<&V::testValues, 1>},
    {"LabelTest3", TEST_PAGE, element<&V::testValues, 2>},
    {"LabelTest4", TEST_PAGE, element<&V::testValues, 3>},
    {"LabelTest5", TEST_PAGE, element<&V::testValues, 4>},
    {"LabelTest6", TEST_PAGE, element<&V::testValues, 5>},
    {"LabelTest7", TEST_PAGE, element<&V::testValues, 6>},
    {"LabelTest8", TEST_PAGE, element<&V::testValues, 7>},
    {"LabelTest9", TEST_PAGE, element<&V::testValues, 8>},
    {"LabelTest10", TEST_PAGE, element<&V::testValues, 9>},
    {"LabelMonInput1In", PANEL, element<&V::inputPins, 0>},
    {"LabelMonInput2In", PANEL, element<&V::inputPins, 1>},
    {"LabelPocetProgramovani", PANEL, member<&V::programmings>},
    {"LabelVerze1", PANEL, element<&V::unitTexts, 0>},
    {"LabelVerze2", PANEL, element<&V::unitTexts, 1>},
    {"LabelVerze3", PANEL, element<&V::unitTexts, 2>},
    {"LabelServo", PANEL, member<&V::servo>},
    {"LabelMonPOut1", PANEL, element<&V::powerOutputs, 0>},
    {"LabelMonPOut2", PANEL, element<&V::powerOutputs, 1>},
    {"ButtonTest01", TEST_PAGE, element<&V::powerOutputButtons, 0>},
    {"ButtonTest02", TEST_PAGE, element<&V::powerOutputButtons, 1>},
    {"ButtonTest03", TEST_PAGE, element<&V::powerOutputButtons, 2>},
    {"ButtonTest04", TEST_PAGE, element<&V::powerOutputButtons, 3>},
    {"LabelHourMeter", TEST_PAGE, member<&V::hourMeter>},
};

} // namespace

// The table has static storage, so the row pointers that MonitorControls keeps stay valid while it
// is in use.
std::span<const MonitorRow> MonitorRows()
{
    return ROWS;
}
