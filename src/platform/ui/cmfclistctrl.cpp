/*
 * Implements a report-view list on a plain QWidget that this class paints itself. Columns and
 * items live in columns_ and items_. top_ is the first row shown, and every row is rowHeight_
 * pixels tall. Row rectangles, hit-testing and painting all derive from those two values, with y =
 * (index - top_) * rowHeight_. SetTop is the single place that clamps top_ and keeps the child
 * QScrollBar in step. LayoutScrollBar resizes and ranges that bar when the item count, page size
 * or visibility changes. Clicks and keys move the selection through SetItemState and ChangeState,
 * which notify the parent of each real change.
 */
#include "platform/ui/cmfclistctrl.h"

#include "platform/ui/cdc.h"
#include "platform/ui/system_metrics.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Finds the list currently bound to the widget, or null if none is.
CMFCListCtrl* OwnerOf(const QWidget* widget) { return dynamic_cast<CMFCListCtrl*>(CWnd::FromWidget(widget)); }

class ListWidget : public QWidget {
public:
    explicit ListWidget(QWidget* parent) : QWidget(parent) {}

protected:
    // A resize changes the page size, so the scroll bar's range and place are redone afterwards.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (CMFCListCtrl* owner = OwnerOf(this))
            owner->LayoutScrollBar();
    }
};

}  // namespace

CMFCListCtrl::CMFCListCtrl() { defaultInFramework_ = true; }

BOOL CMFCListCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateEx(style | WS_CHILD, rect, parent, id);
}

QWidget* CMFCListCtrl::MakeWidget(QWidget* parent, DWORD)
{
    auto* widget = new ListWidget(parent);
    widget->setFocusPolicy(Qt::StrongFocus);
    // The bar is a direct child of the widget; PreSubclassWindow finds it again by that relation.
    // It stays hidden until LayoutScrollBar finds something to scroll.
    auto* bar = new QScrollBar(Qt::Vertical, widget);
    bar->hide();
    // Dragging the bar scrolls the list through SetTop.
    QObject::connect(bar, &QScrollBar::valueChanged, widget, [widget](int value) {
        if (CMFCListCtrl* owner = OwnerOf(widget))
            owner->ScrollBarMoved(value);
    });
    return widget;
}

void CMFCListCtrl::PreSubclassWindow()
{
    if (QWidget* widget = Widget())
        scrollBar_ = widget->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    MeasureRows();
    LayoutScrollBar();
}

void CMFCListCtrl::MeasureRows()
{
    // Uses the window's font if one was set, otherwise the widget's font.
    const QFont font = GetFont() ? GetFont()->Font() : (Widget() ? Widget()->font() : QFont());
    // The text height plus 2 pixels is the plain row height, with a 16-pixel minimum, and the
    // suggested height for owner-drawn rows.
    const int textHeight = QFontMetrics(font).height() + 2;
    if (!(style_ & LVS_OWNERDRAWFIXED)) {
        rowHeight_ = std::max(textHeight, 16);
        return;
    }
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTVIEW;
    measure.CtlID = GetDlgCtrlID();
    measure.itemHeight = static_cast<UINT>(textHeight);
    MeasureItem(&measure);
    // The owner's answer is kept at 1 or more, so divisions by rowHeight_ stay valid.
    rowHeight_ = std::max(1, static_cast<int>(measure.itemHeight));
}

// --- columns

int CMFCListCtrl::InsertColumn(int column, const QString& heading, int format, int width)
{
    if (column < 0)
        return -1;
    // A column past the end is appended.
    column = std::min(column, GetColumnCount());
    columns_.insert(columns_.begin() + column, Column{heading, format, width < 0 ? 0 : width});
    for (Item& item : items_) {
        // Only rows that already have texts at or after the new column get an empty text there, so
        // their later texts shift right. For example, inserting column 1 turns ["a", "b"] into
        // ["a", "", "b"] but leaves ["a"] as it is.
        if (column < item.texts.size())
            item.texts.insert(column, QString());
    }
    Invalidate();
    return column;
}

BOOL CMFCListCtrl::DeleteColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return FALSE;
    columns_.erase(columns_.begin() + column);
    for (Item& item : items_) {
        if (column < item.texts.size())
            item.texts.removeAt(column);
    }
    Invalidate();
    return TRUE;
}

int CMFCListCtrl::GetColumnWidth(int column) const
{
    // An index out of range gives width 0.
    return column >= 0 && column < GetColumnCount() ? columns_[column].width : 0;
}

