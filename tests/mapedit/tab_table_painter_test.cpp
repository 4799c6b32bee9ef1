#include "common/qt_colour.h"
#include "common/utf8_length.h"
#include "mapedit/qt_text_measure.h"
#include "tab_fixture.h"

#include <QFontMetrics>
#include <map>

class TabTablePainter : public TabTest {
protected:
    void SetUp() override
    {
        TabTest::SetUp();
        tab = &makeTab(900, 420, 0x71);
        addAdvanceSheet(*tab, "a");
        addAdvanceSheet(*tab, "b");
        tab->SelectSheet(0);
    }

    bool is(int x, int y, TColor colour) const
    {
        return tab->OffscreenImage().pixel(x, y) == QtRgb(colour);
    }

    PixelBox cellBox(int column, int row) const
    {
        const TTab::TableGeometry table = tab->tableGeometry();
        const int left = static_cast<int>(table.CellLeft + column * table.CellWidth);
        const int top = static_cast<int>(table.CellTop + row * table.CellHeight);
        return {left, top, static_cast<int>(table.CellLeft + (column + 1) * table.CellWidth),
                static_cast<int>(table.CellTop + (row + 1) * table.CellHeight)};
    }

    TTab* tab = nullptr;
};

TEST_F(TabTablePainter, OneSelectedCellShowsFrameAndFillHandleWithoutShading)
{
    tab->currentSheet()->Selection.SelectItem(tab->VisibleAreas, 3, 2);
    tab->Redraw();
    const PixelBox cell = cellBox(3, 2);
    EXPECT_TRUE(is(cell.Left, cell.Top + 5, clBlack));         // frame, left side
    EXPECT_TRUE(is(cell.Right - 2, cell.Bottom + 2, clBlack)); // the fill handle's square
    EXPECT_TRUE(is(cell.Right - 3, cell.Bottom, clWhite));     // lifted off by a white tick
    EXPECT_TRUE(is(cell.Left + 3, cell.Top + 3, clWhite));     // plain cell background
    EXPECT_TRUE(is(cell.Left + 4, cell.Top + 3, clWhite));
}

TEST_F(TabTablePainter, SeveralSelectedCellsShowCheckerAndOutlines)
{
    TSel& selection = tab->currentSheet()->Selection;
    selection.SelectItem(tab->VisibleAreas, 3, 2);
    selection.SelectRangeTo(tab->VisibleAreas, 4, 2);
    tab->Redraw();
    const PixelBox cell = cellBox(3, 2);
    const TColor checker = tab->colour(COLOUR_SELECTED_CHECKER);
    // Every second pixel of the interior, alternating from row to row.
    const int x = cell.Left + 4, y = cell.Top + 4;
    EXPECT_NE(is(x, y, checker), is(x + 1, y, checker));
    EXPECT_NE(is(x, y, checker), is(x, y + 1, checker));
    EXPECT_TRUE(is(cell.Left + 1, cell.Top + 8, clBlack)); // outline inside the left edge
    EXPECT_TRUE(is(cell.Right - 1, cell.Bottom - 1, clWhite) ||
                is(cell.Right - 1, cell.Bottom - 1, clBlack)); // bevel or outline, never the fill
    const PixelBox next = cellBox(4, 2);
    EXPECT_FALSE(is(next.Left + 1, next.Top + 8, clBlack)); // no outline between the two
}

TEST_F(TabTablePainter, LivePointOfAMapNotInUseMarksOnlyTheHeaders)
{
    tab->setLiveRpm(1200);      // column 1
    tab->LiveTp = 30;           // row 3
    tab->LiveSensorBits = 0x10; // the first map takes its load from IAP: its TP rows are idle
    tab->UpdateLiveCell();
    ASSERT_EQ(tab->currentSheet()->LiveState, -1);
    tab->Redraw();
    const TColor ring = tab->colour(COLOUR_LIVE_OTHER);
    const PixelBox header = cellBox(1, 0);
    const int headerMiddle =
        tab->tableGeometry().TableTop + tab->tableGeometry().ColumnHeaderHeight / 2;
    EXPECT_TRUE(is(header.Left + 3, headerMiddle, ring));
    const int rowMiddle =
        static_cast<int>(tab->tableGeometry().CellTop + 3.5 * tab->tableGeometry().CellHeight);
    EXPECT_TRUE(is(tab->tableGeometry().TableLeft + 3, rowMiddle, ring));
    const PixelBox cell = cellBox(1, 3);
    EXPECT_FALSE(is(cell.Left + 3, (cell.Top + cell.Bottom) / 2, ring));

    tab->LiveSensorBits = 0; // in use: the cell is marked too, in the in-use colour
    tab->UpdateLiveCell();
    tab->Redraw();
    EXPECT_TRUE(is(cell.Left + 3, (cell.Top + cell.Bottom) / 2, tab->colour(COLOUR_LIVE_IN_USE)));
}

