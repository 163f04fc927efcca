// korvi-gallery: every skinned control in its states on a dark page, written to a PNG (and shown
// in a window with --show), so anyone can look at them, in the program's own skin bitmaps.
//
//   korvi-gallery [--show] [OUTPUT.png]      default output: korvi-gallery.png
#include "platform/ui/cbutton.h"
#include "platform/ui/ccombobox.h"
#include "platform/ui/cdc.h"
#include "platform/ui/cedit.h"
#include "platform/ui/cmfclistctrl.h"
#include "platform/ui/csliderctrl.h"
#include "platform/ui/cwnd.h"
#include "skin/cell_check_box.h"
#include "skin/config_list_ctrl.h"
#include "skin/ryx_combo_box.h"
#include "skin/ryx_combo_box_model.h"
#include "skin/ryx_file_list_verticle_scrollbar.h"
#include "skin/ryx_image_edit.h"
#include "skin/ryx_image_slider.h"
#include "skin/ryx_skin_button.h"
#include "skin/ryx_skin_button_repeat.h"
#include "skin/ryx_static_trans.h"
#include "skin/ryx_tab_dialog.h"
#include "skin/ryx_trans_dlg.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The program's skin bitmaps the gallery dresses its controls in (resources/skin/inventory.tsv).
constexpr UINT kPushNormal = 442, kPushHovered = 443, kPushPressed = 444;
constexpr UINT kSliderChannel = 209, kSliderFilled = 210, kSliderThumb = 213;
constexpr UINT kTimeChip = 293;
constexpr UINT kEditField = 295;
// Each row holds one page button's three bitmaps; Build passes a row to SetBitmaps in column
// order, so the checked art fills the slot that plain buttons give to their pressed art.
constexpr UINT kTabs[3][3] = {{232, 234, 233}, {235, 242, 237}, {246, 248, 247}};  // normal, checked, hovered
// Button places buttons 104 pixels apart, so each 100-pixel button leaves a 4-pixel gap: x runs
// 20, 124, 228, 332, 436.
constexpr int kButtonWidth = 100, kButtonHeight = 28;

// The dark page with a caption over each group of controls.
class Page : public CWnd {
public:
    // One line of text, drawn left-aligned and vertically centred inside rect.
    struct Caption {
        CRect rect;
        QString text;
    };
    // Build fills this before the page is shown; OnPaint draws every entry on each paint.
    std::vector<Caption> captions;

protected:
    // Paints the whole client area in the page colour, then every caption over it with a
    // transparent background.
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, RGB(28, 29, 31));
        CFont font;
        font.CreateFont(13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, QStringLiteral("MS Sans Serif"));
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0xa6, 0xa9, 0xaf));  // 7 : 1 on the page
        for (Caption& c : captions)
            dc.DrawText(c.text, &c.rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    }
};

// A plain child dialog of template 258 that fills itself with one colour: a page of the tab host.
class ColourPage : public CDialog {
public:
    // The label is drawn centred over the colour, so each tab page shows which page it is.
    explicit ColourPage(COLORREF colour, QString label)
        : CDialog(CRyxTabDialog::IDD), colour_(colour), label_(std::move(label))
    {
    }

protected:
    // The whole client area takes colour_, so the switch from page to page shows at a glance.
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, colour_);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(200, 200, 200));
        dc.DrawText(label_, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

private:
    COLORREF colour_;
    QString label_;
};

// A rounded-corner window in the settings window's grey, so its corners show on the page.
class RoundedWindow : public CRyxTransDlg {
public:
    // Uses the tab dialog's template, the same one ColourPage uses.
    RoundedWindow() : CRyxTransDlg(CRyxTabDialog::IDD) {}

protected:
    // Returning TRUE tells the framework the background is painted, so the grey stays and the
    // rounded corners show against the page.
    BOOL OnEraseBkgnd(CDC* dc) override
    {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(client, RGB(62, 64, 68));
        return TRUE;
    }
};

