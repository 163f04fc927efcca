/*
 * Runs the copy progress dialog. It sets its title and Cancel text in the program's language and
 * then polls the copy batch every 100 ms. Each poll calls Start, refreshes the current file name
 * and the file and megabyte counts, and ends the dialog once the batch reports Finished: IDCANCEL
 * if the batch was cancelled, IDOK otherwise. Cancel only asks the batch to stop and keeps
 * polling, so the dialog closes after the batch finishes.
 */
#include "app/copy_progress_dlg.h"

#include "catalogue/path_text.h"
#include "platform/ui/app_language.h"
#include "platform/ui/string_table.h"

namespace {

constexpr UINT IDS_CANCEL = 457;

// The first row is the fallback for a language without a row.
constexpr CCopyProgressDlg::Texts kTexts[] = {
    {1033, "File Copy", "Copying %1", "%1 of %2 files, %3 of %4 MB", "%1 already exists.\nReplace it?",
     "These files could not be copied:"},
    {1041, "ファイルのコピー", "%1 をコピーしています", "%2 個中 %1 個のファイル、%4 MB 中 %3 MB",
     "%1 は既に存在します。\n置き換えますか?", "次のファイルをコピーできませんでした:"},
    {1042, "파일 복사", "%1 복사 중", "파일 %2개 중 %1개, %4MB 중 %3MB", "%1 파일이 이미 있습니다.\n바꾸시겠습니까?",
     "다음 파일을 복사하지 못했습니다:"},
    {1049, "Копирование файлов", "Копирование %1", "Файлов: %1 из %2, %3 из %4 МБ", "%1 уже существует.\nЗаменить?",
     "Не удалось скопировать файлы:"},
};

// Decimal megabytes to one place: 1,234,567 bytes gives "1.2".
QString Megabytes(std::uint64_t bytes) { return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1); }

}  // namespace

CCopyProgressDlg::CCopyProgressDlg(korvi::catalogue::CopyBatch& batch, CWnd* parent)
    : CDialog(IDD, parent), m_batch(batch)
{
}

// Matched by exact LANGID; any other language, for example 1031, gets the first row.
const CCopyProgressDlg::Texts& CCopyProgressDlg::TextsFor(LANGID language)
{
    for (const Texts& texts : kTexts) {
        if (texts.language == language)
            return texts;
    }
    return kTexts[0];
}

BOOL CCopyProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(QString::fromUtf8(TextsFor(GetLanguage()).title));
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetWindowText(korvi::ui::LoadResourceString(IDS_CANCEL, GetLanguage()));
    ShowProgress();
    // The batch starts from the loop, with the dialog on screen.
    SetTimer(kPollTimer, kPollMs);
    return TRUE;
}

void CCopyProgressDlg::OnTimer(UINT_PTR id)
{
    if (id != kPollTimer)
        return CDialog::OnTimer(id);
    // Called on each poll, not only the first.
    m_batch.Start();
    ShowProgress();
    if (m_batch.Finished()) {
        KillTimer(kPollTimer);
        EndDialog(m_batch.Cancelled() ? IDCANCEL : IDOK);
    }
}

void CCopyProgressDlg::OnCancel()
{
    // The dialog ends when the batch has cleaned up, at the next poll.
    m_batch.Cancel();
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
    // The timer is re-armed so the next poll can see Finished and end the dialog.
    if (!HasEnded())
        SetTimer(kPollTimer, kPollMs);
}

void CCopyProgressDlg::ShowProgress()
{
    const Texts& texts = TextsFor(GetLanguage());
    const QString name = korvi::catalogue::PathText(m_batch.Current().filename().string());
    if (CWnd* current = GetDlgItem(IDC_CURRENT))
        current->SetWindowText(QString::fromUtf8(texts.copying).arg(name));
    if (CWnd* counts = GetDlgItem(IDC_COUNTS))
        counts->SetWindowText(QString::fromUtf8(texts.counts)
                                  .arg(m_batch.FilesDone())
                                  .arg(m_batch.FileCount())
                                  .arg(Megabytes(m_batch.CopiedBytes()), Megabytes(m_batch.TotalBytes())));
}
