/*
 * A list control that holds CCellCtrl objects in a map keyed by CellKey(row, column), with the row
 * in the high 16 bits and the column in the low 16. The list owns the cells and deletes them on
 * removal, on shifts that overwrite them, and on DeleteAllItems. One cell at a time is active:
 * mouse, key, scroll, command and value messages go to it first, and its return value decides
 * whether the list's default processing runs. The cell's text is then copied into the list item. A
 * hot cell is tracked separately for hover feedback. The vertical scroll bar is a sibling window
 * beside the list, kept in place by UpdateLayout.
 */
#include "skin/config_list_ctrl.h"

#include "platform/ui/cdc.h"
#include "platform/ui/system_metrics.h"
#include "skin/ryx_file_list_verticle_scrollbar.h"
#include "skin/skin_mem_dc.h"

#include <vector>

CConfigListCtrl::CConfigListCtrl()
{
    LOGFONT description;
    description.lfHeight = 11;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = 0;
    description.lfFaceName = QString::fromUtf8("굴림");
    m_font.CreateFontIndirect(description);
    MapMessage(WM_ENABLE, &CConfigListCtrl::OnEnable);
    MapMessage(WM_CELL_VALUE, &CConfigListCtrl::OnCellValue);
}

CConfigListCtrl::~CConfigListCtrl()
{
    for (auto& [key, cell] : m_cells)
        delete cell;
    m_cells.clear();
}

void CConfigListCtrl::PreSubclassWindow()
{
    // Captured before subclassing. Cells read this flag through the pointer Initialize gives them,
    // and OnEnable keeps it current.
    m_bEnabled = IsWindowEnabled();
    CMFCListCtrl::PreSubclassWindow();
}

void CConfigListCtrl::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    // Row height is two edge widths plus the height of a scroll-bar thumb.
    item->itemHeight = static_cast<UINT>(2 * GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYVTHUMB));
}

// --- scroll bar

void CConfigListCtrl::CreateVerticalScrollbar()
{
    // Any previous bar is destroyed before the new one is made. Without a parent, no bar remains.
    ShowScrollBar(SB_VERT, FALSE);
    ModifyStyle(WS_HSCROLL, 0);
    m_pVScroll.reset();
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CRect rect;
    GetRectInParent(&rect);
    m_pVScroll = std::make_unique<CRyxFileListVerticleScrollbar>();
    m_pVScroll->m_pList = this;
    m_pVScroll->Create(QString(), WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                       CRect(rect.right, rect.top, rect.right + kScrollBarWidth, rect.bottom), parent, kScrollBarId);
    m_pVScroll->Refresh();
}

void CConfigListCtrl::UpdateLayout()
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CRect rect;
    GetRectInParent(&rect);
    if (m_pVScroll) {
        CRect bar;
        m_pVScroll->GetRectInParent(&bar);
        m_pVScroll->MoveWindow(bar.left, rect.top, kScrollBarWidth, rect.Height());
        m_pVScroll->Refresh();
    }
    // The system's list keeps its scroll bar out of its client area; ours has none there, so the
    // region is cut to the width the client had before the window was widened for the bar.
    CRect client;
    GetClientRect(&client);
    // Example: if the client is 400 wide and SM_CXVSCROLL is 17, the window grows to 417 wide
    // while the region keeps x 0 to 398 visible.
    MoveWindow(rect.left, rect.top, rect.Width() + GetSystemMetrics(SM_CXVSCROLL), rect.Height());
    CRgn region;
    region.CreateRectRgn(0, 0, client.Width() - 2, client.Height());
    SetWindowRgn(&region, TRUE);
}

// --- cells

CCellCtrl* CConfigListCtrl::GetCell(int row, int column) const
{
    auto it = m_cells.find(CellKey(row, column));
    // Null when no cell is stored at (row, column).
    return it == m_cells.end() ? nullptr : it->second;
}

void CConfigListCtrl::RemoveCell(DWORD key)
{
    auto it = m_cells.find(key);
    if (it == m_cells.end())
        return;
    CCellCtrl* cell = it->second;
    m_cells.erase(it);
    // The hot and active pointers are cleared before the delete, so no handler reaches a freed
    // cell.
    if (cell == m_pHotCell)
        m_pHotCell = nullptr;
    if (cell == m_pActiveCell) {
        cell->Deactivate();
        m_pActiveCell = nullptr;
        m_nActiveRow = m_nActiveColumn = -1;
    }
    for (const auto& [other, stored] : m_cells) {
        if (stored == cell)
            return;  // still stored under another key
    }
    delete cell;
}

