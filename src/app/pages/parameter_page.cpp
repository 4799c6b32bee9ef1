/*
 * Builds a scrolling page and carries values between its controls and the parameter image. The add
 * methods create controls, keep a list of those bound to a field, and route the user's actions to
 * reportChange, which drops them while the program itself is writing. Loading and reading walk the
 * same lists in opposite directions. Enter on a checkable button is caught by the event filter and
 * committed from there, and turning the page away commits map edits that are still pending.
 */
#include "app/pages/parameter_page.h"

#include "app/languages/control_texts.h"
#include "app/pages/map_editors.h"
#include "app/pages/param_spin_box.h"
#include "app/pages/radio_group.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

ParameterPage::ParameterPage(const PageContext& context, const char* tabSheetName, QWidget* parent)
    : QWidget(parent), context_(context), content_(new QWidget)
{
    setObjectName(QString::fromLatin1(tabSheetName));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the size of the view and scrolls only once it would fall below its least
    // size.
    scroll->setWidgetResizable(true);
    // The scroll area draws no focus of its own; Tab goes to its controls.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The content widget was created without a parent; from here on the scroll area owns it.
    scroll->setWidget(content_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // The key a check box or radio button ignores travels on to the page.
    content_->installEventFilter(this);
}

ParamSpinBox* ParameterPage::addSpinBox(const SpinBinding& binding, bool plain)
{
    ParamSpinBox* box = CreateBoundSpinBox(content_, binding);
    // The three lists grow together, so that one index means the same spin box in each of them.
    // The lookup by name and the load and read loops depend on it.
    bindings_.push_back(binding);
    spinBoxes_.push_back(box);
    plain_.push_back(plain);
    // A step carries its own flag, while typed text is reported with 0, so the receiver can tell
    // them apart.
    connect(box, &ParamSpinBox::arrowClicked, this,
            [this, box] { reportChange(box, CHANGE_UPDOWN); });
    connect(box, &ParamSpinBox::edited, this, [this, box] {
        // A box the program has hidden commits nothing when it loses the focus.
        if (!box->isHidden()) {
            reportChange(box, 0);
        }
    });
    return box;
}

QCheckBox* ParameterPage::addCheckBox(const char* name, const ParamField* field)
{
    auto* box = new QCheckBox(content_);
    box->setObjectName(QString::fromLatin1(name));
    // A box without a field stays out of the list: loading and reading pass it over, but its
    // clicks are still reported.
    if (field != nullptr) {
        checkBoxes_.emplace_back(box, field);
    }
    // Qt sends clicked for the user's action and not for setChecked, so loading a value does not
    // come back as a change.
    connect(box, &QCheckBox::clicked, this, [this, box] { reportChange(box, 0); });
    return box;
}

RadioGroup* ParameterPage::addRadioGroup(const char* name, int columns)
{
    auto* group = new RadioGroup(content_, columns);
    group->setObjectName(QString::fromLatin1(name));
    connect(group, &RadioGroup::itemClicked, this, [this, group] { reportChange(group, 0); });
    return group;
}

// The button is not recorded for loading or reading; the page that adds it moves its value itself.
QRadioButton* ParameterPage::addRadioButton(const char* name)
{
    auto* button = new QRadioButton(content_);
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QRadioButton::clicked, this, [this, button] { reportChange(button, 0); });
    return button;
}

QLabel* ParameterPage::addLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QGroupBox* ParameterPage::addGroupBox(QWidget* parent, const char* name)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

QPushButton* ParameterPage::addButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

ParamSpinBox& ParameterPage::spinBox(const char* name) const
{
    // Names are compared by content, not by pointer, and the first match wins. An unknown name
    // ends the program in every build: by the assertion in a debug build, by abort where
    // assertions are compiled out.
    for (std::size_t index = 0; index < bindings_.size(); ++index) {
        if (std::strcmp(bindings_[index].name, name) == 0) {
            return *spinBoxes_[index];
        }
    }
    assert(false && "spin box not bound on this page");
    std::abort();
}

