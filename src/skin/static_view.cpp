#include "skin/static_view.h"

#include "platform/ui/cdc.h"

void CStaticView::OnPaint()
{
    CPaintDC dc(this);  // validates the window; the picture stays the renderer's
}
