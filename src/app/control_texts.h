#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Writing texts into controls found by object name, whatever kind of control
// (label, button, group box, menu, menu item, tab page) carries the name.

// The descendants of `form` named in `names` (object names separated by
// blanks), in that order; names without a control are skipped.
QList<QObject*> FindControls(const QObject& form, const char* names);

// The visible text: a tab page's tab, a menu's or group box's title, or the
// text of a label, button or menu item.
void SetControlCaption(QObject& control, const QString& caption);

// The help text the status bar shows while the mouse is over the control.
void SetControlHint(QObject& control, const QString& hint);

// Item texts of a radio group, by item index. A control with an "items"
// property takes the list whole; otherwise its own buttons are relabelled in
// order, as many as both sides have.
void SetControlItems(QObject& control, const QStringList& items);
