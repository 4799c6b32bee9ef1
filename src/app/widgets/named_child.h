#pragma once

#include <QAnyStringView>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

// Finding a control by its object name, where no typed pointer reaches it.
// A name belongs to one descendant of the kind asked for: a name found
// nowhere or twice throws std::logic_error naming it. Tests catch it; in the
// program it reaches the error box that ends the program (GuardedApplication)
// instead of a crash on a null pointer or a control skipped in silence.

[[noreturn]] void ThrowNamedChildFault(const QObject& root, QAnyStringView name, qsizetype found);

// The one descendant of `root` that is a T named `name`, or nullptr when
// there is none: for the caption tables, which are written into parts of the
// window too and name controls that this unit type does not build. Throws
// when there are several.
template <typename T = QWidget> T* NamedChildIfAny(const QObject& root, QAnyStringView name)
{
    const QList<T*> found = root.findChildren<T*>(name.toString());
    if (found.size() > 1) {
        ThrowNamedChildFault(root, name, found.size());
    }
    return found.isEmpty() ? nullptr : found.front();
}

// The one descendant of `root` that is a T named `name`; throws when there is
// none.
template <typename T = QWidget> T& NamedChild(const QObject& root, QAnyStringView name)
{
    T* child = NamedChildIfAny<T>(root, name);
    if (child == nullptr) {
        ThrowNamedChildFault(root, name, 0);
    }
    return *child;
}
