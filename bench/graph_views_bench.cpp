// Time to draw one frame of each map editor view into the off-screen image,
// with the layout a drag or rotation step runs, for an advance-sized sheet
// (15 x 10) and a full one (50 x 30).
#include "mapedit/tab.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "graph_views_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

std::unique_ptr<TTab> makeEditor(int columns, int rows, std::uint32_t view)
{
    application();
    const std::uint32_t options = view == TAB_VIEW_GRID
                                      ? TAB_OPT_TABLE | TAB_OPT_CELL_GRID
                                      : TAB_OPT_BUTTONS | TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_3D;
    auto tab = std::make_unique<TTab>(nullptr, 1000, 600, options, 96);
    const int sheet = tab->AddSheet("map", "RPM", "TP", "Advance", columns, rows,
                                    SHEET_LIVE | SHEET_BASE_ADV | SHEET_LIMITER);
    static constexpr TickRange RPM_TICKS[] = {{100000, 1000, 1000, 500, 2000}, {}};
    static constexpr TickRange VALUE_TICKS[] = {{1000, 10, 5, 5, 10}, {}};
    TTab::AxisDefinition x;
    x.Key = "RPM";
    x.RawMax = 250;
    x.Scale = 100;
    x.Options = TTab::AXIS_BY_VALUE;
    x.ItemCount = columns;
    x.Ticks = RPM_TICKS;
    tab->DefineSheetAxes(sheet, TTab::AXIS_X, x);
    TTab::AxisDefinition y;
    y.Key = "TP";
    y.Options = TTab::AXIS_BY_VALUE;
    y.ItemCount = rows;
    y.Ticks = VALUE_TICKS;
    tab->DefineSheetAxes(sheet, TTab::AXIS_Y, y);
    TTab::AxisDefinition z;
    z.Key = "ADV";
    z.RawMin = -10;
    z.RawMax = 60;
    z.Ticks = VALUE_TICKS;
    tab->DefineSheetAxes(sheet, TTab::AXIS_Z, z);
    CSheet& s = tab->Sheets[sheet];
    for (int c = 0; c < columns; ++c) {
        s.AxisX.Values[c] = 5 + c * 240 / columns;
        for (int r = 0; r < rows; ++r) {
            s.Cell(c, r) = view == TAB_VIEW_GRID ? (c + r) % 3 : 5 + (c * 40) / columns + r;
        }
    }
    for (int r = 0; r < rows; ++r) {
        s.AxisY.Values[r] = r * 100 / rows;
    }
    tab->ApplyAxisConstraints(&s, CHANGE_ALL | CONSTRAIN_FORGET_EDIT);
    tab->SelectSheet(sheet);
    tab->LimiterRpm = 20000;
    if (view != TAB_VIEW_GRID) {
        tab->SetViewMode(view);
    }
    return tab;
}

void renderFrame(benchmark::State& state, std::uint32_t view)
{
    const auto tab =
        makeEditor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), view);
    if (state.range(2) >= 0) {
        tab->Graph.Quality = static_cast<int>(state.range(2));
    }
    for (auto _ : state) {
        tab->RepaintRequest |= REPAINT_LAYOUT;
        tab->Redraw();
        benchmark::DoNotOptimize(tab->OffscreenImage().constBits());
    }
}

void BM_Table(benchmark::State& state)
{
    renderFrame(state, TAB_VIEW_TABLE);
}
void BM_Graph2D(benchmark::State& state)
{
    renderFrame(state, TAB_VIEW_2D);
}
void BM_Graph3D(benchmark::State& state)
{
    renderFrame(state, TAB_VIEW_3D);
}
void BM_CellGrid(benchmark::State& state)
{
    renderFrame(state, TAB_VIEW_GRID);
}

} // namespace

// Arguments: columns, rows, and the 3D drawing quality (-1 keeps the
// control's own, the finest; the main window's editors draw at 4).
BENCHMARK(BM_Table)->Args({15, 10, -1})->Args({50, 30, -1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Graph2D)->Args({15, 10, -1})->Args({50, 30, -1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Graph3D)
    ->Args({15, 10, -1})
    ->Args({50, 30, -1})
    ->Args({15, 10, 4})
    ->Args({50, 30, 4})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellGrid)->Args({15, 10, -1})->Args({50, 30, -1})->Unit(benchmark::kMillisecond);
