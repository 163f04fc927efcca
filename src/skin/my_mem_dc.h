// CMyMemDC: an off-screen drawing context over the clip box of a target context, used by the
// bitmap slider. The memory context's origin is moved to the clip box's corner, so the caller
// draws with the target's coordinates even when only part of the window is repainted; the
// picture reaches the target in one copy when the object goes out of scope.
#pragma once
#include "platform/ui/cdc.h"

class CMyMemDC : public CDC {
public:
    explicit CMyMemDC(CDC* target);
    ~CMyMemDC() override;

private:
    CBitmap bitmap_;
    CBitmap* previous_ = nullptr;
    CDC* target_ = nullptr;
    CRect rect_;
    // Printer contexts do not exist here: every target is drawn off-screen.
    BOOL offScreen_ = TRUE;
};
