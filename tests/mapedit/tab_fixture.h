#pragma once

#include "common/language_text.h"
#include "common/named_bitmaps.h"
#include "mapedit/tab.h"
#include "support/fixed_width_text_measure.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <vector>

// Mouse events as Qt delivers them from the system, so that the
// application's button state follows them as it follows the user's hand.
inline void send(TTab& tab, QEvent::Type type, QPoint at, Qt::MouseButtons held,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, tab.mapToGlobal(at), button, held, modifiers);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(&tab, &event);
}

inline void press(TTab& tab, QPoint at)
{
    send(tab, QEvent::MouseMove, at, Qt::NoButton);
    send(tab, QEvent::MouseButtonPress, at, Qt::LeftButton);
}

inline void release(TTab& tab, QPoint at)
{
    send(tab, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

inline void click(TTab& tab, QPoint at)
{
    press(tab, at);
    release(tab, at);
}

// Map editor tests: a QApplication for the widgets (gone before the
// program's statics are), text measured with a
// fixed width, the program's own button pictures, and sheets shaped like
// the main window's.
class TabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QApplication::instance() == nullptr) {
            app_ = std::make_unique<QApplication>(argc_, argv_);
        }
        SetLanguageIndex(LANGUAGE_ENGLISH);
    }
    void TearDown() override
    {
        // A test that leaves the button down must not hand it to the next one.
        if (!tabs_.empty() && (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0) {
            send(*tabs_.front(), QEvent::MouseButtonRelease, QPoint(), Qt::NoButton);
        }
        tabs_.clear();
        app_.reset();
        SetLanguageIndex(LANGUAGE_ENGLISH);
    }

    TTab& makeTab(int width, int height, std::uint32_t options, int pixelsPerInch = 96)
    {
        auto tab = std::make_unique<TTab>(nullptr, width, height, options, pixelsPerInch);
        tab->SetTextMeasureFactory(
            [](const QFont&) { return std::make_unique<FixedWidthTextMeasure>(); });
        static constexpr std::array<const char*, BITMAP_COUNT> BITMAP_NAMES{
            "CLBRD_COPY",      "CLBRD_PAST", "CLBRD_COPY0", "CLBRD_PAST0", "CLBRD_COPYSHEET",
            "CLBRD_PASTSHEET", "BTTAB",      "BT2D",        "BT3D",        "BTCHK0",
            "BTCHK1",          "BT_G",       "BT_T",        "BT_P",        "BT_nP"};
        for (int i = 0; i < BITMAP_COUNT; ++i) {
            tab->setBitmap(i, GetNamedBitmap(BITMAP_NAMES[i]));
        }
        tabs_.push_back(std::move(tab));
        return *tabs_.back();
    }

    // An advance map: rpm 500, 1000, ... across, throttle 0, 10, ... down,
    // values rising along both; the owner's usual build sequence.
    static int addAdvanceSheet(TTab& tab, const char* name, int columns = 15, int rows = 10,
                               std::uint32_t flags = SHEET_LIVE | SHEET_BASE_ADV | SHEET_LIMITER |
                                                     SHEET_START_LIMITER)
    {
        const int sheet = tab.AddSheet(name, "RPM", "TP", "Advance", columns, rows, flags);
        TTab::AxisDefinition x;
        x.Key = "RPM";
        x.RawMin = 3;
        x.RawMax = 250;
        x.Scale = 100;
        x.Options = TTab::AXIS_BY_VALUE;
        x.ItemCount = columns;
        tab.DefineSheetAxes(sheet, TTab::AXIS_X, x);
        TTab::AxisDefinition y;
        y.Key = "TP";
        y.Unit = "%";
        y.Options = TTab::AXIS_BY_VALUE;
        y.ItemCount = rows;
        tab.DefineSheetAxes(sheet, TTab::AXIS_Y, y);
        TTab::AxisDefinition z;
        z.Key = "ADV";
        z.RawMin = -10;
        z.RawMax = 60;
        tab.DefineSheetAxes(sheet, TTab::AXIS_Z, z);
        CSheet& s = tab.Sheets[sheet];
        for (int c = 0; c < columns; ++c) {
            s.AxisX.Values[c] = 5 * (c + 1);
        }
        for (int r = 0; r < rows; ++r) {
            s.AxisY.Values[r] = 10 * r;
        }
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                s.Cell(c, r) = 10 + c + r;
            }
        }
        tab.ApplyAxisConstraints(&s, CHANGE_ALL | CONSTRAIN_FORGET_EDIT);
        return sheet;
    }

    // Counts change notices of a control.
    struct NoticeCounter {
        explicit NoticeCounter(TTab& tab)
        {
            QObject::connect(&tab, &TTab::MapEditorChanged, [this](TTab*) { ++count; });
        }
        int count = 0;
    };

private:
    static inline int argc_ = 1;
    static inline char name_[] = "test_mapedit";
    static inline char* argv_[] = {name_, nullptr};
    std::unique_ptr<QApplication> app_; // made by the test when none exists
    std::vector<std::unique_ptr<TTab>> tabs_;
};

// One control holding one advance map, current, whose change notices are counted.
class AdvanceTabTest : public TabTest {
protected:
    void SetUp() override
    {
        TabTest::SetUp();
        tab = &makeTab(700, 300, 0x71);
        addAdvanceSheet(*tab, "a");
        tab->SelectSheet(0);
        notices = std::make_unique<NoticeCounter>(*tab);
    }

    TTab* tab = nullptr;
    std::unique_ptr<NoticeCounter> notices;
};
