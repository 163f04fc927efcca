/*
 * Runs the camera settings window: it reads the card's device file and PC file, builds six tab
 * pages inside a tab host, loads them from whichever record belongs to the current unit, and on
 * save writes the collected pages back to the PC file. m_nFilesRead records which files were read,
 * and the PC record wins when both were. On a KX2 the front and rear radios switch the unit,
 * reloading the pages from the file when the file belongs to that unit and applying defaults
 * otherwise. The background also works as a handle for dragging the window.
 */
#include "settings_ui/settings_dlg.h"

#include "platform/ui/app_language.h"
#include "platform/ui/cdc.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/wait_cursor.h"
#include "settings_ui/settings_texts.h"
#include "skin/blit.h"

#include <QCursor>
#include <QWidget>

using korvi::settings::CSettingsInfo;
using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings::DeviceUnitFromFile;

namespace {

// The language string shown when Save finds the card gone or replaced.
constexpr UINT IDS_NO_CARD_DRIVE = 448;

// A skin button's place in dialog pixels and its three bitmap ids; SetLook reads only the bitmaps,
// which is why kTimeFront and kTimeRear leave the position zero.
struct ButtonLook {
    UINT id;
    int x, y, width, height;
    UINT normal, pressed, hovered;
};

// Where template 226's buttons go before the tab host lines the page buttons up.
constexpr ButtonLook kButtons[] = {
    {CSettingsDlg::IDC_SAVE, 530, 12, 36, 28, 335, 337, 336},
    {CSettingsDlg::IDC_CLOSE, 566, 12, 37, 28, 229, 231, 230},
    {CSettingsDlg::IDC_TAB_TIME, 2, 46, 67, 49, 232, 234, 233},
    {CSettingsDlg::IDC_TAB_VIDEO, 69, 46, 66, 49, 235, 242, 237},
    {CSettingsDlg::IDC_TAB_RECORD, 136, 46, 66, 49, 243, 245, 244},
    {CSettingsDlg::IDC_TAB_AUDIO, 203, 46, 66, 49, 246, 248, 247},
    {CSettingsDlg::IDC_TAB_DEVICE, 270, 46, 66, 49, 249, 251, 250},
    {CSettingsDlg::IDC_TAB_INFO, 337, 46, 68, 49, 255, 257, 256},
    {CSettingsDlg::IDC_FRONT_UNIT, 3, 48, 210, 24, 466, 468, 467},
    {CSettingsDlg::IDC_REAR_UNIT, 3, 72, 210, 24, 469, 471, 470},
};

// The date and time button carries the unit it edits on a KX2.
constexpr ButtonLook kTimeFront = {CSettingsDlg::IDC_TAB_TIME, 0, 0, 0, 0, 472, 474, 473};
constexpr ButtonLook kTimeRear = {CSettingsDlg::IDC_TAB_TIME, 0, 0, 0, 0, 475, 477, 476};

void SetLook(CRyxSkinButton& button, const ButtonLook& look)
{
    // The normal bitmap also fills the last two bitmap arguments.
    button.SetBitmaps(look.normal, look.pressed, look.hovered, look.normal, look.normal);
}

}  // namespace

// Binds each button id to its handler; file writes go through the real settings file system.
CSettingsDlg::CSettingsDlg(korvi::settings_ui::SettingsWindowOwner& owner, CWnd* parent)
    : CRyxTransDlg(IDD, parent), m_owner(owner), m_pFileSystem(&korvi::settings::RealSettingsFileSystem())
{
    MapCommand(IDC_TAB_TIME, &CSettingsDlg::OnTabTime);
    MapCommand(IDC_TAB_VIDEO, &CSettingsDlg::OnTabVideo);
    MapCommand(IDC_TAB_RECORD, &CSettingsDlg::OnTabRecord);
    MapCommand(IDC_TAB_AUDIO, &CSettingsDlg::OnTabAudio);
    MapCommand(IDC_TAB_DEVICE, &CSettingsDlg::OnTabDevice);
    MapCommand(IDC_TAB_INFO, &CSettingsDlg::OnTabInfo);
    MapCommand(IDC_SAVE, &CSettingsDlg::OnSave);
    MapCommand(IDC_CLOSE, &CSettingsDlg::OnCloseSettings);
    MapCommand(IDC_FRONT_UNIT, &CSettingsDlg::OnFrontUnit);
    MapCommand(IDC_REAR_UNIT, &CSettingsDlg::OnRearUnit);
    // The dialog keys: Escape is Close (asking to save), Enter does nothing.
    MapCommand(IDCANCEL, &CSettingsDlg::OnCloseSettings);
    MapCommand(IDOK, &CSettingsDlg::OnEnterKey);
}

