// The settings editor's logging category, korvi.settings.ui (see platform/ui/log_category.h).
#pragma once
#include "platform/ui/log_category.h"

KORVI_LOGGING_CATEGORY(lcSettingsUi, "korvi.settings.ui")
