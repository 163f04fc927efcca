// The card and its recordings in the main window: finding the card and its model, reacting to its
// removal, the recordings lists and their filters, kept in step with the file list panel.
#include "app/korvi_player_dlg.h"

#include "app/app_log.h"
#include "app/language_choice.h"
#include "app/twin_lists.h"
#include "catalogue/card_model.h"
#include "catalogue/path_text.h"
#include "catalogue/recording_row.h"
#include "catalogue/recording_scan.h"
#include "catalogue/select_drive_dlg.h"
#include "catalogue/select_model_dlg.h"
#include "platform/shell/drive_notifications.h"
#include "platform/shell/volume_monitor.h"
#include "platform/sys/registry.h"
#include "platform/ui/modal_host.h"
#include "skin/cell_check_box.h"

using namespace korvi::app;
namespace catalogue = korvi::catalogue;

namespace {

// The position in this array is the kind: index i is kind kKindAll + i. KindOfButton relies on
// this, and FillRecordingList indexes the array with kind - 1, so the order must follow the
// catalogue's kind values.
constexpr UINT kKindButtons[] = {IDC_KIND_ALL, IDC_KIND_NORMAL, IDC_KIND_EVENT, IDC_KIND_MOTION};
constexpr UINT kCameraButtons[] = {IDC_CAMERA_ALL, IDC_CAMERA_FRONT, IDC_CAMERA_REAR};

constexpr UINT IDS_NO_CARD_DRIVE = 448;
constexpr UINT IDS_SELECT_FOLDER = 458;

// For example, IDC_KIND_EVENT sits at index 2 and gives kKindAll + 2. An id not in the array falls
// back to All rather than failing.
int KindOfButton(UINT id)
{
    for (int i = 0; i < 4; ++i) {
        if (kKindButtons[i] == id)
            return catalogue::kKindAll + i;
    }
    return catalogue::kKindAll;
}

// A new CCellCheckBox is allocated for every row and handed to SetCheckCell; nothing here keeps
// the pointer.
void AppendRow(CConfigListCtrl& list, int row, const QStringList& texts)
{
    list.InsertItem(row, texts);
    list.SetCheckCell(row, new CCellCheckBox);
}

// The value is written both into the cell control and into the check column's item text, so what
// the cell shows and what the list reports agree. Rows without a cell are skipped, and a single
// Invalidate repaints the list after every row has changed.
void SetEveryCheckCell(CConfigListCtrl& list, const QString& value)
{
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (CCellCtrl* cell = list.GetCell(row, CConfigListCtrl::kCheckColumn)) {
            cell->SetText(value);
            list.SetItemText(row, CConfigListCtrl::kCheckColumn, value);
        }
    }
    list.Invalidate();
}

}  // namespace

void CKorviPlayerDlg::MapCatalogueCommands()
{
    MapMessage(UM_STARTUP_SCAN, &CKorviPlayerDlg::OnStartupScan);
    MapMessage(UM_DRIVE_NOTIFY, &CKorviPlayerDlg::OnDriveNotify);
    MapCommand(IDC_MODEL_BOX, CBN_SELCHANGE, &CKorviPlayerDlg::OnModelSelChange);
    // The kind buttons are mapped as one range, so IDC_KIND_ALL through IDC_KIND_MOTION must stay
    // consecutive ids with no other command id between them.
    MapCommandRange(IDC_KIND_ALL, IDC_KIND_MOTION, &CKorviPlayerDlg::OnKindFilter);
    // Each camera button is mapped as its own one-id range, so this mapping does not depend on the
    // three ids being consecutive.
    for (UINT id : kCameraButtons)
        MapCommandRange(id, id, &CKorviPlayerDlg::OnCameraFilter);
    MapCommand(IDC_CALENDAR, &CKorviPlayerDlg::OnCalendar);
    MapCommand(IDC_FOLDER, &CKorviPlayerDlg::OnFolder);
    MapCommand(IDC_CHECK_ALL, &CKorviPlayerDlg::OnCheckAll);
    MapNotify(IDC_RECORDINGS_LIST, NM_CLICK, &CKorviPlayerDlg::OnListClick);
    MapCommand(IDC_SETTINGS, &CKorviPlayerDlg::OnSettings);
}

// --- check states, both windows

