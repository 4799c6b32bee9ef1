#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;
class QGridLayout;

// A titled group of radio buttons whose items each carry the
// code the parameter image stores. Item index -1 means no selection.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    // The item texts by index, for the language switch.
    Q_PROPERTY(QStringList items READ items WRITE setItems)
public:
    // Items fill `columns` columns row by row.
    explicit RadioGroup(QWidget* parent = nullptr, int columns = 1);

    // Appends an item; a padding item keeps its place but is not shown.
    void addItem(const QString& text, int code, bool padding = false);
    // Removes every item; returns the item index selected before.
    int clearItems();

    int count() const { return static_cast<int>(items_.size()); }
    int itemIndex() const;
    void setItemIndex(int index);
    int code(int index) const;

    QStringList items() const;
    // Relabels the items in order; missing items are added with their index as code.
    void setItems(const QStringList& texts);

Q_SIGNALS:
    // The user picked an item.
    void itemClicked(int index);

private:
    struct Item {
        QRadioButton* button;
        int code;
    };

    // Puts a new button after the group's others in the Tab order.
    void placeInTabOrder(QRadioButton& button);

    QButtonGroup* buttons_;
    QGridLayout* layout_;
    int columns_;
    std::vector<Item> items_;
};
