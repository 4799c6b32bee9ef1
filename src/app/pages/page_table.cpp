/*
 * Fills the page control with one tab per table entry, creating an empty named sheet wherever no
 * page widget is given.
 */
#include "app/pages/page_table.h"

#include <QTabWidget>
#include <QWidget>

void FillPageControl(QTabWidget& pageControl, const std::array<QWidget*, PAGE_COUNT>& sheets)
{
    for (int index = 0; index < PAGE_COUNT; ++index) {
        const PageSheet& sheet = PAGE_SHEETS[index];
        QWidget* widget = sheets[index];
        if (widget == nullptr) {
            widget = new QWidget;
            widget->setObjectName(QString::fromLatin1(sheet.name));
        }
        // Tabs are appended in index order, so a tab's position equals its page index only if the
        // control starts empty.
        pageControl.addTab(widget, QString::fromLatin1(sheet.caption));
        pageControl.setTabVisible(index, !sheet.hidden);
        // The tab bar's arrow keys skip only disabled tabs, not hidden ones.
        pageControl.setTabEnabled(index, !sheet.hidden);
    }
}
