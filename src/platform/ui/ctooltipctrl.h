// CToolTipCtrl: tool tips for the windows added as tools. Qt shows a widget's tool tip when the
// mouse rests on it, so the tooltip needs no relayed mouse messages (RelayEvent accepts and
// ignores them); activating and deactivating shows or withdraws every tool's text. TTS_ALWAYSTIP
// shows the tips also while the tool's window is inactive. Qt draws one tip at a time in one look:
// the colours and font set last, on any tooltip control, are the look of every tip.
#pragma once
#include "platform/ui/cwnd.h"
#include "platform/ui/gdi_objects.h"

#include <map>

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr DWORD TTS_ALWAYSTIP = 0x01;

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
    void SetTipBkColor(COLORREF colour);
    void SetTipTextColor(COLORREF colour);
    void SetTipFont(const CFont& font);

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Apply();

    std::map<CWnd*, QString> tools_;
    bool active_ = false;
    bool alwaysTip_ = false;
};
