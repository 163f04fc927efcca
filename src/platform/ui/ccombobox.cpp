/*
 * Backs CComboBox with a QComboBox subclass and turns the combo-box messages sent to DefWindowProc
 * into QComboBox calls. ComboWidget reports the list opening and closing to the owner as
 * CBN_DROPDOWN and CBN_CLOSEUP, and places the list below the box. The activated signal reports
 * user choices as CBN_SELCHANGE. Before the list opens, ColourPopup asks OnCtlColor for the list's
 * colours and font. Owner-drawn boxes get OwnerDrawDelegate, which has DrawItem paint each item
 * through an offscreen bitmap and takes item heights from MeasureItem; OnPaint draws the face as
 * the current item through DrawItem.
 */
#include "platform/ui/ccombobox.h"

#include "platform/ui/cdc.h"
#include "platform/ui/system_metrics.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Maps a Qt widget back to its CComboBox; null when the widget has none or belongs to another
// class.
CComboBox* OwnerOf(const QWidget* widget) { return dynamic_cast<CComboBox*>(CWnd::FromWidget(widget)); }

// Opened by a press on the box, the list must outlive that press's release, which lands on the
// box and so outside the list (Qt takes a release outside the list for a click away from it).
class OpeningReleaseFilter : public QObject {
public:
    using QObject::QObject;
    // The filter schedules its own deletion at the first press, hide or release after the list
    // opens, and only a release is swallowed.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Hide)
            deleteLater();
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        deleteLater();
        return true;
    }
};

class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(QWidget* parent) : QComboBox(parent) {}

    void showPopup() override
    {
        // The owner hears of the opening before Qt shows the list, so the colours ColourPopup sets
        // are in place when the list first paints.
        if (CComboBox* owner = OwnerOf(this))
            owner->PopupShowing();
        QComboBox::showPopup();
        // A drop-down list opens under its box, never over it (some Qt styles centre the current
        // item on the box): the box keeps showing its dropped look while the list is open.
        QWidget* popup = view()->window();
        // When the list is not a separate top-level popup, there is nothing to place.
        if (popup == window())
            return;
        // Example: a box at global y 500, 20 high, with a 300-high list puts the list at 520 to
        // 819. If the screen's available area ends at 700, the list moves up to end at 499, just
        // above the box, so it spans 200 to 499.
        const QPoint below = mapToGlobal(QPoint(0, height()));
        QRect place(below, popup->size());
        // The list is never narrower than the box.
        place.setWidth(std::max(place.width(), width()));
        if (const QScreen* screen = this->screen(); screen && place.bottom() > screen->availableGeometry().bottom())
            place.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
        popup->setGeometry(place);
        // Only a list opened by a left press gets the filter, since only then is a release still
        // to come.
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
            popup->installEventFilter(new OpeningReleaseFilter(popup));
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // CBN_CLOSEUP is sent after the list is hidden.
        if (CComboBox* owner = OwnerOf(this))
            owner->PopupHidden();
    }
};

// Items of an owner-drawn box: drawn by the box's DrawItem, measured by its MeasureItem.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(QComboBox* box) : QStyledItemDelegate(box), box_(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Without an owner, the item paints nothing.
        if (CComboBox* owner = OwnerOf(box_))
            owner->PaintItem(painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CComboBox* owner = OwnerOf(box_);
        // The width follows the view; the height comes from MeasureItem, or 16 when there is no
        // owner.
        return QSize(option.rect.width(), owner ? owner->ItemHeight(index.row()) : 16);
    }

private:
    QComboBox* box_;
};

}  // namespace

// paintsItself_ stays false unless PreSubclassWindow finds the box owner-drawn.
CComboBox::CComboBox() { paintsItself_ = false; }

BOOL CComboBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateEx(style | WS_CHILD, rect, parent, id);
}

QWidget* CComboBox::MakeWidget(QWidget* parent, DWORD)
{
    auto* box = new ComboWidget(parent);
    // Qt emits activated only when the user makes a choice, not on setCurrentIndex, so
    // CB_SETCURSEL does not produce CBN_SELCHANGE.
    QObject::connect(box, &QComboBox::activated, box, [box](int) {
        if (CComboBox* owner = OwnerOf(box))
            owner->UserSelected();
    });
    return box;
}

void CComboBox::PreSubclassWindow()
{
    auto* box = qobject_cast<QComboBox*>(Widget());
    // Boxes that are not owner-drawn keep Qt's own item painting.
    if (!box || !OwnerDrawn())
        return;
    paintsItself_ = true;
    box->setItemDelegate(new OwnerDrawDelegate(box));
}

void CComboBox::PopupShowing()
{
    ColourPopup();
    NotifyParent(CBN_DROPDOWN);
}

void CComboBox::PopupHidden() { NotifyParent(CBN_CLOSEUP); }

void CComboBox::UserSelected() { NotifyParent(CBN_SELCHANGE); }

void CComboBox::ColourPopup()
{
    auto* box = qobject_cast<QComboBox*>(Widget());
    if (!box)
        return;
    // The box is the parent of its list: it answers the list's colour request itself.
    CDC dc;
    // The defaults are the system window colours. The handler may change them on the DC or return
    // a brush.
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    CBrush* brush = OnCtlColor(&dc, this, CTLCOLOR_LISTBOX);
    QAbstractItemView* view = box->view();
    QPalette palette = view->palette();
    // A missing or hollow brush falls back to the DC's background colour. Window takes the same
    // colour as Base, so the space around the items matches them.
    palette.setBrush(QPalette::Base,
                     brush && !brush->IsHollow() ? brush->Brush() : QBrush(korvi::ui::ToQColor(dc.GetBkColor())));
    palette.setColor(QPalette::Text, korvi::ui::ToQColor(dc.GetTextColor()));
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    view->setPalette(palette);
    // The list's frame around the items is the list's too, not the desktop's.
    if (QWidget* frame = view->parentWidget())
        frame->setPalette(palette);
    // Only a font that the handler selected into the DC changes the list's font.
    if (CFont* font = dc.GetCurrentFont())
        view->setFont(font->Font());
}

