// The configurable list and its skinned scroll bar: thumb sizes, arrows, the check cell's glyph,
// re-keying of cells, sorting, Tab between cells and the colours of the rows.
#include "skin_test_support.h"

#include "skin/cell_check_box.h"
#include "skin/config_list_ctrl.h"
#include "skin/ryx_file_list_verticle_scrollbar.h"

#include <gtest/gtest.h>
#include <memory>

using namespace korvi::test;

namespace {

// Report view with one selection at a time, kept visible without focus. Rows have a fixed height
// and are drawn by the owner, and there is no column header.
constexpr DWORD kListStyle =
    WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER;

// A list of `rows` rows, 25 of which fit (21-pixel rows), with a check cell in every row.
struct ListPage {
    RecordingParent parent{RGB(50, 50, 50), CSize(700, 620)};
    CConfigListCtrl list;
    // -1 means no row is playing. The query set in the constructor reads this member each time it
    // is called, so a later assignment takes effect at the next query.
    int playing = -1;

    explicit ListPage(int rows, int visibleRows = 25, bool checks = true)
    {
        // The height is 21 pixels per visible row, 525 for the default 25, so exactly that many
        // rows fit.
        list.Create(kListStyle, CRect(10, 10, 410, 10 + 21 * visibleRows), &parent, 1029);
        // Column 3 is the check column the tests read; the last column is 0 pixels wide.
        const int widths[] = {40, 200, 60, 60, 0};
        for (int c = 0; c < 5; ++c)
            list.InsertColumn(c, QString(), LVCFMT_LEFT, widths[c]);
        for (int row = 0; row < rows; ++row) {
            list.InsertItem(row, QString::number(row));
            list.SetItemText(row, 1, QStringLiteral("file %1").arg(row));
            if (checks)
                list.SetCheckCell(row, new CCellCheckBox());
        }
        list.SetPlayingRowQuery([this] { return playing; });
        // The bar is created after the rows are in and then laid out, so its visibility and thumb
        // reflect the row count.
        list.CreateVerticalScrollbar();
        list.UpdateLayout();
        Pump();
    }
    CRyxFileListVerticleScrollbar& Bar() { return *list.VerticalScrollbar(); }
    // GetWindowRect gives screen coordinates while MoveWindow takes the parent's client
    // coordinates, hence the conversion. Refresh then recomputes the thumb for the new height.
    void SizeBar(int height)
    {
        CRect r;
        Bar().GetWindowRect(&r);
        parent.ScreenToClient(&r);
        Bar().MoveWindow(r.left, r.top, r.Width(), height);
        Bar().Refresh();
    }
};

}  // namespace

TEST(ConfigList, RowsAreTwentyOnePixelsAndTheScrollBarSitsAtTheRightEdge)
{
    ListPage page(30);
    EXPECT_EQ(page.list.RowHeight(), 21);
    EXPECT_EQ(page.list.GetCountPerPage(), 25);
    CRect bar;
    page.Bar().GetWindowRect(&bar);
    page.parent.ScreenToClient(&bar);
    // The bar is 18 pixels wide, starts at the list's right edge x = 410, and matches the list's
    // height of 25 × 21 = 525.
    EXPECT_EQ(bar, CRect(410, 10, 428, 10 + 525));
    // The list is widened under its hidden bar and clipped two pixels short of its old width.
    EXPECT_EQ(page.list.WindowRegion().boundingRect(), QRect(0, 0, 398, 525));
}

TEST(ScrollBar, ThumbSizeFollowsItemsPerPage)
{
    struct Case {
        int items;
        int thumb;
        bool shown;
    };
    // The track is the bar's 400 pixels less a 16-pixel arrow at each end, 368. With 30 items and
    // 25 per page, the thumb is 368 × 25 / 30 = 306.67, truncated to 306. 3000 items would give 3,
    // raised to the minimum of 20. With no more items than fit, the bar is hidden and reports a
    // thumb of 50.
    for (const Case& c : {Case{30, 306, true}, Case{3000, 20, true}, Case{25, 50, false}, Case{3, 50, false}}) {
        ListPage page(c.items, 25, false);
        page.SizeBar(400);
        EXPECT_EQ(page.Bar().m_nThumbHeight, c.thumb) << c.items;
        EXPECT_EQ(page.Bar().IsWindowVisible(), c.shown) << c.items;
        // The thumb starts just below the top arrow.
        EXPECT_EQ(page.Bar().m_nThumbTop, 16) << c.items;
    }
}