void ParameterPage::loadBoundControls()
{
    for (std::size_t index = 0; index < bindings_.size(); ++index) {
        // Coded boxes are left alone here and in readBoundControls; the derived page must handle
        // them in both directions.
        if (plain_[index]) {
            ParamToSpinBox(*spinBoxes_[index], image(), bindings_[index]);
        }
    }
    for (const auto& [box, field] : checkBoxes_) {
        ByteParamToCheckBox(*box, image(), field->address);
    }
}

void ParameterPage::readBoundControls()
{
    for (std::size_t index = 0; index < bindings_.size(); ++index) {
        if (plain_[index]) {
            SpinBoxToParam(*spinBoxes_[index], image(), bindings_[index]);
        }
    }
    for (const auto& [box, field] : checkBoxes_) {
        CheckBoxToByteParam(*box, image(), field->address);
    }
}

void ParameterPage::compactLayouts()
{
    constexpr int SPACING = 4;
    // A spacing left to the style (-1) counts as the largest allowed.
    const auto tight = [](int spacing, int most) {
        // With a limit of 8, a spacing of -1 gives 8, 12 gives 8 and 3 stays 3.
        return spacing < 0 ? most : std::min(spacing, most);
    };
    // The search goes down through nested layouts and child widgets. Layouts added after this call
    // keep their own spacing.
    for (QLayout* layout : content_->findChildren<QLayout*>()) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            grid->setHorizontalSpacing(tight(grid->horizontalSpacing(), 2 * SPACING));
            grid->setVerticalSpacing(tight(grid->verticalSpacing(), SPACING));
        } else if (qobject_cast<QHBoxLayout*>(layout) != nullptr) {
            layout->setSpacing(tight(layout->spacing(), 2 * SPACING));
        } else {
            layout->setSpacing(tight(layout->spacing(), SPACING));
        }
        // Margins are only ever reduced, so a layout set to 0 stays at 0.
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(
            std::min(margins.left(), 2 * SPACING), std::min(margins.top(), SPACING),
            std::min(margins.right(), 2 * SPACING), std::min(margins.bottom(), SPACING));
    }
}

void ParameterPage::TakeTypedText()
{
    // Searches the whole page rather than the list of bound boxes, so a box inside a nested widget
    // is taken as well.
    for (ParamSpinBox* box : findChildren<ParamSpinBox*>()) {
        box->interpretText();
    }
}

void ParameterPage::reportChange(const QObject* control, int flag)
{
    // Filling the controls can raise their signals; without this test a load would be recorded as
    // the user's edit.
    if (!context_.changes.updatingControls()) {
        context_.changes.ControlChanged(control, flag);
    }
}

bool ParameterPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != content_ || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The key press was delivered to the content widget, so the control it came from is looked up
    // as the one holding the focus.
    auto* button = qobject_cast<QAbstractButton*>(window()->focusWidget());
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || button == nullptr ||
        !button->isCheckable() || !content_->isAncestorOf(button)) {
        return QWidget::eventFilter(watched, event);
    }
    event->accept();
    // The button was fetched before this call; afterwards the focus widget is already the next
    // control.
    focusNextChild();
    // A radio group reports its changes as the group.
    const QObject* control = qobject_cast<RadioGroup*>(button->parentWidget());
    context_.changes.ControlChanged(control != nullptr ? control : button, 0);
    return true;
}

void AddGridRow(QGridLayout& grid, QLabel* label, QWidget* control)
{
    // Appends below the last row. Qt counts one row even in an empty grid, so the first pair goes
    // to row 1.
    const int row = grid.rowCount();
    grid.addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid.addWidget(control, row, 1, Qt::AlignRight | Qt::AlignVCenter);
}

void ApplyFixedTexts(QWidget& page, std::span<const CaptionRow> rows)
{
    // The index is built once and serves every row. One row may name several controls, which then
    // get the same text.
    const ControlIndex controls(page);
    for (const CaptionRow& row : rows) {
        const QString text = QString::fromUtf8(row.text.english) + QString::fromUtf8(row.suffix);
        for (QObject* control : FindControls(controls, row.controls)) {
            SetControlCaption(*control, text);
        }
    }
}

void ParameterPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Only a turn of the page control: a page hidden with its window
    // commits nothing.
    if (parentWidget() != nullptr && parentWidget()->isVisible()) {
        context_.editors.CommitPendingEdits();
    }
}