// The pages go before the tab host they were created in, so no page is destroyed after its parent.
CSettingsDlg::~CSettingsDlg()
{
    m_pPageTime.reset();
    m_pPageVideo.reset();
    m_pPageRecord.reset();
    m_pPageAudio.reset();
    m_pPageDevice.reset();
    m_pPageInfo.reset();
    m_pTabHost.reset();
}

QString CSettingsDlg::LookupText(std::string_view key) { return korvi::settings_ui::LookupText(key, GetLanguage()); }

// Returns the pages in button-row order (audio before record), not member order; an entry is null
// for any page CreatePages did not make.
std::array<CSettingsPage*, 6> CSettingsDlg::Pages() const
{
    return {m_pPageTime.get(),   m_pPageVideo.get(),  m_pPageAudio.get(),
            m_pPageRecord.get(), m_pPageDevice.get(), m_pPageInfo.get()};
}

void CSettingsDlg::DoDataExchange()
{
    m_btnClose.SubclassDlgItem(IDC_CLOSE, this);
    m_btnSave.SubclassDlgItem(IDC_SAVE, this);
    m_btnTabTime.SubclassDlgItem(IDC_TAB_TIME, this);
    m_btnTabVideo.SubclassDlgItem(IDC_TAB_VIDEO, this);
    m_btnTabRecord.SubclassDlgItem(IDC_TAB_RECORD, this);
    m_btnTabAudio.SubclassDlgItem(IDC_TAB_AUDIO, this);
    m_btnTabDevice.SubclassDlgItem(IDC_TAB_DEVICE, this);
    m_btnTabInfo.SubclassDlgItem(IDC_TAB_INFO, this);
    m_staticTitle.SubclassDlgItem(IDC_TITLE, this);
    m_radioFront.SubclassDlgItem(IDC_FRONT_UNIT, this);
    m_radioRear.SubclassDlgItem(IDC_REAR_UNIT, this);
}

std::filesystem::path CSettingsDlg::ConfigPath(const char* fileName) const
{
    // For example, card root "/card" and "setting.ini" give "/card/Config/setting.ini".
    return std::filesystem::path(m_strCardRoot) / "Config" / fileName;
}

bool CSettingsDlg::CardStillThere() const
{
    const std::string root = m_owner.CardRoot();
    // Both roots must be non-empty and equal after lexical normalisation; nothing touches the
    // disk, so "a/./b" matches "a/b" while a link does not match its target.
    return !m_strCardRoot.empty() && !root.empty() &&
           std::filesystem::path(root).lexically_normal() == std::filesystem::path(m_strCardRoot).lexically_normal();
}

