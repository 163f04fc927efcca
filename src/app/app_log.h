// The application's logging categories (see platform/ui/log_category.h): korvi.app, and
// korvi.app.timeline, where the recording stands on every tick of the transport (five lines a
// second while playing), kept apart so that korvi.app stays readable.
#pragma once
#include "platform/ui/log_category.h"

KORVI_LOGGING_CATEGORY(lcApp, "korvi.app")
KORVI_LOGGING_CATEGORY(lcTimeline, "korvi.app.timeline")