void CConfigListCtrl::SetCheckCell(int row, CCellCtrl* cell)
{
    const DWORD key = CellKey(row, kCheckColumn);
    // A list being filled adds its cells in key order: those go to the end without a search.
    const bool pastTheLast = m_cells.empty() || m_cells.rbegin()->first < key;
    if (!pastTheLast)
        RemoveCell(key);
    // A null cell only removes the existing one.
    if (!cell)
        return;
    m_cells.emplace_hint(pastTheLast ? m_cells.end() : m_cells.lower_bound(key), key, cell);
    // The cell starts with empty text, which a CCellCheckBox turns into "0". The item text is then
    // set from the cell.
    cell->Initialize(this, &m_bEnabled, QString());
    SetItemText(row, kCheckColumn, cell->GetText());
}

void CConfigListCtrl::SetCellItemText(CCellCtrl* cell, const QString& text)
{
    for (const auto& [key, stored] : m_cells) {
        if (stored == cell)
            SetItemText(static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF), text);
    }
}

void CConfigListCtrl::DeleteFirstRowCells()
{
    // Keys are gathered first because RemoveCell erases from the map being walked.
    std::vector<DWORD> firstRow;
    for (const auto& [key, cell] : m_cells) {
        if ((key >> 16) == 0)
            firstRow.push_back(key);
    }
    for (DWORD key : firstRow)
        RemoveCell(key);
    // Every cell below row 0 then moves up one row.
    ShiftRows(1, FALSE);
}

BOOL CConfigListCtrl::DeleteAllItems()
{
    // The active cell is deactivated while it still exists.
    EndActivity();
    m_pHotCell = nullptr;
    for (auto& [key, cell] : m_cells)
        delete cell;
    m_cells.clear();
    return CMFCListCtrl::DeleteAllItems();
}

void CConfigListCtrl::ShiftRows(int row, BOOL insert)
{
    std::map<DWORD, CCellCtrl*> moved;
    std::vector<CCellCtrl*> displaced;
    for (const auto& [key, cell] : m_cells) {
        int r = static_cast<int>(key >> 16);
        const int c = static_cast<int>(key & 0xFFFF);
        // Rows at or after row move by one. A row that would fall below 0 is clamped to 0.
        if (r >= row)
            r += insert ? 1 : -1;
        if (r < 0)
            r = 0;
        // Keys are walked in ascending order, so on a collision the later key wins. Example:
        // ShiftRows(1, FALSE) moves row 1 onto row 0, and the row 0 cells are deleted.
        // DeleteFirstRowCells removes row 0 first to avoid this.
        auto [at, added] = moved.emplace(CellKey(r, c), cell);
        if (!added) {
            // Two cells met on one key: the one that moved there wins.
            displaced.push_back(at->second);
            at->second = cell;
        }
    }
    m_cells = std::move(moved);
    for (CCellCtrl* cell : displaced) {
        // Activity ends before the displaced cell is deleted. m_pActiveCell is then null, so the
        // row correction below does not apply.
        if (cell == m_pActiveCell)
            EndActivity();
        if (cell == m_pHotCell)
            m_pHotCell = nullptr;
        delete cell;
    }
    if (m_pActiveCell && m_nActiveRow >= row)
        m_nActiveRow += insert ? 1 : -1;
    Invalidate();
}

void CConfigListCtrl::ShiftColumns(int column)
{
    std::map<DWORD, CCellCtrl*> moved;
    // Every column at or after column moves right by one. Example: with column 1, (0,1) goes to
    // (0,2) and (0,2) goes to (0,3).
    for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it) {
        const int r = static_cast<int>(it->first >> 16);
        int c = static_cast<int>(it->first & 0xFFFF);
        if (c >= column)
            ++c;
        moved[CellKey(r, c)] = it->second;
    }
    m_cells = std::move(moved);
    if (m_pActiveCell && m_nActiveColumn >= column)
        ++m_nActiveColumn;
    Invalidate();
}

int CConfigListCtrl::GetFirstSelected() const { return GetNextItem(-1, LVNI_SELECTED); }

void CConfigListCtrl::ClearSelection() { SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED); }

int CConfigListCtrl::CompareItemText(LPARAM item1, LPARAM item2, LPARAM sortParams)
{
    const auto* params = reinterpret_cast<const SortParams*>(sortParams);
    // Without parameters every pair compares equal.
    if (!params || !params->list)
        return 0;
    // item1 and item2 are used as row indexes. Only the first 511 characters are compared.
    const QString a = params->list->GetItemText(static_cast<int>(item1), params->column).left(511);
    const QString b = params->list->GetItemText(static_cast<int>(item2), params->column).left(511);
    const int order = a.compare(b, Qt::CaseSensitive);  // by 16-bit character value
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    // Example: "A" against "B" gives -1 ascending and 1 descending.
    return params->ascending ? sign : -sign;
}

