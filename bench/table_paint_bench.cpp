// Time to paint the map editor's table view of a whole sheet into its
// off-screen image: the main window's 15 x 10 advance map and the largest
// sheet, 50 x 30, with a selection and the live point showing; the largest
// also at the size of the Advance page's editor in the window maximised on
// a 1920 x 1080 screen.
#include "mapedit/gdi_canvas.h"
#include "mapedit/tab.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "table_paint_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
    return app;
}

std::unique_ptr<TTab> mapEditor(int columns, int rows, int width, int height)
{
    application();
    auto tab = std::make_unique<TTab>(nullptr, width, height, 0x71, 96);
    const int sheet =
        tab->AddSheet("Map", "RPM", "TP", "Advance", columns, rows, SHEET_LIVE | SHEET_BASE_ADV);
    TTab::AxisDefinition x;
    x.Key = "RPM";
    x.RawMax = 250;
    x.Scale = 100;
    x.ItemCount = columns;
    tab->DefineSheetAxes(sheet, TTab::AXIS_X, x);
    TTab::AxisDefinition y;
    y.Key = "TP";
    y.ItemCount = rows;
    tab->DefineSheetAxes(sheet, TTab::AXIS_Y, y);
    CSheet& s = tab->Sheets[sheet];
    for (int c = 0; c < columns; ++c) {
        s.AxisX.Values[c] = 3 + c * 5;
        for (int r = 0; r < rows; ++r) {
            s.Cell(c, r) = c + r;
        }
    }
    for (int r = 0; r < rows; ++r) {
        s.AxisY.Values[r] = r * 3;
    }
    tab->MaxVisibleColumns = columns;
    tab->setMaxVisibleRows(rows);
    tab->SelectSheet(sheet);
    s.Selection.SelectItem(tab->VisibleAreas, 2, 2);
    s.Selection.SelectRangeTo(tab->VisibleAreas, 5, 4);
    tab->setLiveRpm(2000);
    tab->LiveTp = 10;
    tab->UpdateLiveCell();
    return tab;
}

void BM_PaintTable(benchmark::State& state)
{
    const auto tab = mapEditor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                               static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    QImage image(tab->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        GdiCanvas canvas(image);
        tab->PaintTable(canvas);
    }
}

} // namespace

BENCHMARK(BM_PaintTable)
    ->ArgNames({"columns", "rows", "width", "height"})
    ->Args({15, 10, 1000, 600})
    ->Args({50, 30, 1000, 600})
    ->Args({50, 30, 1890, 716})
    ->Unit(benchmark::kMicrosecond);
