// CComboBox over QComboBox: a drop-down list box. The list, its popup and the keyboard are Qt's;
// the box speaks the combo messages, reports CBN_SELCHANGE, CBN_DROPDOWN and CBN_CLOSEUP to its
// parent, colours its popup from its own colour request (the box is the list's parent), and,
// when owner-drawn, draws its items and its face through DrawItem.
#pragma once
#include "platform/ui/cwnd.h"
#include "platform/ui/owner_draw.h"

constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
// OwnerDrawn tests this bit of style_.
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_HASSTRINGS = 0x0200;

// The text messages carry the address of a QString in lParam rather than a character buffer; the
// string lives only until SendMessage returns.
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
// Returned as an LRESULT; after the int casts in the wrappers it reads as -1.
constexpr LRESULT CB_ERR = -1;

constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;

class CComboBox : public CWnd {
public:
    CComboBox();
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    int AddString(const QString& text)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&text)));
    }
    int InsertString(int index, const QString& text)
    {
        return static_cast<int>(
            SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text)));
    }
    // Takes a UINT, unlike the other index wrappers, and passes it unchanged as wParam.
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    // The text comes back through the QString whose address travels in lParam; the result of
    // SendMessage is dropped.
    void GetLBText(int index, QString& text)
    {
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text));
    }
    // The flag travels as wParam; with no argument it is TRUE.
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    // start travels as wParam and the searched text as the address in lParam.
    int FindStringExact(int start, const QString& text)
    {
        return static_cast<int>(
            SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(&text)));
    }

    // The base versions do nothing; a subclass overrides them to draw and size its items.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}

    // Called by the widget.
    void PopupShowing();
    void PopupHidden();
    void UserSelected();
    void PaintItem(QPainter* painter, const QRect& rect, int index, bool selected);
    int ItemHeight(int index);

protected:
    QWidget* MakeWidget(QWidget* parent, DWORD style) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void OnPaint() override;
    // Returning TRUE reports the background as erased, so nothing is painted behind the face
    // before OnPaint.
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    bool OwnerDrawn() const { return style_ & CBS_OWNERDRAWFIXED; }
    void ColourPopup();
};
