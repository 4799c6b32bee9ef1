/*
 * Edits the bike choice with its trigger, pick-up and channel settings, and keeps widgets and
 * parameter image in step. Create fills the selectors; Load copies the image into the widgets and
 * ends in UpdateVisibility, which decides from the image what is shown and enabled. Read goes the
 * other way and packs a lobe number and its two ticks into one byte. Code that sets widget values
 * holds a ControlChanges::Updating guard, which the selector handlers test so that they react to
 * the user alone. A new bike takes its own path: ComboBoxBikeChange writes the image first,
 * applies the preset, reloads the page and commits at once.
 */
#include "app/pages/bike_page.h"

#include "app/languages/item_lists.h"
#include "app/pages/bike_texts.h"
#include "app/pages/caption_group_box.h"
#include "app/pages/param_spin_box.h"
#include "app/pages/radio_group.h"
#include "app/widgets/named_child.h"
#include "app/window/default_setting_question.h"
#include "common/language_text.h"
#include "common/qt_colour.h"
#include "params/bike_names.h"
#include "params/bike_presets.h"
#include "params/channel_byte.h"
#include "params/param_codes.h"
#include "params/param_defaults.h"
#include "platform/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// clang-format off
const SpinBinding RPM_OUTPUT_BOXES[] = {
    {"EditRpmPulsu", &field::RpmPulses, 0, 1},
    {"EditRpmKorekce", &field::RpmCorrection, 0, 1},
};
const SpinBinding START_BOXES[] = {
    {"EditKompenz", &field::Compensation},
    {"EditRevWoIgnition", &field::RevsWithoutIgnition},
    {"EditSpecStartPerc", &field::SpecialStartPerc},
};
// Load sets these two boxes a second time, after it has fitted their maxima to the trigger type.
const SpinBinding TRIGGER_BOXES[] = {
    {"EditPocPalcu", &field::LobeCount},
    {"EditPocKanalu", &field::ChannelCount},
};
// Channel lobes: coded with their edge and pick-up bits, read and written by the page.
const SpinBinding CHANNEL_STARTS[] = {
    {"EditPalec1Zac", &field::ChannelStart, 0}, {"EditPalec2Zac", &field::ChannelStart, 1},
    {"EditPalec3Zac", &field::ChannelStart, 2}, {"EditPalec4Zac", &field::ChannelStart, 3},
};
const SpinBinding CHANNEL_ENDS[] = {
    {"EditPalec1End", &field::ChannelEnd, 0}, {"EditPalec2End", &field::ChannelEnd, 1},
    {"EditPalec3End", &field::ChannelEnd, 2}, {"EditPalec4End", &field::ChannelEnd, 3},
};
// clang-format on

const char* const POLARITY_ITEMS[] = {"Plus", "Minus", "Auto"};
constexpr TColor SPECIAL_GREYED = 0x808080;
// Selectors show this many characters; longer item texts are cut in the
// closed box and shown whole in its list.
constexpr int SELECTOR_CHARACTERS = 26;

// Channels count from 0 in the code and from 1 in the widget names: "LabelPalec%1Zac" with channel
// 0 gives "LabelPalec1Zac".
QString channelName(const char* pattern, int channel)
{
    return QString::fromLatin1(pattern).arg(channel + 1);
}

QComboBox* newSelector(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // With this policy the width follows from the character count below and not from the items, so
    // a long text does not widen the page.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(SELECTOR_CHARACTERS);
    return combo;
}

// Can be called again to refill the list, for example with texts in another language. The
// selection goes by code and not by position, so the order of the items may change without
// touching stored values.
void fillCodedCombo(QComboBox& combo, std::span<const CodedItem> items, int selectedCode)
{
    ClearComboItems(combo);
    for (const CodedItem& item : items) {
        AddComboItem(combo, QString::fromStdString(SelectLanguageText(item.text)), item.code);
    }
    SelectComboByCode(combo, selectedCode);
}

} // namespace

