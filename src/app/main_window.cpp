#include "app/main_window.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("  VEXA4 (v96)       "));
    resize(800, 600);
}
