/*
 * Draws a sheet as a coloured surface that the mouse can rotate, with axes, a colour legend and a
 * marker for the live point. Layout turns the three view angles into a projection matrix and
 * screen offsets held in the shared graph state, and Project applies them, so Layout has to run
 * before painting. Paint copies the sheet into a Surface of offsets from the shown minimum, then
 * draws the scene or restores a kept picture of it, and puts the live marks on top. The mouse,
 * wheel and key handlers change angles or display modes in that shared state and request a
 * repaint.
 */
#include "mapedit/graph_3d_view.h"

#include "common/language_text.h"
#include "common/qt_colour.h"
#include "mapedit/direct_raster.h"
#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/tab.h"
#include "mapedit/utf8_cut.h"
#include "mapedit/value_format.h"

#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <numbers>
#include <type_traits>

namespace {

// Angles are counted in steps of 5 degrees. The range -35 to 36 holds 72 values, from -175 to 180
// degrees, so each direction of a full turn has exactly one number.
constexpr int ANGLE_MIN = -35;
constexpr int ANGLE_MAX = 36;
constexpr int ANGLE_TURN = 72;
constexpr double ANGLE_STEP = std::numbers::pi / 36; // 5 degrees
constexpr int PIXELS_PER_ANGLE_STEP = 10;
constexpr int LABEL_FONT_SIZE = 9;
constexpr int SMALL_LABEL_FONT_SIZE = 7;
constexpr int EXTRA = 2; // extension columns and rows before the grid
// Grid indices run from -EXTRA to the item count inclusive, which takes count + EXTRA + 1 slots.
// The same size serves both axes, swapped or not, so GRID_ROWS must not exceed GRID_COLUMNS.
constexpr int ROOM = GRID_COLUMNS + EXTRA + 1;
constexpr TColor SELECTED_LINE = 0xFF0000;
constexpr TColor CORNER_LINE = 0x008000;
// Travels in the same flags argument as the selection bits of a cell, so it must stay distinct
// from them.
constexpr int LABEL_ON_LIVE = 8;
// Distance below the top margin where the colour legend starts; with the pointer above that height
// MouseMove shows no hint.
constexpr int HINT_TOP = 45;
constexpr std::size_t LEGEND_TEXT_LIMIT = 63;
constexpr const char* ACTUAL_VALUE_HELP =
    "###Set actual value - mouse wheel##Istwert setzen - Mausrad##Nastav aktuální hodnotu - "
    "kolečko myši";
constexpr const char* ROTATE_HELP =
    "###Rotate: drag mouse (X, XY) and wheel (XYZ)   \nGraph quality: CTRL+mouse wheel   \nView "
    "values: SHIFT + mouse wheel##Drehen: Ziehen Sie die Maus (X, XY) und Rad (XYZ)  nGraph "
    "Qualität: STRG + Mausrad  nView Werte: SHIFT + Mausrad##Otáčení - tažení myší (X a XY) a "
    "kolečkem (XYZ)  \nJemnost vykreslení grafu: CTRL+kolečko myši   \nZobrazení hodnot: "
    "SHIFT+kolečko myši";

// Angles are in 5 degree steps: -18 is -90 degrees, which turns the value axis straight at the
// viewer and gives the top view.
struct Preset {
    int Command;
    int AngleX;
    int AngleXY;
    int AngleXYZ;
};
constexpr std::array<Preset, 3> PRESETS{
    {{TAB_CMD_VIEW_TOP, -18, 0, 0}, {TAB_CMD_VIEW_ISO1, -5, 4, 0}, {TAB_CMD_VIEW_ISO2, -5, 24, 0}}};

// Centres the text on (x, y) and draws it twice, a dark copy and a light one shifted by one pixel
// up and left, so it stays readable on any surface colour. The corner mark gives green and other
// selection flags red. LABEL_ON_LIVE overrides both and leaves a single black copy, because the
// marker below is already a plain background.
void drawValueLabel(GdiCanvas& canvas, const TextMeasure& metrics, int x, int y,
                    const std::string& text, int flags)
{
    const int w = metrics.textWidth(text);
    const int h = metrics.textHeight();
    TColor shadow = clBlack;
    TColor light = clWhite;
    if ((flags & LABEL_ON_LIVE) == 0 && (flags & SEL_ITEM_CORNER) != 0) {
        shadow = 0x004400;
        light = 0x00DD00;
    } else if ((flags & LABEL_ON_LIVE) == 0 && flags != 0) {
        shadow = 0x440000;
        light = 0xDD0000;
    }
    DrawTextAt(canvas, x - w / 2, y - h / 2, text, shadow);
    if ((flags & LABEL_ON_LIVE) == 0) {
        DrawTextAt(canvas, x - w / 2 - 1, y - h / 2 - 1, text, light);
    }
}

} // namespace