void CKorviPlayerDlg::SetCheckBoth(UINT id, int check)
{
    // The main window's button is set by BM_SETCHECK. The twin is set only once the panel window
    // exists, and only when TwinOf finds one for this id.
    if (CWnd* button = GetDlgItem(id))
        button->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    if (m_fileListPanel.IsWindow()) {
        if (CRyxSkinButton* twin = m_fileListPanel.TwinOf(id))
            twin->SetCheck(check);
    }
}

bool CKorviPlayerDlg::IsChecked(UINT id)
{
    CWnd* button = GetDlgItem(id);
    // A missing control counts as unchecked.
    return button && button->SendMessage(BM_GETCHECK) != 0;
}

int CKorviPlayerDlg::CheckedKind()
{
    for (UINT id : kKindButtons) {
        if (IsChecked(id))
            return KindOfButton(id);
    }
    return 0;
}

bool CKorviPlayerDlg::HasRemovableDrive() const
{
    // False when no volume monitor was supplied, as well as when none of its drives is removable.
    return m_services.volumes && !korvi::shell::RemovableDrives(*m_services.volumes).empty();
}

// --- the card

bool CKorviPlayerDlg::ChooseCardDrive()
{
    CSelectDriveDlg chooser(m_services.volumes, this);
    if (chooser.DoModal() != IDOK)
        return false;
    // Picking the root already in use counts as no change: false is returned and the lists are not
    // refilled.
    if (chooser.m_strRoot == m_strRootPath)
        return false;
    m_strRootPath = chooser.m_strRoot;
    // A card drive replaces a folder chosen with the Folder command, so folder mode is turned off.
    m_bFolderMode = 0;

    // The card's own settings name its model. When they do not, the user is asked, and anything
    // but OK with "KX1" (cancelling included) gives KX2.
    int model = catalogue::LoadCardSettings(catalogue::PathBytes(m_strRootPath), m_settings);
    if (model == catalogue::kModelNone) {
        CSelectModelDlg modelChooser(this);
        const bool kx1 = modelChooser.DoModal() == IDOK && modelChooser.m_strModel == QLatin1String("KX1");
        model = kx1 ? catalogue::kModelKX1 : catalogue::kModelKX2;
    }
    qCInfo(lcApp) << "card at" << m_strRootPath << "model" << model;
    SetModelType(model);
    // Combo index 0 is KX1 and 1 is KX2, the same mapping OnModelSelChange reverses.
    m_comboModel.SetCurSel(model == catalogue::kModelKX1 ? 0 : 1);
    m_comboModel.Invalidate();

    // SetModelType has already refilled the lists with the checked kind. This second fill uses All
    // with the date filter off, so a newly chosen card starts unfiltered.
    FillRecordingList(catalogue::kKindAll, FALSE);
    return true;
}

void CKorviPlayerDlg::SetModelType(int type)
{
    if (type == catalogue::kModelNone)
        return;
    if (type != catalogue::kModelKX1 && type != catalogue::kModelKX2) {
        m_nModelType = catalogue::kModelNone;
        return;
    }
    m_nModelType = type;
    HKEY key = nullptr;
    // Only types 1 and 2 reach the registry's modeltype value, which ReadStoredModelType reads
    // back at the next start.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kProductKey, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegSetDwordValue(key, "modeltype", static_cast<DWORD>(type));
        RegCloseKey(key);
    }

    // KX1 has one camera: its files carry no suffix to filter by.
    const BOOL cameras = type == catalogue::kModelKX2;
    // Every model change resets the camera filter to All in both windows. For KX1 the camera
    // buttons are also disabled, so the camera suffix stays empty.
    for (UINT id : kCameraButtons) {
        SetCheckBoth(id, id == IDC_CAMERA_ALL ? 1 : 0);
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(cameras);
        if (m_fileListPanel.IsWindow()) {
            if (CRyxSkinButton* twin = m_fileListPanel.TwinOf(id))
                twin->EnableWindow(cameras);
        }
    }

    const int kind = CheckedKind();
    // The refill keeps the checked kind and the calendar state; with no kind checked it uses All.
    FillRecordingList(kind ? kind : catalogue::kKindAll, IsChecked(IDC_CALENDAR));
}

LRESULT CKorviPlayerDlg::OnStartupScan(WPARAM, LPARAM)
{
    // At start-up a card is asked for only when a removable drive is present. Otherwise the lists
    // stay empty until a filter or the Settings command asks for a card.
    if (HasRemovableDrive())
        ChooseCardDrive();
    return 0;
}

