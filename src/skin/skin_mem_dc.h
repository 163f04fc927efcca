// CSkinMemDC: an off-screen drawing context over a rectangle of a target context. The caller
// draws into it with the target's coordinates; when it goes out of scope the whole picture
// reaches the target in one copy. Lives for one paint. Used by the list and its scroll bar.
#pragma once
#include "platform/ui/cdc.h"

class CSkinMemDC : public CDC {
public:
    CSkinMemDC(CDC* target, const CRect& rect);
    ~CSkinMemDC() override;

private:
    CBitmap* bitmap_ = nullptr;
    CBitmap* previous_ = nullptr;
    CDC* target_ = nullptr;
    CRect rect_;
};
