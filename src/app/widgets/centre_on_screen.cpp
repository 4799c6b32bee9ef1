/*
 * Centres a window by moving its top left corner by half the difference in size, so the window
 * needs its final size beforehand.
 */
#include "app/widgets/centre_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    window.move(area.x() + (area.width() - window.width()) / 2,
                area.y() + (area.height() - window.height()) / 2);
}

void CentreOnWindow(QWidget& window, const QWidget& owner)
{
    const QRect area = owner.geometry();
    // An owner 200 wide and a window 300 wide give an offset of -50.
    window.move(area.x() + (area.width() - window.width()) / 2,
                area.y() + (area.height() - window.height()) / 2);
}
