// What the chooser tests share: the program's services with scripted dialogs, drives and language,
// carried by an application object as main.cpp carries the real ones.
#pragma once
#include "platform/ui/cbutton.h"
#include "platform/ui/ccombobox.h"
#include "platform/ui/cwinappex.h"
#include "test_services.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace korvi::test {

class ChooserTest : public testing::Test {
protected:
    TestServices services;
    CWinAppEx app{services.Set().ui};
};

// The entries of a combo box as the user sees them.
inline QStringList Entries(CWnd* wnd)
{
    QStringList entries;
    auto* box = dynamic_cast<CComboBox*>(wnd);
    if (!box)
        return entries;
    for (int i = 0; i < box->GetCount(); ++i) {
        QString text;
        box->GetLBText(i, text);
        entries << text;
    }
    return entries;
}

inline int Selection(CWnd* wnd)
{
    auto* box = dynamic_cast<CComboBox*>(wnd);
    return box ? box->GetCurSel() : -2;
}

// A click on a template button, reported to the dialog as the button reports a real one.
inline void Press(CDialog& dialog, UINT buttonId)
{
    auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(buttonId));
    ASSERT_NE(button, nullptr) << "no button " << buttonId;
    button->SendMessage(BM_CLICK);
}

inline QString TextOf(const CDialog& dialog, UINT id)
{
    CWnd* wnd = dialog.GetDlgItem(id);
    return wnd ? wnd->GetWindowText() : QStringLiteral("<no control>");
}

}  // namespace korvi::test
