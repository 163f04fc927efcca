#include "settings_ui/settings_audio_page.h"

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;

CSettingsZR3SoundDlg::CSettingsZR3SoundDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(IDD, window,
                        {"cw_audio_volume", "cw_voice_system", "cw_voice_rec_event", "cw_voice_rec_always",
                         "cw_voice_rec_parking", "cw_lang", "cw_audio_enable", "cw_button_control"})
{
}
