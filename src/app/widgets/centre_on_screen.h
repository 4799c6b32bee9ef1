#pragma once

class QWidget;

// Moves a window so that it sits in the middle of the primary screen; left
// where it is when there is no screen.
void CentreOnScreen(QWidget& window);

// Moves a window so that it sits in the middle of owner (halves rounded
// toward zero).
void CentreOnWindow(QWidget& window, const QWidget& owner);