BOOL CMFCListCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount())
        return FALSE;
    // Negative widths are stored as 0.
    columns_[column].width = std::max(0, width);
    Invalidate();
    return TRUE;
}

int CMFCListCtrl::ColumnLeft(int column) const
{
    int x = 0;
    // The sum of the widths before column. A column past the end gives the full width of all
    // columns.
    for (int c = 0; c < column && c < GetColumnCount(); ++c)
        x += columns_[c].width;
    return x;
}

// --- items

int CMFCListCtrl::InsertItem(int index, const QString& text) { return InsertItem(index, QStringList{text}); }

int CMFCListCtrl::InsertItem(int index, const QStringList& texts)
{
    if (index < 0)
        return -1;
    index = std::min(index, GetItemCount());
    Item item;
    // An empty list becomes one empty text, so subitem 0 always exists.
    item.texts = texts.isEmpty() ? QStringList{QString()} : texts;
    items_.insert(items_.begin() + index, std::move(item));
    // With drawing off, a list being filled lays out its scroll bar once, when drawing resumes.
    if (redrawOn_) {
        LayoutScrollBar();
        Invalidate();
    }
    return index;
}

BOOL CMFCListCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    items_.erase(items_.begin() + index);
    // Re-clamps top_, since the scroll limit may have shrunk.
    SetTop(top_);
    LayoutScrollBar();
    Invalidate();
    return TRUE;
}

BOOL CMFCListCtrl::DeleteAllItems()
{
    items_.clear();
    top_ = 0;
    LayoutScrollBar();
    Invalidate();
    return TRUE;
}

BOOL CMFCListCtrl::SetItemText(int index, int subItem, const QString& text)
{
    // Subitem 0 is accepted even with no columns.
    if (index < 0 || index >= GetItemCount() || subItem < 0 || subItem >= std::max(1, GetColumnCount()))
        return FALSE;
    QStringList& texts = items_[index].texts;
    if (subItem < texts.size() && texts.at(subItem) == text)
        return TRUE;  // unchanged: a row shared with another list stays shared
    // Short rows are padded with empty texts up to subItem.
    while (texts.size() <= subItem)
        texts << QString();
    texts[subItem] = text;
    CRect r;
    // Only the row's rectangle is repainted, and only while drawing is on.
    if (redrawOn_ && GetItemRect(index, &r, LVIR_BOUNDS))
        InvalidateRect(&r, FALSE);
    return TRUE;
}

QString CMFCListCtrl::GetItemText(int index, int subItem) const
{
    if (index < 0 || index >= GetItemCount() || subItem < 0 || subItem >= items_[index].texts.size())
        return {};
    return items_[index].texts[subItem];
}

BOOL CMFCListCtrl::SetItemData(int index, std::uintptr_t data)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    items_[index].data = data;
    return TRUE;
}

std::uintptr_t CMFCListCtrl::GetItemData(int index) const
{
    return index >= 0 && index < GetItemCount() ? items_[index].data : 0;
}

void CMFCListCtrl::ChangeState(int index, UINT state, UINT mask)
{
    // The index is not checked here; the callers check it.
    Item& item = items_[index];
    const UINT old = item.state;
    item.state = (item.state & ~mask) | (state & mask);
    // A mask that changes nothing sends no notification.
    if (old == item.state)
        return;
    CRect r;
    if (GetItemRect(index, &r, LVIR_BOUNDS))
        InvalidateRect(&r, FALSE);
    NMLISTVIEW change;
    change.hdr.code = LVN_ITEMCHANGED;
    change.iItem = index;
    change.uNewState = item.state;
    change.uOldState = old;
    change.uChanged = LVIF_STATE;
    // The parent receives the item data in lParam.
    change.lParam = static_cast<LPARAM>(item.data);
    NotifyParent(&change.hdr);
}

BOOL CMFCListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    // Index -1 applies the change to every item, each with its own notification.
    if (index == -1) {
        for (int i = 0; i < GetItemCount(); ++i)
            ChangeState(i, state, mask);
        return TRUE;
    }
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    // Only one item holds the focus.
    if ((mask & state & LVIS_FOCUSED) != 0) {
        // Other items lose the focus first, so the parent hears the old focus go before the new
        // one arrives.
        for (int i = 0; i < GetItemCount(); ++i) {
            if (i != index && (items_[i].state & LVIS_FOCUSED))
                ChangeState(i, 0, LVIS_FOCUSED);
        }
    }
    ChangeState(index, state, mask);
    return TRUE;
}

