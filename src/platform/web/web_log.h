// The browser stand-in's logging category, korvi.web (see platform/ui/log_category.h).
#pragma once
#include "platform/ui/log_category.h"

KORVI_LOGGING_CATEGORY(lcWeb, "korvi.web")
