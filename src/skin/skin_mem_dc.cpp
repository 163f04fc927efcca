/*
 * Creates a memory context and a bitmap of the rectangle's size. The destructor copies the picture
 * to the target, then selects the old bitmap back before the bitmap and context are freed, since
 * GDI cannot delete a bitmap that is still selected.
 */
#include "skin/skin_mem_dc.h"

CSkinMemDC::CSkinMemDC(CDC* target, const CRect& rect) : target_(target), rect_(rect)
{
    CreateCompatibleDC(target);
    bitmap_ = new CBitmap();
    bitmap_->CreateCompatibleBitmap(target, rect.Width(), rect.Height());
    previous_ = SelectObject(bitmap_);
}

CSkinMemDC::~CSkinMemDC()
{
    if (target_)
        target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, rect_.left, rect_.top, SRCCOPY);
    SelectObject(previous_);
    delete bitmap_;
    DeleteDC();
}