void CComboBox::PaintItem(QPainter* painter, const QRect& rect, int index, bool selected)
{
    CBitmap surface;
    // If the bitmap cannot be made, the item is left unpainted.
    if (!surface.CreateBitmap(rect.width(), rect.height()))
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The item is drawn into an offscreen bitmap with its own origin, so DrawItem always sees
    // rcItem at (0, 0), wherever the row sits in the list.
    CBitmap* previous = dc.SelectObject(&surface);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = GetDlgCtrlID();
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = selected ? ODS_SELECTED : 0;
    if (!IsWindowEnabled())
        item.itemState |= ODS_DISABLED;
    item.hwndItem = this;
    item.hDC = &dc;
    item.rcItem = CRect(0, 0, rect.width(), rect.height());
    DrawItem(&item);
    // The previous bitmap goes back into the DC before the image is read and blitted at the row's
    // top-left corner.
    dc.SelectObject(previous);
    painter->drawImage(rect.topLeft(), surface.Image());
}

int CComboBox::ItemHeight(int index)
{
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = GetDlgCtrlID();
    measure.itemID = static_cast<UINT>(index);
    // 16 is the height kept when MeasureItem leaves it unchanged.
    measure.itemHeight = 16;
    MeasureItem(&measure);
    return static_cast<int>(measure.itemHeight);
}

void CComboBox::OnPaint()
{
    // Owner-drawn face: the selected item drawn as the selection field.
    CPaintDC dc(this);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = GetDlgCtrlID();
    // With no selection, GetCurSel's -1 becomes 0xFFFFFFFF as itemID.
    item.itemID = static_cast<UINT>(GetCurSel());
    item.itemState = ODS_COMBOBOXEDIT | (IsWindowEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = this;
    item.hDC = &dc;
    GetClientRect(&item.rcItem);
    DrawItem(&item);
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* box = qobject_cast<QComboBox*>(Widget());
    if (!box)
        return CWnd::DefWindowProc(message, wParam, lParam);
    // The index travels in wParam. Reading it through LPARAM turns a WPARAM of -1 back into -1 for
    // the range checks.
    const int index = static_cast<int>(static_cast<LPARAM>(wParam));
    switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        // CB_ADDSTRING always appends. CB_INSERTSTRING also appends when the index is negative or
        // past the end, so inserting at 7 in a 3-item box lands at 3. The position used is
        // returned.
        const int at = message == CB_ADDSTRING || index < 0 || index > box->count() ? box->count() : index;
        // Adding to an empty box selects nothing, unlike QComboBox.
        const bool noSelection = box->currentIndex() < 0;
        // lParam points to the QString to add. Signals are blocked so the insertion reports no
        // selection change.
        const QSignalBlocker block(box);
        box->insertItem(at, *reinterpret_cast<const QString*>(lParam));
        if (noSelection)
            box->setCurrentIndex(-1);
        return at;
    }
    case CB_DELETESTRING:
        if (index < 0 || index >= box->count())
            return CB_ERR;
        box->removeItem(index);
        // Returns the number of items left.
        return box->count();
    case CB_RESETCONTENT: box->clear(); return 0;
    case CB_GETCOUNT: return box->count();
    case CB_GETCURSEL: return box->currentIndex();
    case CB_SETCURSEL:
        // Any out-of-range index, -1 included, clears the selection and returns CB_ERR. Invalidate
        // repaints an owner-drawn face after a valid selection.
        if (index < 0 || index >= box->count()) {
            box->setCurrentIndex(-1);
            return CB_ERR;
        }
        box->setCurrentIndex(index);
        Invalidate(FALSE);
        return index;
    case CB_GETLBTEXT:
        if (index < 0 || index >= box->count())
            return CB_ERR;
        *reinterpret_cast<QString*>(lParam) = box->itemText(index);
        // The text is written into the QString that lParam points to, and its length in UTF-16
        // units is returned.
        return box->itemText(index).size();
    case CB_SHOWDROPDOWN:
        // Opens or closes the list only when its state differs from wParam; the result is TRUE
        // either way.
        if (wParam && !box->view()->isVisible())
            box->showPopup();
        else if (!wParam && box->view()->isVisible())
            box->hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE: return box->view()->isVisible();
    case CB_SETITEMDATA:
        if (index < 0 || index >= box->count())
            return CB_ERR;
        // Item data is stored as a 64-bit integer in the item's user-data role and read back the
        // same way.
        box->setItemData(index, QVariant::fromValue(static_cast<qlonglong>(lParam)));
        return 0;
    case CB_GETITEMDATA:
        if (index < 0 || index >= box->count())
            return CB_ERR;
        return static_cast<LRESULT>(box->itemData(index).toLongLong());
    case CB_FINDSTRINGEXACT: {
        const QString& text = *reinterpret_cast<const QString*>(lParam);
        const int n = box->count();
        // For 5 items and start 2, the search visits 3, 4, 0, 1, 2, comparing case-insensitively.
        // An empty box skips the loop and returns CB_ERR, so the modulo never divides by zero.
        for (int step = 1; step <= n; ++step) {
            const int i = (index + step + n) % n;  // after `start`, wrapping; -1 searches from the top
            if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
                return i;
        }
        return CB_ERR;
    }
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