// Each row is a screen direction (right, up, depth) and its three entries are the shares of the
// first axis, the value and the second axis in it. The identity therefore looks at the surface
// from the front.
Basis3 ResetBasis()
{
    return Basis3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

// Rotates the two entries other than the given axis within each row. Turning the up row (0, 1, 0)
// by -90 degrees around axis 0 gives (0, 0, -1): the second axis then runs down the screen. Calls
// combine so that the last rotation reaches the data first, which lets Layout's order tilt a
// surface that was already turned around its value axis. Changing the order changes the view.
void RotateBasis(int axis, Basis3& basis, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (auto& u : basis) {
        // The old entries are copied first, since the second assignment of each branch still needs
        // the value that the first one overwrites.
        const double x = u[0];
        const double y = u[1];
        const double z = u[2];
        if (axis == 0) {
            u[1] = c * y - s * z;
            u[2] = s * y + c * z;
        } else if (axis == 1) {
            u[0] = c * x - s * z;
            u[2] = s * x + c * z;
        } else {
            u[0] = c * x - s * y;
            u[1] = s * x + c * y;
        }
    }
}

// Brings an angle back into ANGLE_MIN to ANGLE_MAX by whole turns: 37 becomes -35 and -36 becomes
// 36. The presets are compared by equality, so a direction must not have two numbers.
int WrapAngle(int angle)
{
    while (angle > ANGLE_MAX) {
        angle -= ANGLE_TURN;
    }
    while (angle < ANGLE_MIN) {
        angle += ANGLE_TURN;
    }
    return angle;
}

// Computes the projection in three stages: rotate and normalise the basis, find the room needed
// left of and below the origin, then multiply in the pixel scales. Without all three axes it
// leaves the previous layout as it was.
void Graph3DView::Layout()
{
    if (g_.GraphAxisX == nullptr || g_.GraphAxisY == nullptr || g_.GraphAxisZ == nullptr) {
        return;
    }
    const CAxe& x = *g_.GraphAxisX;
    const CAxe& y = *g_.GraphAxisY;
    const CAxe& z = *g_.GraphAxisZ;
    // At least one pixel each way, because a small tab could make the difference zero or negative
    // and PlotHeight is used as a divisor below.
    g_.PlotWidth = std::max(1, tab_.width() - g_.MarginLeft - g_.MarginRight - g_.LeftZone - 20);
    g_.PlotHeight = std::max(1, tab_.height() - g_.MarginTop - g_.MarginBottom - 20);
    g_.Aspect = static_cast<double>(g_.PlotWidth) / g_.PlotHeight;
    Basis3 basis = ResetBasis();
    RotateBasis(0, basis, g_.AngleX * ANGLE_STEP);
    RotateBasis(1, basis, g_.AngleXY * ANGLE_STEP);
    RotateBasis(2, basis, g_.AngleXYZ * ANGLE_STEP);
    g_.Basis = basis;
    for (int k = 0; k < 3; ++k) {
        // Dividing a row by the sum of its absolute entries makes the whole rotated box fit the
        // plot at any angle. At a 45 degree turn the row (0.707, 0, 0.707) becomes (0.5, 0, 0.5),
        // so both axes together span the plot once.
        const double sum = std::abs(basis[k][0]) + std::abs(basis[k][1]) + std::abs(basis[k][2]);
        for (int i = 0; i < 3; ++i) {
            g_.Projection[k][i] = Ratio(basis[k][i], sum);
        }
    }
    // All three shown ranges map to PlotHeight pixels, the width included; Project stretches the
    // picture sideways by Aspect afterwards.
    g_.ScaleH = Ratio(g_.PlotHeight, static_cast<double>(x.ShownMax) - x.ShownMin);
    g_.ScaleZ = Ratio(g_.PlotHeight, static_cast<double>(z.ShownMax) - z.ShownMin);
    g_.ScaleY = Ratio(g_.PlotHeight, static_cast<double>(y.ShownMax) - y.ShownMin);
    g_.OriginX = g_.MarginLeft + g_.LeftZone + 10;
    // The sum of the negative entries is the share of the box that lies left of or below the
    // projected origin. It has to be taken before the pixel scales are multiplied into Projection.
    const auto negativeSum = [](const std::array<double, 3>& row) {
        double sum = 0;
        for (double r : row) {
            sum += r < 0 ? -r : 0;
        }
        return sum;
    };
    // PlotWidth / Aspect equals PlotHeight here, so this is the distance in unstretched pixels
    // that brings the leftmost corner of the box to OriginX. In the top view the up row is (0, 0,
    // -1), and PlotBottom below moves up by the full PlotHeight.
    g_.PlotLeft = Trunc(g_.PlotWidth / g_.Aspect * negativeSum(g_.Projection[0]));
    g_.PlotBottom = Trunc(tab_.height() - g_.MarginBottom - tab_.layoutGap() -
                          g_.PlotHeight * negativeSum(g_.Projection[1]));
    const std::array<double, 3> screenScale{g_.ScaleH, g_.ScaleZ, g_.ScaleY};
    // The value gets no weight in the depth, so the drawing order depends on the grid position
    // alone and a high point cannot jump ahead of its neighbours.
    const std::array<double, 3> depthScale{g_.ScaleH, 0, g_.ScaleY};
    for (int i = 0; i < 3; ++i) {
        g_.Projection[0][i] *= screenScale[i];
        g_.Projection[1][i] *= screenScale[i];
        g_.Projection[2][i] *= depthScale[i];
    }
    // The reduction to 95 percent must follow the PlotLeft calculation, which relies on the exact
    // ratio. A nearly square plot then snaps to equal scales: 1.1 * 0.95 = 1.045 becomes 1.0.
    g_.Aspect *= 0.95;
    if (g_.Aspect > 0.94 && g_.Aspect < 1.06) {
        g_.Aspect = 1.0;
    }
}

// Takes offsets from the shown minimum of each axis, not the raw axis values. Aspect applies to
// the horizontal direction only, and sy is subtracted because screen rows grow downward. A smaller
// depth is farther from the viewer.
void Graph3DView::Project(double& sx, double& sy, double& depth, double x, double v, double y) const
{
    const auto& p = g_.Projection;
    sx = p[0][0] * x + p[0][1] * v + p[0][2] * y;
    sy = p[1][0] * x + p[1][1] * v + p[1][2] * y;
    depth = p[2][0] * x + p[2][1] * v + p[2][2] * y;
    sx = g_.OriginX + (g_.PlotLeft + sx) * g_.Aspect;
    sy = g_.PlotBottom - sy;
}

// The grid as the surface shows it: positions along both axes and values,
// with the extension columns and rows around the map.
struct Graph3DView::Surface {
    int n = 0;
    int m = 0;
    // Cell i spans the grid lines i - 1 and i, so these bounds count cells and the lowest grid
    // index in use is firstColumn - 1. The rows work the same way.
    int firstColumn = 0;
    int lastColumn = 0;
    int firstRow = 0;
    int lastRow = 0;
    std::array<double, ROOM> xs{};
    std::array<double, ROOM> ys{};
    std::array<std::array<double, ROOM>, ROOM> zs{}; // [column + EXTRA][row + EXTRA]
    // Set only for real grid points; the extension columns and rows stay 0 and never look
    // selected.
    std::array<std::array<int, ROOM>, ROOM> flags{};
    // The value range the colours cover, in raw sheet units, unlike zs, which holds offsets from
    // the shown minimum.
    double colourMin = 0;
    double colourMax = 0;

    // The accessors take indices from -EXTRA upward and hide the shift into the arrays.
    double& x(int i) { return xs[i + EXTRA]; }
    double& y(int j) { return ys[j + EXTRA]; }
    double x(int i) const { return xs[i + EXTRA]; }
    double y(int j) const { return ys[j + EXTRA]; }
    double& z(int i, int j) { return zs[i + EXTRA][j + EXTRA]; }
    double z(int i, int j) const { return zs[i + EXTRA][j + EXTRA]; }
    int flag(int i, int j) const { return flags[i + EXTRA][j + EXTRA]; }
};

// The live point on the grid (column -2 and row -3: none), its value and
// colour.
struct Graph3DView::LivePoint {
    int column = -2;
    // Row -3 is what keeps the default off the surface, since the lowest drawable grid row is -2.
    // Column -2 alone does not mean none: findLivePoint also uses it for a live column below the
    // first.
    int row = -3;
    std::int32_t value = 0;
    TColor colour = clBlack;

    bool at(int i, int j) const { return i == column && j == row; }
};

// The axes on screen: where they start and end, which way they run in
// depth, and whether the view looks straight down.
struct Graph3DView::Frame {
    ScreenPoint origin;
    ScreenPoint xEnd;
    ScreenPoint zEnd;
    ScreenPoint yEnd;
    // 1 when the axis runs toward the viewer or stays level, -1 when it runs away.
    int signX = 1;
    int signY = 1;
    // Signed horizontal length on screen in pixels; paintCells picks its loop nesting by comparing
    // the two.
    int extentX = 0;
    int extentY = 0;
    bool topView = false;
};

namespace {

// Positions of the items of one axis, and the cells drawn along it.
void placeAlong(const CAxe& axis, bool baseAdvance, std::array<double, ROOM>& at, int n, int& first,
                int& last)
{
    const auto pos = [&](int i) -> double& { return at[i + EXTRA]; };
    // On a value axis the items stand at their axis values, and the cells 0 and n fill the strips
    // from the shown minimum to the first item and from the last item to the shown maximum.
    if (axis.ValueAxis != 0) {
        for (int i = 0; i < n; ++i) {
            pos(i) = static_cast<double>(axis.Values[i]) - axis.ShownMin;
        }
        pos(-1) = 0;
        pos(n) = static_cast<double>(axis.ShownMax) - axis.ShownMin;
        first = 0;
        last = n;
        // The Base advance needs two grid lines before the map. With the first item at offset 800
        // the positions -2, -1 and 0 are 0, 800 and 800: cell -1 is the flat strip at the Base
        // advance level, and cell 0 has no width and forms the wall up to the first value. On a
        // collapsed axis cell -1 gets no width instead. This must follow the loop that sets
        // pos(0).
        if (baseAdvance) {
            pos(-2) = 0;
            pos(-1) = axis.Collapsed != 0 ? 0 : pos(0);
            first = -1;
        }
    } else {
        // Without axis values the items stand at equal distances, and only the cells between real
        // items are drawn, from 1 to n - 1.
        for (int i = -EXTRA; i <= n; ++i) {
            pos(i) = i;
        }
        first = 1;
        last = n - 1;
    }
}

} // namespace

// The Surface is rebuilt on each paint, because the key that decides whether the kept picture
// still fits is made from it.
void Graph3DView::Paint(GdiCanvas& canvas)
{
    if (g_.GraphAxisX == nullptr || g_.GraphAxisY == nullptr || g_.GraphAxisZ == nullptr) {
        return;
    }
    const auto surface = std::make_unique<Surface>();
    buildSurface(*surface);
    // The surface, axes and legend are drawn again only when something they
    // show changed; a live point that moved alone is drawn over them.
    QImage& image = canvas.Image();
    const QRect area = keptArea() & image.rect();
    std::string key = sceneKey(canvas, *surface);
    if (!g_.KeptSurface.Restore(key, image, area)) {
        paintScene(canvas, *surface);
        // The picture is kept before the live marks are drawn. Otherwise it would contain the
        // marker at its old place, and a later restore would show it next to the new one.
        g_.KeptSurface.Keep(std::move(key), image, area);
    }
    const LivePoint live = findLivePoint();
    paintLivePoint(canvas, *surface, live);
    paintLiveArrow(canvas, *surface, live);
}

// Later steps cover earlier ones, so the order matters: the background, all axes, the cells, and
// then again the axes that belong in front of them.
void Graph3DView::paintScene(GdiCanvas& canvas, const Surface& s)
{
    fillGraphArea(canvas);
    const Frame frame = paintAxesBehind(canvas);
    paintCells(canvas, s, frame);
    paintAxesInFront(canvas, frame);
    paintLegend(canvas, s);
    paintAngleText(canvas);
}

// The rows of the graph area down to the bottom edge, where the legend's
// lowest label may reach; nothing else draws there before the view.
QRect Graph3DView::keptArea() const
{
    return QRect(0, g_.MarginTop, tab_.width(), tab_.height() - g_.MarginTop);
}

namespace {

// Adds the raw bytes of a value to the key. Types with padding do not belong here, as their unused
// bytes could make equal values give different keys.
template <typename T> void appendBytes(std::string& key, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length goes first so that neighbouring texts cannot run together: "ab" with "c" and "a" with
// "bc" give different keys.
void appendText(std::string& key, const std::string& text)
{
    appendBytes(key, text.size());
    key += text;
}

} // namespace

// Everything the scene (all but the live point) is drawn from.
std::string Graph3DView::sceneKey(GdiCanvas& canvas, const Surface& s) const
{
    // Whatever paintScene and its helpers start to read must be added to this key too, or a change
    // of it would bring back the outdated picture.
    std::string key;
    for (const int v : {s.n, s.m, s.firstColumn, s.lastColumn, s.firstRow, s.lastRow}) {
        appendBytes(key, v);
    }
    appendBytes(key, s.xs);
    appendBytes(key, s.ys);
    appendBytes(key, s.zs);
    appendBytes(key, s.flags);
    for (const double v : {s.colourMin, s.colourMax, g_.Aspect}) {
        appendBytes(key, v);
    }
    appendBytes(key, g_.Projection);
    for (const int v : {g_.OriginX,
                        g_.PlotLeft,
                        g_.PlotBottom,
                        g_.PlotWidth,
                        g_.PlotHeight,
                        g_.MarginLeft,
                        g_.MarginRight,
                        g_.MarginTop,
                        g_.MarginBottom,
                        g_.LeftZone,
                        g_.Quality,
                        g_.ValueLabels,
                        g_.AngleX,
                        g_.AngleXY,
                        g_.AngleXYZ,
                        g_.ZTop,
                        sheet_.Selection.Count,
                        tab_.width(),
                        tab_.height(),
                        static_cast<int>(tab_.controlColour()),
                        canvas.Image().width(),
                        canvas.Image().height()}) {
        appendBytes(key, v);
    }
    const CAxe& az = *g_.GraphAxisZ;
    for (const std::int32_t v : {az.ShownMin, az.ShownMax}) {
        appendBytes(key, v);
    }
    appendBytes(key, az.Scale);
    appendText(key, az.Unit);
    // The captions enter in the selected language, so a change of language that alters them also
    // redraws the scene.
    for (const CAxe* axis : {g_.GraphAxisX, g_.GraphAxisY, g_.GraphAxisZ}) {
        appendText(key, SelectLanguageText(axis->Caption));
    }
    appendText(key, canvas.Painter().font().key().toStdString());
    return key;
}

void Graph3DView::buildSurface(Surface& s) const
{
    // The graph may show the sheet with its axes exchanged. The item limits and the cell lookup
    // then have to change places as well, since the Surface follows the graph's axes and not the
    // sheet's.
    const bool swapped = g_.GraphAxisX == &sheet_.AxisY;
    const CAxe& ax = *g_.GraphAxisX;
    const CAxe& ay = *g_.GraphAxisY;
    const CAxe& az = *g_.GraphAxisZ;
    s.colourMin = az.FullRangeColours != 0 ? az.RawMin : az.ShownMin;
    s.colourMax = az.FullRangeColours != 0 ? az.RawMax : az.ShownMax;
    s.n = std::min(ax.ItemCount, swapped ? GRID_ROWS : GRID_COLUMNS);
    s.m = std::min(ay.ItemCount, swapped ? GRID_COLUMNS : GRID_ROWS);
    const bool baseAdvance = (sheet_.Flags & SHEET_BASE_ADV) != 0;
    placeAlong(ax, baseAdvance && ax.ValueAxis != 0 && ax.IsRpmAxis(), s.xs, s.n, s.firstColumn,
               s.lastColumn);
    placeAlong(ay, baseAdvance && ay.ValueAxis != 0 && ay.IsRpmAxis(), s.ys, s.m, s.firstRow,
               s.lastRow);
    // Fills the extension columns and rows with copies of the map's edges, so it must run before
    // the Base advance level overwrites some of them.
    fillSurfaceValues(s, swapped);
    if (baseAdvance) {
        // The displayed level is converted to raw units and then to an offset: 10.0 at a scale of
        // 0.1 with a shown minimum of 0 gives 100.
        const double level = Trunc(tab_.baseAdvance() / UsableScale(az.Scale) - az.ShownMin);
        if (ax.IsRpmAxis() && ax.Collapsed == 0) {
            for (int j = -EXTRA; j <= s.m; ++j) {
                s.z(-2, j) = s.z(-1, j) = level;
            }
        }
        if (ay.IsRpmAxis() && ay.Collapsed == 0) {
            for (int i = -EXTRA; i <= s.n; ++i) {
                s.z(i, -2) = s.z(i, -1) = level;
            }
        }
    }
}

// The sheet's values and selection flags, and the extension columns and rows
// repeating the edges of the map.
void Graph3DView::fillSurfaceValues(Surface& s, bool swapped) const
{
    const CAxe& ax = *g_.GraphAxisX;
    const CAxe& ay = *g_.GraphAxisY;
    const CAxe& az = *g_.GraphAxisZ;
    for (int i = 0; i < s.n; ++i) {
        for (int j = 0; j < s.m; ++j) {
            // Along a collapsed axis each position reads the kept item, so the surface is constant
            // in that direction. The exchange comes last because GridIndex expects the sheet's own
            // column and row.
            int column = ax.Collapsed != 0 ? ax.KeptIndex : i;
            int row = ay.Collapsed != 0 ? ay.KeptIndex : j;
            if (swapped) {
                std::swap(column, row);
            }
            const int cell = GridIndex(column, row);
            s.z(i, j) = static_cast<double>(az.Values[cell]) - az.ShownMin;
            s.flags[i + EXTRA][j + EXTRA] = sheet_.Selection.CellFlags[cell];
        }
    }
    for (int j = 0; j < s.m; ++j) {
        s.z(s.n, j) = s.z(s.n - 1, j);
        s.z(-1, j) = s.z(-2, j) = s.z(0, j);
    }
    // Runs over the extension columns as well, which the loop above has just filled; this order
    // also gives the corners outside the map a value.
    for (int i = -EXTRA; i <= s.n; ++i) {
        s.z(i, s.m) = s.z(i, s.m - 1);
        s.z(i, -1) = s.z(i, -2) = s.z(i, 0);
    }
}

Graph3DView::LivePoint Graph3DView::findLivePoint() const
{
    LivePoint live;
    if ((sheet_.Flags & SHEET_LIVE) == 0 || sheet_.LiveState <= 0) {
        return live;
    }
    // A live column below the first is placed on the outermost extension column, the far edge of
    // the Base advance strip. A collapsed axis overrides that with its kept item.
    int li = sheet_.LiveColumn == LIVE_BELOW_FIRST ? -2 : sheet_.LiveColumn;
    if (sheet_.AxisX.Collapsed != 0) {
        li = sheet_.AxisX.KeptIndex;
    }
    int lj = sheet_.AxisY.Collapsed != 0 ? sheet_.AxisY.KeptIndex : sheet_.LiveRow;
    // Below the first column or row there is no cell to read, so value stays 0. paintLiveArrow
    // skips such a point, and its label takes the value from the surface.
    if (li >= 0 && lj >= 0) {
        live.value = sheet_.Cell(li, lj);
    }
    live.colour = tab_.colour(sheet_.LiveState == 1 ? COLOUR_LIVE_IN_USE : COLOUR_LIVE_OTHER);
    // The exchange to graph axes must wait until the cell has been read by sheet column and row.
    if (g_.GraphAxisX == &sheet_.AxisY) {
        std::swap(li, lj);
    }
    live.column = li;
    live.row = lj;
    return live;
}

Graph3DView::Frame Graph3DView::paintAxesBehind(GdiCanvas& canvas)
{
    const CAxe& ax = *g_.GraphAxisX;
    const CAxe& ay = *g_.GraphAxisY;
    const CAxe& az = *g_.GraphAxisZ;
    Frame f;
    const auto project = [this](ScreenPoint& p, double x, double v, double y) {
        Project(p.X, p.Y, p.Depth, x, v, y);
    };
    project(f.origin, 0, 0, 0);
    project(f.xEnd, static_cast<double>(ax.ShownMax) - ax.ShownMin, 0, 0);
    project(f.zEnd, 0, static_cast<double>(az.ShownMax) - az.ShownMin, 0);
    project(f.yEnd, 0, 0, static_cast<double>(ay.ShownMax) - ay.ShownMin);
    f.signX = f.xEnd.Depth < f.origin.Depth ? -1 : 1;
    f.signY = f.yEnd.Depth < f.origin.Depth ? -1 : 1;
    f.extentX = Trunc(f.xEnd.X - f.origin.X);
    f.extentY = Trunc(f.yEnd.X - f.origin.X);
    // A tolerance is needed because the cosine of 90 degrees does not come out as exactly 0 in
    // floating point.
    f.topView = std::abs(f.zEnd.X - f.origin.X) < 0.001 && std::abs(f.zEnd.Y - f.origin.Y) < 0.001;
    paintAxis(canvas, f, f.xEnd, ax);
    paintAxis(canvas, f, f.zEnd, az);
    paintAxis(canvas, f, f.yEnd, ay);
    return f;
}

void Graph3DView::paintAxis(GdiCanvas& canvas, const Frame& f, const ScreenPoint& end,
                            const CAxe& axis)
{
    paintAxisLine(canvas, f, end);
    paintAxisCaption(canvas, end.X, end.Y, axis);
}

void Graph3DView::paintAxisLine(GdiCanvas& canvas, const Frame& f, const ScreenPoint& end)
{
    canvas.Pen = GdiPen{clBlack, 1, false};
    canvas.MoveTo(Trunc(f.origin.X), Trunc(f.origin.Y));
    canvas.LineTo(Trunc(end.X), Trunc(end.Y));
}

// The axes that lie in front of the surface once more.
void Graph3DView::paintAxesInFront(GdiCanvas& canvas, const Frame& f)
{
    // The x and z axes lie in the plane where y is 0. That plane faces the viewer when the y axis
    // runs away from it, and likewise the y axis is in front when x runs away. In the top view
    // nothing may hide the axes, so all are repeated.
    const bool xAndZ = f.signY < 0 || f.topView;
    const bool y = f.signX < 0 || f.topView;
    if (xAndZ) {
        paintAxisLine(canvas, f, f.xEnd);
        paintAxisLine(canvas, f, f.zEnd);
    }
    if (y) {
        paintAxisLine(canvas, f, f.yEnd);
    }
    // The captions come after all the lines, so that no repeated axis line crosses a caption box.
    if (xAndZ) {
        paintAxisCaption(canvas, f.xEnd.X, f.xEnd.Y, *g_.GraphAxisX);
        paintAxisCaption(canvas, f.zEnd.X, f.zEnd.Y, *g_.GraphAxisZ);
    }
    if (y) {
        paintAxisCaption(canvas, f.yEnd.X, f.yEnd.Y, *g_.GraphAxisY);
    }
}

// The cells in painter's order: from the far corner toward the viewer.
void Graph3DView::paintCells(GdiCanvas& canvas, const Surface& s, const Frame& f)
{
    QPainter& painter = canvas.Painter();
    const QFont surfaceFont = painter.font();
    painter.setFont(labelFont());
    const std::unique_ptr<TextMeasure> metrics = measure(painter.font());
    // Both directions start at the end with the smaller depth, so each loop moves toward the
    // viewer.
    const int columnStep = f.signX < 1 ? -1 : 1;
    const int rowStep = f.signY < 1 ? -1 : 1;
    const int columnFrom = columnStep < 0 ? s.lastColumn : s.firstColumn;
    const int rowFrom = rowStep < 0 ? s.lastRow : s.firstRow;
    const auto columnsLeft = [&](int i) { return s.firstColumn <= i && i <= s.lastColumn; };
    const auto rowsLeft = [&](int j) { return s.firstRow <= j && j <= s.lastRow; };
    // The axis with the shorter horizontal extent runs more in depth and becomes the outer loop.
    // The cells are then finished one strip after another from back to front.
    if (std::abs(f.extentX) < std::abs(f.extentY)) {
        for (int i = columnFrom; columnsLeft(i); i += columnStep) {
            for (int j = rowFrom; rowsLeft(j); j += rowStep) {
                paintCell(canvas, *metrics, s, i, j);
            }
        }
    } else {
        for (int j = rowFrom; rowsLeft(j); j += rowStep) {
            for (int i = columnFrom; columnsLeft(i); i += columnStep) {
                paintCell(canvas, *metrics, s, i, j);
            }
        }
    }
    painter.setFont(surfaceFont);
}

// One corner of a cell on screen.
struct Graph3DView::CellCorner {
    // Grid indices of the corner; the first two fields are filled from the initialiser list in
    // paintCell.
    int i = 0;
    int j = 0;
    double sx = 0;
    double sy = 0;
    double depth = 0;
    // Position on the height colour scale, with fractions, so that it can be blended across a
    // facet.
    double colour = 0;
};

// Cell (i, j): four facets around its centre, the far ones first, then the
// value labels and the live marker of its corners.
void Graph3DView::paintCell(GdiCanvas& canvas, const TextMeasure& metrics, const Surface& s, int i,
                            int j)
{
    // The corners stand in the order of the enum below, A to D; the facet table depends on it.
    std::array<CellCorner, 4> corners{{{i - 1, j - 1}, {i - 1, j}, {i, j - 1}, {i, j}}};
    double meanX = 0;
    double meanV = 0;
    double meanY = 0;
    for (CellCorner& c : corners) {
        const double v = s.z(c.i, c.j);
        Project(c.sx, c.sy, c.depth, s.x(c.i), v, s.y(c.j));
        c.colour = colourIndex(s, v);
        // The centre is the mean of the corners, so values 10, 20, 30 and 40 put it at 25. A cell
        // whose corners are not in one plane is thereby folded evenly from all sides.
        meanX += s.x(c.i) / 4;
        meanV += v / 4;
        meanY += s.y(c.j) / 4;
    }
    CellCorner centre{};
    Project(centre.sx, centre.sy, centre.depth, meanX, meanV, meanY);
    centre.colour = colourIndex(s, meanV);
    enum { A, B, C, D };
    // Each facet is one edge of the cell joined to the centre.
    std::array<std::array<int, 2>, 4> facets{{{C, A}, {A, B}, {D, C}, {B, D}}};
    // Far facets first; an insertion sort keeps ties in their order.
    const auto depthOf = [&](const std::array<int, 2>& f) {
        // The centre is common to all four facets, so the depths of the two edge corners are
        // enough to order them.
        return corners[f[0]].depth + corners[f[1]].depth;
    };
    for (std::size_t k = 1; k < facets.size(); ++k) {
        for (std::size_t m = k; m > 0 && depthOf(facets[m]) < depthOf(facets[m - 1]); --m) {
            std::swap(facets[m], facets[m - 1]);
        }
    }
    for (const auto& facet : facets) {
        const CellCorner& c1 = corners[facet[0]];
        const CellCorner& c2 = corners[facet[1]];
        DrawFacet(canvas, {c1.sx, c1.sy, c1.colour}, {c2.sx, c2.sy, c2.colour},
                  {centre.sx, centre.sy, centre.colour},
                  gridLineColour(s.flag(c1.i, c1.j), s.flag(c2.i, c2.j)), g_.Quality);
    }
    // Cells that share a grid point each draw its label. A nearer cell may paint over an earlier
    // copy and then adds its own, which is why the labels belong to the cell and not to a pass
    // before it.
    for (const CellCorner& c : corners) {
        paintCornerLabel(canvas, metrics, s, c);
    }
}

QFont Graph3DView::labelFont() const
{
    // Mode 3 labels every point of the map and needs the smaller font to fit.
    return fontOfSize(g_.ValueLabels == 3 ? SMALL_LABEL_FONT_SIZE : LABEL_FONT_SIZE);
}

double Graph3DView::colourIndex(const Surface& s, double v) const
{
    // Adds the shown minimum back before comparing with the raw colour range. With a range of 0 to
    // 200, a raw value of 50 gives a quarter of HEIGHT_COLOURS. The result is not limited, so
    // values outside the range land below 0 or above HEIGHT_COLOURS.
    return Ratio(g_.GraphAxisZ->ShownMin + v - s.colourMin, s.colourMax - s.colourMin) *
           HEIGHT_COLOURS;
}

// Red between two selected points, green where one of them carries the
// corner mark.
TColor Graph3DView::gridLineColour(int flag1, int flag2) const
{
    if (flag1 != 0 && flag2 != 0) {
        return ((flag1 | flag2) & SEL_ITEM_CORNER) != 0 ? CORNER_LINE : SELECTED_LINE;
    }
    return g_.Quality == 0 ? clBlack : clWhite;
}

std::string Graph3DView::valueText(const Surface& s, int i, int j) const
{
    const CAxe& az = *g_.GraphAxisZ;
    // Turns the offset back into a raw value: offset 25 over a shown minimum of 100 is 125. The
    // sum is formed in 64 bits and saturated, so it cannot overflow.
    return FormatValue(SaturateToInt32(static_cast<std::int64_t>(s.z(i, j)) + az.ShownMin),
                       UsableScale(az.Scale));
}

void Graph3DView::paintCornerLabel(GdiCanvas& canvas, const TextMeasure& metrics, const Surface& s,
                                   const CellCorner& c)
{
    // Passes an empty live point on purpose: labels in the scene must not depend on the live
    // point, which is missing from the scene key. In mode 1 the scene therefore has no labels.
    if (isLabelledPoint(s, LivePoint{}, c.i, c.j)) {
        drawValueLabel(canvas, metrics, Trunc(c.sx), Trunc(c.sy), valueText(s, c.i, c.j),
                       s.flag(c.i, c.j));
    }
}

// The live marker with its label over the surface, where a drawn cell has
// the live point as a corner.
void Graph3DView::paintLivePoint(GdiCanvas& canvas, const Surface& s, const LivePoint& live)
{
    // The grid lines in use reach from one before the first cell to the last cell. The test also
    // rejects the default live point, whose row would index before the start of the arrays.
    if (live.column < s.firstColumn - 1 || live.column > s.lastColumn ||
        live.row < s.firstRow - 1 || live.row > s.lastRow) {
        return;
    }
    double sx = 0;
    double sy = 0;
    double depth = 0;
    Project(sx, sy, depth, s.x(live.column), s.z(live.column, live.row), s.y(live.row));
    QPainter& painter = canvas.Painter();
    const QFont font = painter.font();
    painter.setFont(labelFont());
    const std::unique_ptr<TextMeasure> metrics = measure(painter.font());
    const bool withLabel = isLabelledPoint(s, live, live.column, live.row);
    const std::string text = withLabel ? valueText(s, live.column, live.row) : "";
    if (withLabel) {
        drawValueLabel(canvas, *metrics, Trunc(sx), Trunc(sy), text, s.flag(live.column, live.row));
    }
    paintLiveMarker(canvas, *metrics, live.colour, Trunc(sx), Trunc(sy), text);
    painter.setFont(font);
}

// A circle in the live colour, large enough for the label when there is one.
void Graph3DView::paintLiveMarker(GdiCanvas& canvas, const TextMeasure& metrics, TColor colour,
                                  int x, int y, const std::string& label)
{
    int r = 6;
    if (!label.empty()) {
        // Half the text width plus some room for its height: a label 24 wide and 12 high gives 12
        // + 3 + 2 = 17.
        r = std::max(7, metrics.textWidth(label) / 2 + metrics.textHeight() / 4 + 2);
    }
    canvas.Pen = GdiPen{clWhite, 1, false};
    canvas.Brush = GdiBrush{clWhite, true};
    // The white circle is one pixel larger than the coloured one and stays visible as a rim around
    // its black outline.
    canvas.Ellipse(x - r, y - r, x + r, y + r);
    canvas.Pen = GdiPen{clBlack, 1, false};
    canvas.Brush = GdiBrush{colour};
    canvas.Ellipse(x - r + 1, y - r + 1, x + r - 1, y + r - 1);
    canvas.Brush = GdiBrush{};
    if (!label.empty()) {
        drawValueLabel(canvas, metrics, x, y, label, LABEL_ON_LIVE);
    }
}

// Whether grid point (i, j) gets a value label.
bool Graph3DView::isLabelledPoint(const Surface& s, const LivePoint& livePoint, int i, int j) const
{
    // Mode 0 labels nothing, 1 only the live point and 3 the whole map. Otherwise the live point,
    // corner marks, selections of fewer than 5 cells and local extremes are labelled. Mode 1 is
    // decided before the range test, so a live point on an extension column keeps its label there
    // but not in the higher modes.
    const int mode = g_.ValueLabels;
    if (mode == 0) {
        return false;
    }
    const bool live = livePoint.at(i, j);
    if (mode == 1) {
        return live;
    }
    if (i < 0 || i >= s.n || j < 0 || j >= s.m) {
        return false;
    }
    if (mode == 3 || live) {
        return true;
    }
    const int f = s.flag(i, j);
    if ((f & SEL_ITEM_CORNER) != 0 || (f != 0 && sheet_.Selection.Count < 5)) {
        return true;
    }
    return isLocalExtreme(s, i, j);
}

// A strict local minimum or maximum among the neighbours that exist; along a
// collapsed axis only the kept item qualifies.
bool Graph3DView::isLocalExtreme(const Surface& s, int i, int j) const
{
    const CAxe& ax = *g_.GraphAxisX;
    const CAxe& ay = *g_.GraphAxisY;
    const double v = s.z(i, j);
    // Both start true and each neighbour can only clear them. A 5 between 3 and 3 is a maximum,
    // while an equal neighbour clears both, so plateaus get no label. A point without neighbours
    // to compare counts as an extreme. Diagonal neighbours are not looked at.
    bool below = true;
    bool above = true;
    const auto compare = [&](double other) {
        below = below && v < other;
        above = above && v > other;
    };
    // All positions along a collapsed axis hold the same value, so accepting just the kept item
    // shows the label once.
    if (ax.Collapsed != 0) {
        if (i != ax.KeptIndex) {
            return false;
        }
    } else {
        if (i > 0) {
            compare(s.z(i - 1, j));
        }
        if (i < s.n - 1) {
            compare(s.z(i + 1, j));
        }
    }
    if (ay.Collapsed != 0) {
        if (j != ay.KeptIndex) {
            return false;
        }
    } else {
        if (j > 0) {
            compare(s.z(i, j - 1));
        }
        if (j < s.m - 1) {
            compare(s.z(i, j + 1));
        }
    }
    return below || above;
}

void Graph3DView::paintAngleText(GdiCanvas& canvas)
{
    char angles[64];
    std::snprintf(angles, sizeof angles, "X:%i°  XY:%i°  XYZ:%i°", g_.AngleX * 5, g_.AngleXY * 5,
                  g_.AngleXYZ * 5);
    const std::unique_ptr<TextMeasure> textMetrics = measure(canvas.Painter().font());
    const int width = textMetrics->textWidth(angles);
    // Centred over the legend zone, but never cut at the left edge.
    const int x = std::max(g_.MarginLeft, (g_.MarginLeft + g_.LeftZone - width) / 2);
    const int y = g_.MarginTop + 25;
    FillBox(canvas, x, y, width, textMetrics->textHeight(), tab_.controlColour());
    DrawTextAt(canvas, x, y, angles, clBlack);
}

void Graph3DView::paintAxisCaption(GdiCanvas& canvas, double ex, double ey, const CAxe& axis)
{
    const std::string caption = SelectLanguageText(axis.Caption);
    const std::unique_ptr<TextMeasure> metrics = measure(canvas.Painter().font());
    const int w = metrics->textWidth(caption);
    const int b = std::max(w + 4, 32);
    // The box stays in the picture, right of the legend zone, whose preset
    // buttons and angle text it would cover where an axis ends near them.
    const int left = g_.MarginLeft + g_.LeftZone + b / 2;
    const int right = tab_.width() - g_.MarginRight - b / 2;
    // In a window so narrow that the two bounds cross, the left one wins and the legend zone stays
    // free.
    const int x = std::max(left, std::min(Trunc(ex), right));
    const int y = std::clamp(Trunc(ey), g_.MarginTop + 8, tab_.height() - g_.MarginBottom - 8);
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setPen(QPen(QtColour(clBlack), 1));
    painter.setBrush(QBrush(QtColour(tab_.controlColour())));
    // The half pixel puts the one pixel wide outline on pixel centres, where it is not spread over
    // two rows or columns.
    painter.drawRoundedRect(QRectF(x - b / 2 + 0.5, y - 8 + 0.5, b - 1, 15), 1, 1);
    painter.restore();
    DrawTextAt(canvas, x - w / 2, y - 7, caption, clBlack);
}

Graph3DView::LegendBox Graph3DView::legendBox() const
{
    const int bottom = tab_.height() - g_.MarginBottom;
    // The order of the fields matters, since paintLiveArrow unpacks them by position.
    return {g_.MarginLeft + 30, g_.MarginLeft + 90, bottom, bottom - (g_.MarginTop + HINT_TOP)};
}

// The colour bands with the value scale beside them.
void Graph3DView::paintLegend(GdiCanvas& canvas, const Surface& s)
{
    CAxe& az = *g_.GraphAxisZ;
    const LegendBox box = legendBox(); // plain names: the tick lambda captures them
    const int left = box.Left;
    const int right = box.Right;
    const int bottom = box.Bottom;
    const int height = box.Height;
    for (int k = 0; k < HEIGHT_COLOURS; ++k) {
        // Both edges come from the same formula, so the top of one band is the bottom of the next
        // and rounding leaves no gaps.
        const int y0 = Trunc(bottom - static_cast<double>(height) * k / HEIGHT_COLOURS);
        const int y1 = Trunc(bottom - static_cast<double>(height) * (k + 1) / HEIGHT_COLOURS);
        FillBox(canvas, left, y1, right - left, y0 - y1, HeightColour(k));
    }
    const double span = s.colourMax - s.colourMin;
    // A range without extent has no scale to draw and would divide by zero below; written this
    // way, the test also catches a NaN.
    if (!(span > 0)) {
        return;
    }
    const double scale = UsableScale(az.Scale);
    // SelectTickStep changes the axis itself, so the step for the colour range is copied before
    // the second call replaces it. The labels below are formatted with the step that the second
    // call leaves behind, so the calls cannot be swapped.
    az.SelectTickStep(Trunc(span * scale));
    double step = az.ActiveTick.LabelStep / scale;
    az.SelectTickStep(Trunc(scale * (static_cast<double>(g_.ZTop) - az.ShownMin)));
    // A step above half the range would leave hardly any lines. With a range of 100 a step of 60
    // is cut to 12.
    if (2 * step > span) {
        step *= 0.2;
    }
    const std::unique_ptr<TextMeasure> metrics = measure(canvas.Painter().font());
    const int textHeight = metrics->textHeight();
    canvas.Pen = GdiPen{clGray, 1, false};
    bool drawn = false;
    int lastY = 0;
    ForEachStep(s.colourMin, s.colourMax, step, [&](double v) {
        const int y = bottom - Trunc(std::floor((v - s.colourMin) * height / span + 0.5));
        canvas.Pen = GdiPen{clGray, 1, false};
        canvas.MoveTo(left, y);
        canvas.LineTo(right, y);
        // The line is always drawn, but a label too close to the last one is dropped. With a text
        // height of 12 and the last label at 300, the next needs a y of 285 or less.
        if (drawn && y >= lastY - textHeight - 2) {
            return;
        }
        const std::string text = CutUtf8(
            FormatTickLabel(az.ActiveTick.LabelStep, v * scale) + az.Unit, LEGEND_TEXT_LIMIT);
        DrawTextAt(canvas, left - metrics->textWidth(text) - 5, y - textHeight / 2, text, clGray);
        lastY = y;
        drawn = true;
    });
}

// An arrow in the live colour beside the legend at the live value, with the
// value and unit.
void Graph3DView::paintLiveArrow(GdiCanvas& canvas, const Surface& s, const LivePoint& live)
{
    const double span = s.colourMax - s.colourMin;
    // Also leaves out a live point below the first column, for which no value was read.
    if (live.column < 0 || live.row < 0 || !(span > 0)) {
        return;
    }
    const CAxe& az = *g_.GraphAxisZ;
    const auto [left, right, bottom, height] = legendBox();
    const std::unique_ptr<TextMeasure> metrics = measure(canvas.Painter().font());
    const int textHeight = metrics->textHeight();
    // Rounds exactly as the legend does, so a live value on a tick meets that tick's line.
    const int y = bottom - Trunc(std::floor((live.value - s.colourMin) * height / span + 0.5));
    const std::string text = FormatValue(live.value, UsableScale(az.Scale)) + az.Unit;
    const int u = (left + right) / 2;
    // Clears the ground from the arrow's tip, in the middle of the colour bands, to 10 pixels past
    // the text, so that bands and tick lines do not show through.
    FillBox(canvas, u, y - 8, right + metrics->textWidth(text) + 20 - u, 17, clWhite);
    canvas.Pen = GdiPen{live.colour, 1, false};
    // Three lines above and three below in the live colour, each stepped by one pixel to follow
    // the slope of the head. The black lines afterwards add a two pixel shaft and the edges of the
    // head.
    for (int k = 0; k < 3; ++k) {
        canvas.MoveTo(u + 3 - k, y - 3 + k);
        canvas.LineTo(right + 5, y - 3 + k);
        canvas.MoveTo(u + 1 + k, y + 2 + k);
        canvas.LineTo(right + 5, y + 2 + k);
    }
    canvas.Pen = GdiPen{clBlack, 1, false};
    canvas.MoveTo(u, y);
    canvas.LineTo(right + 5, y);
    canvas.MoveTo(u, y + 1);
    canvas.LineTo(right + 5, y + 1);
    canvas.MoveTo(u, y);
    canvas.LineTo(u + 8, y - 4);
    canvas.MoveTo(u, y + 1);
    canvas.LineTo(u + 8, y + 5);
    DrawTextAt(canvas, right + 10, y - textHeight / 2, text, clBlack);
}

void Graph3DView::MouseMove()
{
    if (g_.Dragging != 0) {
        // The angle is worked out from the start of the drag and the whole distance, not from the
        // last move, so fractions of a step do not get lost. Moving 25 pixels down lowers AngleX
        // by 2 steps.
        const int angleX = WrapAngle(g_.DragStartH - (tab_.mousePos().y() - g_.DragOffsetY) /
                                                         PIXELS_PER_ANGLE_STEP);
        const int angleXY = WrapAngle(g_.DragStartZ + (tab_.mousePos().x() - g_.DragOffsetX) /
                                                          PIXELS_PER_ANGLE_STEP);
        // Most small movements stay within one 10 pixel step and need no new layout.
        if (angleX != g_.AngleX || angleXY != g_.AngleXY) {
            g_.AngleX = angleX;
            g_.AngleXY = angleXY;
            tab_.requestRepaint(REPAINT_LAYOUT);
            SyncViewPresetButtons();
        }
    }
    g_.StatusText.clear();
    if (tab_.mousePos().y() <= g_.MarginTop + HINT_TOP) {
        return;
    }
    if (tab_.mousePos().x() < g_.LeftZone - 10) {
        const std::string text = SelectLanguageText(ACTUAL_VALUE_HELP);
        // The text stands by itself until Wheel clears this bit after the first step over the
        // legend. From then on it follows a separator with nothing in front.
        g_.StatusText = (g_.HelpTips & 2) != 0 ? text : "|" + text;
    } else if (tab_.mousePos().x() > g_.LeftZone + 20) {
        // Too long for the status bar of a narrow window: its tooltip stays
        // in reach for as long as the pointer rests on the graph.
        const std::string text = SelectLanguageText(ROTATE_HELP);
        g_.StatusText = text + "|" + text;
    }
}

int Graph3DView::MouseDown()
{
    // The legend zone starts no rotation and reports 0.
    if (tab_.mousePos().x() <= g_.LeftZone) {
        return 0;
    }
    g_.Dragging = 1;
    g_.DragOffsetX = tab_.mousePos().x();
    g_.DragOffsetY = tab_.mousePos().y();
    // The drag fields are shared graph state; in this view H holds the start of AngleX and Z that
    // of AngleXY, as MouseMove expects.
    g_.DragStartH = g_.AngleX;
    g_.DragStartZ = g_.AngleXY;
    return 1;
}

int Graph3DView::MouseUp()
{
    g_.Dragging = 0;
    return 1;
}

int Graph3DView::RightDown()
{
    g_.Dragging = 0; // a rotation opens no edit block
    return 0;
}

int Graph3DView::Wheel(int step)
{
    if (tab_.mousePos().x() < g_.LeftZone) {
        TSel& selection = sheet_.Selection;
        const int count = selection.Count;
        // StepSelection must see an empty selection during this call, so that the wheel over the
        // legend does not act on the selected cells. The count has to be put back on every way
        // out, or the user's selection would be lost.
        selection.Count = 0;
        tab_.StepSelection(step);
        selection.Count = count;
        g_.HelpTips &= ~2;
        return 1;
    }
    if (tab_.ctrlHeld()) {
        // Quality and labels stop at their limits and are read while painting, so a redraw is
        // enough. The angle below wraps around and feeds the projection, which needs a new layout.
        g_.Quality = std::clamp(g_.Quality + step, 0, QUALITY_MAX);
        tab_.requestRepaint(REPAINT_REDRAW);
    } else if (tab_.shiftHeld()) {
        g_.ValueLabels = std::clamp(g_.ValueLabels + step, 0, VALUE_LABELS_MAX);
        tab_.requestRepaint(REPAINT_REDRAW);
    } else {
        g_.AngleXYZ = WrapAngle(g_.AngleXYZ + step);
        SyncViewPresetButtons();
        tab_.requestRepaint(REPAINT_LAYOUT);
    }
    return 1;
}

int Graph3DView::Key(int key)
{
    if (key != ' ') {
        return 0;
    }
    // The space bar goes through the label modes in a circle, from the last one back to 0, where
    // the wheel stops at either end.
    g_.ValueLabels = g_.ValueLabels >= VALUE_LABELS_MAX ? 0 : g_.ValueLabels + 1;
    tab_.requestRepaint(REPAINT_LAYOUT);
    return 1;
}

// A preset button is down exactly while all three angles equal the preset, so this must be called
// after every change of an angle.
void Graph3DView::SyncViewPresetButtons()
{
    for (const Preset& preset : PRESETS) {
        tab_.setButtonDown(preset.Command, g_.AngleX == preset.AngleX &&
                                               g_.AngleXY == preset.AngleXY &&
                                               g_.AngleXYZ == preset.AngleXYZ);
    }
}
