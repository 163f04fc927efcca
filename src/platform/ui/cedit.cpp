/*
 * Puts an edit box on top of Qt. MakeWidget picks a QTextEdit for ES_MULTILINE and a QLineEdit
 * otherwise, both wrapped in EditWidget. EditWidget looks up the bound CEdit on every paint, focus
 * change and text change, and forwards the event to it. DefWindowProc serves the edit messages by
 * working on whichever of the two widgets exists. settingText_ is raised around text set by code,
 * so the multi-line widget's change signal for that text is not reported as EN_CHANGE.
 * PreSubclassWindow applies the style bits once the widget exists.
 */
#include "platform/ui/cedit.h"

#include "platform/ui/cdc.h"
#include "platform/ui/system_metrics.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <type_traits>

namespace {

// The masking character of password boxes is a style hint in Qt.
class PasswordCharStyle : public QProxyStyle {
public:
    explicit PasswordCharStyle(QChar ch) : ch_(ch) {}
    // Answers only the password-character hint with ch_'s code and leaves every other hint to the
    // proxied style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return ch_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar ch_;
};

// The box owns its masking style: it goes with the widget, and a later character replaces it.
void MaskWith(QLineEdit* line, QChar ch)
{
    auto* previous = dynamic_cast<PasswordCharStyle*>(line->style());
    auto* style = new PasswordCharStyle(ch);
    style->setParent(line);
    line->setStyle(style);
    // The old style is deleted only after setStyle has switched the widget to the new one, so the
    // widget never points at a freed style. A style that is not a PasswordCharStyle yields null
    // here and is left alone.
    delete previous;
}

// The object bound to the widget now: the program's class replaces the template's after
// SubclassDlgItem.
CEdit* OwnerOf(QWidget* widget) { return dynamic_cast<CEdit*>(CWnd::FromWidget(widget)); }

// One template serves both widgets, so the single-line and multi-line boxes share the same paint
// and focus hooks.
template <typename Base>
class EditWidget : public Base {
public:
    explicit EditWidget(QWidget* parent) : Base(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Colours and font are refreshed before the base class paints, so the palette the parent
        // chose is the one drawn.
        if (CEdit* owner = OwnerOf(this))
            owner->ApplyColours();
        Base::paintEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        // Qt's own focus handling runs first; the parent hears EN_SETFOCUS afterwards.
        Base::focusInEvent(event);
        if (CEdit* owner = OwnerOf(this))
            owner->WidgetFocusChanged(true);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        // The system's edit box keeps its selection without the focus (a spin button pressed next
        // to it steps the selected part); Qt's line edit would drop it.
        if constexpr (std::is_base_of_v<QLineEdit, Base>) {
            // The selection is read before the base handler runs, because that handler is what
            // clears it.
            const int start = this->selectionStart();
            const int length = this->selectionLength();
            Base::focusOutEvent(event);
            // It is restored only if there was a real selection and the base handler dropped it.
            if (start >= 0 && length > 0 && !this->hasSelectedText())
                this->setSelection(start, length);
        } else {
            Base::focusOutEvent(event);
        }
        if (CEdit* owner = OwnerOf(this))
            owner->WidgetFocusChanged(false);
    }
};

}  // namespace

CEdit::CEdit() { paintsItself_ = false; }

BOOL CEdit::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    // WS_CHILD is always added, whatever the caller passes.
    return CreateEx(style | WS_CHILD, rect, parent, id);
}

QWidget* CEdit::MakeWidget(QWidget* parent, DWORD style)
{
    // The multi-line box takes plain text only and shows no frame or scroll bars.
    if (style & ES_MULTILINE) {
        auto* text = new EditWidget<QTextEdit>(parent);
        text->setAcceptRichText(false);
        text->setFrameShape(QFrame::NoFrame);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // QTextEdit::textChanged carries no text, so the lambda reads toPlainText. The owner is
        // looked up when the signal fires, so it reaches whichever CEdit is bound at that moment.
        QObject::connect(text, &QTextEdit::textChanged, text, [text] {
            if (CEdit* owner = OwnerOf(text))
                owner->WidgetTextChanged(text->toPlainText());
        });
        return text;
    }
    auto* line = new EditWidget<QLineEdit>(parent);
    line->setFrame(false);
    QObject::connect(line, &QLineEdit::textChanged, line, [line](const QString& t) {
        if (CEdit* owner = OwnerOf(line))
            owner->WidgetTextChanged(t);
    });
    return line;
}

