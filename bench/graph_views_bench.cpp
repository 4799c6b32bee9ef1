// Time to draw one frame of each map editor view into the off-screen image,
// with the layout a drag or rotation step runs, for an advance-sized sheet
// (15 x 10) and a full one (50 x 30), every cell in view, at the size of the
// Advance page's editor. Each size comes as a gentle ramp and as a steep
// sheet whose neighbouring cells jump across the whole value range: the 3D
// shading refines a triangle where its corner colours differ, so the steep
// sheet is its hardest input.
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

constexpr int EDITOR_WIDTH = 994;
constexpr int EDITOR_HEIGHT = 348;
constexpr int VALUE_MIN = -10;
constexpr int VALUE_MAX = 60;

int cellValue(std::uint32_t view, bool steep, int columns, int c, int r)
{
    if (view == TAB_VIEW_GRID) {
        return (c + r) % 3;
    }
    if (steep) {
        return VALUE_MIN + (c * 37 + r * 53) % (VALUE_MAX - VALUE_MIN + 1);
    }
    return 5 + (c * 40) / columns + r;
}

std::unique_ptr<TTab> makeEditor(int columns, int rows, std::uint32_t view, bool steep)
{
    application();
    const std::uint32_t options = view == TAB_VIEW_GRID
                                      ? TAB_OPT_TABLE | TAB_OPT_CELL_GRID
                                      : TAB_OPT_BUTTONS | TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_3D;
    auto tab = std::make_unique<TTab>(nullptr, EDITOR_WIDTH, EDITOR_HEIGHT, options, 96);
    tab->MaxVisibleColumns = columns;
    tab->setMaxVisibleRows(rows);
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
    z.RawMin = VALUE_MIN;
    z.RawMax = VALUE_MAX;
    z.Ticks = VALUE_TICKS;
    tab->DefineSheetAxes(sheet, TTab::AXIS_Z, z);
    CSheet& s = tab->Sheets[sheet];
    for (int c = 0; c < columns; ++c) {
        s.AxisX.Values[c] = 5 + c * 240 / columns;
        for (int r = 0; r < rows; ++r) {
            s.Cell(c, r) = cellValue(view, steep, columns, c, r);
        }
    }
    for (int r = 0; r < rows; ++r) {
        s.AxisY.Values[r] = r * 100 / rows;
    }
    tab->ApplyAxisConstraints(&s, CHANGE_ALL | CONSTRAIN_FORGET_EDIT);
    tab->SelectSheet(sheet);
    tab->setLimiterRpm(20000);
    if (view != TAB_VIEW_GRID) {
        tab->SetViewMode(view);
    }
    return tab;
}

void renderFrame(benchmark::State& state, std::uint32_t view)
{
    const auto tab = makeEditor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                view, state.range(3) != 0);
    if (state.range(2) >= 0) {
        tab->graph().Quality = static_cast<int>(state.range(2));
    }
    for (auto _ : state) {
        tab->requestRepaint(REPAINT_LAYOUT);
        tab->graph().KeptSurface.Forget(); // a rotation or an edit: all drawn anew
        tab->Redraw();
        benchmark::DoNotOptimize(tab->OffscreenImage().constBits());
    }
}

// A frame in which only the live point moved, as the engine's rpm and
// throttle carry it about the map: the table and the 2D graph draw its
// marks again where they were and are, the 3D view its marker over the kept
// surface.
void liveMove(benchmark::State& state, std::uint32_t view)
{
    const auto tab = makeEditor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                view, state.range(3) != 0);
    if (state.range(2) >= 0) {
        tab->graph().Quality = static_cast<int>(state.range(2));
    }
    int step = 0;
    for (auto _ : state) {
        ++step;
        tab->setLiveRpm(600 + step * 1370 % 24000);
        tab->LiveTp = step * 7 % 100;
        tab->UpdateLiveCell();
        tab->Redraw();
        benchmark::DoNotOptimize(tab->OffscreenImage().constBits());
    }
}

// Arguments: columns, rows, the 3D drawing quality (-1 keeps the control's
// own, the finest; the main window's editors draw at 4), and 1 for the steep
// sheet.
void sizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"columns", "rows", "quality", "steep"})->Unit(benchmark::kMillisecond);
    for (const int steep : {0, 1}) {
        bench->Args({15, 10, -1, steep})->Args({50, 30, -1, steep});
    }
}

void sizesAndQualities(benchmark::internal::Benchmark* bench)
{
    sizes(bench);
    for (const int steep : {0, 1}) {
        bench->Args({15, 10, 4, steep})->Args({50, 30, 4, steep});
    }
}

} // namespace

BENCHMARK_CAPTURE(renderFrame, Table, TAB_VIEW_TABLE)->Apply(sizes);
BENCHMARK_CAPTURE(renderFrame, Graph2D, TAB_VIEW_2D)->Apply(sizes);
BENCHMARK_CAPTURE(renderFrame, Graph3D, TAB_VIEW_3D)->Apply(sizesAndQualities);
BENCHMARK_CAPTURE(liveMove, Table, TAB_VIEW_TABLE)->Apply(sizes);
BENCHMARK_CAPTURE(liveMove, Graph2D, TAB_VIEW_2D)->Apply(sizes);
BENCHMARK_CAPTURE(liveMove, Graph3D, TAB_VIEW_3D)->Apply(sizesAndQualities);
BENCHMARK_CAPTURE(renderFrame, CellGrid, TAB_VIEW_GRID)
    ->Args({15, 10, -1, 0})
    ->Args({50, 30, -1, 0})
    ->Unit(benchmark::kMillisecond);