BOOL CSettingsDlg::OnInitDialog()
{
    CRyxTransDlg::OnInitDialog();
    m_bmpBackground.LoadBitmap(IDB_BACKGROUND);
    MoveWindow(0, 0, kWidth, kHeight);
    CenterWindow();

    m_strCardRoot = m_owner.CardRoot();
    // With no card the window opens without pages or settings, and Load, Apply and Collect later
    // find null pages and do nothing.
    if (m_strCardRoot.empty())
        return TRUE;

    CSettingsInfo& settings = Settings();
    // Ends as 0 to 3: 2 for the device file plus 1 for the PC file, so 3 means both were read.
    m_nFilesRead = 0;
    if (settings.Read(ConfigPath("setting.ini"), CSettingsInfo::kDeviceSlot) == CSettingsInfo::kReadOk)
        m_nFilesRead = 2;
    if (settings.Read(ConfigPath("setting_pcm.ini"), CSettingsInfo::kPcmSlot) == CSettingsInfo::kReadOk)
        m_nFilesRead += 1;

    // Must match kButtons entry for entry, since the loop pairs them by index.
    CRyxSkinButton* buttons[] = {&m_btnSave,     &m_btnClose,     &m_btnTabTime, &m_btnTabVideo, &m_btnTabRecord,
                                 &m_btnTabAudio, &m_btnTabDevice, &m_btnTabInfo, &m_radioFront,  &m_radioRear};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonLook& look = kButtons[i];
        buttons[i]->MoveWindow(look.x, look.y, look.width, look.height);
        SetLook(*buttons[i], look);
        buttons[i]->SetWindowText(QString());
    }
    m_btnSave.SetTooltipText(QStringLiteral("Save"));
    m_btnClose.SetTooltipText(QStringLiteral("Close"));
    m_radioFront.SetWindowText(LookupText("channelFront"));
    m_radioRear.SetWindowText(LookupText("channelRear"));

    if (ModelType() == korvi::settings_ui::SettingsWindowOwner::kModelKX2) {
        m_radioFront.ShowWindow(SW_SHOW);
        m_radioRear.ShowWindow(SW_SHOW);
        DeviceUnit fileUnit = DeviceUnit::KX2_F;
        // Rear only when the preferred record names KX2_R; with no file read FileUnit fails and
        // the front unit is chosen.
        const bool rear = FileUnit(fileUnit) && fileUnit == DeviceUnit::KX2_R;
        m_nUnit = rear ? DeviceUnit::KX2_R : DeviceUnit::KX2_F;
        m_radioRear.SetCheck(rear ? BST_CHECKED : BST_UNCHECKED);
        m_radioFront.SetCheck(rear ? BST_UNCHECKED : BST_CHECKED);
        SetLook(m_btnTabTime, rear ? kTimeRear : kTimeFront);
    } else {
        m_radioFront.ShowWindow(SW_HIDE);
        m_radioRear.ShowWindow(SW_HIDE);
        m_nUnit = DeviceUnit::KX1;
    }

    CreatePages();

    m_btnTabTime.SetCheck(BST_CHECKED);
    m_staticTitle.m_crText = RGB(247, 58, 8);
    m_staticTitle.SetFontWeight(700);
    m_staticTitle.SetFontHeight(17);
    m_staticTitle.MoveWindow(14, 108, 200, 20);
    SetTitle(LookupText("timeTitle"));
    SetTabOrder();

    // A record belonging to the current unit loads the pages, and a PC record first takes the
    // device file's MAC address when that file was read. Otherwise the user is told and the unit's
    // defaults are applied; for example, a KX1 model reading a KX2_F file gets KX1 defaults.
    const auto loadOrInitialise = [this, &settings](CSettingsRecord& record) {
        if (DeviceUnitFromFile(record.cw_device) == m_nUnit) {
            if (&record == &settings.m_pcmRecord && (m_nFilesRead & 2))
                settings.m_pcmRecord.cw_mac_address = settings.m_deviceRecord.cw_mac_address;
            LoadPages(record);
            return;
        }
        korvi::ui::Modal().MessageBox(this, LookupText("initText"), QString(), MB_OK);
        ApplyUnitDefaults();
    };
    // The PC record is preferred; the device record is used only when the PC file failed to read.
    if (m_nFilesRead & 1) {
        loadOrInitialise(settings.m_pcmRecord);
    } else if (m_nFilesRead & 2) {
        loadOrInitialise(settings.m_deviceRecord);
    } else {
        korvi::ui::Modal().MessageBox(this, LookupText("initText"), QString(), MB_OK);
        ApplyUnitDefaults();
    }
    return TRUE;
}

// Reports the unit named by the same preferred record as OnInitDialog; false, with unit untouched,
// when neither file was read.
bool CSettingsDlg::FileUnit(DeviceUnit& unit) const
{
    CSettingsInfo& settings = m_owner.Settings();
    if (m_nFilesRead & 1)
        unit = DeviceUnitFromFile(settings.m_pcmRecord.cw_device);
    else if (m_nFilesRead & 2)
        unit = DeviceUnitFromFile(settings.m_deviceRecord.cw_device);
    else
        return false;
    return true;
}

