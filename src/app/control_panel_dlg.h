// The control panel of extended mode: transport, volume, settings and file list along the bottom edge.
// Created hidden by the main window as its child; every command is carried out by the main window,
// which keeps the panel's looks, sliders and labels in step with its own.
#pragma once
#include "app/main_window_ids.h"
#include "platform/ui/cdialog.h"
#include "platform/ui/gdi_objects.h"
#include "skin/ryx_image_slider.h"
#include "skin/ryx_skin_button.h"
#include "skin/ryx_static_trans.h"

namespace korvi::app {
class PanelHost;
}

class CControlPanelDlg : public CDialog {
public:
    explicit CControlPanelDlg(CWnd* parent = nullptr);

    CRyxImageSlider m_sliderPosition;
    CRyxSkinButton m_btnRewind;
    CRyxSkinButton m_btnForward;
    CRyxSkinButton m_btnPlay;
    CRyxSkinButton m_btnPrev;
    CRyxSkinButton m_btnNext;
    CRyxSkinButton m_btnMute;
    CRyxImageSlider m_sliderVolume;
    CRyxSkinButton m_btnSettings;
    CRyxStaticTrans m_staticElapsed;
    CRyxStaticTrans m_staticDuration;
    CRyxSkinButton m_btnFileList;

    // Places the controls for the panel's present size, then takes the main window's volume and
    // mute state.
    void LayoutControlPanel();

protected:
    // The main window's keys work over the panel too: Escape leaves extended mode, Space plays.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar) override;

private:
    // The main window the commands go to; null when the panel has no such parent.
    korvi::app::PanelHost* Main() const;
    // Play, Prev, Next, Rewind, Forward and Settings: the main window's command of the twin.
    void OnForward(UINT id);
    void OnMute();
    void OnFileList();
    void ShowMutedLook(bool muted);

    CBitmap m_bmpBackground;
};
