// CConfigListCtrl: the dark owner-drawn report list of the recordings (lists 1029 and 1083).
// Any cell may hold a cell control (the "Check" column holds CCellCheckBox); cells are keyed by
// row x 65536 + column and owned by the list. The active cell receives the cell's mouse and
// keyboard input; Tab moves between cells. The list hides its own scroll bar and is paired with
// a skinned CRyxFileListVerticleScrollbar to its right. The row the main window is playing is
// drawn in RGB(247, 58, 8): the list asks its owner for that row through the query it is given.
#pragma once
#include "platform/ui/cmfclistctrl.h"
#include "platform/ui/gdi_objects.h"
#include "skin/cell_ctrl.h"

#include <functional>
#include <map>
#include <memory>

class CRyxFileListVerticleScrollbar;

class CConfigListCtrl : public CMFCListCtrl {
public:
    static constexpr UINT kScrollBarId = 0xFFFF;
    static constexpr int kScrollBarWidth = 18;
    static constexpr int kCheckColumn = 3;

    static constexpr DWORD CellKey(int row, int column)
    {
        return (static_cast<DWORD>(row) << 16) + static_cast<DWORD>(column);
    }

    // The parameter of CompareItemText.
    struct SortParams {
        CConfigListCtrl* list = nullptr;
        int column = 0;
        BOOL ascending = TRUE;
    };

    CConfigListCtrl();
    ~CConfigListCtrl() override;

    void CreateVerticalScrollbar();
    void UpdateLayout();
    CRyxFileListVerticleScrollbar* VerticalScrollbar() const { return m_pVScroll.get(); }

    // The list takes ownership of the cell.
    void SetCheckCell(int row, CCellCtrl* cell);
    CCellCtrl* GetCell(int row, int column) const;
    void SetCellItemText(CCellCtrl* cell, const QString& text);
    void DeleteFirstRowCells();
    // Every row goes, and every cell with it.
    BOOL DeleteAllItems();
    void ShiftRows(int row, BOOL insert);
    void ShiftColumns(int column);
    int GetFirstSelected() const;
    void ClearSelection();
    static int CompareItemText(LPARAM item1, LPARAM item2, LPARAM sortParams);

    // The owner's answer to "which row is playing" (-1 for none).
    void SetPlayingRowQuery(std::function<int()> query) { m_playingRowQuery = std::move(query); }

    int ActiveRow() const { return m_nActiveRow; }
    int ActiveColumn() const { return m_nActiveColumn; }
    CCellCtrl* ActiveCell() const { return m_pActiveCell; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    COLORREF m_crBackground = RGB(0x21, 0x21, 0x21);
    COLORREF m_crGrid = RGB(0x2C, 0x2C, 0x2C);
    CFont m_font;
    BOOL m_bEnabled = TRUE;

protected:
    void PreSubclassWindow() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void OnTimer(UINT_PTR id) override;
    void OnVScroll(UINT code, UINT pos, CWnd* bar) override;
    void OnHScroll(UINT code, UINT pos, CWnd* bar) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* oldFocus) override;
    void OnKillFocus(CWnd* newFocus) override;
    LRESULT OnEnable(WPARAM enable, LPARAM);
    LRESULT OnCellValue(WPARAM wParam, LPARAM lParam);

private:
    void RemoveCell(DWORD key);
    void EndActivity();
    void WriteCellText(int row, int column, CCellCtrl* cell);
    void RepaintActiveCell();
    // The active cell sees a key first; true when the list handles it too.
    bool KeyGoesOnToTheList(BOOL (CCellCtrl::*handler)(UINT, UINT, UINT), UINT key, UINT repeat, UINT flags);
    bool ActivateNextCell(bool backwards);

    std::unique_ptr<CRyxFileListVerticleScrollbar> m_pVScroll;
    // Keys in ascending order: the order of Tab navigation too.
    std::map<DWORD, CCellCtrl*> m_cells;
    BOOL m_bFirstDrawDone = FALSE;
    BOOL m_bTabPending = FALSE;
    BOOL m_bCaretCreated = FALSE;
    int m_nActiveRow = -1;
    int m_nActiveColumn = -1;
    CCellCtrl* m_pActiveCell = nullptr;
    CCellCtrl* m_pHotCell = nullptr;  // the cell the cursor was last over
    std::function<int()> m_playingRowQuery;
};
