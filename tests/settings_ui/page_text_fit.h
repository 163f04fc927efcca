// Which labels of a page cannot show their whole text: each visible CRyxStaticTrans of the
// page's template, measured with its own font and its own wrapping in its own box.
#pragma once
#include "platform/ui/cdialog.h"
#include "platform/ui/dialog_template.h"
#include "skin/ryx_static_trans.h"

#include <QFontMetrics>
#include <QStringList>

namespace korvi::test {

// "id 'text': needs WxH in wxh" for every label that clips; empty when all fit.
inline QStringList ClippedLabels(CDialog& page)
{
    QStringList clipped;
    const auto form = korvi::ui::LoadDialogTemplate(page.TemplateId());
    if (!form)
        return {QStringLiteral("no template %1").arg(page.TemplateId())};
    for (const auto& control : form->controls) {
        auto* label = dynamic_cast<CRyxStaticTrans*>(page.GetDlgItem(control.id));
        if (!label || !label->IsWindowVisible() || label->GetWindowText().isEmpty())
            continue;
        CRect box;
        label->GetClientRect(&box);
        const bool singleLine = (label->GetStyle() & SS_CENTERIMAGE) != 0;
        const QFontMetrics metrics(label->m_font.Font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, box.Width(), box.Height()),
                                                  singleLine ? 0 : int(Qt::TextWordWrap), label->GetWindowText());
        if (needed.width() > box.Width() || needed.height() > box.Height())
            clipped << QStringLiteral("%1 '%2': needs %3x%4 in %5x%6")
                           .arg(control.id)
                           .arg(label->GetWindowText())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(box.Width())
                           .arg(box.Height());
    }
    return clipped;
}

}  // namespace korvi::test