UINT CMFCListCtrl::GetItemState(int index, UINT mask) const
{
    return index >= 0 && index < GetItemCount() ? items_[index].state & mask : 0;
}

int CMFCListCtrl::GetNextItem(int start, int flags) const
{
    // Only the requested states must all be present. With LVNI_ALL nothing is required, so the
    // next item after start is returned.
    const UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
    // A start of -1 searches from item 0.
    for (int i = std::max(0, start + 1); i < GetItemCount(); ++i) {
        if ((items_[i].state & wanted) == wanted)
            return i;
    }
    return -1;
}

UINT CMFCListCtrl::GetSelectedCount() const
{
    return static_cast<UINT>(
        std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.state & LVIS_SELECTED; }));
}

// --- scrolling

int CMFCListCtrl::GetCountPerPage() const
{
    CRect client;
    GetClientRect(&client);
    // Only whole rows count. For example, a client height of 100 with 16-pixel rows gives 6.
    return std::max(0, client.Height() / std::max(1, rowHeight_));
}

int CMFCListCtrl::GetScrollLimit(int bar) const
{
    if (bar != SB_VERT)
        return 0;
    // The largest top index that still fills the page. For example, 20 items with 6 per page give
    // 14.
    return std::max(0, GetItemCount() - GetCountPerPage());
}

void CMFCListCtrl::SetTop(int top)
{
    // top_ is always kept within 0..limit.
    const int clamped = std::clamp(top, 0, GetScrollLimit(SB_VERT));
    if (clamped == top_)
        return;
    top_ = clamped;
    // The bar is set only when it differs. Its valueChanged comes back through ScrollBarMoved to
    // SetTop, which then finds nothing to change.
    if (scrollBar_ && scrollBar_->value() != top_)
        scrollBar_->setValue(top_);
    Invalidate();
}

BOOL CMFCListCtrl::EnsureVisible(int index, BOOL partialOk)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    // For example, with top_ 10 and 5 rows per page, index 17 sets the top to 13, which makes 17
    // the last row shown. With partialOk, index 15 leaves the list where it is.
    const int perPage = std::max(1, GetCountPerPage());
    if (index < top_)
        SetTop(index);
    else if (index >= top_ + perPage && !(partialOk && index == top_ + perPage))
        SetTop(index - perPage + 1);
    return TRUE;
}

void CMFCListCtrl::ShowScrollBar(int bar, BOOL show)
{
    if (bar != SB_VERT)
        return;
    // The flag is kept until ShowScrollBar is called again.
    scrollBarHidden_ = !show;
    LayoutScrollBar();
}

void CMFCListCtrl::LayoutScrollBar()
{
    if (!scrollBar_ || !Widget())
        return;
    const int limit = GetScrollLimit(SB_VERT);
    // Re-clamps top_ against the current limit before the bar is set from it.
    SetTop(top_);
    // The blocker keeps setRange and setValue from firing valueChanged back into SetTop.
    const QSignalBlocker block(scrollBar_);
    scrollBar_->setRange(0, limit);
    scrollBar_->setPageStep(std::max(1, GetCountPerPage()));
    scrollBar_->setValue(top_);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    // The bar sits at the right edge at the full height, with the system's scroll-bar width.
    scrollBar_->setGeometry(Widget()->width() - width, 0, width, Widget()->height());
    // The bar shows only when it is not hidden and there is something to scroll.
    scrollBar_->setVisible(!scrollBarHidden_ && limit > 0);
}

void CMFCListCtrl::ScrollBarMoved(int value) { SetTop(value); }

// --- geometry

BOOL CMFCListCtrl::GetItemRect(int index, CRect* rect, int code) const
{
    if (!rect || index < 0 || index >= GetItemCount())
        return FALSE;
    // The row spans the sum of all column widths.
    const int width = ColumnLeft(GetColumnCount());
    // Rows above top_ get a negative y.
    const int y = (index - top_) * rowHeight_;
    *rect = CRect(0, y, width, y + rowHeight_);
    // The label is column 0's width.
    if (code == LVIR_LABEL && GetColumnCount() > 0)
        rect->right = columns_[0].width;
    return TRUE;
}

