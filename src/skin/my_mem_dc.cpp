/*
 * Redirects drawing to a memory bitmap sized to the target's clip box, and copies the bitmap back
 * to the target in the destructor. With a null or printing target, the object stays inactive.
 */
#include "skin/my_mem_dc.h"

CMyMemDC::CMyMemDC(CDC* target) : target_(target)
{
    offScreen_ = target ? !target->IsPrinting() : FALSE;
    if (!offScreen_)
        return;
    CreateCompatibleDC(target);
    target->GetClipBox(&rect_);
    bitmap_.CreateCompatibleBitmap(target, rect_.Width(), rect_.Height());
    previous_ = SelectObject(&bitmap_);
    // The negative viewport origin maps the clip box's corner to the bitmap's (0, 0).
    SetViewportOrg(-rect_.left, -rect_.top);
}

CMyMemDC::~CMyMemDC()
{
    if (!offScreen_)
        return;
    // The bitmap holds the clip box from its own (0, 0).
    target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, 0, 0, SRCCOPY);
    SelectObject(previous_);
    bitmap_.DeleteObject();
    DeleteDC();
}