TEST(ScrollBar, ThumbFollowsTheScrollPositionAndStaysInTheTrack)
{
    ListPage page(30, 25, false);
    page.SizeBar(400);
    // Five rows is the whole scroll range, 30 rows less 25 visible. The thumb must therefore sit
    // on the bottom arrow: 400 - 16 - 306 = 78.
    page.list.Scroll(CSize(0, 5 * 21));
    page.Bar().Refresh();
    EXPECT_EQ(page.list.GetTopIndex(), 5);
    EXPECT_EQ(page.Bar().m_nThumbTop, 400 - 16 - 306);
}

TEST(ScrollBar, AnArrowClickedOnceScrollsExactlyOneLine)
{
    ListPage page(100, 25, false);
    QWidget* bar = page.Bar().Widget();
    const int h = bar->height();
    // 8 pixels from the bottom is on the down arrow, and 8 from the top is on the up arrow.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, h - 8));
    Pump();
    EXPECT_EQ(page.list.GetTopIndex(), 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, h - 8));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, 8));
    // Waiting 300 ms after a down click and an up click shows that neither left a timer running,
    // so the top row stays at 1.
    Pump(300);  // no timer left behind keeps scrolling
    EXPECT_EQ(page.list.GetTopIndex(), 1);
    EXPECT_FALSE(page.Bar().HasTimer(CRyxFileListVerticleScrollbar::kDelayTimer));
    EXPECT_FALSE(page.Bar().HasTimer(CRyxFileListVerticleScrollbar::kRepeatTimer));

    // Held, the arrow repeats after the delay; a click below the thumb pages.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, h - 8));
    // Held for 450 ms, past the repeat delay, the arrow scrolls at least three more lines.
    QTest::qWait(450);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, h - 8));
    const int afterHold = page.list.GetTopIndex();
    EXPECT_GE(afterHold, 1 + 3);
    // 40 pixels from the bottom is in the track below the thumb, and a click there pages by the 25
    // visible rows.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, h - 40));
    EXPECT_EQ(page.list.GetTopIndex(), afterHold + 25);
}

TEST(ScrollBar, DraggingTheThumbScrollsTheList)
{
    ListPage page(100, 25, false);
    QWidget* bar = page.Bar().Widget();
    const int thumbMiddle = page.Bar().m_nThumbTop + page.Bar().m_nThumbHeight / 2;
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, thumbMiddle));
    // Two moves toward the bottom drag past the track's end. The list stops at its scroll limit,
    // and the thumb's bottom rests on the bottom arrow, 16 pixels above the bar's end.
    QTest::mouseMove(bar, QPoint(8, bar->height() - 20));
    QTest::mouseMove(bar, QPoint(8, bar->height() - 10));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, bar->height() - 10));
    EXPECT_EQ(page.list.GetTopIndex(), page.list.GetScrollLimit(SB_VERT));
    EXPECT_EQ(page.Bar().m_nThumbTop + page.Bar().m_nThumbHeight, bar->height() - 16);
}

TEST(CheckCell, TogglesOnlyOnItsGlyph)
{
    ListPage page(3);
    // The check cell's state shows as column 3's item text: "0" unchecked, "1" checked.
    EXPECT_EQ(page.list.GetItemText(1, 3), QStringLiteral("0"));
    CRect cell;
    page.list.GetSubItemRect(1, 3, LVIR_LABEL, cell);
    // The glyph is hit at the cell's horizontal centre, 10 pixels below its top.
    const QPoint glyph(cell.left + cell.Width() / 2, cell.top + 10);
    // 2 pixels inside the cell's left edge is beside the glyph.
    QTest::mouseClick(page.list.Widget(), Qt::LeftButton, {}, QPoint(cell.left + 2, cell.top + 10));
    EXPECT_EQ(page.list.GetItemText(1, 3), QStringLiteral("0")) << "beside the glyph";
    EXPECT_EQ(page.list.GetFirstSelected(), 1) << "the click still selects the row";
    QTest::mouseClick(page.list.Widget(), Qt::LeftButton, {}, glyph);
    EXPECT_EQ(page.list.GetItemText(1, 3), QStringLiteral("1"));
    // A toggle makes the cell at row 1, column 3 the active one.
    EXPECT_EQ(page.list.ActiveRow(), 1);
    EXPECT_EQ(page.list.ActiveColumn(), 3);
    QTest::mouseClick(page.list.Widget(), Qt::LeftButton, {}, glyph);
    EXPECT_EQ(page.list.GetItemText(1, 3), QStringLiteral("0"));
    // Row 0's cell is untouched by clicks on row 1.
    EXPECT_EQ(page.list.GetItemText(0, 3), QStringLiteral("0"));
}

