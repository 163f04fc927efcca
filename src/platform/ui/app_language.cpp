/*
 * Resolves the language through the running application's services. It falls back to English
 * (1033) when there is no application or no language object, and LoadLangString looks its strings
 * up in that language.
 */
#include "platform/ui/app_language.h"

#include "platform/ui/cwinappex.h"
#include "platform/ui/string_table.h"

LANGID GetLanguage()
{
    const CWinAppEx* app = AfxGetApp();
    const korvi::ui::AppLanguage* language = app ? app->Services().language : nullptr;
    return language ? language->Get() : 1033;
}

QString LoadLangString(UINT id) { return korvi::ui::LoadResourceString(id, GetLanguage()); }
