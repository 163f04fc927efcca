// CStaticView: the child window the playback engine renders the video into. It erases and paints
// nothing itself: what is on it is the renderer's.
#pragma once
#include "platform/ui/cstatic.h"

class CStaticView : public CStatic {
public:
    static constexpr const char* kRuntimeClassName = "CStaticView";
    const char* GetRuntimeClassName() const { return kRuntimeClassName; }

protected:
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnPaint() override;
};