LRESULT CKorviPlayerDlg::OnDriveNotify(WPARAM change, LPARAM event)
{
    // WPARAM carries a pointer to the DriveChange; a zero WPARAM is dropped before the cast.
    if (!change)
        return 0;
    const auto* drive = reinterpret_cast<const korvi::shell::DriveChange*>(change);
    qCDebug(lcApp) << (event == korvi::shell::SHCNE_DRIVEADD ? "drive added:" : "drive removed:")
                   << catalogue::PathText(drive->root);
    // Insertions are ignored: the user picks a card with a filter, Settings or similar command.
    if (event != korvi::shell::SHCNE_DRIVEREMOVED)
        return 0;
    const QString root = catalogue::PathText(drive->root);
    // Only the removal of the drive the window is rooted at matters; an empty root or another
    // drive changes nothing. A root chosen with the Folder command matches only if its path text
    // equals the removed drive's root.
    if (root.isEmpty() || root != m_strRootPath)
        return 0;
    qCInfo(lcApp) << "the card at" << root << "was removed";

    // Playback ends with the card: the graph stopped and closed, the tick stopped.
    m_transport.Stop();
    ShowPlayingLook(false);
    m_strRootPath.clear();
    m_nCurrentRow = -1;

    // Rows, kind checks, video, labels and sliders return to their empty state. The speed slider
    // goes back to 5, not 0.
    m_listRecordings.DeleteAllItems();
    if (m_fileListPanel.IsWindow())
        m_fileListPanel.m_listFiles.DeleteAllItems();
    for (UINT id : kKindButtons)
        SetCheckBoth(id, 0);

    m_videoWindow.ShowWindow(SW_HIDE);
    m_staticFileName.SetWindowText(QString());
    m_staticElapsed.SetWindowText(QStringLiteral("00:00:00"));
    m_staticDuration.SetWindowText(QStringLiteral("00:00:00"));
    m_sliderPosition.SetPos(0);
    m_sliderSpeed.SetPos(5);
    m_sliderBrightness.SetPos(0);
    for (CWnd* control : std::initializer_list<CWnd*>{&m_staticFileName, &m_staticElapsed, &m_staticDuration,
                                                      &m_sliderPosition, &m_sliderSpeed, &m_sliderBrightness})
        control->Invalidate();

    // Both settings records read from the card are reset, so the model keeps none of the removed
    // card's values.
    korvi::settings::CSettingsInfo::Reset(m_settings.m_pcmRecord);
    korvi::settings::CSettingsInfo::Reset(m_settings.m_deviceRecord);

    // Mode and map state are reset as values only; Invalidate repaints the window with them.
    m_nWindowMode = kWindowNormal;
    m_nMapState = kMapNone;
    Invalidate();
    return 0;
}

// Adding 1 turns the combo index into the model type. A selection of -1, if GetCurSel reports
// none, gives 0, which SetModelType ignores.
void CKorviPlayerDlg::OnModelSelChange() { SetModelType(m_comboModel.GetCurSel() + 1); }

// --- the lists

void CKorviPlayerDlg::FillRecordingList(int kind, BOOL dateFilterOn)
{
    m_listRecordings.DeleteAllItems();
    if (m_fileListPanel.IsWindow())
        m_fileListPanel.m_listFiles.DeleteAllItems();
    for (UINT id : kKindButtons)
        SetCheckBoth(id, 0);
    // Every kind check is cleared first and then only the requested kind's button is set. A kind
    // outside 1 to 4 leaves all unchecked, and the kind code below falls back to All.
    if (kind >= catalogue::kKindAll && kind <= catalogue::kKindMotion)
        SetCheckBoth(kKindButtons[kind - 1], 1);

    std::string_view suffix;
    // The suffix follows the first checked camera button; with none checked it stays empty, the
    // same as All.
    if (IsChecked(IDC_CAMERA_ALL))
        suffix = "";
    else if (IsChecked(IDC_CAMERA_FRONT))
        suffix = "_F";
    else if (IsChecked(IDC_CAMERA_REAR))
        suffix = "_R";
    const int checkedKind = CheckedKind();
    const std::string_view kindCode = catalogue::KindCode(checkedKind ? checkedKind : catalogue::kKindAll);

    // Without a card there is nothing to list; an empty root must not become a relative folder.
    if (m_strRootPath.isEmpty())
        return;
    const std::string folder = catalogue::RecordingsFolder(catalogue::PathBytes(m_strRootPath), m_bFolderMode != 0);
    // The scan returns the rows in the list's order: the one sort is done there.
    ScanRecordingFolder(catalogue::PathText(folder), kindCode, suffix, dateFilterOn);
}

