#pragma once

#include "common/status_slots.h"

class QLabel;
class QWidget;

// Lets the status slots show and hide a widget of the window. "Visible"
// means not hidden by the program, whether or not the window is on screen.
template <typename Interface> class WidgetStatusControlOf : public Interface {
public:
    explicit WidgetStatusControlOf(QWidget& widget) : widget_(widget) {}
    void setVisible(bool visible) override;
    bool isVisible() const override;

private:
    QWidget& widget_;
};

using WidgetStatusControl = WidgetStatusControlOf<StatusControl>;

// A status slot's label on a QLabel of the window.
class WidgetStatusLabel : public WidgetStatusControlOf<StatusLabel> {
public:
    explicit WidgetStatusLabel(QLabel& label);
    void setCaption(const std::string& text) override;
    void setFontColor(TColor color) override;
    void setBackgroundColor(TColor color) override;

private:
    QLabel& label_;
};
