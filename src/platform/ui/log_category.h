// The window side's logging categories: Qt's QLoggingCategory, one per layer (korvi.ui here,
// korvi.skin and korvi.app in theirs). Off by default; KORVI_DEBUG=1 turns them all on and
// QT_LOGGING_RULES ("korvi.ui.debug=true", "korvi.*=true") overrides either way, as it does for
// the layers below, whose sink (platform/sys/log.h) reads the same rules.
#pragma once
#include "platform/sys/log.h"

#include <QLoggingCategory>

namespace korvi::ui {

// The level from which a korvi category is on before the rules apply: every level with
// KORVI_DEBUG=1, none (fatal is never filtered) without.
inline QtMsgType DefaultLogThreshold() { return sys::AllMessagesRequested() ? QtDebugMsg : QtFatalMsg; }

}  // namespace korvi::ui

// Defines a category function in a header: one category object for the whole program.
#define KORVI_LOGGING_CATEGORY(function, name)                                            \
    inline const QLoggingCategory& function()                                             \
    {                                                                                     \
        static const QLoggingCategory category(name, ::korvi::ui::DefaultLogThreshold()); \
        return category;                                                                  \
    }

KORVI_LOGGING_CATEGORY(lcUi, "korvi.ui")
