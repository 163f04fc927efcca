// CCopyProgressDlg: the Save command's copy under way (dialog 600): the file being copied, the
// files and bytes done of all, and Cancel. It starts the batch once it is on screen and ends when
// the batch has finished; the batch's thread copies meanwhile, so every window keeps painting and
// playing. Cancel stops the batch and waits for it, so no partial file outlives the dialog.
#pragma once
#include "catalogue/file_copy.h"
#include "platform/ui/cdialog.h"

#include <QString>

class CCopyProgressDlg : public CDialog {
public:
    static constexpr UINT IDD = 600;
    static constexpr UINT IDC_CURRENT = 1201;
    static constexpr UINT IDC_COUNTS = 1202;
    static constexpr UINT_PTR kPollTimer = 1;
    static constexpr UINT kPollMs = 100;

    CCopyProgressDlg(korvi::catalogue::CopyBatch& batch, CWnd* parent = nullptr);

    // The texts of the copy in the program's language.
    struct Texts {
        LANGID language;
        const char* title;
        const char* copying;    // %1 the file
        const char* counts;     // %1 of %2 files, %3 of %4 MB
        const char* replace;    // %1 the file that exists
        const char* notCopied;  // over the list of what failed
    };
    static const Texts& TextsFor(LANGID language);

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnCancel() override;
    void OnOK() override {}  // Enter does not end a copy

private:
    void ShowProgress();

    korvi::catalogue::CopyBatch& m_batch;
};