void CKorviPlayerDlg::ScanRecordingFolder(const QString& folder, std::string_view kindCode,
                                          std::string_view cameraSuffix, BOOL dateFilterOn)
{
    CConfigListCtrl* panelList = m_fileListPanel.IsWindow() ? &m_fileListPanel.m_listFiles : nullptr;
    // Redraw is off on both lists during the append, so no insert repaints; the function has no
    // early return, so redraw is always turned back on.
    m_listRecordings.SetRedraw(FALSE);
    if (panelList)
        panelList->SetRedraw(FALSE);

    catalogue::RecordingFilter filter;
    filter.kindCode = kindCode;
    filter.cameraSuffix = cameraSuffix;
    filter.modelType = m_nModelType;
    // Without the date filter, `filter.day` keeps its default.
    if (dateFilterOn)
        filter.day = catalogue::DayText(m_dateFilter);
    const std::vector<catalogue::Recording> found =
        catalogue::ScanRecordingFolder(catalogue::PathBytes(folder), filter);

    // Rows are appended after any already present. Both lists get the same index, so a row number
    // means the same recording in either list.
    int row = m_listRecordings.GetItemCount();
    for (const catalogue::Recording& recording : found) {
        const QStringList texts = catalogue::RecordingRowTexts(recording);
        AppendRow(m_listRecordings, row, texts);
        if (panelList)
            AppendRow(*panelList, row, texts);
        ++row;
    }

    m_listRecordings.SetRedraw(TRUE);
    if (panelList)
        panelList->SetRedraw(TRUE);
}

// --- commands

bool CKorviPlayerDlg::EnsureRootPath()
{
    if (!m_strRootPath.isEmpty())
        return true;
    return ChooseCardDrive() && !m_strRootPath.isEmpty();
}

void CKorviPlayerDlg::OnKindFilter(UINT id)
{
    // Any filter change unchecks Check All, since the rows it checked are about to be replaced.
    SetCheckBoth(IDC_CHECK_ALL, 0);
    // The kind buttons are set before a card is ensured. For example, clicking Event with no root
    // opens the drive dialog, whose refills end on All; the fill below then lists Event.
    for (UINT kindButton : kKindButtons)
        SetCheckBoth(kindButton, kindButton == id ? 1 : 0);
    if (!EnsureRootPath())
        return;
    FillRecordingList(KindOfButton(id), IsChecked(IDC_CALENDAR));
}

void CKorviPlayerDlg::OnCameraFilter(UINT id)
{
    SetCheckBoth(IDC_CHECK_ALL, 0);
    if (!EnsureRootPath())
        return;
    // The camera buttons are set only once a card is there; a new drive's SetModelType has just
    // reset them to All, and this choice then applies.
    for (UINT cameraButton : kCameraButtons)
        SetCheckBoth(cameraButton, cameraButton == id ? 1 : 0);
    const int kind = CheckedKind();
    FillRecordingList(kind ? kind : catalogue::kKindAll, IsChecked(IDC_CALENDAR));
}

void CKorviPlayerDlg::OnCalendar()
{
    // The button's check state is read as the user's request: checked asks for a day.
    if (IsChecked(IDC_CALENDAR)) {
        const bool chosen = m_dlgSelectMonth.DoModal() == IDOK;
        if (chosen) {
            m_dateFilter = m_dlgSelectMonth.m_day;
            // With no kind checked, the lists are not refilled; the stored day still applies at
            // the next filter command, since the calendar stays checked.
            if (const int kind = CheckedKind())
                FillRecordingList(kind, TRUE);
        }
        // Cancelling the day chooser leaves the calendar unchecked.
        SetCheckBoth(IDC_CALENDAR, chosen ? 1 : 0);
        return;
    }
    SetCheckBoth(IDC_CALENDAR, 0);
    if (const int kind = CheckedKind())
        FillRecordingList(kind, FALSE);
}

