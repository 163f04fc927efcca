#include "skin/ryx_trans_dlg.h"

CRyxTransDlg::CRyxTransDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

void CRyxTransDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width();
    const int h = window.Height();
    m_rgn.CreateRectRgn(0, 0, w, h);
    // Square minus inscribed ellipse at each corner. The right and bottom pieces reach one pixel
    // past the last column and row, so those roundings sit one pixel further out.
    const CRect squares[4] = {
        {0, 0, 10, 10}, {w - 9, 0, w + 1, 10}, {0, h - 9, 10, h + 1}, {w - 9, h - 9, w + 1, h + 1}};
    const CRect ellipses[4] = {
        {0, 0, 20, 20}, {w - 19, 0, w + 1, 20}, {0, h - 19, 20, h + 1}, {w - 19, h - 19, w + 1, h + 1}};
    for (int i = 0; i < 4; ++i) {
        CRgn square, ellipse, piece;
        square.CreateRectRgn(squares[i].left, squares[i].top, squares[i].right, squares[i].bottom);
        ellipse.CreateEllipticRgn(ellipses[i].left, ellipses[i].top, ellipses[i].right, ellipses[i].bottom);
        piece.CombineRgn(&square, &ellipse, RGN_DIFF);
        m_rgn.CombineRgn(&m_rgn, &piece, RGN_DIFF);
    }
    SetWindowRgn(&m_rgn, TRUE);
}