// Owns every window of the gallery. Members are destroyed in reverse order of declaration, so
// rounded and tabHost go first, then the tab pages, the controls and finally the page.
struct Gallery {
    Page page;
    std::vector<std::unique_ptr<CWnd>> controls;
    std::vector<std::unique_ptr<ColourPage>> tabPages;
    std::unique_ptr<CRyxTabDialog> tabHost;
    std::unique_ptr<RoundedWindow> rounded;
    // The list's playing-row query returns this value, so row index 4 (labelled "5") is drawn in
    // the playing colour.
    int playingRow = 4;

    // Moves ownership into controls and hands back a raw pointer for configuring the control. The
    // pointer stays valid after later pushes, because only the unique_ptr moves when the vector
    // grows.
    template <typename T>
    T* Add(std::unique_ptr<T> control)
    {
        T* raw = control.get();
        controls.push_back(std::move(control));
        return raw;
    }

    // Adds WS_VISIBLE and makes the page the parent. Bitmaps go in the order normal, pressed,
    // hovered, with zero in the last two slots.
    CRyxSkinButton* Button(const QString& text, DWORD style, int x, int y, UINT id)
    {
        auto* button = Add(std::make_unique<CRyxSkinButton>());
        button->Create(text, style | WS_VISIBLE, CRect(x, y, x + kButtonWidth, y + kButtonHeight), &page, id);
        button->SetBitmaps(kPushNormal, kPushPressed, kPushHovered, 0, 0);
        return button;
    }

