#pragma once

#include <QMainWindow>

// The program's main window. For now a plain frame titled with the product;
// the pages, menus and timer loop grow into it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};
