/*
 * Routes the title to a child label, which the box owns, instead of QGroupBox's own title.
 */
#include "app/pages/caption_group_box.h"

#include <QLabel>

CaptionGroupBox::CaptionGroupBox(QWidget* parent) : QGroupBox(parent), caption_(new QLabel(this)) {}

QString CaptionGroupBox::title() const
{
    return caption_->text();
}

void CaptionGroupBox::setTitle(const QString& title)
{
    caption_->setText(title);
}
