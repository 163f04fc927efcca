#include "platform/ui/app_language.h"

#include "platform/ui/cwinappex.h"
#include "platform/ui/cwnd.h"
#include "platform/ui/string_table.h"

LANGID GetLanguage()
{
    const auto* provider = dynamic_cast<const korvi::ui::LanguageProvider*>(AfxGetMainWnd());
    return provider ? provider->GetLanguage() : 1033;
}

QString LoadLangString(UINT id)
{
    return korvi::ui::LoadResourceString(id, GetLanguage());
}