TEST_F(TabTablePainter, SelectedItemsPressTheirCornerAndStrips)
{
    TSel& selection = tab->currentSheet()->Selection;
    const int cornerX =
        tab->tableGeometry().CellLeft - 4; // above the diagonal, below the X caption
    const int cornerY = tab->tableGeometry().TableTop + tab->tableGeometry().ColumnHeaderHeight - 3;
    const int stripY = (tab->tableGeometry().TableTop + tab->tableGeometry().ColumnHeaderHeight +
                        tab->tableGeometry().CellTop) /
                       2;
    const int stripX = cellBox(5, 0).Left + 5;

    selection.SelectItem(tab->VisibleAreas, 0, -1);
    selection.SelectRangeTo(tab->VisibleAreas, 14, -1);
    tab->Redraw();
    EXPECT_TRUE(is(cornerX, cornerY, tab->colour(COLOUR_HEADER_SELECTED)));
    selection.SelectItem(tab->VisibleAreas, 0, -1);
    tab->Redraw();
    EXPECT_TRUE(is(cornerX, cornerY, tab->colour(COLOUR_HEADER_PART_SELECTED)));

    selection.SelectItem(tab->VisibleAreas, 5, 0); // every cell of column 5
    selection.SelectRangeTo(tab->VisibleAreas, 5, 9);
    tab->Redraw();
    EXPECT_TRUE(is(stripX, stripY, tab->colour(COLOUR_HEADER_SELECTED)));

    tab->BeginPrintMode(); // printed, the fills keep the control colour
    EXPECT_TRUE(is(stripX, stripY, tab->controlColour()));
    tab->EndPrintMode();
    EXPECT_TRUE(is(stripX, stripY, tab->colour(COLOUR_HEADER_SELECTED)));
}

// Text as wide as its point size per character, so a smaller font measures narrower.
class SizedTextMeasure : public TextMeasure {
public:
    SizedTextMeasure(int pointSize, std::vector<std::pair<std::string, int>>& measured)
        : pointSize_(pointSize), measured_(measured)
    {
    }
    int textWidth(std::string_view utf8) const override
    {
        const int width = static_cast<int>(Utf8Length(utf8)) * pointSize_;
        measured_.emplace_back(std::string(utf8), width);
        return width;
    }
    int textHeight() const override { return 2 * pointSize_; }

private:
    int pointSize_;
    std::vector<std::pair<std::string, int>>& measured_;
};

TEST_F(TabTablePainter, LongValueCaptionBesideACollapsedAxisIsShrunkIntoItsBox)
{
    std::vector<std::pair<std::string, int>> measured;
    tab->SetTextMeasureFactory([&measured](const QFont& font) {
        return std::make_unique<SizedTextMeasure>(font.pointSize(), measured);
    });
    const std::string longCaption = "Zuendzeitpunktverstellung";
    for (const auto& [collapseX, available] :
         {std::pair{false, tab->tableGeometry().CellLeft - tab->tableGeometry().TableLeft - 6},
          std::pair{true, tab->tableGeometry().CellLeft +
                              static_cast<int>(tab->tableGeometry().CellWidth) -
                              tab->tableGeometry().TableLeft - tab->tableGeometry().RowHeaderWidth -
                              6}}) {
        SCOPED_TRACE(collapseX ? "value column" : "value row");
        CSheet& sheet = *tab->currentSheet();
        sheet.AxisZ.Caption = longCaption;
        sheet.AxisX.Collapsed = collapseX ? 1 : 0;
        sheet.AxisY.Collapsed = collapseX ? 0 : 1;
        measured.clear();
        tab->Redraw();
        int drawnWidth = -1;
        for (const auto& [text, width] : measured) {
            if (text == longCaption) {
                drawnWidth = width; // the last measure is the font it is drawn in
            }
        }
        ASSERT_GT(drawnWidth, 0);
        EXPECT_LE(drawnWidth, available);
    }
}