BikePage::BikePage(const PageContext& context, QWidget* parent)
    : ParameterPage(context, "TabSheetBike", parent)
{
    auto* grid = new QGridLayout(&content());
    auto* bikeRow = new QHBoxLayout;
    bikeRow->addWidget(addLabel(&content(), "LabelBike"));
    bike_ = newSelector(&content(), "ComboBoxBike");
    connect(bike_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The explicit this-> is needed: a plain context would name the constructor's parameter,
        // which the lambda does not capture.
        if (!this->context().changes.updatingControls()) {
            ComboBoxBikeChange(index);
        }
    });
    bikeRow->addWidget(bike_);
    bikeRow->addStretch();
    grid->addLayout(bikeRow, 0, 0, 1, 2);
    grid->addWidget(buildLeftColumn(), 1, 0, Qt::AlignTop);
    grid->addWidget(buildSynchronisation(), 1, 1, Qt::AlignTop);
    // Column 2 and row 2 hold no widget; they take up the spare space and keep the groups together
    // at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    compactLayouts();
}

QWidget* BikePage::buildLeftColumn()
{
    auto* column = new QWidget(&content());
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    QGroupBox* rpm = addGroupBox(column, "GroupBoxRpm");
    auto* rpmGrid = new QGridLayout(rpm);
    AddGridRow(*rpmGrid, addLabel(rpm, "LabelRpmPulsu"), addSpinBox(RPM_OUTPUT_BOXES[0]));
    AddGridRow(*rpmGrid, addLabel(rpm, "LabelRpmKorekce"), addSpinBox(RPM_OUTPUT_BOXES[1]));
    // Negative values stand for choices that are no pulse count, so the box shows a text for them.
    // UpdateVisibility hides the correction for these choices.
    spinBox("EditRpmPulsu").setSpecialText(-1, QString::fromLatin1(RPM_PULSES_PICKUP_1_TEXT));
    spinBox("EditRpmPulsu").setSpecialText(-2, QString::fromLatin1(RPM_PULSES_PICKUP_2_TEXT));
    layout->addWidget(rpm);

    const char* const names[] = {"RadioGroupPickup1Polarita", "RadioGroupPickup2Polarita"};
    for (std::size_t pickup = 0; pickup < polarity_.size(); ++pickup) {
        polarity_[pickup] = addRadioGroup(names[pickup], std::size(POLARITY_ITEMS));
        // The position in POLARITY_ITEMS is also the code that Read stores: 0 Plus, 1 Minus, 2
        // Auto. Reordering the texts would change the meaning of saved parameters.
        for (int code = 0; code < static_cast<int>(std::size(POLARITY_ITEMS)); ++code) {
            polarity_[pickup]->addItem(QString::fromLatin1(POLARITY_ITEMS[code]), code);
        }
        layout->addWidget(polarity_[pickup]);
    }
    layout->addWidget(addCheckBox("CheckBoxZamenaPickup", &field::PickupsInterchange));
    // Shown only with "Special setting", when the synchronisation group is open.
    noLobeCheck_ = addCheckBox("CheckBoxNehlidaPalec", &field::NoLobeCheck);
    crossBlock_ = addCheckBox("CheckBoxCrossBlock", &field::InterlockInput);
    beforeLobe_ = addCheckBox("CheckBoxPredPalec", &field::SparkBeforeLobe);
    for (QCheckBox* box : {noLobeCheck_, crossBlock_, beforeLobe_}) {
        layout->addWidget(box);
    }

    auto* start = new QGridLayout;
    AddGridRow(*start, addLabel(&content(), "LabelKompenz"), addSpinBox(START_BOXES[0]));
    AddGridRow(*start, addLabel(&content(), "LabelRevWoIgnition"), addSpinBox(START_BOXES[1]));
    specialStart_ = addCheckBox("CheckBoxSpecStart", &field::SpecialStart);
    // rowCount() is the first row after those in use, so the tick box goes below them and spans
    // both columns.
    start->addWidget(specialStart_, start->rowCount(), 0, 1, 2);
    AddGridRow(*start, addLabel(&content(), "LabelSpecStartPerc"), addSpinBox(START_BOXES[2]));
    specialDwell_ = addCheckBox("CheckBoxSpecDwellByStart", &field::SpecialDwellStart);
    start->addWidget(specialDwell_, start->rowCount(), 0, 1, 2);
    layout->addLayout(start);
    layout->addStretch();
    return column;
}

