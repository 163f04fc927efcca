// The application's logging category, korvi.app (see platform/ui/log_category.h).
#pragma once
#include "platform/ui/log_category.h"

KORVI_LOGGING_CATEGORY(lcApp, "korvi.app")
