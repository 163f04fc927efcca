// CRyxTransDlg: a dialog base whose window has rounded corners (radius 10). The region is
// rebuilt from the window's size on every size message; moving leaves it as it is.
#pragma once
#include "platform/ui/cdialog.h"
#include "platform/ui/gdi_objects.h"

class CRyxTransDlg : public CDialog {
public:
    CRyxTransDlg(UINT templateId, CWnd* parent = nullptr);

protected:
    void OnSize(UINT type, int cx, int cy) override;

    CRgn m_rgn;  // empty until the first size message
};