QWidget* BikePage::buildSynchronisation()
{
    special_ = new CaptionGroupBox(&content());
    special_->setObjectName(QStringLiteral("GroupBoxSpecial"));
    auto* layout = new QVBoxLayout(special_);
    // The warning is longer than the box is wide.
    QLabel& warning = special_->caption();
    warning.setWordWrap(true);
    QFont bold = warning.font();
    bold.setBold(true);
    warning.setFont(bold);
    // The caption is an ordinary label in the layout here, which lets it wrap and push the
    // controls below it down.
    layout->addWidget(&warning);

    auto* grid = new QGridLayout;
    synchro_ = newSelector(special_, "ComboBoxSynchro");
    ignitionsPerRevolution_ = newSelector(special_, "ComboBoxNasobekPalcu");
    for (QComboBox* combo : {synchro_, ignitionsPerRevolution_}) {
        // The group is greyed out until the tuner unlocks it, and a greyed box
        // cannot be opened: show the chosen method whole.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Both selectors share one handler, so the lambda carries the selector that changed.
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, combo] { onComboChanged(combo); });
    }
    grid->addWidget(addLabel(special_, "LabelSynchro"), 0, 0, 1, 2);
    grid->addWidget(synchro_, 1, 0, 1, 2);
    grid->addWidget(ignitionsPerRevolution_, 2, 0, 1, 2);
    AddGridRow(*grid, addLabel(special_, "LabelPocPalcu"), addSpinBox(TRIGGER_BOXES[0]));
    AddGridRow(*grid, addLabel(special_, "LabelPocKanalu"), addSpinBox(TRIGGER_BOXES[1]));
    for (const char* name : {"EditPocPalcu", "EditPocKanalu"}) {
        // Without an alignment the boxes could be stretched to the width of a column that the long
        // selectors above have widened.
        grid->setAlignment(&spinBox(name), Qt::AlignLeft);
    }
    layout->addLayout(grid);
    layout->addWidget(buildChannelHeads());
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        // Has to come before the next line, since it creates the group that is added there.
        buildChannel(channel, special_);
        layout->addWidget(channels_[channel].group);
    }
    return special_;
}

// The heads have a grid of their own, apart from the grids of the channels. Nothing lines them up
// until alignChannelColumns gives all these grids the same column widths.
QWidget* BikePage::buildChannelHeads()
{
    heads_ = new QWidget(special_);
    headsGrid_ = new QGridLayout(heads_);
    headsGrid_->setContentsMargins(0, 0, 0, 0);
    const char* const names[] = {"LabelLobe", "LabelHrana2", "LabelSnimac2"};
    for (int index = 0; index < 3; ++index) {
        // Columns 0 and 1 are the channel captions' and the row captions'.
        headsGrid_->addWidget(addLabel(heads_, names[index]), 0, index + 2, Qt::AlignCenter);
    }
    return heads_;
}