// --- drawing

void CConfigListCtrl::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!m_bFirstDrawDone) {
        // The row height is asked for when the control is made; have it asked again now.
        m_bFirstDrawDone = TRUE;
        // Sent once, on the first draw.
        SendMessage(WM_WINDOWPOSCHANGED, 0, 0);
    }
    CDC* dc = item->hDC;
    const int row = static_cast<int>(item->itemID);
    // -1 when no query is set, so no row is marked as playing.
    const int playing = m_playingRowQuery ? m_playingRowQuery() : -1;
    CFont* previous = dc->SelectObject(&m_font);
    for (int column = 0; column < GetColumnCount(); ++column) {
        CRect rect;
        GetSubItemRect(row, column, LVIR_LABEL, rect);
        // A cell draws its whole rectangle itself, and the list's text is not drawn over it.
        if (CCellCtrl* cell = GetCell(row, column)) {
            cell->SetRect(rect);
            cell->Draw(dc, rect, item->itemState);
            continue;
        }
        if (rect.Width() <= 0)
            continue;
        COLORREF background = (item->itemState & (ODS_SELECTED | ODS_FOCUS)) ? RGB(0x47, 0x47, 0x47) : m_crBackground;
        COLORREF text = RGB(0x96, 0x96, 0x96);
        if (!m_bEnabled) {
            background = GetSysColor(COLOR_BTNFACE);
            text = GetSysColor(COLOR_WINDOWTEXT);
        }
        // The playing colour overrides the text colour, even in a disabled list.
        if (row == playing)
            text = RGB(247, 58, 8);
        CRect fill = rect;
        // The first column's fill reaches 5 pixels further left.
        if (column == 0)
            fill.left -= 5;
        dc->FillSolidRect(fill, background);
        dc->SetTextColor(text);
        dc->SetBkMode(TRANSPARENT);
        CRect textRect = rect;
        textRect.OffsetRect(-3, 0);
        dc->DrawText(GetItemText(row, column), &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    dc->SelectObject(previous);
}

void CConfigListCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    {
        // The inner block ends the memory context before the scroll bar is refreshed.
        CSkinMemDC mem(&dc, client);
        mem.FillSolidRect(client, m_crBackground);
        DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(&mem), 0);
        CPen grid(PS_SOLID, 1, m_crGrid);
        CPen* previous = mem.SelectObject(&grid);
        int x = GetColumnWidth(0) - 1;
        // Vertical lines sit at the right edges of the first four columns. Example: with widths
        // 100, 80, 60 and 50, x is 99, 179, 239 and 289.
        for (int column = 0; column < 4; ++column) {
            if (column > 0)
                x += GetColumnWidth(column);
            mem.MoveTo(x, 0);
            mem.LineTo(x, client.bottom);
        }
        int rowHeight = 21;
        CRect first;
        if (GetItemRect(GetTopIndex(), &first, LVIR_BOUNDS))
            rowHeight = std::max(1, first.Height());
        for (int y = 0; y < client.bottom; y += rowHeight) {
            mem.MoveTo(0, y);
            mem.LineTo(client.right, y);
        }
        mem.SelectObject(previous);
    }
    if (m_pVScroll)
        m_pVScroll->Refresh();
}

// --- input

void CConfigListCtrl::EndActivity()
{
    // Also safe when no cell is active; the active row and column are always reset to -1.
    if (m_pActiveCell)
        m_pActiveCell->Deactivate();
    m_pActiveCell = nullptr;
    m_nActiveRow = m_nActiveColumn = -1;
}

void CConfigListCtrl::WriteCellText(int row, int column, CCellCtrl* cell)
{
    if (cell)
        SetItemText(row, column, cell->GetText());
}

void CConfigListCtrl::RepaintActiveCell()
{
    if (!m_pActiveCell)
        return;
    CRect rect;
    // The cell is invalidated without erasing, then its text is copied into the item.
    if (GetSubItemRect(m_nActiveRow, m_nActiveColumn, LVIR_LABEL, rect))
        InvalidateRect(&rect, FALSE);
    WriteCellText(m_nActiveRow, m_nActiveColumn, m_pActiveCell);
}

void CConfigListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    LVHITTESTINFO hit;
    hit.pt = point;
    SubItemHitTest(&hit);
    CCellCtrl* cell = hit.iItem >= 0 ? GetCell(hit.iItem, hit.iSubItem) : nullptr;
    // Clicking empty space or a cell that cannot be activated ends activity, and the list handles
    // the click.
    if (!cell || (cell->GetStyle() & CELL_NOACTIVATE)) {
        EndActivity();
        CMFCListCtrl::OnLButtonDown(flags, point);
        return;
    }
    if (cell != m_pActiveCell)
        EndActivity();
    m_pActiveCell = cell;
    m_nActiveRow = hit.iItem;
    m_nActiveColumn = hit.iSubItem;
    cell->Activate();
    CRect rect;
    GetSubItemRect(hit.iItem, hit.iSubItem, LVIR_LABEL, rect);
    cell->SetRect(rect);
    // The list takes the focus, so a later loss of focus ends the cell's activity in OnKillFocus.
    SetFocus();
    const BOOL goOn = cell->OnLButtonDown(flags, point);
    // The cell's text is copied into the item whether or not the cell stopped the list's own
    // handling. A check box toggled by this press shows its new value this way.
    WriteCellText(hit.iItem, hit.iSubItem, cell);
    if (goOn)
        CMFCListCtrl::OnLButtonDown(flags, point);
    // The cell's hot state is brought up to date after the press.
    cell->OnMouseMove(flags, point);
}

void CConfigListCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_pActiveCell || m_pActiveCell->OnLButtonUp(flags, point))
        CMFCListCtrl::OnLButtonUp(flags, point);
}

void CConfigListCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    if (!m_pActiveCell || m_pActiveCell->OnRButtonDown(flags, point))
        CMFCListCtrl::OnRButtonDown(flags, point);
}

void CConfigListCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // Hot tracking of a cell's button follows the cursor over any cell.
    LVHITTESTINFO hit;
    hit.pt = point;
    SubItemHitTest(&hit);
    CCellCtrl* cell = hit.iItem >= 0 ? GetCell(hit.iItem, hit.iSubItem) : nullptr;
    if (m_pHotCell && m_pHotCell != cell)
        m_pHotCell->OnMouseMove(flags, point);  // the cursor left it: it clears its hot state
    m_pHotCell = cell;
    if (cell)
        cell->OnMouseMove(flags, point);
    CMFCListCtrl::OnMouseMove(flags, point);
}

BOOL CConfigListCtrl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // A cell returning FALSE takes the wheel, and the list does not scroll.
    if (m_pActiveCell && !m_pActiveCell->OnMouseWheel(flags, delta, point))
        return TRUE;
    return CMFCListCtrl::OnMouseWheel(flags, delta, point);
}

bool CConfigListCtrl::KeyGoesOnToTheList(BOOL (CCellCtrl::*handler)(UINT, UINT, UINT), UINT key, UINT repeat,
                                         UINT flags)
{
    if (!m_pActiveCell)
        return true;
    // One pointer-to-member serves all three key handlers. The active cell is repainted after
    // every key.
    const BOOL goOn = (m_pActiveCell->*handler)(key, repeat, flags);
    RepaintActiveCell();
    return goOn;
}

void CConfigListCtrl::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (KeyGoesOnToTheList(&CCellCtrl::OnChar, ch, repeat, flags))
        CMFCListCtrl::OnChar(ch, repeat, flags);
}

void CConfigListCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (KeyGoesOnToTheList(&CCellCtrl::OnKeyDown, key, repeat, flags))
        CMFCListCtrl::OnKeyDown(key, repeat, flags);
}

void CConfigListCtrl::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (KeyGoesOnToTheList(&CCellCtrl::OnKeyUp, key, repeat, flags))
        CMFCListCtrl::OnKeyUp(key, repeat, flags);
}

void CConfigListCtrl::OnTimer(UINT_PTR id)
{
    if (!m_pActiveCell || m_pActiveCell->OnTimer(id))
        CMFCListCtrl::OnTimer(id);
}

void CConfigListCtrl::OnVScroll(UINT code, UINT pos, CWnd* bar)
{
    if (!m_pActiveCell || m_pActiveCell->OnVScroll(code, pos))
        CMFCListCtrl::OnVScroll(code, pos, bar);
}

void CConfigListCtrl::OnHScroll(UINT code, UINT pos, CWnd* bar)
{
    if (!m_pActiveCell || m_pActiveCell->OnHScroll(code, pos))
        CMFCListCtrl::OnHScroll(code, pos, bar);
}

BOOL CConfigListCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A cell returning FALSE takes the command.
    if (m_pActiveCell && !m_pActiveCell->OnCommand(wParam, lParam))
        return TRUE;
    return CMFCListCtrl::OnCommand(wParam, lParam);
}

