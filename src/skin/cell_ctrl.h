// CCellCtrl: a small control object that lives in one cell of a CConfigListCtrl. The list owns
// it, draws it, and hands it the input of the cell while it is the active cell. Every handler
// returns whether the list should go on with its own processing.
#pragma once
#include "platform/ui/cwnd.h"
#include "platform/ui/gdi_objects.h"

class CDC;

// Style bits of a cell.
constexpr DWORD CELL_NOACTIVATE = 0x08;  // cannot be activated; drawn disabled
constexpr DWORD CELL_RIGHT = 0x10;
constexpr DWORD CELL_CENTER = 0x20;

// A cell tells its list that its value changed.
constexpr UINT WM_CELL_VALUE = WM_USER + 4096;

class CCellCtrl {
public:
    CCellCtrl();
    virtual ~CCellCtrl();
    CCellCtrl(const CCellCtrl&) = delete;
    CCellCtrl& operator=(const CCellCtrl&) = delete;

    virtual void Initialize(CWnd* list, BOOL* enabled, const QString& text);
    virtual void Draw(CDC* dc, const CRect& rect, UINT itemState) = 0;
    virtual QString GetText() const { return m_strText; }
    virtual void SetText(const QString& text) { m_strText = text; }
    virtual void Activate() { m_bActive = TRUE; }
    virtual void Deactivate() { m_bActive = FALSE; }
    BOOL IsActive() const { return m_bActive; }
    virtual void SetRect(const CRect& rect) { m_rect = rect; }
    const CRect& GetRect() const { return m_rect; }
    DWORD GetStyle() const { return m_dwStyle; }
    void SetStyle(DWORD style) { m_dwStyle = style; }

    virtual BOOL OnLButtonDown(UINT flags, CPoint point);
    virtual BOOL OnLButtonUp(UINT flags, CPoint point);
    virtual BOOL OnMouseMove(UINT flags, CPoint point);
    virtual BOOL OnRButtonDown(UINT flags, CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual BOOL OnChar(UINT ch, UINT repeat, UINT flags);
    virtual BOOL OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual BOOL OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual BOOL OnTimer(UINT_PTR id);
    virtual BOOL OnVScroll(UINT code, UINT pos);
    virtual BOOL OnHScroll(UINT code, UINT pos);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnSetFocus(CWnd* oldFocus);
    virtual void OnKillFocus(CWnd* newFocus);
    virtual void OnThemeChanged();
    virtual BOOL OnValueMessage(WPARAM wParam, LPARAM lParam);

protected:
    bool Enabled() const { return (!m_pEnabled || *m_pEnabled) && !(m_dwStyle & CELL_NOACTIVATE); }

    CWnd* m_pList = nullptr;
    BOOL* m_pEnabled = nullptr;
    QString m_strText;
    CRect m_rect;
    BOOL m_bActive = FALSE;
    DWORD m_dwStyle = 0;
    // The fonts every cell shares; set by Initialize.
    CFont* m_pFont = nullptr;
    CFont* m_pFontBold = nullptr;
};

// The window class of in-place cell editors: moving the focus into one does not end the active
// cell's activity.
class CListCtrlCellWnd : public CWnd {};