void BikePage::buildChannel(int channel, QWidget* parent)
{
    Channel& c = channels_[channel];
    c.group = new CaptionGroupBox(parent);
    c.group->setObjectName(channelName("GroupBoxPalec%1", channel));
    c.grid = new QGridLayout(c.group);
    // The channel's caption stands beside its two rows.
    c.grid->addWidget(&c.group->caption(), 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // These tick boxes get no field, because each is one bit of a channel byte that Read and Load
    // handle themselves. The name pointer comes from a temporary and is valid only during the
    // call.
    const auto addBox = [this, channel](const char* pattern) {
        return addCheckBox(channelName(pattern, channel).toLatin1().constData());
    };
    c.startLabel =
        addLabel(c.group, channelName("LabelPalec%1Zac", channel).toLatin1().constData());
    // Created with false and handled by the page itself: the byte also carries edge and pick-up
    // bits, so the box's value alone must not be written over it.
    c.start = addSpinBox(CHANNEL_STARTS[channel], false);
    c.startH2 = addBox("CheckBoxPalec%1ZacH2");
    c.startP2 = addBox("CheckBoxPalec%1ZacP2");
    c.endLabel = addLabel(c.group, channelName("LabelPalec%1End", channel).toLatin1().constData());
    c.end = addSpinBox(CHANNEL_ENDS[channel], false);
    c.endH2 = addBox("CheckBoxPalec%1EndH2");
    c.endP2 = addBox("CheckBoxPalec%1EndP2");
    c.grid->setVerticalSpacing(2);
    c.grid->setContentsMargins(6, 2, 6, 4);
    // Listed in the order of the heads: caption, lobe, edge, pick-up. They are placed one column
    // further right, as column 0 holds the channel's caption.
    QWidget* const rows[2][4] = {{c.startLabel, c.start, c.startH2, c.startP2},
                                 {c.endLabel, c.end, c.endH2, c.endP2}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            const Qt::Alignment alignment =
                column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
            c.grid->addWidget(rows[row][column], row, column + 1, alignment);
        }
    }
    for (ParamSpinBox* box : {c.start, c.end}) {
        // A first range only; Load narrows it to the lobe count in the image.
        box->setRange(1, LOBES_MAX);
    }
}

// Fills the lists and selects the stored codes; the other widgets keep their initial state until
// Load runs.
void BikePage::Create()
{
    FillBikeCombo();
    FillSynchroCombos();
}

void BikePage::FillBikeCombo()
{
    // Clearing and filling the list changes its current index. Without the guard that would run
    // ComboBoxBikeChange and could open its question.
    ControlChanges::Updating updating(context().changes);
    ClearComboItems(*bike_);
    for (const BikeListEntry& entry : BikeList()) {
        AddComboItem(*bike_, QString::fromStdString(SelectLanguageText(entry.text)), entry.code);
    }
    SelectComboByCode(*bike_, image().Adrb(field::BikeCode.address));
}

void BikePage::FillSynchroCombos()
{
    ControlChanges::Updating updating(context().changes);
    fillCodedCombo(*synchro_, SynchroItems(), image().Adrb(field::TriggerType.address));
    fillCodedCombo(*ignitionsPerRevolution_, IgnitionsPerRevolutionItems(),
                   image().Adrb(field::GeberMode.address));
}