BOOL CMFCListCtrl::GetSubItemRect(int index, int subItem, int code, CRect& rect) const
{
    if (index < 0 || index >= GetItemCount() || subItem < 0 || subItem >= std::max(1, GetColumnCount()))
        return FALSE;
    // Subitem 0's bounds are the whole row, as on the system; its label is its column.
    if (subItem == 0 && code == LVIR_BOUNDS)
        return GetItemRect(index, &rect, LVIR_BOUNDS);
    const int y = (index - top_) * rowHeight_;
    const int left = ColumnLeft(subItem);
    // With no columns, subitem 0 gets an empty rectangle at x 0.
    rect = CRect(left, y, left + GetColumnWidth(subItem), y + rowHeight_);
    return TRUE;
}

int CMFCListCtrl::HitTest(CPoint point, UINT* flags) const
{
    LVHITTESTINFO info;
    info.pt = point;
    const int index = SubItemHitTest(&info);
    if (flags)
        *flags = info.flags;
    return index;
}

int CMFCListCtrl::SubItemHitTest(LVHITTESTINFO* info) const
{
    if (!info)
        return -1;
    info->iItem = -1;
    info->iSubItem = -1;
    info->flags = LVHT_NOWHERE;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(info->pt) || info->pt.y < 0)
        return -1;
    // For example, y 40 with 16-pixel rows and top_ 5 gives item 7.
    const int index = top_ + info->pt.y / std::max(1, rowHeight_);
    if (index >= GetItemCount())
        return -1;
    int left = 0;
    // A point right of the last column falls on no item.
    for (int c = 0; c < GetColumnCount(); ++c) {
        const int right = left + columns_[c].width;
        if (info->pt.x >= left && info->pt.x < right) {
            info->iItem = index;
            info->iSubItem = c;
            info->flags = LVHT_ONITEMLABEL;
            return index;
        }
        left = right;
    }
    return -1;
}

// --- input and painting: the framework's own list behaviour

void CMFCListCtrl::MoveFocusTo(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (i != index && (items_[i].state & LVIS_SELECTED))
            ChangeState(i, 0, LVIS_SELECTED);
    }
    SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(index, FALSE);
}

void CMFCListCtrl::ClickAt(CPoint point, UINT flags, UINT code)
{
    // Takes the focus first, as a click does.
    SetFocus();
    LVHITTESTINFO hit;
    hit.pt = point;
    SubItemHitTest(&hit);
    if (hit.iItem >= 0)
        MoveFocusTo(hit.iItem);
    else
        SetItemState(-1, 0, LVIS_SELECTED);
    NMITEMACTIVATE activate;
    activate.hdr.code = code;
    activate.iItem = hit.iItem;
    activate.iSubItem = hit.iSubItem;
    activate.ptAction = point;
    activate.uKeyFlags = flags;
    // The parent is told about misses too, with item and subitem -1.
    NotifyParent(&activate.hdr);
}

LRESULT CMFCListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_PAINT:
        // A nonzero wParam is a context the caller provides; otherwise a paint context for this
        // window is opened.
        if (wParam) {
            PaintRows(*reinterpret_cast<CDC*>(wParam));
        } else {
            CPaintDC dc(this);
            PaintRows(dc);
        }
        return 0;
    case WM_LBUTTONDOWN: ClickAt(point, static_cast<UINT>(wParam), NM_CLICK); return 0;
    case WM_LBUTTONDBLCLK: ClickAt(point, static_cast<UINT>(wParam), NM_DBLCLK); return 0;
    case WM_MOUSEWHEEL: {
        // One notch (120) scrolls three rows. A delta of 120 moves the top up 3 and -240 moves it
        // down 6. The division happens before the multiply, so partial notches count as none.
        const int lines = -static_cast<short>(HIWORD(wParam)) / 120 * 3;
        SetTop(top_ + lines);
        return 0;
    }
    case WM_KEYDOWN: {
        // With no focused item, focused is -1. Down then goes to 0, and Up goes to -2, which is
        // clamped to 0.
        const int focused = GetNextItem(-1, LVNI_FOCUSED);
        const int perPage = std::max(1, GetCountPerPage());
        int target = focused;
        switch (wParam) {
        case VK_UP: target = focused - 1; break;
        case VK_DOWN: target = focused + 1; break;
        case VK_PRIOR: target = focused - perPage; break;
        case VK_NEXT: target = focused + perPage; break;
        case VK_HOME: target = 0; break;
        case VK_END: target = GetItemCount() - 1; break;
        // Other keys are swallowed here without default processing.
        default: return 0;
        }
        if (GetItemCount() > 0)
            MoveFocusTo(std::clamp(target, 0, GetItemCount() - 1));
        return 0;
    }
    case WM_SETREDRAW:
        redrawOn_ = wParam != 0;
        if (QWidget* widget = Widget()) {
            // While off, the widget does not repaint. Turning it back on makes up the scroll-bar
            // layout that InsertItem skipped.
            widget->setUpdatesEnabled(redrawOn_);
            if (redrawOn_) {
                LayoutScrollBar();
                Invalidate();
            }
        }
        return 0;
    case WM_WINDOWPOSCHANGED:
        // A size change alters the page size and may follow a font change, so rows are measured
        // again.
        MeasureRows();
        LayoutScrollBar();
        Invalidate();
        return 0;
    case LVM_SCROLL: {
        // Report view scrolls in whole lines: dy is rounded to the nearest line.
        const double lines = static_cast<double>(static_cast<int>(lParam)) / std::max(1, rowHeight_);
        SetTop(top_ + static_cast<int>(std::lround(lines)));
        return TRUE;
    }
    case LVM_SORTITEMSEX: {
        auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
        if (!compare)
            return FALSE;
        // The callback reads the items by their index before the sort; they move only after.
        std::vector<int> order(items_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return compare(a, b, static_cast<LPARAM>(wParam)) < 0; });
        std::vector<Item> sorted;
        sorted.reserve(items_.size());
        for (int i : order)
            sorted.push_back(std::move(items_[i]));
        // States, data and top_ are moved along with the items or left as they were; nothing is
        // notified.
        items_ = std::move(sorted);
        Invalidate();
        return TRUE;
    }
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

