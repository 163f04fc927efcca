// The picture of the open recording in the main window: flip and mirror, which the decoder does and
// which stay set from recording to recording, and the capture of the frame on screen to a JPEG.
#include "app/korvi_player_dlg.h"

#include "app/app_log.h"
#include "catalogue/path_text.h"
#include "platform/media/filter_parameters.h"
#include "platform/ui/modal_host.h"
#include "settings_model/atomic_file_replace.h"

#include <QBuffer>
#include <QFileInfo>
#include <algorithm>

using namespace korvi::app;

namespace {

constexpr int kNameColumn = 0;
const QString kCaptureFilter = QStringLiteral("jpeg file (*.jpg)");

QString CaptureName(const QString& base, int counter)
{
    return QStringLiteral("%1_%2.jpg").arg(base).arg(counter, 3, 10, QLatin1Char('0'));
}

// The first name of the recording's captures not yet in `folder`; the first of all when no
// capture was saved yet.
QString SuggestedCaptureName(const QString& base, const QString& folder)
{
    if (folder.isEmpty())
        return CaptureName(base, 1);
    int counter = 1;
    while (QFileInfo::exists(folder + QLatin1Char('/') + CaptureName(base, counter)))
        ++counter;
    return CaptureName(base, counter);
}

// The JPEG's bytes are encoded whole before the file is put in place, so a full disk leaves the
// name free rather than holding half a picture.
bool SaveJpeg(const QImage& frame, const QString& path)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !frame.save(&buffer, "JPG"))
        return false;
    return korvi::settings::ReplaceFileAtomically(korvi::catalogue::PathBytes(path),
                                                  std::string_view(jpeg.constData(), static_cast<size_t>(jpeg.size())));
}

}  // namespace

void CKorviPlayerDlg::MapPictureCommands()
{
    MapCommand(IDC_FLIP, &CKorviPlayerDlg::OnFlip);
    MapCommand(IDC_MIRROR, &CKorviPlayerDlg::OnMirror);
    MapCommand(IDC_CAPTURE, &CKorviPlayerDlg::OnCapture);
}

void CKorviPlayerDlg::OnFlip() { ToggleOrientation(m_bFlip, korvi::media::kDecoderFlip); }

void CKorviPlayerDlg::OnMirror() { ToggleOrientation(m_bMirror, korvi::media::kDecoderMirror); }

void CKorviPlayerDlg::ToggleOrientation(BYTE& flag, UINT parameter)
{
    // Without a recording only the flag changes: OpenRecording hands it to the next graph.
    const BYTE next = flag == 0 ? 1 : 0;
    CDShowGraph* graph = m_player.GetGraph();
    if (graph) {
        graph->SetDecoderParam(korvi::media::kDecoderOrientationOn, 1);
        graph->SetDecoderParam(parameter, next);
        graph->RepaintVideo();
    }
    flag = next;
    if (graph)
        graph->RepaintVideo();
}

void CKorviPlayerDlg::OnCapture()
{
    CDShowGraph* graph = m_player.GetGraph();
    if (m_strRootPath.isEmpty() || !graph)
        return;
    const int state = graph->GetState();
    if (state != CDShowGraph::kRunning && state != CDShowGraph::kPaused)
        return;
    const bool wasRunning = state == CDShowGraph::kRunning;

    // The decoder's native frame, with the picture's transforms and brightness as shown.
    QImage frame;
    if (!m_player.GrabFrame(&frame))
        return;
    graph->Pause();

    const QString name = m_listRecordings.GetItemText(m_nCurrentRow, kNameColumn);
    const QString suggestion =
        SuggestedCaptureName(name.left(std::max<qsizetype>(0, name.size() - 4)), m_strLastCaptureFolder);
    QString path = korvi::ui::Modal().ChooseSaveFile(this, kCaptureFilter, m_strLastCaptureFolder, suggestion);
    if (!path.isEmpty()) {
        // The ".jpg" is added below, so one typed in any letter case is dropped first.
        if (QFileInfo(path).suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
            path.chop(4);
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash > 0)
            m_strLastCaptureFolder = path.left(slash);
        path += QStringLiteral(".jpg");
        if (!SaveJpeg(frame, path))
            qCWarning(lcApp) << "cannot save the capture" << path;
    }

    // The dialog's loop may have closed the recording meanwhile (the card was removed).
    if (wasRunning) {
        if (CDShowGraph* still = m_player.GetGraph())
            still->Run();
    }
}