// Writes the widgets into the image in an order that matters: the trigger type goes in before the
// channel bytes, because their coding depends on it, and the bike code before the test that clears
// the special options.
void BikePage::Read()
{
    ParamImage& im = image();
    // Taken before the selector overwrites it, as the shared edge further down depends on the type
    // that the page was showing.
    const int previousType = im.Adrb(field::TriggerType.address);
    ComboCodeToByteParam(*bike_, im, field::BikeCode.address);
    readBoundControls();
    RadioGroupToByteParam(*polarity_[0], im, field::Pickup1Polarity.address);
    RadioGroupToByteParam(*polarity_[1], im, field::Pickup2Polarity.address);
    ComboCodeToByteParam(*synchro_, im, field::TriggerType.address);

    const int type = im.Adrb(field::TriggerType.address);
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        const Channel& c = channels_[channel];
        // Coded with the new type, so after a change of trigger the lobe numbers on the page are
        // stored in the layout that the new type reads.
        SetFieldRaw(
            im, field::ChannelStart, channel,
            ChannelByte(c.start->value(), c.startH2->isChecked(), c.startP2->isChecked(), type));
        SetFieldRaw(im, field::ChannelEnd, channel,
                    ChannelByte(c.end->value(), c.endH2->isChecked(), c.endP2->isChecked(), type));
    }
    // These triggers know one edge for all channels: channel 1's start decides,
    // under the trigger type the page showed.
    if (CodeIn(previousType, {TRIGGER_MISSING_LOBE_48_2, TRIGGER_MISSING_LOBE_60_2_CAM})) {
        const bool secondEdge = (FieldRaw(im, field::ChannelStart, 0) & CHANNEL_SECOND_EDGE) != 0;
        for (const ParamField* channels : {&field::ChannelStart, &field::ChannelEnd}) {
            for (int channel = 0; channel < channels->count; ++channel) {
                const int byte = FieldRaw(im, *channels, channel);
                // Changes the edge bit alone; the lobe number and the other bits stay. If channel
                // 1 starts on the second edge, the bit is set in all start and end bytes,
                // otherwise it is cleared in all of them.
                SetFieldRaw(im, *channels, channel,
                            secondEdge ? byte | CHANNEL_SECOND_EDGE : byte & ~CHANNEL_SECOND_EDGE);
            }
        }
    }
    ComboCodeToByteParam(*ignitionsPerRevolution_, im, field::GeberMode.address);
    // Only "Special setting" may keep these; a preset does without them.
    if (im.Adrb(field::BikeCode.address) != BIKE_SPECIAL) {
        for (const ParamField* option :
             {&field::NoLobeCheck, &field::InterlockInput, &field::SparkBeforeLobe}) {
            im.Adrb(option->address) = 0;
        }
        // The boxes are cleared along with the bytes. A tick left behind would be read back into
        // the image once the bike is a special one again.
        ControlChanges::Updating updating(context().changes);
        for (QCheckBox* box : {noLobeCheck_, crossBlock_, beforeLobe_}) {
            box->setChecked(false);
        }
    }
}

// The whole method runs under the guard, so setting the widgets commits nothing. Range, value and
// visibility follow in that order.
void BikePage::Load()
{
    ControlChanges::Updating updating(context().changes);
    const ParamImage& im = image();
    ByteParamToComboCode(*bike_, im, field::BikeCode.address);
    loadBoundControls();
    ByteParamToRadioGroup(*polarity_[0], im, field::Pickup1Polarity.address);
    ByteParamToRadioGroup(*polarity_[1], im, field::Pickup2Polarity.address);
    ByteParamToComboCode(*synchro_, im, field::TriggerType.address);

    // The ranges first, so that every lobe is clamped to the lobe count.
    const int type = im.Adrb(field::TriggerType.address);
    const int lobes = im.Adrb(field::LobeCount.address);
    // Triggers with seven-bit lobe numbers have a maximum of their own.
    spinBox("EditPocPalcu").setMaximum(HasSevenBitLobes(type) ? LOBES_MAX_60_2 : LOBES_MAX);
    spinBox("EditPocKanalu").setMaximum(CHANNELS_MAX);
    // loadBoundControls ran while the old maximum was in force and may have cut the value, so it
    // is set again from the image.
    ParamToSpinBox(spinBox("EditPocPalcu"), im, TRIGGER_BOXES[0]);
    ParamToSpinBox(spinBox("EditPocKanalu"), im, TRIGGER_BOXES[1]);
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        const Channel& c = channels_[channel];
        const std::uint8_t start =
            static_cast<std::uint8_t>(FieldRaw(im, field::ChannelStart, channel));
        const std::uint8_t end =
            static_cast<std::uint8_t>(FieldRaw(im, field::ChannelEnd, channel));
        // With seven-bit lobe numbers the pick-up bit is part of the number, so both pick-up ticks
        // stay off.
        const bool pickupBits = !HasSevenBitLobes(type);
        // A lobe count of 0 would give the empty range 1 to 0, so the upper limit is at least 1.
        // With 5 lobes, a stored lobe 7 is shown as 5, and the next Read stores 5.
        c.start->setRange(1, std::max(1, lobes));
        c.end->setRange(1, std::max(1, lobes));
        c.start->setValue(ChannelLobe(start, type));
        c.end->setValue(ChannelLobe(end, type));
        c.startH2->setChecked((start & CHANNEL_SECOND_EDGE) != 0);
        c.endH2->setChecked((end & CHANNEL_SECOND_EDGE) != 0);
        c.startP2->setChecked(pickupBits && (start & CHANNEL_PICKUP_2) != 0);
        c.endP2->setChecked(pickupBits && (end & CHANNEL_PICKUP_2) != 0);
    }
    if (CodeIn(type, {TRIGGER_MISSING_LOBE_48_2, TRIGGER_MISSING_LOBE_60_2_CAM})) {
        // Shows the same rule that Read applies: with these triggers the start edge of channel 1
        // stands for all edges, whatever the other bytes hold.
        const bool secondEdge = channels_[0].startH2->isChecked();
        for (const Channel& c : channels_) {
            c.startH2->setChecked(secondEdge);
            c.endH2->setChecked(secondEdge);
        }
    }
    ByteParamToComboCode(*ignitionsPerRevolution_, im, field::GeberMode.address);
    UpdateVisibility();
}

