/*
 * Finds controls by object name and writes captions, hints and item texts into them. ControlIndex
 * walks the form once and keeps one object per name, which FindControls then looks up for each
 * name of a list. The SetControl functions work out from the control's type and declared
 * properties where the text belongs.
 */
#include "app/languages/control_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>

namespace {

// Looks at declared properties only. The check matters because setProperty with an undeclared name
// would just attach a dynamic property and show nothing.
bool hasProperty(const QObject& object, const char* name)
{
    return object.metaObject()->indexOfProperty(name) >= 0;
}

// A page of a tab widget sits in the tab widget's internal stack.
QTabWidget* owningTabWidget(QObject& control)
{
    auto* page = qobject_cast<QWidget*>(&control);
    if (page == nullptr || qobject_cast<QStackedWidget*>(page->parentWidget()) == nullptr) {
        return nullptr;
    }
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    return tabs != nullptr && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

} // namespace

ControlIndex::ControlIndex(const QObject& form)
{
    addDescendants(form);
}

void ControlIndex::addDescendants(const QObject& parent)
{
    const QObjectList& children = parent.children();
    // The first object with a name wins, so all children are entered before any of their
    // descendants. A direct child thus beats a grandchild of the same name, even one below an
    // earlier sibling.
    for (QObject* child : children) {
        const QString& name = child->objectName();
        if (!name.isEmpty() && !byName_.contains(name)) {
            byName_.insert(name, child);
        }
    }
    for (const QObject* child : children) {
        addDescendants(*child);
    }
}

QList<QObject*> FindControls(const ControlIndex& index, const char* names)
{
    QList<QObject*> controls;
    const QStringList nameList =
        QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& name : nameList) {
        // Null both for an unknown name and for a control deleted since the walk.
        if (QObject* control = index.byName_.value(name)) {
            controls.append(control);
        }
    }
    return controls;
}

void SetControlCaption(QObject& control, const QString& caption)
{
    // Tab pages are tested first, since a page can have a title of its own, as a group box does,
    // and the caption is meant for the tab.
    if (QTabWidget* tabs = owningTabWidget(control)) {
        tabs->setTabText(tabs->indexOf(static_cast<QWidget*>(&control)), caption);
        return;
    }
    if (hasProperty(control, "text")) {
        control.setProperty("text", caption);
    } else if (hasProperty(control, "title")) {
        control.setProperty("title", caption);
    }
}

void SetControlHint(QObject& control, const QString& hint)
{
    // The menu bar shows the tip of a menu's action, not of the menu itself.
    if (auto* menu = qobject_cast<QMenu*>(&control)) {
        menu->menuAction()->setStatusTip(hint);
    }
    control.setProperty("statusTip", hint);
}

void SetControlItems(QObject& control, const QStringList& items)
{
    if (hasProperty(control, "items")) {
        control.setProperty("items", items);
        return;
    }
    const QList<QAbstractButton*> buttons =
        control.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    // Stops at the shorter side: with three buttons and two texts, the third button keeps its
    // text.
    for (qsizetype index = 0; index < buttons.size() && index < items.size(); ++index) {
        buttons[index]->setText(items[index]);
    }
}