BOOL CSettingsDlg::CreatePages()
{
    m_pTabHost = std::make_unique<CRyxTabDialog>(this);
    if (!m_pTabHost->Create())
        return FALSE;
    // Each page is created as a child of the tab host; one whose Create fails is dropped again,
    // leaving its pointer null.
    const auto make = [this]<typename Page>(std::unique_ptr<Page>& page) {
        page = std::make_unique<Page>(*this);
        if (page->Create(m_pTabHost.get()))
            return true;
        page.reset();
        return false;
    };
    // In template order; the first failure leaves the later pages missing.
    if (!make(m_pPageTime) || !make(m_pPageVideo) || !make(m_pPageRecord) || !make(m_pPageAudio) ||
        !make(m_pPageDevice) || !make(m_pPageInfo))
        return FALSE;

    // The order of the button row, left to right.
    m_pTabHost->AddPage(m_pPageTime.get(), &m_btnTabTime);
    m_pTabHost->AddPage(m_pPageVideo.get(), &m_btnTabVideo);
    m_pTabHost->AddPage(m_pPageAudio.get(), &m_btnTabAudio);
    m_pTabHost->AddPage(m_pPageRecord.get(), &m_btnTabRecord);
    m_pTabHost->AddPage(m_pPageDevice.get(), &m_btnTabDevice);
    m_pTabHost->AddPage(m_pPageInfo.get(), &m_btnTabInfo);

    // On a KX2 the unit radios take the left of the row.
    m_pTabHost->m_nFirstButtonX = ModelType() == korvi::settings_ui::SettingsWindowOwner::kModelKX2 ? 213 : 2;
    m_pTabHost->MoveWindow(1, 129, 595, 602);
    m_pTabHost->ShowWindow(SW_SHOW);
    m_pTabHost->LayoutButtons();
    m_pTabHost->ShowPages();
    return TRUE;
}

void CSettingsDlg::LoadPages(const CSettingsRecord& record)
{
    // The unit follows the record even when a missing page stops the load.
    m_nUnit = DeviceUnitFromFile(record.cw_device);
    const auto pages = Pages();
    if (std::ranges::find(pages, nullptr) != pages.end())
        return;
    for (CSettingsPage* page : pages)
        page->LoadFromRecord(record);
}

void CSettingsDlg::ApplyUnitDefaults()
{
    const auto pages = Pages();
    if (std::ranges::find(pages, nullptr) != pages.end())
        return;
    for (CSettingsPage* page : pages)
        page->ApplyDefaults(m_nUnit);
}

void CSettingsDlg::CollectPages(CSettingsRecord& record)
{
    const auto pages = Pages();
    if (std::ranges::find(pages, nullptr) != pages.end())
        return;
    // The unit name goes in first and the version text last, with each page writing its fields
    // between; with a page missing the record stays empty.
    record.cw_device = korvi::settings::DeviceUnitName(m_nUnit);
    for (CSettingsPage* page : pages)
        page->CollectToRecord(record);
    record.pcm_version = LookupText("version").toStdString();
}

int CSettingsDlg::SaveSettings()
{
    // Returns kNoCard, kSaved or kNotWritten. A record equal to the PC record counts as not
    // written and leaves the card untouched.
    CWaitCursor wait;  // for the length of the save
    // A removed card, or another one in its place, gets nothing written by this window.
    if (!CardStillThere())
        return kNoCard;
    const std::filesystem::path path = ConfigPath("setting_pcm.ini");
    CSettingsRecord collected;
    CollectPages(collected);
    CSettingsInfo& settings = Settings();
    if (CSettingsInfo::RecordsDiffer(collected, settings.m_pcmRecord, m_nUnit) &&
        CSettingsInfo::WriteSettingsFile(m_nUnit, collected, path, *m_pFileSystem)) {
        // Re-reading the written file makes later comparisons on Close or Save see what is now on
        // the card.
        settings.Read(path, CSettingsInfo::kPcmSlot);
        return kSaved;
    }
    return kNotWritten;
}

void CSettingsDlg::OnSave()
{
    const int result = SaveSettings();
    if (result == kNoCard) {
        korvi::ui::Modal().MessageBox(this, LoadLangString(IDS_NO_CARD_DRIVE), QString(), MB_OK);
        return;
    }
    // A negative result other than kNoCard ends quietly with the window still open; anything else
    // shows the completion message and closes.
    if (result < 0)
        return;
    korvi::ui::Modal().MessageBox(this, LookupText("saveComplete"), QString(), MB_OK);
    OnOK();
}

