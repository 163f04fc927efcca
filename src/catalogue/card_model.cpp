/*
 * Reads a card's two settings files into the settings model and maps the device name they hold to
 * a model: exactly "KX2-F" or "KX2-R" is KX2, any other name KX1.
 */
#include "catalogue/card_model.h"

namespace korvi::catalogue {

int ModelTypeOfDevice(std::string_view deviceName)
{
    return deviceName == "KX2-F" || deviceName == "KX2-R" ? kModelKX2 : kModelKX1;
}

int LoadCardSettings(const std::string& root, settings::CSettingsInfo& settings)
{
    const std::filesystem::path config = std::filesystem::path(root) / "Config";
    using Info = settings::CSettingsInfo;
    // Both files are read even when the first loads, so the model holds every record found; when
    // both load, setting_pcm.ini decides.
    const bool pcmLoaded = settings.Read(config / "setting_pcm.ini", Info::kPcmSlot) == Info::kReadOk;
    const bool deviceLoaded = settings.Read(config / "setting.ini", Info::kDeviceSlot) == Info::kReadOk;
    if (pcmLoaded)
        return ModelTypeOfDevice(settings.m_pcmRecord.cw_device);
    if (deviceLoaded)
        return ModelTypeOfDevice(settings.m_deviceRecord.cw_device);
    return kModelNone;
}

}  // namespace korvi::catalogue
