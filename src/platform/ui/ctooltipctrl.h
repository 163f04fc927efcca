// CToolTipCtrl: tool tips for the windows added as tools. Qt shows a widget's tool tip when the
// mouse rests on it, so the tooltip needs no relayed mouse messages (RelayEvent accepts and
// ignores them); activating and deactivating shows or withdraws every tool's text.
#pragma once
#include "platform/ui/cwnd.h"

#include <map>

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;

class CToolTipCtrl : public CWnd {
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* tool, const QString& text);
    void UpdateTipText(const QString& text, CWnd* tool);
    QString GetToolText(CWnd* tool) const;
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    BOOL IsActive() const { return active_; }
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Apply();

    std::map<CWnd*, QString> tools_;
    bool active_ = false;
};
