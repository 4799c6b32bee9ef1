/*
 * Lays out test buttons, a few bound settings and live value labels, and turns button clicks into
 * command bits kept by the host. Every test button is connected to one handler, which finds its
 * command by object name in a table, so the names given when the groups are built must match that
 * table. Bound settings go through Read and Load like those of other parameter pages, while
 * monitor views go straight to the labels. The service mode flag decides whether the calibration
 * group and the test values are shown.
 */
#include "app/pages/test_page.h"

#include "app/pages/param_spin_box.h"
#include "app/pages/test_texts.h"
#include "app/widgets/named_child.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cstring>

namespace {

// clang-format off
const LabelledSpinBinding PROPRIETARY_ROWS[] = {
    {{"EditProp1", &field::Proprietary, 0}, "LabelProp1"},
    {{"EditProp2", &field::Proprietary, 1}, "LabelProp2"},
    {{"EditProp3", &field::Proprietary, 2}, "LabelProp3"},
    {{"EditProp4", &field::Proprietary, 3}, "LabelProp4"},
    {{"EditProp5", &field::Proprietary, 4}, "LabelProp5"},
};
const SpinBinding TEST_RPM_BOX{"EditTestRpm", &field::TestRpm};
const SpinBinding TEST_SERVO_BOX{"EditTestServo", &field::TestServo};
// clang-format on

// What each test button sets: a bit of one byte of the test commands, and
// the calibration step counter.
struct TestCommand {
    // Must equal the button's object name, which the click handler compares as text.
    const char* button;
    // Index into the command bytes, from 1 to 3 in the table; byte 0 holds the calibration step
    // counter.
    int byte;
    std::uint8_t bit;
    std::uint8_t calibration;
};

// The bits within one byte must differ, because the handler combines them with OR. A button
// without a row sets no bit, and its click just zeroes byte 0.
const TestCommand TEST_COMMANDS[] = {
    {"ButtonTestIgn1", 1, 0x01, 0},
    {"ButtonTestIgn2", 1, 0x02, 0},
    {"ButtonTestIgn3", 1, 0x04, 0},
    {"ButtonTestIgn4", 1, 0x08, 0},
    {"ButtonCalibDwell", 1, 0x10, CALIBRATE_DWELL},
    {"ButtonCalibSPA", 1, 0x20, CALIBRATE_SPA},
    {"ButtonTest01", 2, 0x01, 0},
    {"ButtonTest02", 2, 0x02, 0},
    {"ButtonTestRpm", 2, 0x04, 0},
    {"ButtonTest03", 2, 0x08, 0},
    {"ButtonTest04", 2, 0x10, 0},
    {"ButtonTestServoPlus", 3, 0x01, 0},
    {"ButtonTestServoMinus", 3, 0x02, 0},
};

// The widest text a test value label shows: a 16-bit value in the last one.
constexpr const char* WIDEST_TEST_VALUE = "Test10 = 65535 ";

} // namespace

TestPage::TestPage(const PageContext& context, QWidget* parent)
    : ParameterPage(context, "TabSheet_Ladeni", parent)
{
    auto* grid = new QGridLayout(&content());
    grid->addWidget(buildTestGroup("GroupBoxTestIgn", {"ButtonTestIgn1", "ButtonTestIgn2",
                                                       "ButtonTestIgn3", "ButtonTestIgn4"}),
                    0, 0);
    grid->addWidget(
        buildTestGroup("GroupBoxTestSmes", {"ButtonTest01", "ButtonTest02", "ButtonTest03",
                                            "ButtonTest04", "ButtonTestN2O"}),
        1, 0);
    grid->addWidget(
        buildTestGroup("GroupBoxTestRpm", {"ButtonTestRpm"}, "LabelTestRpm", &TEST_RPM_BOX), 2, 0);
    grid->addWidget(buildTestGroup("GroupBoxTestServo",
                                   {"ButtonTestServoPlus", "ButtonTestServoMinus"},
                                   "LabelTestServo", &TEST_SERVO_BOX),
                    3, 0);
    // Spans rows 0 to 2 beside the first three test groups, which leaves row 3 of this column for
    // the calibration group.
    grid->addWidget(buildProprietary(), 0, 1, 3, 1, Qt::AlignTop);
    grid->addWidget(buildTestGroup("GroupCalibDwell", {"ButtonCalibDwell", "ButtonCalibSPA"}), 3, 1,
                    Qt::AlignTop);
    grid->addWidget(buildTestValues(), 0, 2, 4, 1, Qt::AlignTop);
    // Column 3 and row 4 hold nothing; they take up the spare space, so the groups stay together
    // at the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    // The fixed texts and the monitor labels are both given the whole page, so they come after all
    // groups have been built.
    ApplyFixedTexts(*this, TestFixedTexts());
    compactLayouts();
    monitorLabels_.emplace(*this, MonitorPlace::TestPage);
}

