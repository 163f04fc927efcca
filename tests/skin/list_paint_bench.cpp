// Paint time of one screen (25 rows) of the recordings list, with a check cell in every row, for
// a short list and a 10 000-row list, and when scrolling by a line before each paint. Baseline
// side by side: Qt's own QTableView painting the same screen of the same 10 000 rows. Filling a
// 10 000-row list (with its cells) is timed too, as a card scan does it.
//
//   QT_QPA_PLATFORM=offscreen build/bin/skin_list_paint_bench
#include "platform/ui/cwnd.h"
#include "skin/cell_check_box.h"
#include "skin/config_list_ctrl.h"
#include "skin/gallery/placeholder_skin.h"
#include "skin/ryx_file_list_verticle_scrollbar.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <memory>

namespace {

// Report view with single selection, fixed-height owner-drawn rows and no header.
constexpr DWORD kListStyle =
    WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER;
// Widths of the five list columns; the fifth is zero wide. The baseline uses only the first four.
const int kWidths[] = {40, 220, 60, 60, 0};

// Fills a list the way the recordings page does. The list is 400 wide and 21 * 25 = 525 tall, so
// exactly 25 rows of 21 pixels are on screen.
struct RecordingsList {
    CWnd page;
    CConfigListCtrl list;
    int playing = 3;

    explicit RecordingsList(int rows)
    {
        page.CreateEx(WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 600), nullptr, 0);
        list.Create(kListStyle, CRect(10, 10, 410, 10 + 21 * 25), &page, 1029);
        for (int c = 0; c < 5; ++c)
            list.InsertColumn(c, QString(), LVCFMT_LEFT, kWidths[c]);
        // Redraw is off while filling so that each insert does not repaint. It is turned back on
        // before the layout and scrollbar are set up.
        list.SetRedraw(FALSE);
        for (int row = 0; row < rows; ++row) {
            list.InsertItem(row, QString::number(row + 1));
            list.SetItemText(row, 1, QStringLiteral("20261212_%1_NOR_F.MP4").arg(100000 + row));
            list.SetItemText(row, 2, QStringLiteral("NOR"));
            list.SetCheckCell(row, new CCellCheckBox());
        }
        list.SetRedraw(TRUE);
        // The list asks this query for the playing row, and it reads the playing member, so row 3
        // is drawn as playing on every paint.
        list.SetPlayingRowQuery([this] { return playing; });
        list.CreateVerticalScrollbar();
        list.UpdateLayout();
        // Row 5 is selected and focused, so each timed paint includes a selected row.
        list.SetItemState(5, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Handles pending events before any timing starts, so layout and first-show work are not
        // counted.
        QApplication::processEvents();
    }
};

// Each iteration invalidates the whole list and repaints it at once, timing one full screen.
// Comparing 25 rows with 10 000 shows whether paint cost grows with rows that are off screen.
void BM_PaintOneScreen(benchmark::State& state)
{
    RecordingsList recordings(static_cast<int>(state.range(0)));
    QWidget* widget = recordings.list.Widget();
    for (auto _ : state) {
        recordings.list.Invalidate();
        widget->repaint();
    }
    state.counters["rows"] = static_cast<double>(recordings.list.GetItemCount());
}
BENCHMARK(BM_PaintOneScreen)->Arg(25)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ScrollALineAndPaint(benchmark::State& state)
{
    RecordingsList recordings(static_cast<int>(state.range(0)));
    QWidget* widget = recordings.list.Widget();
    // Scrolls one 21-pixel row at a time, downwards until the top index reaches the scroll limit
    // and then upwards until it is back at 0, so the run never stalls at either end.
    int direction = 21;
    for (auto _ : state) {
        if (recordings.list.GetTopIndex() >= recordings.list.GetScrollLimit(SB_VERT))
            direction = -21;
        else if (recordings.list.GetTopIndex() == 0)
            direction = 21;
        recordings.list.Scroll(CSize(0, direction));
        widget->repaint();
        // The scrollbar moves with each scroll, so its repaint is timed as well.
        recordings.list.VerticalScrollbar()->Widget()->repaint();
    }
}
BENCHMARK(BM_ScrollALineAndPaint)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Builds and destroys a complete 10 000-row list, check cells included, in each iteration.
// DoNotOptimize keeps the count so the work is not dropped.
void BM_FillTheList(benchmark::State& state)
{
    for (auto _ : state) {
        RecordingsList recordings(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(recordings.list.GetItemCount());
    }
}
BENCHMARK(BM_FillTheList)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same rows, with a checkable item in place of the check cell, headers hidden, 21-pixel rows,
// the first four widths and a 400 x 525 view, so one viewport repaint covers the same 25 rows.
void BM_BaselineQTableViewPaintOneScreen(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    QStandardItemModel model(rows, 4);
    for (int row = 0; row < rows; ++row) {
        model.setItem(row, 0, new QStandardItem(QString::number(row + 1)));
        model.setItem(row, 1, new QStandardItem(QStringLiteral("20261212_%1_NOR_F.MP4").arg(100000 + row)));
        model.setItem(row, 2, new QStandardItem(QStringLiteral("NOR")));
        auto* check = new QStandardItem();
        check->setCheckable(true);
        model.setItem(row, 3, check);
    }
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(21);
    for (int c = 0; c < 4; ++c)
        view.setColumnWidth(c, kWidths[c]);
    view.resize(400, 21 * 25);
    view.show();
    QApplication::processEvents();
    for (auto _ : state)
        view.viewport()->repaint();
}
BENCHMARK(BM_BaselineQTableViewPaintOneScreen)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// The offscreen platform is used unless one is already chosen. QApplication must exist before the
// skin is installed and any benchmark builds widgets.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No registry is bound: the controls' usage marks go nowhere, and never into the machine's.
    QApplication app(argc, argv);
    korvi::skin::InstallPlaceholderSkin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
