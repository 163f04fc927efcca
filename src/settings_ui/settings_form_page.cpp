/*
 * Gives the settings pages that have controls their shared looks and the ON/OFF radio pair.
 * COnOffPair binds a page's four template controls (two radios, two captions), styles them, and
 * through Set leaves one radio checked and the other unchecked. CSettingsFormPage hands out a
 * hollow brush so that the page lets the window's background through, and finds its texts in its
 * own table for the current language. OnPaint draws the separator lines and list arrows that
 * SetSeparators and SetListArrows registered; both setters repaint at once when the page already
 * has a window, and otherwise the first paint draws them.
 */
#include "settings_ui/settings_form_page.h"

#include "platform/ui/app_language.h"
#include "platform/ui/cdc.h"
#include "skin/blit.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// Colours used by every form page: label text, slider value text and its background, and the
// separator lines.
constexpr COLORREF kLabelText = RGB(211, 211, 211);
constexpr COLORREF kValueText = RGB(248, 58, 10);
constexpr COLORREF kValueBackground = RGB(33, 33, 33);
constexpr COLORREF kSeparator = RGB(71, 71, 71);
constexpr UINT IDB_LIST_ARROW = 259;

// MoveWindow on a child takes coordinates in its parent, so `at` is the control's top-left corner
// on the page.
void Move(CWnd& control, CPoint at, int width, int height) { control.MoveWindow(at.x, at.y, width, height); }

}  // namespace

void COnOffPair::Bind(CWnd* page, UINT onId, UINT offId, UINT onCaptionId, UINT offCaptionId)
{
    m_on.SubclassDlgItem(onId, page);
    m_off.SubclassDlgItem(offId, page);
    m_onCaption.SubclassDlgItem(onCaptionId, page);
    m_offCaption.SubclassDlgItem(offCaptionId, page);
    // The radios show only their bitmaps, so their own text is cleared; the separate captions
    // carry ON and OFF.
    for (CRyxSkinButton* radio : {&m_on, &m_off}) {
        radio->SetBitmaps(260, 262, 261);
        radio->SetWindowText(QString());
    }
    for (CRyxStaticTrans* caption : {&m_onCaption, &m_offCaption}) {
        caption->m_crText = kLabelText;
        caption->SetFontHeight(16);
    }
    m_onCaption.SetWindowText(QStringLiteral("ON"));
    m_offCaption.SetWindowText(QStringLiteral("OFF"));
}

void COnOffPair::Set(bool on)
{
    // A radio checked earlier has posted its partner an uncheck; delivered after this Set, it would
    // clear the radio checked here and leave the pair with neither.
    for (CRyxSkinButton* radio : {&m_on, &m_off}) {
        if (QWidget* widget = radio->Widget())
            QCoreApplication::sendPostedEvents(widget);
    }
    // Runs after the posted events have been flushed: Set(true) checks on and unchecks off, and
    // Set(false) does the reverse.
    m_on.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    m_off.SetCheck(on ? BST_UNCHECKED : BST_CHECKED);
}

void COnOffPair::Enable(bool enable)
{
    m_on.EnableWindow(enable);
    m_off.EnableWindow(enable);
}

void COnOffPair::Show(bool show)
{
    for (CWnd* control : {static_cast<CWnd*>(&m_on), static_cast<CWnd*>(&m_off), static_cast<CWnd*>(&m_onCaption),
                          static_cast<CWnd*>(&m_offCaption)})
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void COnOffPair::Place(CPoint onCaption, CPoint offCaption, CPoint onRadio, CPoint offRadio)
{
    Move(m_onCaption, onCaption, 50, 15);
    Move(m_offCaption, offCaption, 50, 15);
    Move(m_on, onRadio, 19, 19);
    Move(m_off, offRadio, 19, 19);
}

CSettingsFormPage::CSettingsFormPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window,
                                     std::initializer_list<const char*> keptKeys,
                                     std::span<const korvi::settings_ui::KeyText> texts)
    : CSettingsPage(templateId, window, keptKeys), m_texts(texts)
{
    // A stock null brush, returned by OnCtlColor so that the page fills no background colour of
    // its own.
    m_brushHollow.CreateStockObject(NULL_BRUSH);
}

QString CSettingsFormPage::Text(std::string_view key) const
{
    // The table given at construction is searched for the key, and the interface language that
    // GetLanguage reports picks the column.
    return korvi::settings_ui::LookupKeyText(m_texts, key, GetLanguage());
}

void CSettingsFormPage::StyleTitle(CRyxStaticTrans& label)
{
    label.m_crText = kLabelText;
    label.SetFontWeight(700);
    label.SetFontHeight(17);
}

void CSettingsFormPage::StyleLabel(CRyxStaticTrans& label)
{
    label.m_crText = kLabelText;
    label.SetFontWeight(400);
    label.SetFontHeight(16);
}

void CSettingsFormPage::StyleValue(CRyxStaticTrans& label)
{
    label.m_crText = kValueText;
    label.m_crBackground = kValueBackground;
    label.SetUnderline();
}

void CSettingsFormPage::SetSeparators(std::vector<Separator> lines)
{
    m_separators = std::move(lines);
    // With no window yet there is nothing to repaint; the first OnPaint reads m_separators anyway.
    if (GetSafeHwnd())
        Invalidate();
}

void CSettingsFormPage::SetListArrows(std::vector<CWnd*> lists)
{
    m_arrowLists = std::move(lists);
    // The arrow bitmap is loaded on the first call only; later calls just replace the list of
    // controls.
    if (m_bmpListArrow.IsNull())
        m_bmpListArrow.LoadBitmap(IDB_LIST_ARROW);
    if (GetSafeHwnd())
        Invalidate();
}

CBrush* CSettingsFormPage::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    // The window's background shows through the page itself.
    if (child == this)
        return &m_brushHollow;
    // Every other control gets whatever the base page chooses.
    return CSettingsPage::OnCtlColor(dc, child, ctlColor);
}

void CSettingsFormPage::OnPaint()
{
    CPaintDC dc(this);
    // Each separator is a rectangle one pixel high: {16, 292, 178} fills 276 pixels, x 16 to 291,
    // on row 178.
    for (const Separator& line : m_separators)
        dc.FillSolidRect(line.x1, line.y, line.x2 - line.x1, 1, kSeparator);
    const CSize arrow = m_bmpListArrow.GetSize();
    for (CWnd* list : m_arrowLists) {
        // A hidden list gets no arrow, so an arrow appears only for lists that are visible when
        // the page paints.
        if (!list->IsWindowVisible())
            continue;
        CRect box;
        list->GetRectInParent(&box);
        // The arrow is drawn flush with the list's top and right edge, over the part of the list
        // that draws no arrow itself.
        korvi::skin::BlitBitmap(dc, box.right - arrow.cx, box.top, arrow.cx, arrow.cy, m_bmpListArrow);
    }
}
