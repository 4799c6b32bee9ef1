#pragma once

#include <QDialog>

class QLabel;

// The About box: program title, the maker's address and logo, the build date
// and time and the program version.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    // Fills the date, time and version lines and centres the box on the screen.
    explicit TFormAbout(QWidget* parent = nullptr);

    // Lays the box out and shows it modally until OK is clicked or the box is
    // closed. The program always passes edition 0.
    void ShowAbout(int edition);

    // The layout step of ShowAbout, without showing the box.
    void LayOutAbout(int edition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button1Click();
    void addLabel(const char* name);

    QLabel* labelExit_ = nullptr;
};
