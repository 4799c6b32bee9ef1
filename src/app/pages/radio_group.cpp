#include "app/pages/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget* parent, int columns)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)), layout_(new QGridLayout(this)),
      columns_(columns)
{
    layout_->setVerticalSpacing(2);
    // Without exclusivity a group can stand with nothing selected.
    buttons_->setExclusive(false);
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int index) {
        setItemIndex(index);
        Q_EMIT itemClicked(index);
    });
}

void RadioGroup::addItem(const QString& text, int code, bool padding)
{
    auto* button = new QRadioButton(text, this);
    button->setAutoExclusive(false);
    const int index = count();
    placeInTabOrder(*button);
    buttons_->addButton(button, index);
    layout_->addWidget(button, index / columns_, index % columns_);
    items_.push_back({button, code});
    if (padding) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->hide();
    }
}

void RadioGroup::placeInTabOrder(QRadioButton& button)
{
    // A button made after the window was built (the items are made anew in
    // another language) would come last in the Tab order: it follows the
    // group's last button, or the group itself, which Qt orders only while
    // it takes the focus.
    if (!items_.empty()) {
        QWidget::setTabOrder(items_.back().button, &button);
        return;
    }
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(this, &button);
    setFocusPolicy(policy);
}

int RadioGroup::clearItems()
{
    const int selected = itemIndex();
    for (const Item& item : items_) {
        buttons_->removeButton(item.button);
        delete item.button;
    }
    items_.clear();
    return selected;
}

int RadioGroup::itemIndex() const
{
    for (int index = 0; index < count(); ++index) {
        if (items_[index].button->isChecked()) {
            return index;
        }
    }
    return -1;
}

void RadioGroup::setItemIndex(int index)
{
    for (int i = 0; i < count(); ++i) {
        items_[i].button->setChecked(i == index);
    }
}

int RadioGroup::code(int index) const
{
    return index >= 0 && index < count() ? items_[index].code : index;
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    for (const Item& item : items_) {
        texts.append(item.button->text());
    }
    return texts;
}

void RadioGroup::setItems(const QStringList& texts)
{
    for (int index = 0; index < texts.size(); ++index) {
        if (index < count()) {
            items_[index].button->setText(texts[index]);
        } else {
            addItem(texts[index], index);
        }
    }
}
