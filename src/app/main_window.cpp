#include "app/main_window.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    UpdateWindowTitle({});
    resize(800, 600);
}

void MainWindow::UpdateWindowTitle(const WindowTitleState& state)
{
    setWindowTitle(QString::fromStdString(WindowTitle(state)));
}
