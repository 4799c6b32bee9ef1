#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// Writing texts into controls found by object name, whatever kind of control
// (label, button, group box, menu, menu item, tab page) carries the name.

// The named descendants of a form, found by one walk of it: for each name
// the object QObject::findChild gives, the children of an object before the
// descendants of each in turn. A control deleted since is left out; one made
// since is not known, so a walk is made again after controls were rebuilt.
class ControlIndex {
public:
    explicit ControlIndex(const QObject& form);

private:
    friend QList<QObject*> FindControls(const ControlIndex& index, const char* names);
    void addDescendants(const QObject& parent);

    QHash<QString, QPointer<QObject>> byName_;
};

// The controls named in `names` (object names separated by blanks), in that
// order; names without a control are skipped.
QList<QObject*> FindControls(const ControlIndex& index, const char* names);

// The visible text: a tab page's tab, a menu's or group box's title, or the
// text of a label, button or menu item.
void SetControlCaption(QObject& control, const QString& caption);

// The help text the status bar shows while the mouse is over the control.
void SetControlHint(QObject& control, const QString& hint);

// Item texts of a radio group, by item index. A control with an "items"
// property takes the list whole; otherwise its own buttons are relabelled in
// order, as many as both sides have.
void SetControlItems(QObject& control, const QStringList& items);
