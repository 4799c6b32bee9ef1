/*
 * Draws the control into an offscreen image and works out which region of it changed. Redraw
 * renders at once and hands that region to update, while OffscreenImage renders only if something
 * is pending and no rendering is under way. RepaintRequest decides how much is done: a request for
 * the live marks alone can reuse the stored picture, and otherwise paintPicture builds it anew,
 * the sheet's content first, then the tabs or title, then the buttons.
 */
#include "common/language_text.h"
#include "common/qt_colour.h"
#include "mapedit/draw_helpers.h"
#include "mapedit/gdi_canvas.h"
#include "mapedit/tab.h"
#include "mapedit/utf8_cut.h"

namespace {

constexpr int TAB_FONT_SIZE = 9;
constexpr int TAB_BOTTOM = 18;
constexpr int CURRENT_TAB_BOTTOM = 20;
constexpr int CURRENT_TAB_WIDENING = 2;
constexpr int TAB_NAME_RISE = 16; // the name's top lies this far above the tab's bottom
constexpr std::size_t TAB_NAME_LIMIT = 127;
constexpr TColor TAB_INNER_EDGE = 0x808080;
constexpr TColor DISABLED_TEXT = 0x808080;

void line(GdiCanvas& canvas, TColor colour, int x0, int y0, int x1, int y1)
{
    canvas.Pen = GdiPen{colour, 1, false};
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

bool hasEditableAxis(const CSheet& sheet)
{
    return sheet.AxisX.Editable != 0 || sheet.AxisY.Editable != 0 || sheet.AxisZ.Editable != 0;
}

} // namespace

void TTab::Redraw()
{
    update(render());
}

void TTab::RedrawWhenSeen()
{
    if (isVisible()) {
        Redraw();
    }
}

const QImage& TTab::OffscreenImage()
{
    // The Rendering test keeps a call made while render is running from starting a second pass;
    // that caller gets the image as it stands at that moment.
    if (renderPending() && Rendering == 0) {
        render();
    }
    return Offscreen;
}

bool TTab::renderPending() const
{
    // A size that differs from the image's counts as pending, so a resized control is drawn again
    // even when nobody asked for it.
    return RepaintRequest != 0 || Offscreen.size() != size();
}

QRegion TTab::render()
{
    Rendering = 1;
    QRegion drawn;
    QRegion marks;
    bool marksKnown = false;
    // The live point's marks lie over the rest of the picture: when only
    // they moved, the picture under the old ones is put back and the new
    // ones drawn, and nothing else is drawn again.
    if (RepaintRequest == REPAINT_LIVE && UnderLiveMarks.KeptFrom(Offscreen) &&
        Offscreen.size() == size() && liveMarks(marks)) {
        UnderLiveMarks.Restore(Offscreen);
        // Both places changed on the screen: where the marks were and where they are now.
        drawn = marks + LiveMarksShown;
        marksKnown = true;
    } else {
        // Made at the size the control has when first drawn, not before.
        if (Offscreen.size() != size()) {
            Offscreen = QImage(size(), QImage::Format_RGB32);
        }
        Offscreen.fill(QtColour(ControlColour));
        GdiCanvas canvas(Offscreen);
        paintPicture(canvas);
        drawn = QRegion(Offscreen.rect());
        // Asked only after paintPicture, because the layout done there may move the graph on which
        // the marks lie.
        marksKnown = liveMarks(marks);
    }
    if (marksKnown) {
        // The patch must be kept before paintLiveMarks runs. Taken later, it would hold the marks
        // themselves, and restoring it would leave the old ones standing.
        UnderLiveMarks.Keep(Offscreen, marks);
    } else {
        // A view that cannot tell where its marks lie draws them itself.
        marks = QRegion();
        UnderLiveMarks.Forget();
    }
    {
        GdiCanvas canvas(Offscreen);
        paintLiveMarks(canvas);
    }
    // Remembered for the next live-only pass, which has to report this region as changed too.
    LiveMarksShown = marks;
    Rendering = 0;
    // Cleared only at the end, since paintPicture still tests the request for REPAINT_LAYOUT.
    RepaintRequest = 0;
    return drawn;
}

void TTab::paintPicture(GdiCanvas& canvas)
{
    canvas.Painter().setFont(font());
    // A disabled or absent sheet gets no table, graph or buttons, but the tab strip or title is
    // still drawn, so the sheet stays visible by name.
    const bool enabled = CurrentSheet != nullptr && CurrentSheet->Enabled != 0;
    if (enabled) {
        const CSheet& sheet = *CurrentSheet;
        // X is tested first, so a sheet with both axes collapsed counts as GRAPH_X_COLLAPSED.
        Graph.GraphKind = sheet.AxisX.Collapsed != 0   ? GRAPH_X_COLLAPSED
                          : sheet.AxisY.Collapsed != 0 ? GRAPH_Y_COLLAPSED
                                                       : GRAPH_BOTH_OPEN;
        if ((View & TAB_VIEW_TABLE) != 0) {
            PaintTable(canvas);
        }
        const bool graphShown = (View & (TAB_VIEW_2D | TAB_VIEW_3D | TAB_VIEW_GRID)) != 0;
        // Scales and layout are computed again only on request; other full repaints reuse the last
        // ones. The scales come before the layout, and both before the graph is painted.
        if (graphShown && (RepaintRequest & REPAINT_LAYOUT) != 0) {
            ComputeGraphScales();
            layoutGraph();
        }
        if (graphShown) {
            paintGraph(canvas);
        }
    }
    if (SheetCount > 1) {
        drawTabStrip(canvas);
    } else if (SheetCount == 1 && (Options & TAB_OPT_SHEET_CHECK) != 0) {
        drawSheetTitle(canvas);
    }
    if (enabled && PrintMode == 0) {
        canvas.Painter().setFont(fontOfSize(BUTTON_FONT_SIZE));
        DrawButtonBar(canvas);
    }
}

// Tabs hang from a line along the top edge; the current one is wider,
// longer and open to the line, and overlaps its neighbours' edges.
void TTab::drawTabStrip(GdiCanvas& canvas)
{
    QFont tabFont = fontOfSize(TAB_FONT_SIZE);
    line(canvas, clBlack, 0, 0, width(), 0);
    const auto drawTab = [&](int index, int left) {
        const CSheet& sheet = Sheets[index];
        const bool current = index == CurrentSheetIndex;
        int right = left + sheet.TabWidth;
        int bottom = TAB_BOTTOM;
        if (current) {
            left -= CURRENT_TAB_WIDENING;
            right += CURRENT_TAB_WIDENING;
            bottom = CURRENT_TAB_BOTTOM;
            // The fill starts at y = 0 and so wipes out the black top line across this tab, which
            // is why that line has to be drawn beforehand.
            FillBox(canvas, left, 0, right - left, bottom, ControlColour);
        }
        // The tab right after the current one leaves out its left edge, and the tab right before
        // it leaves out its right edge, because the widened current tab covers those places.
        if (index != CurrentSheetIndex + 1 || current) {
            line(canvas, clWhite, left, 0, left, bottom - 2);
            line(canvas, clWhite, left, bottom - 2, left + 2, bottom);
        }
        line(canvas, clBlack, left + 2, bottom, right - 2, bottom);
        if (index != CurrentSheetIndex - 1 || current) {
            line(canvas, clBlack, right - 2, bottom, right, bottom - 2);
            line(canvas, clBlack, right, bottom - 2, right, -1);
            line(canvas, TAB_INNER_EDGE, right - 1, 1, right - 1, bottom - 1);
        }
        tabFont.setItalic(sheet.Enabled == 0 || !hasEditableAxis(sheet));
        canvas.Painter().setFont(tabFont);
        // The cut name is also the one measured, in the same font, italic included, so the
        // centring fits the text drawn. A tab from 2 to 52 with a name 30 wide starts it at (2 +
        // 52 - 30) / 2 = 12.
        const std::string name = CutUtf8(SelectLanguageText(sheet.Name), TAB_NAME_LIMIT);
        const int textWidth = measure(tabFont)->textWidth(name);
        DrawTextAt(canvas, (left + right - textWidth) / 2, bottom - TAB_NAME_RISE, name,
                   sheet.Enabled != 0 ? clBlack : DISABLED_TEXT);
    };
    int left = 2;
    int currentLeft = -1;
    // The current tab is skipped here and drawn last so that it lies over its neighbours. Tabs
    // stand one pixel apart: with a width of 50 the first starts at 2 and the next at 53.
    for (int i = 0; i < SheetCount; ++i) {
        if (i == CurrentSheetIndex) {
            currentLeft = left;
        } else {
            drawTab(i, left);
        }
        left += Sheets[i].TabWidth + 1;
    }
    if (currentLeft >= 0) {
        drawTab(CurrentSheetIndex, currentLeft);
    }
}

// A single sheet's title, with its enable box when it has one.
void TTab::drawSheetTitle(GdiCanvas& canvas)
{
    const CSheet& sheet = Sheets[0];
    int x = sheetCheckLeft();
    if ((sheet.Flags & SHEET_CHECKBOX) != 0) {
        const int y = (Options & TAB_OPT_BUTTONS) != 0 ? 5 : 1;
        const QImage* box = Bitmaps[sheet.Enabled != 0 ? BITMAP_CHECK_ON : BITMAP_CHECK_OFF];
        if (box != nullptr) {
            canvas.Draw(x + 3, y + 4, *box);
        }
        // The title moves right whenever the sheet has a box, even if its bitmap is not there to
        // draw.
        x += 25;
    }
    canvas.Painter().setFont(fontOfSize(sheet.TitleFontSize));
    DrawTextAt(canvas, x, 3, SelectLanguageText(sheet.Name), clBlack);
}