    // The page is created first because every control below takes &page as its parent.
    void Build()
    {
        page.CreateEx(WS_POPUP, CRect(0, 0, 1022, 682), nullptr, 0, QStringLiteral("KORVI control gallery"));
        // Each caption is a 530 × 18 strip; caption(20, 12) covers y 12 to 30, so the buttons
        // under it start at y 34.
        auto caption = [&](int x, int y, const QString& text) {
            page.captions.push_back({CRect(x, y, x + 530, y + 18), text});
        };

        // Buttons: normal, hovered, pressed, focused, disabled; check box and radio group.
        caption(20, 12, QStringLiteral("CRyxSkinButton: normal, hovered, pressed, focused, disabled"));
        Button(QStringLiteral("Normal"), BS_PUSHBUTTON, 20, 34, 1001);
        CRyxSkinButton* hovered = Button(QStringLiteral("Hovered"), BS_PUSHBUTTON, 124, 34, 1002);
        // A mouse move at (10, 10), inside the button, puts it in its hovered look without a real
        // cursor.
        hovered->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
        Button(QStringLiteral("Pressed"), BS_PUSHBUTTON, 228, 34, 1003)->SetState(TRUE);
        Button(QStringLiteral("Focused"), BS_PUSHBUTTON, 332, 34, 1004)->SetFocus();
        Button(QStringLiteral("Disabled"), BS_PUSHBUTTON, 436, 34, 1005)->EnableWindow(FALSE);

        caption(20, 72, QStringLiteral("check boxes, radio group, repeat button"));
        // WS_GROUP on each check box keeps it in a group of its own.
        Button(QStringLiteral("Check"), BS_AUTOCHECKBOX | WS_GROUP, 20, 94, 1010)->SetCheck(1);
        Button(QStringLiteral("Check"), BS_AUTOCHECKBOX | WS_GROUP, 124, 94, 1011);
        // Radio 1 opens a group and Radio 2 joins it, having no WS_GROUP.
        CRyxSkinButton* radio = Button(QStringLiteral("Radio 1"), BS_AUTORADIOBUTTON | WS_GROUP, 228, 94, 1012);
        Button(QStringLiteral("Radio 2"), BS_AUTORADIOBUTTON, 332, 94, 1013)->SetCheck(1);
        // Radio 1 is cleared explicitly, so only Radio 2 shows as checked.
        radio->SetCheck(0);
        // WS_GROUP here ends the radio group before the repeat button.
        auto* repeat = Add(std::make_unique<CRyxSkinButtonRepeat>());
        repeat->Create(QStringLiteral("Repeat"), WS_VISIBLE | WS_GROUP, CRect(436, 94, 436 + kButtonWidth, 122), &page,
                       1014);
        repeat->SetBitmaps(kPushNormal, kPushPressed, kPushHovered);

        // Sliders: empty, half, full, pressed, focused.
        caption(20, 134, QStringLiteral("CRyxImageSlider: 0 %, 50 %, 100 %, 30 % pressed, 70 % disabled"));
        // Index i draws the slider at y 156 + 20 i; the last one ends at 256, above the next
        // caption at 262. Indexes 3 and 4 also become pressed and disabled below.
        const int positions[] = {0, 50, 100, 30, 70};
        for (int i = 0; i < 5; ++i) {
            auto* slider = Add(std::make_unique<CRyxImageSlider>());
            slider->Create(WS_VISIBLE, CRect(20, 156 + i * 20, 411, 176 + i * 20), &page, 1020 + static_cast<UINT>(i));
            slider->SetRange(0, 100);
            slider->SetPos(positions[i]);
            // The same thumb bitmap fills all three thumb slots.
            slider->SetBitmaps(kSliderChannel, kSliderFilled, kSliderThumb, kSliderThumb, kSliderThumb);
            if (i == 3)
                slider->m_bPressed = 1;
            if (i == 4)
                slider->EnableWindow(FALSE);
        }

        // Statics and edits.
        caption(20, 262, QStringLiteral("CRyxStaticTrans: transparent, coloured, bitmap, bold underlined"));
        // Every label sits in the row at y 284 with a 128 × 26 box; a caller may resize it
        // afterwards.
        auto label = [&](const QString& text, int x, UINT id) {
            auto* s = Add(std::make_unique<CRyxStaticTrans>());
            s->Create(text, WS_VISIBLE | SS_CENTERIMAGE, CRect(x, 284, x + 128, 310), &page, id);
            return s;
        };
        label(QStringLiteral("Transparent"), 20, 1030);
        label(QStringLiteral("Coloured"), 150, 1031)->m_crBackground = RGB(60, 30, 30);
        CRyxStaticTrans* badge = label(QStringLiteral("01:23"), 280, 1032);
        // Shrinks the badge to 50 × 13, starting at y 290. The 11-pixel bold font fits that
        // height.
        badge->MoveWindow(280, 290, 50, 13);
        badge->SetFontHeight(11);
        badge->SetFontWeight(FW_BOLD);
        // Dark text, to stand on the chip bitmap set next.
        badge->m_crText = RGB(0x21, 0x22, 0x24);
        badge->SetBackgroundBitmap(kTimeChip);
        CRyxStaticTrans* strong = label(QStringLiteral("Bold underline"), 414, 1033);
        strong->SetFontWeight(FW_BOLD);
        strong->SetUnderline();
        strong->m_crText = RGB(211, 211, 211);

        caption(20, 318, QStringLiteral("CRyxImageEdit: plain, bitmap background, password, disabled"));
        // Every edit sits at y 340 and is 19 pixels tall; ES_AUTOHSCROLL is always added.
        auto edit = [&](DWORD style, int x, int width, UINT id, const QString& text) {
            auto* e = Add(std::make_unique<CRyxImageEdit>());
            e->Create(style | WS_VISIBLE | ES_AUTOHSCROLL, CRect(x, 340, x + width, 359), &page, id);
            e->SetWindowText(text);
            return e;
        };
        edit(0, 20, 100, 1040, QStringLiteral("2026/12/12"));
        edit(ES_CENTER, 130, 195, 1041, QStringLiteral("KX2-F"))->SetBackgroundBitmap(kEditField);
        edit(ES_PASSWORD, 335, 95, 1042, QStringLiteral("secret"));
        edit(0, 440, 92, 1043, QStringLiteral("disabled"))->EnableWindow(FALSE);

        // Combo boxes.
        caption(20, 374, QStringLiteral("CRYXComboBox, CRYXComboBoxModel: normal, hovered, dropped"));
        auto* combo = Add(std::make_unique<CRYXComboBox>());
        combo->Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(20, 396, 200, 420), &page, 1050);
        // The item strings are plain ASCII, read as Latin-1.
        for (const char* item : {"1920 x 1080 (30 fps)", "1280 x 720 (30 fps)"})
            combo->AddString(QString::fromLatin1(item));
        // Selecting index 0 makes the closed box show its first item.
        combo->SetCurSel(0);
        // Three models at x 220, 324 and 428, each 92 wide. Index 0 selects KX1; the others select
        // KX2 and set the hover or dropped flag directly, so these states draw without any input.
        for (int i = 0; i < 3; ++i) {
            auto* model = Add(std::make_unique<CRYXComboBoxModel>());
            model->Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VISIBLE,
                          CRect(220 + i * 104, 394, 312 + i * 104, 422), &page, 1051 + static_cast<UINT>(i));
            model->AddString(QStringLiteral("KX1"));
            model->AddString(QStringLiteral("KX2"));
            model->SetCurSel(i == 0 ? 0 : 1);
            model->m_bHover = i == 1;
            model->m_bDropped = i == 2;
        }

        // The platform controls underneath, in the desktop's own look.
        caption(20, 434, QStringLiteral("platform controls: button, edit, combo, slider, list"));
        auto* push = Add(std::make_unique<CButton>());
        push->Create(QStringLiteral("Push"), WS_VISIBLE, CRect(20, 456, 110, 482), &page, 1070);
        auto* box = Add(std::make_unique<CButton>());
        box->Create(QStringLiteral("Check box"), BS_AUTOCHECKBOX | WS_VISIBLE | WS_GROUP, CRect(120, 456, 230, 482),
                    &page, 1071);
        box->SetCheck(1);
        auto* option = Add(std::make_unique<CButton>());
        option->Create(QStringLiteral("Radio"), BS_AUTORADIOBUTTON | WS_VISIBLE | WS_GROUP, CRect(240, 456, 330, 482),
                       &page, 1072);
        auto* plainEdit = Add(std::make_unique<CEdit>());
        plainEdit->Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(340, 456, 532, 482), &page, 1073);
        plainEdit->SetWindowText(QStringLiteral("CEdit"));
        auto* plainCombo = Add(std::make_unique<CComboBox>());
        plainCombo->Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(20, 492, 200, 518), &page, 1074);
        plainCombo->AddString(QStringLiteral("CComboBox"));
        plainCombo->SetCurSel(0);
        auto* plainSlider = Add(std::make_unique<CSliderCtrl>());
        plainSlider->Create(WS_VISIBLE, CRect(220, 492, 532, 518), &page, 1075);
        plainSlider->SetPos(35);
        auto* plainList = Add(std::make_unique<CMFCListCtrl>());
        plainList->Create(WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, CRect(20, 528, 532, 660), &page,
                          1076);
        // Columns get empty titles.
        plainList->InsertColumn(0, QString(), LVCFMT_LEFT, 160);
        plainList->InsertColumn(1, QString(), LVCFMT_RIGHT, 120);
        // Row r shows 40 + 7r MB, so row 0 reads 40 MB and row 11 reads 117 MB.
        for (int row = 0; row < 12; ++row) {
            plainList->InsertItem(row, QStringLiteral("CMFCListCtrl row %1").arg(row + 1));
            plainList->SetItemText(row, 1, QStringLiteral("%1 MB").arg(40 + row * 7));
        }
        // Selects the second row.
        plainList->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

        // The list with check cells, a selected row, the playing row and its scroll bar.
        caption(560, 12, QStringLiteral("CConfigListCtrl + CRyxFileListVerticleScrollbar"));
        // Id 1029 is one of the ids the list header names.
        auto* list = Add(std::make_unique<CConfigListCtrl>());
        list->Create(
            WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER,
            CRect(560, 34, 982, 34 + 21 * 14), &page, 1029);
        // Column 3 is the check column; column 4 has zero width. The visible columns take 380 of
        // the list's 422 pixels.
        const int widths[] = {40, 220, 60, 60, 0};
        for (int c = 0; c < 5; ++c)
            list->InsertColumn(c, QString(), LVCFMT_LEFT, widths[c]);
        // Row r gets the name 20261212_<101500 + 100r>_NOR_F.MP4, running from 101500 to 105400.
        // Rows 0, 3, 6 and so on read EVT in column 2.
        for (int row = 0; row < 40; ++row) {
            list->InsertItem(row, QString::number(row + 1));
            list->SetItemText(row, 1, QStringLiteral("20261212_%1_NOR_F.MP4").arg(101500 + row * 100));
            list->SetItemText(row, 2, row % 3 == 0 ? QStringLiteral("EVT") : QStringLiteral("NOR"));
            // The list takes ownership of each check cell.
            list->SetCheckCell(row, new CCellCheckBox());
            // Rows 1, 5, 9 and so on get the text "1" in the check cell.
            if (row % 4 == 1)
                list->GetCell(row, 3)->SetText(QStringLiteral("1"));
        }
        // Row 2 becomes both the selected and the focused row.
        list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The query reads playingRow on each call, so changing the field moves the highlight. The
        // lambda holds this; the list lives in controls, so the gallery outlives it.
        list->SetPlayingRowQuery([this] { return playingRow; });
        list->CreateVerticalScrollbar();
        list->UpdateLayout();
        // Scrolls 21 pixels down, so the list and its bar do not sit at the very top.
        list->Scroll(CSize(0, 21));

        // The dialog bases: a rounded-corner window hosting the tab dialog with three pages.
        caption(560, 356, QStringLiteral("CRyxTransDlg (rounded corners) hosting CRyxTabDialog"));
        // A child of the page, placed at (560, 378) with a size of 440 × 290.
        rounded = std::make_unique<RoundedWindow>();
        rounded->Create(CRyxTabDialog::IDD, &page);
        rounded->MoveWindow(560, 378, 440, 290);
        rounded->ShowWindow(SW_SHOW);
        // The tab dialog's parent is the rounded window.
        tabHost = std::make_unique<CRyxTabDialog>(rounded.get());
        tabHost->Create();
        const COLORREF colours[] = {RGB(40, 48, 60), RGB(60, 40, 40), RGB(40, 60, 44)};
        for (int i = 0; i < 3; ++i) {
            auto* tabButton = Add(std::make_unique<CRyxSkinButton>());
            // The settings window's page buttons carry their words in their art.
            tabButton->Create(QString(), BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), CRect(0, 0, 66, 49),
                              rounded.get(), 1060 + static_cast<UINT>(i));
            tabButton->SetBitmaps(kTabs[i][0], kTabs[i][1], kTabs[i][2]);
            auto pageDialog = std::make_unique<ColourPage>(colours[i], QStringLiteral("page %1").arg(i + 1));
            // Each page is created as a child of the tab host before AddPage receives it.
            pageDialog->Create(CRyxTabDialog::IDD, tabHost.get());
            tabHost->AddPage(pageDialog.get(), tabButton);
            // Ownership moves only after AddPage has taken the raw pointers; the objects
            // themselves do not move.
            tabPages.push_back(std::move(pageDialog));
        }
        // The button row's place must be set before LayoutButtons reads it.
        tabHost->m_nButtonY = 4;
        tabHost->m_nFirstButtonX = 12;
        // The host fills the rounded window below y 56, since 56 + 234 = 290, the window's height.
        tabHost->MoveWindow(0, 56, 440, 234);
        tabHost->ShowWindow(SW_SHOW);
        tabHost->LayoutButtons();
        tabHost->ShowPages();
        // Checks the first page button by its id, 1060.
        static_cast<CButton*>(rounded->GetDlgItem(1060))->SetCheck(1);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    bool show = false;
    QString output = QStringLiteral("korvi-gallery.png");
    // Any argument other than a flag becomes the output path; if several are given, the last one
    // wins.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--show"))
            show = true;
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::printf("usage: korvi-gallery [--show] [OUTPUT.png]\n");
            return 0;
        } else
            output = arg;
    }
    // Without --show, and when no platform is chosen in the environment, Qt renders offscreen, so
    // no display is needed to write the PNG.
    if (!show && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No registry is bound: the controls' usage marks go nowhere, and never into the machine's.

    QApplication app(argc, argv);
    // Built after QApplication, which must exist before any widget.
    Gallery gallery;
    gallery.Build();
    gallery.page.ShowWindow(SW_SHOW);
    // Runs the pending events, so the page has painted before it is grabbed.
    QApplication::processEvents();
    // Renders the page widget and its children into an image.
    const QImage image = gallery.page.Widget()->grab().toImage();
    // A failed save reports the path and exits with status 1.
    if (!image.save(output)) {
        std::fprintf(stderr, "korvi-gallery: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s\n", qPrintable(output));
    // With --show the window stays up until it is closed; otherwise the program ends once the PNG
    // is written.
    return show ? QApplication::exec() : 0;
}
