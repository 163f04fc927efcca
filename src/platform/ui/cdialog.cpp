#include "platform/ui/cdialog.h"

#include "platform/ui/modal_host.h"

#include <QEventLoop>
#include <QWidget>

CDialog::CDialog(UINT templateId, CWnd* parent) : parent_(parent), templateId_(templateId) {}

CDialog::~CDialog()
{
    // The template's controls are children of this window; unbind them before it goes.
    templateControls_.clear();
}

BOOL CDialog::CreateFromTemplate(CWnd* parent)
{
    if (IsWindow())
        return FALSE;
    const auto tmpl = korvi::ui::LoadDialogTemplate(templateId_);
    if (!tmpl)
        return FALSE;
    const DWORD style = tmpl->WindowStyle() & ~WS_VISIBLE;
    if (!CreateEx(style, CRect(CPoint(0, 0), tmpl->size), parent, templateId_, tmpl->caption))
        return FALSE;
    style_ = tmpl->WindowStyle();
    if (!(style_ & WS_CHILD) && tmpl->caption.isEmpty())
        Widget()->setWindowTitle(QString());
    for (const auto& control : tmpl->controls)
        templateControls_.emplace_back(korvi::ui::CreateTemplateControl(this, control));
    return TRUE;
}

intptr_t CDialog::DoModal()
{
    ended_ = false;
    result_ = 0;
    if (!CreateFromTemplate(parent_))
        return -1;
    // Where the dialog opens is the window manager's to decide, and there may be none: a dialog
    // owned by a window opens over its middle, as the user expects it, unless it placed itself.
    const QPoint placed = Widget()->pos();
    SendMessage(WM_INITDIALOG, 0, 0);
    if (parent_ && Widget()->isWindow() && Widget()->pos() == placed)
        CenterWindow();
    const int result = ended_ ? result_ : korvi::ui::Modal().RunModal(*this);
    DestroyWindow();
    templateControls_.clear();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    templateId_ = templateId;
    parent_ = parent;
    ended_ = false;
    if (!CreateFromTemplate(parent))
        return FALSE;
    SendMessage(WM_INITDIALOG, 0, 0);
    if (style_ & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    result_ = result;
    ended_ = true;
    if (IsWindow())
        ShowWindow(SW_HIDE);
    if (loop_)
        loop_->quit();
}

BOOL CDialog::OnInitDialog()
{
    DoDataExchange();
    return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    case WM_CLOSE:
        // A dialog treats closing as Cancel.
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