void CSettingsDlg::OnCloseSettings()
{
    // Without its card nothing can be saved: no question that could only fail.
    if (CardStillThere()) {
        CSettingsRecord collected;
        CollectPages(collected);
        // Asks only when the pages differ from the PC record; whatever the answer or the save's
        // result, the window closes.
        if (CSettingsInfo::RecordsDiffer(collected, Settings().m_pcmRecord, m_nUnit) &&
            korvi::ui::Modal().MessageBox(this, LookupText("saveText"), QString(), MB_OKCANCEL) == IDOK)
            SaveSettings();
    }
    OnCancel();
}

// --- pages

void CSettingsDlg::SwitchPage(CRyxSkinButton& button, const char* titleKey)
{
    // Sending the tab host a WM_COMMAND from the button switches the page, but only when the
    // button already shows checked and the host exists.
    if (button.GetCheck() == BST_CHECKED && m_pTabHost) {
        m_pTabHost->SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(&button));
        SetTitle(LookupText(titleKey));
    }
    // Whatever happened above, the clicked tab ends as the only checked one.
    for (CRyxSkinButton* other :
         {&m_btnTabTime, &m_btnTabVideo, &m_btnTabRecord, &m_btnTabAudio, &m_btnTabDevice, &m_btnTabInfo})
        other->SetCheck(other == &button ? BST_CHECKED : BST_UNCHECKED);
}

void CSettingsDlg::OnTabTime() { SwitchPage(m_btnTabTime, "timeTitle"); }
void CSettingsDlg::OnTabVideo() { SwitchPage(m_btnTabVideo, "playTitle"); }
void CSettingsDlg::OnTabRecord() { SwitchPage(m_btnTabRecord, "recordTitle"); }
void CSettingsDlg::OnTabAudio() { SwitchPage(m_btnTabAudio, "soundTitle"); }
void CSettingsDlg::OnTabDevice() { SwitchPage(m_btnTabDevice, "deviceTitle"); }
void CSettingsDlg::OnTabInfo() { SwitchPage(m_btnTabInfo, "infoTitle"); }

void CSettingsDlg::SetTitle(const QString& text)
{
    m_staticTitle.SetWindowText(text);
    // The title's parent area and then the whole dialog are redrawn, so the previous title is not
    // left behind.
    m_staticTitle.RedrawParentArea();
    Invalidate();
}

// --- units

void CSettingsDlg::OnFrontUnit() { SwitchUnit(DeviceUnit::KX2_F); }
void CSettingsDlg::OnRearUnit() { SwitchUnit(DeviceUnit::KX2_R); }

void CSettingsDlg::SwitchUnit(DeviceUnit unit)
{
    const bool rear = unit == DeviceUnit::KX2_R;
    CRyxSkinButton& chosen = rear ? m_radioRear : m_radioFront;
    CRyxSkinButton& other = rear ? m_radioFront : m_radioRear;
    // Choosing the unit already in use only re-checks its radio and reloads nothing.
    if (m_nUnit == unit) {
        chosen.SetCheck(BST_CHECKED);
        return;
    }
    m_nUnit = unit;
    CSettingsInfo& settings = Settings();
    DeviceUnit fileUnit = DeviceUnit::KX1;
    // The file's record is used only when it belongs to the chosen unit. For example, with a KX2_F
    // file, picking rear applies rear defaults and picking front again reloads the file, dropping
    // unsaved edits.
    if (FileUnit(fileUnit) && fileUnit == unit) {
        if (m_nFilesRead & 1) {
            if (m_nFilesRead & 2)
                settings.m_pcmRecord.cw_mac_address = settings.m_deviceRecord.cw_mac_address;
            LoadPages(settings.m_pcmRecord);
        } else {
            LoadPages(settings.m_deviceRecord);
        }
    } else {
        ApplyUnitDefaults();
    }
    // The date and time tab shows which unit it edits.
    SetLook(m_btnTabTime, rear ? kTimeRear : kTimeFront);
    m_btnTabTime.Invalidate();
    chosen.SetCheck(BST_CHECKED);
    other.SetCheck(BST_UNCHECKED);
    // The information page has nothing that depends on the unit.
    for (CSettingsPage* page : Pages()) {
        if (page && page != m_pPageInfo.get())
            page->UpdateForUnit();
    }
    Invalidate();
}

// --- keyboard