void CEdit::PreSubclassWindow()
{
    // The template's style decides alignment, masking and read-only once the box exists.
    const Qt::Alignment align =
        (style_ & ES_CENTER) ? Qt::AlignHCenter : ((style_ & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
    if (QLineEdit* line = Line()) {
        line->setAlignment(align | Qt::AlignVCenter);
        line->setReadOnly(style_ & ES_READONLY);
        // Masking goes through the message, so passwordChar_ and the masking style are set exactly
        // as SetPasswordChar sets them.
        if (style_ & ES_PASSWORD)
            SendMessage(EM_SETPASSWORDCHAR, '*');
        // This setText reaches the parent as EN_CHANGE, because only the multi-line box checks
        // settingText_.
        line->setText(GetWindowText());
    } else if (QTextEdit* text = Text()) {
        text->setReadOnly(style_ & ES_READONLY);
        QTextOption option = text->document()->defaultTextOption();
        option.setAlignment(align);
        text->document()->setDefaultTextOption(option);
        // The flag keeps the template's initial text from being reported as a user edit.
        settingText_ = true;
        text->setPlainText(GetWindowText());
        settingText_ = false;
    }
}

// qobject_cast gives null for the other widget type, so at most one of Line and Text is non-null.
QLineEdit* CEdit::Line() const { return qobject_cast<QLineEdit*>(Widget()); }

QTextEdit* CEdit::Text() const { return qobject_cast<QTextEdit*>(Widget()); }

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    // A start of -1 survives the WPARAM cast: DefWindowProc casts it back through the signed
    // LPARAM.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    // EM_SCROLLCARET has an effect only on the multi-line box.
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& start, int& end)
{
    // The reply packs start in the low word and end in the high word. For example, start 3 and end
    // 7 come back as 0x00070003.
    const auto sel = static_cast<DWORD>(SendMessage(EM_GETSEL));
    start = LOWORD(sel);
    end = HIWORD(sel);
}

// The device context starts with the window colours, and QueryCtlColor lets the parent change
// them. A read-only or disabled box asks with WM_CTLCOLORSTATIC. A null or hollow brush falls back
// to the context's background colour. The Disabled group keeps Qt's own text colour. The palette
// is set only when something differs, so a paint that finds nothing new does not set the palette
// again.
void CEdit::ApplyColours()
{
    QWidget* widget = Widget();
    if (!widget)
        return;
    CDC dc;
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    const bool looksStatic = (style_ & ES_READONLY) || !widget->isEnabled();
    CBrush* brush = QueryCtlColor(&dc, looksStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    QPalette palette = widget->palette();
    const QBrush base = brush && !brush->IsHollow() ? brush->Brush() : QBrush(korvi::ui::ToQColor(dc.GetBkColor()));
    const QColor text = korvi::ui::ToQColor(dc.GetTextColor());
    bool changed = false;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (palette.brush(group, QPalette::Base) != base) {
            palette.setBrush(group, QPalette::Base, base);
            changed = true;
        }
        if (group != QPalette::Disabled && palette.color(group, QPalette::Text) != text) {
            palette.setColor(group, QPalette::Text, text);
            changed = true;
        }
    }
    if (changed) {
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
    if (CFont* font = dc.GetCurrentFont(); font && widget->font() != font->Font())
        widget->setFont(font->Font());
}

void CEdit::WidgetTextChanged(const QString& text)
{
    // The stored text is updated on every change, so GetWindowText follows the widget even when no
    // notification is sent.
    StoreWindowText(text);
    // A multi-line box reports only the user's edits; a single-line one every change.
    if (settingText_ && Text())
        return;
    NotifyParent(EN_CHANGE);
}

void CEdit::WidgetFocusChanged(bool gained) { NotifyParent(gained ? EN_SETFOCUS : EN_KILLFOCUS); }

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    QLineEdit* line = Line();
    QTextEdit* text = Text();
    switch (message) {
    case WM_SETTEXT: {
        // lParam points at a QString, as ReplaceSel passes it.
        const QString& value = *reinterpret_cast<const QString*>(lParam);
        StoreWindowText(value);
        // The flag is raised around the set so the multi-line box does not report EN_CHANGE for
        // text given by code.
        settingText_ = true;
        if (line)
            line->setText(value);
        else if (text)
            text->setPlainText(value);
        settingText_ = false;
        return TRUE;
    }
    case EM_GETSEL: {
        int start = 0;
        int end = 0;
        if (line) {
            // With no selection, both ends are the caret position.
            start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            end = line->hasSelectedText() ? line->selectionEnd() : start;
        } else if (text) {
            start = text->textCursor().selectionStart();
            end = text->textCursor().selectionEnd();
        }
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_SETSEL: {
        const int length = static_cast<int>(GetWindowText().size());
        // The round trip through the signed LPARAM turns a -1 that was sent as WPARAM back into
        // -1.
        int start = static_cast<int>(static_cast<LPARAM>(wParam));
        int end = static_cast<int>(lParam);
        if (start < 0) {  // removes the selection, keeping the caret
            if (line)
                line->deselect();
            else if (text) {
                QTextCursor c = text->textCursor();
                c.clearSelection();
                text->setTextCursor(c);
            }
            return 0;
        }
        // Both ends are limited to the text length. For example, with 5 characters, SetSel(2, -1)
        // becomes 2..5.
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        // The caret goes to the end given second, as on the system.
        if (line) {
            line->setSelection(start, end - start);
            // An empty selection also moves the caret to that spot.
            if (start == end)
                line->setCursorPosition(end);
        } else if (text) {
            QTextCursor c = text->textCursor();
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            text->setTextCursor(c);
        }
        return 0;
    }
    case EM_SCROLLCARET:
        if (text)
            text->ensureCursorVisible();
        // The single-line box has nothing to scroll, but the message still reports TRUE.
        return TRUE;
    case EM_REPLACESEL: {
        const QString& value = *reinterpret_cast<const QString*>(lParam);
        // Inserting replaces the current selection, or inserts at the caret when there is none.
        if (line)
            line->insert(value);
        else if (text)
            text->insertPlainText(value);
        return 0;
    }
    case EM_LIMITTEXT:
        if (line)
            line->setMaxLength(wParam == 0 ? 32767 : static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT: return line ? line->maxLength() : 0;
    case EM_SETREADONLY:
        // style_ is kept in step so ApplyColours switches to the static colour request.
        style_ = wParam ? (style_ | ES_READONLY) : (style_ & ~ES_READONLY);
        if (line)
            line->setReadOnly(wParam != 0);
        else if (text)
            text->setReadOnly(wParam != 0);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        // The character is stored even when it is 0. A nonzero character turns masking on and
        // installs the matching style; 0 shows plain text again.
        passwordChar_ = QChar(static_cast<char16_t>(wParam));
        if (line) {
            line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
            if (wParam)
                MaskWith(line, passwordChar_);
        }
        return 0;
    // Reports 0 unless the line edit is actually in password mode.
    case EM_GETPASSWORDCHAR: return line && line->echoMode() == QLineEdit::Password ? passwordChar_.unicode() : 0;
    case EM_CHARFROMPOS: {
        const QPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (line)
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(line->cursorPositionAt(p)), 0));
        if (text) {
            // The point comes in widget coordinates, but cursorForPosition expects viewport
            // coordinates. The text block's number is returned as the line.
            const QTextCursor c = text->cursorForPosition(text->viewport()->mapFrom(text, p));
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(c.position()), static_cast<WORD>(c.blockNumber())));
        }
        return 0;
    }
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
