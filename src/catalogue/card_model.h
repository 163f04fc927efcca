// Which camera model wrote a card: the device name in the card's settings files decides.
#pragma once
#include "catalogue/recording_filter.h"
#include "settings_model/settings_info.h"

#include <string>
#include <string_view>

namespace korvi::catalogue {

// "KX2-F" and "KX2-R" are KX2's two units; any other name, an empty one too, is a KX1.
int ModelTypeOfDevice(std::string_view deviceName);

// Loads root + "Config/setting_pcm.ini" and root + "Config/setting.ini" into the settings model
// and decides the model from the first that loads. kModelNone when neither loads: the user must
// say which model it is.
int LoadCardSettings(const std::string& root, settings::CSettingsInfo& settings);

}  // namespace korvi::catalogue