// Works from the image and not from the widgets, so the image must be up to date first. It sets
// what is shown, enabled and captioned, and changes no parameter.
void BikePage::UpdateVisibility()
{
    const ParamImage& im = image();
    // S is the special bike and unlocks most of the group. The letters below sort the trigger
    // types: A and Z show the pick-up ticks, C hides lobes and channels, D has one edge for all
    // channels, Z leaves the channel count open to ordinary bikes, and N hides the ends of the
    // lobes.
    const bool S = im.Adrb(field::BikeCode.address) == BIKE_SPECIAL;
    const int t = im.Adrb(field::TriggerType.address);
    const bool A = CodeIn(t, {TRIGGER_ONE_LOBE, TRIGGER_TWO_PICKUPS_MISSING_LOBE,
                              TRIGGER_MORE_PICKUPS, TRIGGER_HONDA_NSR_250, TRIGGER_HONDA_CRM_250});
    const bool B = CodeIn(t, {TRIGGER_CAM, TRIGGER_HONDA_CAM, TRIGGER_MISSING_LOBE_CAM});
    const bool C = CodeIn(t, {TRIGGER_HARLEY, TRIGGER_DISTRIBUTOR});
    const bool D = CodeIn(t, {TRIGGER_MISSING_LOBE_48_2, TRIGGER_MISSING_LOBE_60_2_CAM});
    const bool Z = CodeIn(t, {TRIGGER_ONE_LOBE, TRIGGER_START_OF_LOBE});
    const bool N = t == TRIGGER_START_OF_LOBE;
    const int n = im.Adrb(field::ChannelCount.address);
    const auto label = [this](const char* name) -> QLabel& {
        return NamedChild<QLabel>(*this, name);
    };
    // Visible and enabled are separate: a locked setting is mostly still shown, so that the user
    // can read what a preset has chosen.
    const auto show = [](QWidget& widget, bool visible, bool enabled) {
        widget.setVisible(visible);
        widget.setEnabled(enabled);
    };

    polarity_[1]->setVisible(A || B || Z || t == TRIGGER_MISSING_LOBE_60_2_CAM);
    noLobeCheck_->setVisible(S && !D);
    crossBlock_->setVisible(S && Z);
    beforeLobe_->setVisible(S && Z);
    for (QWidget* widget :
         {static_cast<QWidget*>(specialStart_), static_cast<QWidget*>(specialDwell_),
          static_cast<QWidget*>(&spinBox("EditSpecStartPerc")),
          static_cast<QWidget*>(&label("LabelSpecStartPerc"))}) {
        widget->setVisible(S);
    }
    // A disabled group disables its children too. For a Z trigger on an ordinary bike it must be
    // enabled so that the channel count can be edited; the other controls are then switched off
    // one by one.
    special_->setEnabled(S || Z);
    QPalette palette = special_->palette();
    // The colour follows S alone, so the warning stays grey when the group is open just for the
    // channel count.
    palette.setColor(QPalette::WindowText, QtColour(S ? clBlack : SPECIAL_GREYED));
    special_->setPalette(palette);
    label("LabelSynchro").setEnabled(S);
    synchro_->setEnabled(S);
    ignitionsPerRevolution_->setEnabled(S);

    ParamSpinBox& lobes = spinBox("EditPocPalcu");
    // Z triggers keep the lobe count locked even on the special bike.
    show(lobes, !C, S && !C && !Z);
    lobes.setArrowsVisible(S && !C && !Z);
    show(label("LabelPocPalcu"), !C, S);
    ParamSpinBox& channelCount = spinBox("EditPocKanalu");
    show(channelCount, !C, (S && !C) || Z);
    channelCount.setArrowsVisible((S || Z) && !C);
    show(label("LabelPocKanalu"), !C, S || Z);
    heads_->setVisible(!C);
    show(label("LabelLobe"), !C, S);
    show(label("LabelHrana2"), !C, S);
    // Uses the same A or Z test as the pick-up ticks in the channel rows, so head and ticks
    // disappear together. A change to one test needs the same change in the other.
    show(label("LabelSnimac2"), !C && (A || Z), S);

    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        const Channel& c = channels_[channel];
        // With 2 channels, the groups 0 and 1 are shown. A count of 0 still shows the first, and C
        // hides all of them.
        show(*c.group, channel < std::max(n, 1) && !C, S);
        show(*c.startLabel, true, S);
        show(*c.start, true, S && !Z);
        c.start->setArrowsVisible(S && !Z);
        show(*c.endLabel, !N, S);
        show(*c.end, !N, S && !Z);
        c.end->setArrowsVisible(S && !Z && !N);
        // Under D only the first channel's start edge can be changed, since Read and Load copy it
        // to the others.
        show(*c.startH2, true, S && (!D || channel == 0));
        show(*c.endH2, !N, S && !D);
        show(*c.startP2, A || Z, S && !D && t != TRIGGER_MISSING_LOBE_CAM);
        show(*c.endP2, !N && (A || Z), S && !D && t != TRIGGER_MISSING_LOBE_CAM);
    }

    label("LabelKompenz").setEnabled(S);
    spinBox("EditKompenz").setTextEnabled(S);
    // The special values -1 and -2 are 255 and 254 as unsigned bytes, so both fall outside the
    // limit and hide the correction.
    const bool correction = im.Adrb(field::RpmPulses.address) < 240;
    label("LabelRpmKorekce").setVisible(correction);
    spinBox("EditRpmKorekce").setVisible(correction);
    // One setting has two captions, and which of them applies depends on the trigger type.
    label("LabelRevWoIgnition")
        .setText(QString::fromStdString(SelectLanguageText(t == TRIGGER_INSERTED_LOBE_KICK_START
                                                               ? REVS_COLLECTIVE_IGNITION_TEXT
                                                               : REVS_WITHOUT_IGNITION_TEXT)));
    // Called on each update, so that captions in a new language are measured afresh.
    alignChannelColumns();
}