TEST(CheckCell, AGlyphCutOffAtTheBottomEdgeDoesNotToggle)
{
    ListPage page(30);
    // 25 rows fit exactly; make the list shorter so that row 24's glyph is cut.
    CRect r;
    page.list.GetWindowRect(&r);
    page.parent.ScreenToClient(&r);
    // 21 × 24 + 12 = 516 pixels, so row 24 spans 504..525 and only its top 12 pixels show. A click
    // 8 pixels into the row lands on the visible part of a glyph that is cut.
    page.list.MoveWindow(r.left, r.top, r.Width(), 21 * 24 + 12);
    Pump();
    CRect cell;
    page.list.GetSubItemRect(24, 3, LVIR_LABEL, cell);
    QTest::mouseClick(page.list.Widget(), Qt::LeftButton, {}, QPoint(cell.left + cell.Width() / 2, cell.top + 8));
    EXPECT_EQ(page.list.GetItemText(24, 3), QStringLiteral("0"));
}

TEST(ConfigList, DeletingRowZeroMovesTheCellsUp)
{
    ListPage page(3);
    CCellCtrl* second = page.list.GetCell(1, 3);
    CCellCtrl* third = page.list.GetCell(2, 3);
    // Cells are keyed by row, so the first row's cells go before the row itself; the rest then sit
    // one row higher.
    page.list.DeleteFirstRowCells();
    page.list.DeleteItem(0);
    EXPECT_EQ(page.list.GetCell(0, 3), second);
    EXPECT_EQ(page.list.GetCell(1, 3), third);
    EXPECT_EQ(page.list.GetCell(2, 3), nullptr);
    // Deleting until the list is empty leaves no cell at row 0.
    while (page.list.GetItemCount() > 0) {
        page.list.DeleteFirstRowCells();
        page.list.DeleteItem(0);
    }
    EXPECT_EQ(page.list.GetCell(0, 3), nullptr);
}

TEST(ConfigList, ShiftingRowsAndColumnsReKeysTheCells)
{
    ListPage page(3);
    CCellCtrl* first = page.list.GetCell(0, 3);
    CCellCtrl* second = page.list.GetCell(1, 3);
    // Cells from row 1 on move down one row, leaving row 1 without a cell while row 0 stays.
    page.list.ShiftRows(1, TRUE);
    EXPECT_EQ(page.list.GetCell(0, 3), first);
    EXPECT_EQ(page.list.GetCell(1, 3), nullptr);
    EXPECT_EQ(page.list.GetCell(2, 3), second);
    // Column 3's cells move to column 4, each keeping its row.
    page.list.ShiftColumns(2);
    EXPECT_EQ(page.list.GetCell(0, 4), first);
    EXPECT_EQ(page.list.GetCell(2, 4), second);
    // The key puts the row in the high 16 bits and the column in the low ones: row 2, column 4
    // gives 131076.
    EXPECT_EQ(CConfigListCtrl::CellKey(2, 4), 2u * 65536u + 4u);
}

