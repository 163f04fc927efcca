// The six pages of the settings window, in the order the window calls them.
#pragma once
#include "settings_ui/settings_audio_page.h"
#include "settings_ui/settings_device_page.h"
#include "settings_ui/settings_info_page.h"
#include "settings_ui/settings_record_page.h"
#include "settings_ui/settings_time_page.h"
#include "settings_ui/settings_video_page.h"
