// CEdit: a single-line (QLineEdit) or multi-line (QTextEdit, plain text) edit box. Typing,
// selection and the caret are Qt's; the box speaks the edit messages and notifications the
// program uses, and takes its colours and font from its colour request before each paint.
#pragma once
#include "platform/ui/cwnd.h"

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_NUMBER = 0x2000;

constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EM_CHARFROMPOS = 0x00D7;

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;

class QLineEdit;
class QTextEdit;

class CEdit : public CWnd {
public:
    CEdit();
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    void SetLimitText(UINT maxChars) { SendMessage(EM_LIMITTEXT, maxChars); }
    UINT GetLimitText() { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end);
    void ReplaceSel(const QString& text) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(&text)); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
    void SetPasswordChar(QChar ch) { SendMessage(EM_SETPASSWORDCHAR, ch.unicode()); }
    QChar GetPasswordChar() { return QChar(static_cast<char16_t>(SendMessage(EM_GETPASSWORDCHAR))); }
    // Low word: the character index nearest the point; high word: its line.
    int CharFromPos(CPoint point)
    {
        return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y)));
    }

    // Called by the widget before it paints and when focus or text change.
    void ApplyColours();
    void WidgetTextChanged(const QString& text);
    void WidgetFocusChanged(bool gained);

protected:
    QWidget* MakeWidget(QWidget* parent, DWORD style) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    QLineEdit* Line() const;
    QTextEdit* Text() const;

    bool settingText_ = false;
    QChar passwordChar_;
};
