// The yardstick for the program's start-up: a bare Qt main window of the
// same size, shown and left to its event loop.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
