// The skinned control library's logging category, korvi.skin (see platform/ui/log_category.h).
#pragma once
#include "platform/ui/log_category.h"

KORVI_LOGGING_CATEGORY(lcSkin, "korvi.skin")
