// CDialog: a window built from a dialog template, run modally (DoModal, through the application's
// modal host) or modelessly (Create). OK and Cancel end it; WM_CLOSE is Cancel.
#pragma once
#include "platform/ui/cwnd.h"
#include "platform/ui/dialog_template.h"

#include <memory>
#include <vector>

class QEventLoop;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the window, runs OnInitDialog, shows it and returns EndDialog's result once it
    // ends; -1 when the window cannot be created.
    virtual intptr_t DoModal();
    // Creates the window modelessly and runs OnInitDialog; visible when the template says so.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    bool IsDialog() const override { return true; }
    UINT TemplateId() const { return templateId_; }
    bool HasEnded() const { return ended_; }
    int Result() const { return result_; }
    // Used by the modal host's nested loop.
    void SetModalLoop(QEventLoop* loop) { loop_ = loop; }

protected:
    virtual BOOL OnInitDialog();
    // Binds the template's controls to the program's control classes (SubclassDlgItem).
    virtual void DoDataExchange() {}
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CWnd* parent_;

private:
    BOOL CreateFromTemplate(CWnd* parent);

    UINT templateId_;
    std::vector<std::unique_ptr<CWnd>> templateControls_;
    int result_ = 0;
    bool ended_ = false;
    QEventLoop* loop_ = nullptr;
};