// Finds the widest widget of each column over the head grid and all channel grids, then sets that
// width as the minimum in each of them. If a column needs 40, 55 and 48 pixels in three grids, all
// get 55.
void BikePage::alignChannelColumns()
{
    constexpr int COLUMNS = 5;
    std::array<int, COLUMNS> widths{};
    const auto widen = [&widths](QGridLayout& grid) {
        for (int index = 0; index < grid.count(); ++index) {
            int row = 0;
            int column = 0;
            int rowSpan = 0;
            int columnSpan = 0;
            grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            // The widget is asked and not the layout item: a hidden item reports an empty size,
            // and the columns would jump as ticks come and go. Nested layouts have no widget and
            // are skipped, and so is anything that spans several columns.
            QWidget* widget = grid.itemAt(index)->widget();
            if (widget != nullptr && columnSpan == 1) {
                widths[column] = std::max(widths[column], widget->sizeHint().width());
            }
        }
    };
    widen(*headsGrid_);
    for (const Channel& c : channels_) {
        widen(*c.grid);
    }
    const Channel& first = channels_[0];
    const QMargins frame = first.group->contentsMargins();
    const QMargins inner = first.grid->contentsMargins();
    // The heads stand outside a group box, so its frame and the grid's margin are added by hand. A
    // frame of 1 and a margin of 6 start the heads at 7, level with the channel rows.
    headsGrid_->setContentsMargins(frame.left() + inner.left(), 0, frame.right() + inner.right(),
                                   0);
    headsGrid_->setHorizontalSpacing(first.grid->horizontalSpacing());
    for (int column = 0; column < COLUMNS; ++column) {
        headsGrid_->setColumnMinimumWidth(column, widths[column]);
        for (const Channel& c : channels_) {
            c.grid->setColumnMinimumWidth(column, widths[column]);
        }
    }
    // Column index 5 lies behind the five in use and takes the spare width, which would otherwise
    // spread the columns apart.
    headsGrid_->setColumnStretch(COLUMNS, 1);
    for (const Channel& c : channels_) {
        c.grid->setColumnStretch(COLUMNS, 1);
    }
}