QPushButton* TestPage::addTestButton(QWidget* parent, const char* name)
{
    QPushButton* button = addButton(parent, name);
    connect(button, &QPushButton::clicked, this, [this, button] { ButtonTestClick(*button); });
    return button;
}

// The label and the binding belong together: without a binding the label is ignored, and with one
// a label name must be given.
QGroupBox* TestPage::buildTestGroup(const char* name, std::initializer_list<const char*> buttons,
                                    const char* label, const SpinBinding* binding)
{
    QGroupBox* group = addGroupBox(&content(), name);
    auto* row = new QHBoxLayout(group);
    for (const char* button : buttons) {
        row->addWidget(addTestButton(group, button));
    }
    if (binding != nullptr) {
        row->addSpacing(12);
        row->addWidget(addLabel(group, label));
        row->addWidget(addSpinBox(*binding));
    }
    row->addStretch();
    return group;
}

QWidget* TestPage::buildProprietary()
{
    QGroupBox* group = addGroupBox(&content(), "GroupBoxProprietary");
    auto* grid = new QGridLayout(group);
    for (const LabelledSpinBinding& row : PROPRIETARY_ROWS) {
        AddGridRow(*grid, addLabel(group, row.label), addSpinBox(row.box));
    }
    return group;
}

QWidget* TestPage::buildTestValues()
{
    auto* frame = new QFrame(&content());
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    constexpr int ROWS = 5;
    // Two columns of five must match the size of the label array, so changing one without the
    // other stops the build.
    static_assert(2 * ROWS == std::tuple_size_v<decltype(testValues_)>);
    for (int index = 0; index < 2 * ROWS; ++index) {
        const QByteArray name = "LabelTest" + QByteArray::number(index + 1);
        QLabel* label = addLabel(frame, name.constData());
        testValues_[static_cast<std::size_t>(index)] = label;
        // Wide enough for any value, so that the columns stand still while
        // the values change.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(WIDEST_TEST_VALUE));
        // Fills the first column downwards, then the second: index 7, LabelTest8, lands in row 2
        // of column 1.
        grid->addWidget(label, index % ROWS, index / ROWS);
    }
    // Not entered in testValues_, so the hour meter stays visible outside service mode.
    grid->addWidget(addLabel(frame, "LabelHourMeter"), ROWS, 0, 1, 2);
    return frame;
}

void TestPage::Read()
{
    readBoundControls();
}

void TestPage::Load()
{
    loadBoundControls();
    UpdateVisibility();
}

// The first two lists are fixed; what varies is the calibration group and the test values, which
// follow the service mode. Safe to repeat, since each call sets every state anew.
void TestPage::UpdateVisibility()
{
    for (const char* name : {"GroupBoxTestSmes", "ButtonTest01", "ButtonTest02", "ButtonTestIgn2",
                             "ButtonTestIgn3", "ButtonTestIgn4"}) {
        NamedChild(*this, name).show();
    }
    for (const char* name : {"ButtonTest03", "ButtonTest04", "ButtonTestN2O"}) {
        NamedChild(*this, name).hide();
    }
    NamedChild(*this, "GroupCalibDwell").setVisible(serviceMode_);
    for (QLabel* label : testValues_) {
        label->setVisible(serviceMode_);
    }
}

void TestPage::setServiceMode(bool serviceMode)
{
    serviceMode_ = serviceMode;
    UpdateVisibility();
}

void TestPage::ShowMonitorView(const MonitorView& view) const
{
    monitorLabels_->apply(view);
}

// Without a connection a click leaves the command bytes untouched. Otherwise byte 0 is reset
// first, so a calibration step lasts until the next click at most, and a plain test button leaves
// it at 0.
void TestPage::ButtonTestClick(const QAbstractButton& button)
{
    if (!context().host.connected()) {
        return;
    }
    TestCommandBits& bits = context().host.testCommandBits();
    bits[0] = 0;
    const QByteArray name = button.objectName().toLatin1();
    for (const TestCommand& command : TEST_COMMANDS) {
        if (std::strcmp(command.button, name.constData()) == 0) {
            // Bits set by earlier clicks are kept, as nothing here clears bytes 1 to 3:
            // ButtonTestIgn1 followed by ButtonTestIgn3 gives 0x05 in byte 1 if the host has not
            // cleared it in between.
            bits[command.byte] |= command.bit;
            bits[0] = command.calibration;
        }
    }
}
