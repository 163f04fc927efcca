// CFfdshowAlertDlg (dialog 217): the install prompt shown when the video decoder is missing. It
// names the Debian package that brings the decoders and the command that installs it; its first
// button ends it with IDOK, after which the caller opens the package's page.
#pragma once
#include "platform/ui/cdialog.h"
#include "skin/ryx_static_trans.h"

class CFfdshowAlertDlg : public CDialog {
public:
    static constexpr UINT IDD = 217;
    static constexpr UINT IDC_MESSAGE = 1099;
    static constexpr UINT IDC_CAUTION = 1100;
    // The page the first button opens; text 424 names it in its last line.
    static constexpr const char* kDownloadPage = "https://packages.debian.org/bookworm/gstreamer1.0-libav";

    explicit CFfdshowAlertDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CRyxStaticTrans m_staticMessage;
    CRyxStaticTrans m_staticCaution;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
};