void CConfigListCtrl::OnSetFocus(CWnd* oldFocus)
{
    // The caret is the list's own business; the system's one is not drawn here.
    m_bCaretCreated = TRUE;
    if (m_pActiveCell)
        m_pActiveCell->OnSetFocus(oldFocus);
    CMFCListCtrl::OnSetFocus(oldFocus);
}

void CConfigListCtrl::OnKillFocus(CWnd* newFocus)
{
    bool intoCellWindow = false;
    // The focus moving into an in-place editor, or into any window inside one, keeps the cell
    // active.
    for (CWnd* wnd = newFocus; wnd; wnd = wnd->GetParent()) {
        if (dynamic_cast<CListCtrlCellWnd*>(wnd)) {
            intoCellWindow = true;
            break;
        }
    }
    if (!intoCellWindow && m_pActiveCell) {
        CCellCtrl* cell = m_pActiveCell;
        const int row = m_nActiveRow;
        const int column = m_nActiveColumn;
        // Deactivated and told of the focus loss before its final text is copied into the item.
        cell->Deactivate();
        cell->OnKillFocus(newFocus);
        WriteCellText(row, column, cell);
        m_pActiveCell = nullptr;
        m_nActiveRow = m_nActiveColumn = -1;
    }
    m_bCaretCreated = FALSE;
    CMFCListCtrl::OnKillFocus(newFocus);
}

LRESULT CConfigListCtrl::OnEnable(WPARAM enable, LPARAM)
{
    // Any non-zero value enables. Every cell sees the change through its pointer to this flag, and
    // the repaint shows it.
    m_bEnabled = enable != 0;
    Invalidate();
    return 0;
}

LRESULT CConfigListCtrl::OnCellValue(WPARAM wParam, LPARAM lParam)
{
    // Ignored when no cell is active.
    if (m_pActiveCell) {
        m_pActiveCell->OnValueMessage(wParam, lParam);
        RepaintActiveCell();
    }
    return 0;
}

bool CConfigListCtrl::ActivateNextCell(bool backwards)
{
    // Cells styled CELL_NOACTIVATE are skipped. Map order is row by row, then by column within a
    // row.
    auto activatable = [](const CCellCtrl* cell) { return !(cell->GetStyle() & CELL_NOACTIVATE); };
    std::vector<DWORD> keys;
    for (const auto& [key, cell] : m_cells) {
        if (activatable(cell))
            keys.push_back(key);
    }
    if (keys.empty())
        return false;
    std::ptrdiff_t next = -1;
    if (!m_pActiveCell) {
        next = backwards ? static_cast<std::ptrdiff_t>(keys.size()) - 1 : 0;
    } else {
        const DWORD current = CellKey(m_nActiveRow, m_nActiveColumn);
        const auto at = std::find(keys.begin(), keys.end(), current);
        const std::ptrdiff_t index = at - keys.begin();
        next = backwards ? index - 1 : index + 1;
        // Example: with activatable cells (0,1), (1,1) and (2,1) and (2,1) active, a forward step
        // returns false. It also returns false when the active cell's key is not among the
        // activatable ones.
        if (at == keys.end() || next < 0 || next >= static_cast<std::ptrdiff_t>(keys.size()))
            return false;
    }
    const DWORD key = keys[static_cast<size_t>(next)];
    CCellCtrl* cell = m_cells[key];
    if (cell != m_pActiveCell)
        EndActivity();
    m_pActiveCell = cell;
    m_nActiveRow = static_cast<int>(key >> 16);
    m_nActiveColumn = static_cast<int>(key & 0xFFFF);
    // The row is scrolled into view before its rectangle is read.
    EnsureVisible(m_nActiveRow, FALSE);
    CRect rect;
    GetSubItemRect(m_nActiveRow, m_nActiveColumn, LVIR_LABEL, rect);
    cell->SetRect(rect);
    cell->Activate();
    InvalidateRect(&rect, FALSE);
    return true;
}

BOOL CConfigListCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd == this && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
        // Shift counts as held when GetKeyState's result is negative.
        if (ActivateNextCell(GetKeyState(VK_SHIFT) < 0)) {
            m_bTabPending = TRUE;
            return TRUE;
        }
        // No further cell: the dialog moves the focus, and the next Tab starts over.
        m_bTabPending = FALSE;
        // Activity ends before the dialog moves the focus on.
        EndActivity();
        return FALSE;
    }
    return CMFCListCtrl::PreTranslateMessage(msg);
}
