// What the extended-mode panels reach of the main window beyond its commands by id: the controls
// they keep in step with their own, the file list panel, and playing a row of the file list. The
// main window implements it; a panel finds it as its parent (null: the panel's commands do nothing).
// Threads: UI thread only. The references live as long as the main window.
#pragma once

class CDialog;
class CRyxImageSlider;
class CRyxSkinButton;

namespace korvi::app {

class PanelHost {
public:
    // The main window's twins of the control panel's position slider, volume slider and mute button.
    virtual CRyxImageSlider& PositionSlider() = 0;
    virtual CRyxImageSlider& VolumeSlider() = 0;
    virtual CRyxSkinButton& MuteButton() = 0;
    // The file list panel the control panel's File List button shows and hides.
    virtual CDialog& FileListPanel() = 0;
    // A double click on a row of the file list panel: the same row of the main list plays.
    virtual void PlayFileListRow(int row) = 0;

protected:
    ~PanelHost() = default;
};

}  // namespace korvi::app