void CKorviPlayerDlg::OnFolder()
{
    if (!IsChecked(IDC_FOLDER)) {
        // The rows stay; the next filter command lists the root's Recordings folder again.
        m_bFolderMode = 0;
        SetCheckBoth(IDC_FOLDER, 0);
        return;
    }
    const QString folder = korvi::ui::Modal().ChooseFolder(this, LoadLangString(IDS_SELECT_FOLDER));
    if (folder.isEmpty()) {
        m_bFolderMode = 0;
        SetCheckBoth(IDC_FOLDER, 0);
        return;
    }
    // The chosen folder replaces the card root. A later card removal no longer matches it, and
    // OnSettings sees a path that is on no card.
    m_strRootPath = folder;
    m_bFolderMode = 1;
    const int kind = CheckedKind();
    FillRecordingList(kind ? kind : catalogue::kKindAll, IsChecked(IDC_CALENDAR));
    SetCheckBoth(IDC_FOLDER, 1);
}

void CKorviPlayerDlg::OnCheckAll()
{
    // Every row's check cell takes the button's state as the text "1" or "0", in both lists.
    const bool all = IsChecked(IDC_CHECK_ALL);
    const QString value = all ? QStringLiteral("1") : QStringLiteral("0");
    SetEveryCheckCell(m_listRecordings, value);
    if (m_fileListPanel.IsWindow())
        SetEveryCheckCell(m_fileListPanel.m_listFiles, value);
    SetCheckBoth(IDC_CHECK_ALL, all ? 1 : 0);
}

void CKorviPlayerDlg::OnListClick(NMHDR* header, LRESULT*)
{
    // The clicked item's index comes from the NMITEMACTIVATE that the list sends with NM_CLICK.
    if (m_fileListPanel.IsWindow())
        FollowRowClick(m_listRecordings, m_fileListPanel.m_listFiles,
                       reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
}

void CKorviPlayerDlg::OnSettings()
{
    // Settings needs some removable drive to exist; without one, a message is shown in place of
    // the drive dialog.
    if (!HasRemovableDrive()) {
        AfxMessageBox(LoadLangString(IDS_NO_CARD_DRIVE), MB_OK);
        return;
    }
    // With no root yet, the drive dialog is offered; cancelling it ends the command.
    if (m_strRootPath.isEmpty() && (!ChooseCardDrive() || m_strRootPath.isEmpty()))
        return;
    // Evaluated twice, before and after a possible new drive choice, because ChooseCardDrive
    // changes m_strRootPath.
    const auto onCard = [this] {
        return korvi::shell::DriveHolding(*m_services.volumes, catalogue::PathBytes(m_strRootPath)).has_value();
    };
    // A folder on a fixed disk is no card: ask for the card instead.
    if (!onCard()) {
        if (!ChooseCardDrive())
            return;
        // The folder root was replaced by a card, so the Folder button is unchecked;
        // ChooseCardDrive has already cleared m_bFolderMode.
        SetCheckBoth(IDC_FOLDER, 0);
    }
    // If the root is still off a card after the new choice, no window opens.
    if (onCard())
        OpenSettingsWindow();
}

void CKorviPlayerDlg::OpenSettingsWindow()
{
    qCInfo(lcApp) << "settings window for the card at" << m_strRootPath;
    // The previous window is destroyed before the new one is made, so at most one settings window
    // exists.
    m_pSettingsDlg.reset();
    m_pSettingsDlg = std::make_unique<CSettingsDlg>(static_cast<korvi::settings_ui::SettingsWindowOwner&>(*this), this);
    // A failed Create leaves the pointer null, as it is before the first opening.
    if (!m_pSettingsDlg->Create()) {
        m_pSettingsDlg.reset();
        return;
    }
    m_pSettingsDlg->ShowWindow(SW_SHOW);
}

std::string CKorviPlayerDlg::CardRoot() const { return catalogue::PathBytes(m_strRootPath); }

korvi::settings_ui::CardFormatOwner* CKorviPlayerDlg::CardFormat()
{
    // Formatting is offered only when a formatter service was supplied; null tells the settings
    // window there is none.
    return m_services.formatter ? static_cast<korvi::settings_ui::CardFormatOwner*>(this) : nullptr;
}

void CKorviPlayerDlg::ReleaseCard()
{
    // Playback is stopped and the player closed before the card is formatted.
    StopPlayback();
    m_player.Close();
}

void CKorviPlayerDlg::EmptyRecordingLists()
{
    // Only the rows are removed; root, model and filter states are kept.
    m_listRecordings.DeleteAllItems();
    if (m_fileListPanel.IsWindow())
        m_fileListPanel.m_listFiles.DeleteAllItems();
}