BOOL CSettingsDlg::PreTranslateMessage(MSG* msg)
{
    // Handled before the base dialog sees them: Escape goes through the save question, Enter is
    // swallowed and Tab moves focus with this window's own walk.
    if (msg->message == WM_KEYDOWN) {
        switch (msg->wParam) {
        case VK_ESCAPE: OnCloseSettings(); return TRUE;
        case VK_RETURN: return TRUE;
        case VK_TAB: MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) != 0); return TRUE;
        default: break;
        }
    }
    return CRyxTransDlg::PreTranslateMessage(msg);
}

void CSettingsDlg::MoveFocus(bool backwards)
{
    // Starts from the focused widget, or from the window when the focus lies outside it.
    QWidget* window = Widget();
    QWidget* from = window->focusWidget();
    if (!from || !window->isAncestorOf(from))
        from = window;
    QWidget* next = from;
    // The chain is a ring over the window's widgets; once round is enough.
    for (int steps = 0; steps < 1000; ++steps) {
        next = backwards ? next->previousInFocusChain() : next->nextInFocusChain();
        if (next == from)
            return;
        // Takes the first widget inside the window that accepts tab focus and is visible and
        // enabled; reaching the start again leaves the focus where it was, and 1000 steps bound
        // the walk.
        if (window->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() &&
            next->isEnabled()) {
            next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

void CSettingsDlg::SetTabOrder()
{
    // Radios, then the tabs in button-row order, then Save and Close; a pair with a null widget is
    // skipped, which breaks the chain at that point.
    QWidget* chain[] = {m_radioFront.Widget(),   m_radioRear.Widget(),   m_btnTabTime.Widget(),
                        m_btnTabVideo.Widget(),  m_btnTabAudio.Widget(), m_btnTabRecord.Widget(),
                        m_btnTabDevice.Widget(), m_btnTabInfo.Widget(),  m_btnSave.Widget(),
                        m_btnClose.Widget()};
    for (size_t i = 0; i + 1 < std::size(chain); ++i) {
        if (chain[i] && chain[i + 1])
            QWidget::setTabOrder(chain[i], chain[i + 1]);
    }
}

// --- painting and moving

BOOL CSettingsDlg::OnEraseBkgnd(CDC* dc)
{
    // The bitmap is drawn at its own size from the top-left corner, and TRUE tells the framework
    // the background is already erased.
    const CSize size = m_bmpBackground.GetSize();
    korvi::skin::BlitBitmap(*dc, 0, 0, size.cx, size.cy, m_bmpBackground);
    return TRUE;
}

// The paint DC only validates the area; the bitmap comes from the erase handler and the children
// draw themselves.
void CSettingsDlg::OnPaint() { CPaintDC dc(this); }

LRESULT CSettingsDlg::OnNcHitTest(CPoint screenPoint)
{
    const LRESULT hit = CRyxTransDlg::OnNcHitTest(screenPoint);
    // The whole client area answers as caption, which OnLButtonDown uses to decide on a drag.
    return hit == HTCLIENT ? HTCAPTION : hit;
}

void CSettingsDlg::OnLButtonDown(UINT flags, CPoint point)
{
    // The caption answer makes the whole background a handle to move the window by. The press may
    // come from the tab host in its own coordinates, so the pointer's screen position is what counts.
    CPoint screen;
    GetCursorPos(&screen);
    if (SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTCAPTION) {
        CRyxTransDlg::OnLButtonDown(flags, point);
        return;
    }
    // Keeps where the pointer and the window started; capture keeps the moves and the release
    // coming here even outside the window.
    m_bDragging = true;
    m_dragPointerStart = QPoint(screen.x, screen.y);
    m_dragWindowStart = Widget()->pos();
    SetCapture();
}

void CSettingsDlg::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bDragging) {
        CRyxTransDlg::OnMouseMove(flags, point);
        return;
    }
    CPoint screen;
    GetCursorPos(&screen);
    // The window moves by the pointer's shift: a window at (100, 50) with the pointer going from
    // (300, 200) to (320, 190) moves to (120, 40).
    Widget()->move(m_dragWindowStart + QPoint(screen.x, screen.y) - m_dragPointerStart);
}

void CSettingsDlg::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_bDragging) {
        CRyxTransDlg::OnLButtonUp(flags, point);
        return;
    }
    // Ends the drag started in OnLButtonDown; releases not part of a drag go to the base dialog.
    m_bDragging = false;
    ReleaseCapture();
}
