#pragma once

#include "common/window_title.h"

#include <QMainWindow>

// The program's main window. For now a plain frame titled with the product;
// the pages, menus and timer loop grow into it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Rebuilds the caption from the file and link state.
    void UpdateWindowTitle(const WindowTitleState& state);
};