// The on/off grid's row headers are narrow: a pressure with its unit is
// drawn smaller to stay inside its header, a short value as it is.
TEST_F(TabTablePainter, HeaderTextsWiderThanTheirItemAreShrunkIntoIt)
{
    TTab& grid = makeTab(500, 300, TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_CELL_GRID);
    grid.MaxVisibleColumns = 4;
    const int sheet = addAdvanceSheet(grid, "g", 3, 2, 0);
    CAxe& load = grid.Sheets[sheet].AxisY;
    load.SetUnit("kPa");
    load.ShowUnit = 1;
    load.RawMax = 999;
    load.FontSize = 8;
    load.Values[0] = 150;
    load.Values[1] = 999;
    grid.SelectSheet(sheet);
    std::vector<std::pair<std::string, int>> measured;
    grid.SetTextMeasureFactory([&measured](const QFont& font) {
        return std::make_unique<SizedTextMeasure>(font.pointSize(), measured);
    });
    grid.Redraw();
    const int room = grid.tableGeometry().RowHeaderWidth - 4;
    ASSERT_GT(8 * static_cast<int>(std::string("150 kPa").size()), room);
    // The last measure of a text is in the font it is drawn in.
    std::map<std::string, int> drawn;
    for (const auto& [text, width] : measured) {
        drawn[text] = width;
    }
    for (const char* header : {"150 kPa", "999 kPa"}) {
        ASSERT_TRUE(drawn.contains(header)) << header;
        EXPECT_LE(drawn[header], room) << header;
        EXPECT_GT(drawn[header], room / 2) << header << " no smaller than needed";
    }
    const auto rpm =
        std::ranges::find_if(drawn, [](const auto& t) { return t.first.starts_with("1 500"); });
    ASSERT_NE(rpm, drawn.end());
    EXPECT_EQ(rpm->second, 9 * static_cast<int>(rpm->first.size()))
        << "a header that fits keeps its size";
}

// The IAP headers of the on/off grid, at the sizes the grid comes in: a
// pressure with its unit is drawn smaller and stays inside its header. The
// picture outside the headers is the one drawn without the units, and so
// is a second picture, drawn from the fits kept by the first.
TEST_F(TabTablePainter, FittedHeaderTextsStayInsideTheirHeaders)
{
    struct Size {
        int pixelsPerInch;
        int fontSize;
    };
    for (const Size size : {Size{96, 8}, Size{96, 10}, Size{120, 10}, Size{144, 12}}) {
        SCOPED_TRACE(testing::Message()
                     << size.pixelsPerInch << " dpi, " << size.fontSize << " pt");
        TTab& grid =
            makeTab(500, 300, TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_CELL_GRID, size.pixelsPerInch);
        grid.SetTextMeasureFactory(
            [](const QFont& font) { return std::make_unique<QtTextMeasure>(font); });
        grid.MaxVisibleColumns = 4;
        const int sheet = addAdvanceSheet(grid, "g", 3, 2, 0);
        CAxe& load = grid.Sheets[sheet].AxisY;
        load.SetUnit("kPa");
        load.RawMax = 999;
        load.FontSize = size.fontSize;
        load.Values[0] = 150;
        load.Values[1] = 999;
        grid.SelectSheet(sheet);
        const auto drawn = [&](bool units) {
            load.ShowUnit = units ? 1 : 0;
            grid.requestRepaint(REPAINT_REDRAW);
            grid.Redraw();
            return grid.OffscreenImage().copy();
        };
        const TTab::TableGeometry table = grid.tableGeometry();
        QFont font = grid.fontOfSize(size.fontSize);
        font.setBold(true);
        ASSERT_GT(QFontMetrics(font).horizontalAdvance(QStringLiteral("999 kPa")),
                  table.RowHeaderWidth - 4)
            << "fits as it is";
        const QRect headers(table.TableLeft, static_cast<int>(table.CellTop), table.RowHeaderWidth,
                            static_cast<int>(2 * table.CellHeight));
        const QImage plain = drawn(false);
        for (const char* pass : {"measured", "kept"}) {
            SCOPED_TRACE(pass);
            const QImage fitted = drawn(true);
            ASSERT_NE(fitted, plain) << "the units are drawn";
            int outside = 0;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    if (!headers.contains(x, y) && fitted.pixel(x, y) != plain.pixel(x, y)) {
                        ++outside;
                    }
                }
            }
            EXPECT_EQ(outside, 0) << "pixels drawn outside the headers";
        }
    }
}