TEST(ConfigList, SortsByColumnTextAscendingOrDescending)
{
    ListPage page(0, 25, false);
    const QString names[] = {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("B"),
                             QString(600, QLatin1Char('z')) + "1", QString(600, QLatin1Char('z')) + "0"};
    for (int i = 0; i < 5; ++i) {
        page.list.InsertItem(i, QString::number(i));
        page.list.SetItemText(i, 1, names[i]);
    }
    // Sorts on column 1, with TRUE for ascending. The params go by address as the LPARAM, so they
    // must outlive the sort.
    CConfigListCtrl::SortParams ascending{&page.list, 1, TRUE};
    page.list.SortItemsEx(&CConfigListCtrl::CompareItemText, reinterpret_cast<LPARAM>(&ascending));
    QStringList order;
    for (int i = 0; i < 5; ++i)
        order << page.list.GetItemText(i, 0);
    // "B" < "a" < "b" by character value; the two long texts agree on 511 characters and keep their order.
    EXPECT_EQ(order, (QStringList{"2", "1", "0", "3", "4"}));
    CConfigListCtrl::SortParams descending{&page.list, 1, FALSE};
    page.list.SortItemsEx(&CConfigListCtrl::CompareItemText, reinterpret_cast<LPARAM>(&descending));
    // Descending reverses the order, putting the long texts first and "B" last.
    EXPECT_EQ(page.list.GetItemText(0, 0), QStringLiteral("3"));
    EXPECT_EQ(page.list.GetItemText(4, 0), QStringLiteral("2"));
}

TEST(ConfigList, TabMovesBetweenCellsThenLeavesTheList)
{
    ListPage page(2);
    page.list.SetFocus();
    // Tab goes through the check cells row by row, and Shift+Tab goes back.
    QTest::keyClick(page.list.Widget(), Qt::Key_Tab);
    EXPECT_EQ(page.list.ActiveRow(), 0);
    QTest::keyClick(page.list.Widget(), Qt::Key_Tab);
    EXPECT_EQ(page.list.ActiveRow(), 1);
    QTest::keyClick(page.list.Widget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(page.list.ActiveRow(), 0);
    QTest::keyClick(page.list.Widget(), Qt::Key_Tab);
    QTest::keyClick(page.list.Widget(), Qt::Key_Tab);
    EXPECT_EQ(page.list.ActiveCell(), nullptr) << "past the last cell the key goes to the dialog";
}

TEST(ConfigList, PlayingRowIsRedWhetherOrNotSelectedAndSelectionIsGrey)
{
    ListPage page(6, 25, false);
    // Long text, so that column 1's cells have text pixels to search.
    for (int row = 0; row < 6; ++row)
        page.list.SetItemText(row, 1, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
    page.playing = 2;
    // Row 4 is selected and focused, while row 2 is the playing row.
    page.list.SetItemState(4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Pump();
    // Searches the inside of a row's text cell, one pixel in from its edges, for any pixel of the
    // colour. A hit means the row's text is drawn in that colour.
    const auto rowHas = [&](int row, const QColor& colour) {
        const QImage shot = page.list.Widget()->grab().toImage();
        CRect cell;
        page.list.GetSubItemRect(row, 1, LVIR_LABEL, cell);
        for (int y = cell.top + 1; y < cell.bottom; ++y)
            for (int x = cell.left + 1; x < cell.right - 1; ++x)
                if (shot.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    // Samples the middle of column 2, which holds no text, so it reads the row's background.
    const auto background = [&](int row) {
        CRect cell;
        page.list.GetSubItemRect(row, 2, LVIR_LABEL, cell);  // an empty column: no text there
        return page.list.Widget()->grab().toImage().pixelColor(cell.left + cell.Width() / 2, cell.top + 10);
    };
    const QColor red(247, 58, 8);
    EXPECT_TRUE(rowHas(2, red));
    EXPECT_FALSE(rowHas(3, red));
    // The selected row's background is grey 0x47. The playing row keeps the plain 0x21, so playing
    // shows only in the text colour.
    EXPECT_EQ(background(4), QColor(0x47, 0x47, 0x47));
    EXPECT_EQ(background(3), QColor(0x21, 0x21, 0x21));
    EXPECT_EQ(background(2), QColor(0x21, 0x21, 0x21));
    page.playing = 4;
    // Repaints after the playing row changes, so the next grab reflects it.
    page.list.Invalidate();
    Pump();
    EXPECT_TRUE(rowHas(4, red)) << "selected and playing";
    EXPECT_FALSE(rowHas(2, red));
}
