// CMFCListCtrl: the list control in report view. Items with subitems, item data and the
// selected and focused states; columns with widths and alignment; vertical scrolling by whole
// lines; item rectangles and hit-testing; sorting with a compare callback; NM_CLICK, NM_DBLCLK
// and LVN_ITEMCHANGED to the parent. Owner-drawn lists (LVS_OWNERDRAWFIXED) draw each visible
// row with DrawItem and get their row height from MeasureItem; the others draw plain text rows.
// The list draws no column header. Only the rows inside the area being painted are drawn, so
// a paint costs the same for ten rows or ten thousand.
#pragma once
#include "platform/ui/cwnd.h"
#include "platform/ui/owner_draw.h"

#include <QStringList>
#include <vector>

class QScrollBar;

constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_ALIGNLEFT = 0x0800;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_FOCUSED = 0x0001;
constexpr int LVNI_SELECTED = 0x0002;

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;

constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
constexpr UINT LVM_SORTITEMSEX = LVM_FIRST + 81;

constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVIF_STATE = 0x0008;

struct LVHITTESTINFO {
    CPoint pt;
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = -1;
};

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = -1;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    CPoint ptAction;
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    CPoint ptAction;
    LPARAM lParam = 0;
};

// Compares two items given by their index; negative, zero or positive.
using PFNLVCOMPARE = int (*)(LPARAM item1, LPARAM item2, LPARAM sortData);

class CMFCListCtrl : public CWnd {
public:
    CMFCListCtrl();
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // --- columns
    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL DeleteColumn(int column);
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);

    // --- items
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    int InsertItem(int index, const QString& text);
    // A row with the texts of its columns at once; lists filled with the same rows share them.
    int InsertItem(int index, const QStringList& texts);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL SetItemText(int index, int subItem, const QString& text);
    QString GetItemText(int index, int subItem) const;
    BOOL SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;
    // index -1: every item.
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    int GetNextItem(int start, int flags) const;
    UINT GetSelectedCount() const;

    // --- scrolling, by whole lines
    int GetTopIndex() const { return top_; }
    int GetCountPerPage() const;
    BOOL EnsureVisible(int index, BOOL partialOk);
    // dy in pixels, rounded to whole lines.
    BOOL Scroll(CSize size)
    {
        return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
    }
    int GetScrollLimit(int bar) const;
    int GetScrollPos(int bar) const { return bar == SB_VERT ? top_ : 0; }
    // The list's own vertical scroll bar; hidden for good once shown is FALSE.
    void ShowScrollBar(int bar, BOOL show);
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw); }

    // --- geometry
    BOOL GetItemRect(int index, CRect* rect, int code) const;
    BOOL GetSubItemRect(int index, int subItem, int code, CRect& rect) const;
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* info) const;
    int RowHeight() const { return rowHeight_; }

    BOOL SortItemsEx(PFNLVCOMPARE compare, LPARAM data)
    {
        return static_cast<BOOL>(
            SendMessage(LVM_SORTITEMSEX, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
    }

    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}

    // Called by the widget.
    void LayoutScrollBar();
    void ScrollBarMoved(int value);

protected:
    QWidget* MakeWidget(QWidget* parent, DWORD style) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void OnPaint() override { Default(); }
    BOOL OnEraseBkgnd(CDC* dc) override;

    // Draws the rows that meet the context's clip box.
    void PaintRows(CDC& dc);

private:
    struct Column {
        QString heading;
        int format = LVCFMT_LEFT;
        int width = 0;
    };
    struct Item {
        QStringList texts;
        UINT state = 0;
        std::uintptr_t data = 0;
    };

    void MeasureRows();
    void SetTop(int top);
    void ChangeState(int index, UINT state, UINT mask);
    void ClickAt(CPoint point, UINT flags, UINT code);
    void MoveFocusTo(int index);
    void PaintPlainRow(CDC& dc, int index, const CRect& bounds);
    int ColumnLeft(int column) const;

    std::vector<Column> columns_;
    std::vector<Item> items_;
    int top_ = 0;
    int rowHeight_ = 16;
    bool scrollBarHidden_ = false;
    bool redrawOn_ = true;
    QScrollBar* scrollBar_ = nullptr;
};
