// Which addresses the embedded browser may show: only our own bundled page. Shared by the program
// and the engine module, so it is header-only. Pure; any thread.
#pragma once
#include <QUrl>

namespace korvi::web {

// Whether `url` is the page `allowed` (qrc: or file:), compared without query and fragment.
inline bool IsAllowedLocalPage(const QUrl& allowed, const QUrl& url)
{
    if (allowed.isEmpty() || (url.scheme() != u"qrc" && url.scheme() != u"file"))
        return false;
    const auto bare = QUrl::RemoveQuery | QUrl::RemoveFragment;
    return url.adjusted(bare) == allowed.adjusted(bare);
}

}  // namespace korvi::web