// Reports the change and writes nothing itself; the selected code reaches the image through Read.
void BikePage::onComboChanged(QComboBox* combo)
{
    if (context().changes.updatingControls()) {
        return;
    }
    context().changes.ControlChanged(combo, 0);
    context().host.focusProgramAfterChange();
}

void BikePage::ComboBoxBikeChange(int index)
{
    // An index of -1, as with an empty list, has no item data and gives code 0.
    const auto chosen = static_cast<std::uint8_t>(bike_->itemData(index).toInt());
    // The special bike skips the question and goes on as if the answer were No.
    platform::MessageResult answer = platform::MessageResult::No;
    if (chosen != BIKE_SPECIAL) {
        // Ticks go on while the question is open: a change they would commit
        // meanwhile would read the new bike without its preset.
        const ControlChanges::Updating asking(context().changes);
        answer = AskForDefaultSetting();
    }
    ParamState& state = context().state;
    std::uint8_t& bike = state.image.Adrb(field::BikeCode.address);
    if (answer == platform::MessageResult::Cancel) {
        const ControlChanges::Updating updating(context().changes);
        // The image still holds the old code at this point, so the selector goes back to it. The
        // guard keeps this step from asking the question again.
        SelectComboByCode(*bike_, bike);
        return;
    }
    bike = chosen;
    // Saves the trigger type shown in the selector before Load sets the selector from the image.
    ComboCodeToByteParam(*synchro_, state.image, field::TriggerType.address);
    SetPageFlags(state.pageFlags, PAGE_ALL);
    ResetChannelDefaults(state);
    if (answer == platform::MessageResult::Yes) {
        context().host.newParametersWithoutAsking();
    }
    // Applied after the new parameters, so that the preset is laid over them and not overwritten.
    // It also runs when the answer was No.
    ApplyBikePreset(state);
    // Needed before the commit, which reads the widgets: with the old values still on the page, it
    // would undo the preset.
    Load();
    context().changes.CommitChangesNow();
    context().host.focusProgramAfterChange();
}