BOOL CMFCListCtrl::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The window colour is filled only when a context is given, but erasing is always reported as
    // done.
    if (dc)
        dc->FillSolidRect(client, GetSysColor(COLOR_WINDOW));
    return TRUE;
}

void CMFCListCtrl::PaintRows(CDC& dc)
{
    CRect clip;
    dc.GetClipBox(&clip);
    if (clip.IsRectEmpty())
        GetClientRect(&clip);
    // Only rows meeting the clip box are painted. For example, with top_ 3, 16-pixel rows and a
    // clip from 20 to 60, rows 4 to 6 are drawn.
    const int first = top_ + std::max(0, clip.top) / std::max(1, rowHeight_);
    // last is limited to the final item, so an empty list draws nothing.
    const int last = std::min(GetItemCount() - 1, top_ + (clip.bottom - 1) / std::max(1, rowHeight_));
    const bool focused = GetFocus() == this;
    for (int index = first; index <= last; ++index) {
        CRect bounds;
        GetItemRect(index, &bounds, LVIR_BOUNDS);
        if (!(style_ & LVS_OWNERDRAWFIXED)) {
            PaintPlainRow(dc, index, bounds);
            continue;
        }
        const Item& item = items_[index];
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_LISTVIEW;
        draw.CtlID = GetDlgCtrlID();
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        // Selection shows while the list has the focus, or always with LVS_SHOWSELALWAYS.
        if ((item.state & LVIS_SELECTED) && (focused || (style_ & LVS_SHOWSELALWAYS)))
            draw.itemState |= ODS_SELECTED;
        // The focus mark shows only while the list has the focus.
        if ((item.state & LVIS_FOCUSED) && focused)
            draw.itemState |= ODS_FOCUS;
        if (!IsWindowEnabled())
            draw.itemState |= ODS_DISABLED;
        draw.hwndItem = this;
        draw.hDC = &dc;
        draw.rcItem = bounds;
        draw.itemData = item.data;
        DrawItem(&draw);
    }
}

void CMFCListCtrl::PaintPlainRow(CDC& dc, int index, const CRect& bounds)
{
    const bool selected = items_[index].state & LVIS_SELECTED;
    if (selected)
        dc.FillSolidRect(bounds, GetSysColor(COLOR_HIGHLIGHT));
    // The text is drawn without a background, so the highlight fill shows through.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    for (int c = 0; c < GetColumnCount(); ++c) {
        CRect cell;
        GetSubItemRect(index, c, LVIR_LABEL, cell);
        // Each cell keeps a 2-pixel margin on both sides.
        cell.DeflateRect(2, 0);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
        // The column's format chooses right or centred text; any other value draws left-aligned.
        if (columns_[c].format == LVCFMT_RIGHT)
            format |= DT_RIGHT;
        else if (columns_[c].format == LVCFMT_CENTER)
            format |= DT_CENTER;
        dc.DrawText(GetItemText(index, c), &cell, format);
    }
}
