<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="main_title">
        <source>ZENTROVI</source>
        <translation>ZENTROVI</translation>
    </message>
    <message id="main_subtitle">
        <source>Device Center</source>
        <translation>Device Center</translation>
    </message>
    <message id="device_tishi_text">
        <source>Click a mouse button to change what it does</source>
        <translation>Click a mouse button to change what it does</translation>
    </message>
    <message id="device_profile_text">
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message id="panel_title_lighting">
        <source>Lighting</source>
        <translation>Lighting</translation>
    </message>
    <message id="panel_title_keys">
        <source>Key assignment</source>
        <translation>Key assignment</translation>
    </message>
    <message id="panel_title_macro">
        <source>Macros</source>
        <translation>Macros</translation>
    </message>
    <message id="panel_title_shoot">
        <source>Recoil patterns</source>
        <translation>Recoil patterns</translation>
    </message>
    <message id="panel_title_dpi">
        <source>DPI and pointer</source>
        <translation>DPI and pointer</translation>
    </message>
    <message id="panel_title_system">
        <source>System settings</source>
        <translation>System settings</translation>
    </message>
    <message id="panel_title_voice">
        <source>Sound and equaliser</source>
        <translation>Sound and equaliser</translation>
    </message>
    <message id="panel_title_magic">
        <source>Voice effects</source>
        <translation>Voice effects</translation>
    </message>
    <message id="panel_title_more">
        <source>More settings</source>
        <translation>More settings</translation>
    </message>
    <message id="device_synchro_tip">
        <source>Take part in synchronised lighting</source>
        <translation>Take part in synchronised lighting</translation>
    </message>
    <message id="device_wireless_tip">
        <source>Connected through the receiver</source>
        <translation>Connected through the receiver</translation>
    </message>
    <message id="Phone_type_no_device">
        <source>No phone on the charging pad</source>
        <translation>No phone on the charging pad</translation>
    </message>
    <message id="Phone_type_iphone">
        <source>Phone charging (type 1)</source>
        <translation>Phone charging (type 1)</translation>
    </message>
    <message id="Phone_type_samsung">
        <source>Phone charging (type 2)</source>
        <translation>Phone charging (type 2)</translation>
    </message>
    <message id="Phone_type_other">
        <source>Phone charging (other phone)</source>
        <translation>Phone charging (other phone)</translation>
    </message>
    <message id="logo">
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message id="mouse">
        <source>Mouse</source>
        <translation>Mouse</translation>
    </message>
    <message id="keyboard">
        <source>Keyboard</source>
        <translation>Keyboard</translation>
    </message>
    <message id="MousePad">
        <source>Mouse pad</source>
        <translation>Mouse pad</translation>
    </message>
    <message id="HD">
        <source>Headset</source>
        <translation>Headset</translation>
    </message>
    <message id="kb_device_name_text">
        <source>Keyboard</source>
        <translation>Keyboard</translation>
    </message>
    <message id="ms_device_name_text">
        <source>Mouse</source>
        <translation>Mouse</translation>
    </message>
    <message id="hard_mp_device_name_text">
        <source>Mouse pad</source>
        <translation>Mouse pad</translation>
    </message>
    <message id="soft_mp_device_name_text">
        <source>Cloth mouse pad</source>
        <translation>Cloth mouse pad</translation>
    </message>
    <message id="hd_device_name_text">
        <source>Headset</source>
        <translation>Headset</translation>
    </message>
    <message id="hub_device_name_text">
        <source>Hub</source>
        <translation>Hub</translation>
    </message>
    <message id="unknow_device_name_text">
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message id="device_write_failed_text">
        <source>The %s did not take the change; it keeps its previous settings.</source>
        <translation>The %s did not take the change; it keeps its previous settings.</translation>
    </message>
    <message id="light_control_on_text">
        <source>Zentrovi controls the lighting</source>
        <translation>Zentrovi controls the lighting</translation>
    </message>
    <message id="light_control_off_text">
        <source>Other programs control the lighting</source>
        <translation>Other programs control the lighting</translation>
    </message>
    <message id="light_control_tip">
        <source>Let Zentrovi drive the device lighting, or leave it to other programs</source>
        <translation>Let Zentrovi drive the device lighting, or leave it to other programs</translation>
    </message>
    <message id="skin_tip">
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message id="settings_tip">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="minimize_tip">
        <source>Minimise</source>
        <translation>Minimise</translation>
    </message>
    <message id="close_tip">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="device_prev_tip">
        <source>Previous device</source>
        <translation>Previous device</translation>
    </message>
    <message id="device_next_tip">
        <source>Next device</source>
        <translation>Next device</translation>
    </message>
    <message id="no_device_title">
        <source>No device connected</source>
        <translation>No device connected</translation>
    </message>
    <message id="no_device_text">
        <source>Plug in a Zentrovi mouse, keyboard, mouse pad or headset by cable, or switch it on with its receiver plugged in. It appears here on its own.</source>
        <translation>Plug in a Zentrovi mouse, keyboard, mouse pad or headset by cable, or switch it on with its receiver plugged in. It appears here on its own.</translation>
    </message>
    <message id="no_device_hint">
        <source>Looking for devices…</source>
        <translation>Looking for devices…</translation>
    </message>
    <message id="no_device_noaccess_title">
        <source>A device is connected but cannot be opened</source>
        <translation>A device is connected but cannot be opened</translation>
    </message>
    <message id="no_device_noaccess_text">
        <source>This user may not open the device. The udev rule %1 grants access: it is installed in %2, and udev reads it from /usr/lib/udev/rules.d or /etc/udev/rules.d. Then plug the device in again.</source>
        <translation>This user may not open the device. The udev rule %1 grants access: it is installed in %2, and udev reads it from /usr/lib/udev/rules.d or /etc/udev/rules.d. Then plug the device in again.</translation>
    </message>
    <message id="no_device_nosim_title">
        <source>The device simulator does not answer</source>
        <translation>The device simulator does not answer</translation>
    </message>
    <message id="no_device_nosim_text">
        <source>Nothing listens on %1. Start zentrovi-devsim on that socket; its devices appear here on their own.</source>
        <translation>Nothing listens on %1. Start zentrovi-devsim on that socket; its devices appear here on their own.</translation>
    </message>
    <message id="footer_text">
        <source>Talvorn Software</source>
        <translation>Talvorn Software</translation>
    </message>
    <message id="message_title">
        <source>Notice</source>
        <translation>Notice</translation>
    </message>
    <message id="message_text_default">
        <source>Are you sure?</source>
        <translation>Are you sure?</translation>
    </message>
    <message id="message_text_5">
        <source>This name is already in use. Please choose another one.</source>
        <translation>This name is already in use. Please choose another one.</translation>
    </message>
    <message id="message_text_22">
        <source>Restore the factory settings of this device? Your changes to the current profile will be lost.</source>
        <translation>Restore the factory settings of this device? Your changes to the current profile will be lost.</translation>
    </message>
    <message id="cancel_text">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="confirm_text">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="palette_title">
        <source>Choose a colour</source>
        <translation>Choose a colour</translation>
    </message>
    <message id="palette_presets">
        <source>PRESETS</source>
        <translation>PRESETS</translation>
    </message>
    <message id="palette_collected">
        <source>MY COLOURS</source>
        <translation>MY COLOURS</translation>
    </message>
    <message id="palette_r">
        <source>R</source>
        <translation>R</translation>
    </message>
    <message id="palette_g">
        <source>G</source>
        <translation>G</translation>
    </message>
    <message id="palette_b">
        <source>B</source>
        <translation>B</translation>
    </message>
    <message id="seven_color_text">
        <source>Seven-colour cycle</source>
        <translation>Seven-colour cycle</translation>
    </message>
    <message id="menu_show">
        <source>Show Zentrovi</source>
        <translation>Show Zentrovi</translation>
    </message>
    <message id="menu_exit">
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message id="light_mode_user">
        <source>Custom effect</source>
        <translation>Custom effect</translation>
    </message>
    <message id="light_mode_wave">
        <source>Wave</source>
        <translation>Wave</translation>
    </message>
    <message id="light_mode_spectrum_wave">
        <source>Spectrum wave</source>
        <translation>Spectrum wave</translation>
    </message>
    <message id="light_mode_sweep">
        <source>Sweep</source>
        <translation>Sweep</translation>
    </message>
    <message id="light_mode_colour_cycle">
        <source>Colour cycle</source>
        <translation>Colour cycle</translation>
    </message>
    <message id="light_mode_breathing">
        <source>Breathing</source>
        <translation>Breathing</translation>
    </message>
    <message id="light_mode_static">
        <source>Static</source>
        <translation>Static</translation>
    </message>
    <message id="light_mode_reactive">
        <source>Reactive</source>
        <translation>Reactive</translation>
    </message>
    <message id="light_mode_ripple">
        <source>Ripple</source>
        <translation>Ripple</translation>
    </message>
    <message id="light_mode_horizontal_ripple">
        <source>Horizontal ripple</source>
        <translation>Horizontal ripple</translation>
    </message>
    <message id="light_mode_twinkle">
        <source>Twinkle</source>
        <translation>Twinkle</translation>
    </message>
    <message id="light_mode_rainbow_flow">
        <source>Rainbow flow</source>
        <translation>Rainbow flow</translation>
    </message>
    <message id="light_mode_row_wave">
        <source>Row wave</source>
        <translation>Row wave</translation>
    </message>
    <message id="light_mode_fountain">
        <source>Fountain</source>
        <translation>Fountain</translation>
    </message>
    <message id="light_mode_firework">
        <source>Firework</source>
        <translation>Firework</translation>
    </message>
    <message id="light_mode_rain">
        <source>Rain</source>
        <translation>Rain</translation>
    </message>
    <message id="light_mode_edge_ripple">
        <source>Edge ripple</source>
        <translation>Edge ripple</translation>
    </message>
    <message id="light_mode_fixed_hue">
        <source>Fixed hue</source>
        <translation>Fixed hue</translation>
    </message>
    <message id="light_mode_radial_wave">
        <source>Radial wave</source>
        <translation>Radial wave</translation>
    </message>
    <message id="light_mode_user_effect">
        <source>User light effect</source>
        <translation>User light effect</translation>
    </message>
    <message id="light_mode_custom">
        <source>Custom colours</source>
        <translation>Custom colours</translation>
    </message>
    <message id="light_mode_snake">
        <source>Snake</source>
        <translation>Snake</translation>
    </message>
    <message id="light_mode_pulses">
        <source>Pulses</source>
        <translation>Pulses</translation>
    </message>
    <message id="light_mode_blink">
        <source>Blink</source>
        <translation>Blink</translation>
    </message>
    <message id="light_mode_ring">
        <source>Ring</source>
        <translation>Ring</translation>
    </message>
    <message id="light_mode_splash">
        <source>Splash</source>
        <translation>Splash</translation>
    </message>
    <message id="light_mode_four_colour_breathing">
        <source>Four-colour breathing</source>
        <translation>Four-colour breathing</translation>
    </message>
    <message id="light_mode_four_colour_blink">
        <source>Four-colour blink</source>
        <translation>Four-colour blink</translation>
    </message>
    <message id="light_mode_off">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="light_mode_music">
        <source>Music</source>
        <translation>Music</translation>
    </message>
    <message id="light_mode_host_colour">
        <source>Screen colour</source>
        <translation>Screen colour</translation>
    </message>
    <message id="light_mode_reactive_fade">
        <source>Reactive fade</source>
        <translation>Reactive fade</translation>
    </message>
    <message id="light_mode_running_light">
        <source>Running light</source>
        <translation>Running light</translation>
    </message>
    <message id="light_mode_running_pairs">
        <source>Running pairs</source>
        <translation>Running pairs</translation>
    </message>
    <message id="light_area_keys">
        <source>Keys</source>
        <translation>Keys</translation>
    </message>
    <message id="light_area_strip">
        <source>Light strip</source>
        <translation>Light strip</translation>
    </message>
    <message id="light_area_wheel">
        <source>Scroll wheel</source>
        <translation>Scroll wheel</translation>
    </message>
    <message id="light_area_edge">
        <source>Edge</source>
        <translation>Edge</translation>
    </message>
    <message id="light_area_left_cup">
        <source>Left ear cup</source>
        <translation>Left ear cup</translation>
    </message>
    <message id="light_area_right_cup">
        <source>Right ear cup</source>
        <translation>Right ear cup</translation>
    </message>
    <message id="settings_title">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="about_tip">
        <source>About Zentrovi</source>
        <translation>About Zentrovi</translation>
    </message>
    <message id="set_language_tab">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="set_update_tab">
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message id="language_title_text">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="language_hint_text">
        <source>Choose the language of every window. The change is applied at once and kept for the next start.</source>
        <translation>Choose the language of every window. The change is applied at once and kept for the next start.</translation>
    </message>
    <message id="update_col_name">
        <source>PRODUCT</source>
        <translation>PRODUCT</translation>
    </message>
    <message id="update_col_current">
        <source>INSTALLED</source>
        <translation>INSTALLED</translation>
    </message>
    <message id="update_col_latest">
        <source>LATEST</source>
        <translation>LATEST</translation>
    </message>
    <message id="update_col_status">
        <source>STATUS</source>
        <translation>STATUS</translation>
    </message>
    <message id="later_text">
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message id="update_now_text">
        <source>How to update</source>
        <translation>How to update</translation>
    </message>
    <message id="update_hint_title_text">
        <source>Updates available</source>
        <translation>Updates available</translation>
    </message>
    <message id="update_ok_text">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="update_tishi_text">
        <source>The program and the firmware of your connected devices are checked for updates each time this window opens.</source>
        <translation>The program and the firmware of your connected devices are checked for updates each time this window opens.</translation>
    </message>
    <message id="update_tishi_hide">
        <source>Hide</source>
        <translation>Hide</translation>
    </message>
    <message id="GetUpdateInfoText">
        <source>Checking for updates…</source>
        <translation>Checking for updates…</translation>
    </message>
    <message id="HaveUpdateInfoText">
        <source>Updates are available</source>
        <translation>Updates are available</translation>
    </message>
    <message id="NoUpdateInfoText">
        <source>The update server could not be reached</source>
        <translation>The update server could not be reached</translation>
    </message>
    <message id="ISUpdateINGText">
        <source>Updating…</source>
        <translation>Updating…</translation>
    </message>
    <message id="UpdateIsLastText">
        <source>Everything is up to date. Last check:</source>
        <translation>Everything is up to date. Last check:</translation>
    </message>
    <message id="LessUpdateText">
        <source>Not available</source>
        <translation>Not available</translation>
    </message>
    <message id="NeedUpdateText">
        <source>Update available</source>
        <translation>Update available</translation>
    </message>
    <message id="DownloadWaitText">
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message id="DownloadIngText">
        <source>Downloading</source>
        <translation>Downloading</translation>
    </message>
    <message id="DownloadOkText">
        <source>Downloaded</source>
        <translation>Downloaded</translation>
    </message>
    <message id="UpdateIngText">
        <source>Updating</source>
        <translation>Updating</translation>
    </message>
    <message id="UpdateNoLinkText">
        <source>Could not reach the update server</source>
        <translation>Could not reach the update server</translation>
    </message>
    <message id="update_app_name_text">
        <source>Zentrovi</source>
        <translation>Zentrovi</translation>
    </message>
    <message id="UpdateOkText">
        <source>Up to date</source>
        <translation>Up to date</translation>
    </message>
    <message id="UpdateFailText">
        <source>Update failed</source>
        <translation>Update failed</translation>
    </message>
    <message id="update_hint_app">
        <source>Zentrovi %1 is available. Install it with your distribution's package manager, for example: sudo apt update &amp;&amp; sudo apt upgrade zentrovi</source>
        <translation>Zentrovi %1 is available. Install it with your distribution's package manager, for example: sudo apt update &amp;&amp; sudo apt upgrade zentrovi</translation>
    </message>
    <message id="update_hint_firmware">
        <source>Firmware %2 is available for the %1. It is installed with the maker's firmware tool.</source>
        <translation>Firmware %2 is available for the %1. It is installed with the maker's firmware tool.</translation>
    </message>
    <message id="about_title">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="about_product_text">
        <source>ZENTROVI</source>
        <translation>ZENTROVI</translation>
    </message>
    <message id="about_copyright_text">
        <source>© Talvorn Software</source>
        <translation>© Talvorn Software</translation>
    </message>
    <message id="software_rev_text">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="homepage_text">
        <source>Home page</source>
        <translation>Home page</translation>
    </message>
    <message id="skin_image_text">
        <source>Pictures</source>
        <translation>Pictures</translation>
    </message>
    <message id="skin_color_text">
        <source>Colours</source>
        <translation>Colours</translation>
    </message>
    <message id="skin_image_tip">
        <source>Use this picture as the background</source>
        <translation>Use this picture as the background</translation>
    </message>
    <message id="skin_color_tip">
        <source>Use this colour as the background</source>
        <translation>Use this colour as the background</translation>
    </message>
    <message id="skin_custom_text">
        <source>Your own picture…</source>
        <translation>Your own picture…</translation>
    </message>
    <message id="skin_reset_text">
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message id="skin_custom_not_image">
        <source>The file is not a picture that can be shown.</source>
        <translation>The file is not a picture that can be shown.</translation>
    </message>
    <message id="skin_custom_too_large">
        <source>The picture is too large to be used as the background.</source>
        <translation>The picture is too large to be used as the background.</translation>
    </message>
    <message id="skin_custom_not_saved">
        <source>The picture could not be copied to your data folder.</source>
        <translation>The picture could not be copied to your data folder.</translation>
    </message>
    <message id="update_hint_download">
        <source>Download:</source>
        <translation>Download:</translation>
    </message>
    <message id="light_mode_text">
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
    <message id="light_brightness_text">
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message id="light_speed_text">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="light_multicolour_text">
        <source>Colour cycle</source>
        <translation>Colour cycle</translation>
    </message>
    <message id="light_same_mode_text">
        <source>Same effect on all devices</source>
        <translation>Same effect on all devices</translation>
    </message>
    <message id="light_set_right_to_left_text">
        <source>Right to left</source>
        <translation>Right to left</translation>
    </message>
    <message id="light_set_left_to_right_text">
        <source>Left to right</source>
        <translation>Left to right</translation>
    </message>
    <message id="light_set_clockwise_text">
        <source>Clockwise</source>
        <translation>Clockwise</translation>
    </message>
    <message id="light_set_anticlockwise_text">
        <source>Anticlockwise</source>
        <translation>Anticlockwise</translation>
    </message>
    <message id="light_set_down_to_up_text">
        <source>Bottom to top</source>
        <translation>Bottom to top</translation>
    </message>
    <message id="light_set_up_to_down_text">
        <source>Top to bottom</source>
        <translation>Top to bottom</translation>
    </message>
    <message id="light_set_outside_to_inside_text">
        <source>Outside in</source>
        <translation>Outside in</translation>
    </message>
    <message id="light_set_inside_to_outside_text">
        <source>Inside out</source>
        <translation>Inside out</translation>
    </message>
    <message id="light_custom_group_text">
        <source>Colour group</source>
        <translation>Colour group</translation>
    </message>
    <message id="light_custom_group_1">
        <source>Group 1</source>
        <translation>Group 1</translation>
    </message>
    <message id="light_custom_group_2">
        <source>Group 2</source>
        <translation>Group 2</translation>
    </message>
    <message id="light_custom_group_3">
        <source>Group 3</source>
        <translation>Group 3</translation>
    </message>
    <message id="light_custom_group_4">
        <source>Group 4</source>
        <translation>Group 4</translation>
    </message>
    <message id="light_custom_group_5">
        <source>Group 5</source>
        <translation>Group 5</translation>
    </message>
    <message id="light_zzcc_text">
        <source>Second effect</source>
        <translation>Second effect</translation>
    </message>
    <message id="light_zzcc_mode_0">
        <source>Steady</source>
        <translation>Steady</translation>
    </message>
    <message id="light_zzcc_mode_1">
        <source>Breathing</source>
        <translation>Breathing</translation>
    </message>
    <message id="light_zzcc_mode_2">
        <source>Colour cycle</source>
        <translation>Colour cycle</translation>
    </message>
    <message id="light_zzcc_mode_3">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="light_music_effect_text">
        <source>Music effect</source>
        <translation>Music effect</translation>
    </message>
    <message id="light_music_style_0">
        <source>Spectrum bars</source>
        <translation>Spectrum bars</translation>
    </message>
    <message id="light_music_style_1">
        <source>Split bars</source>
        <translation>Split bars</translation>
    </message>
    <message id="light_music_style_2">
        <source>Pulse</source>
        <translation>Pulse</translation>
    </message>
    <message id="light_music_style_3">
        <source>Rainbow bars</source>
        <translation>Rainbow bars</translation>
    </message>
    <message id="light_music_style_4">
        <source>Centre bars</source>
        <translation>Centre bars</translation>
    </message>
    <message id="light_music_style_5">
        <source>Wave</source>
        <translation>Wave</translation>
    </message>
    <message id="light_music_style_6">
        <source>Gradient bars</source>
        <translation>Gradient bars</translation>
    </message>
    <message id="light_music_background_text">
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message id="light_music_foreground_text">
        <source>Foreground</source>
        <translation>Foreground</translation>
    </message>
    <message id="keyboard_key_LCtrl">
        <source>Left Ctrl</source>
        <translation>Left Ctrl</translation>
    </message>
    <message id="keyboard_key_LShift">
        <source>Left Shift</source>
        <translation>Left Shift</translation>
    </message>
    <message id="keyboard_key_LAlt">
        <source>Left Alt</source>
        <translation>Left Alt</translation>
    </message>
    <message id="keyboard_key_LWin">
        <source>Left Win</source>
        <translation>Left Win</translation>
    </message>
    <message id="keyboard_key_RCtrl">
        <source>Right Ctrl</source>
        <translation>Right Ctrl</translation>
    </message>
    <message id="keyboard_key_RShift">
        <source>Right Shift</source>
        <translation>Right Shift</translation>
    </message>
    <message id="keyboard_key_RAlt">
        <source>Right Alt</source>
        <translation>Right Alt</translation>
    </message>
    <message id="keyboard_key_RWin">
        <source>Right Win</source>
        <translation>Right Win</translation>
    </message>
    <message id="keyboard_key_A">
        <source>A</source>
        <translation>A</translation>
    </message>
    <message id="keyboard_key_B">
        <source>B</source>
        <translation>B</translation>
    </message>
    <message id="keyboard_key_C">
        <source>C</source>
        <translation>C</translation>
    </message>
    <message id="keyboard_key_D">
        <source>D</source>
        <translation>D</translation>
    </message>
    <message id="keyboard_key_E">
        <source>E</source>
        <translation>E</translation>
    </message>
    <message id="keyboard_key_F">
        <source>F</source>
        <translation>F</translation>
    </message>
    <message id="keyboard_key_G">
        <source>G</source>
        <translation>G</translation>
    </message>
    <message id="keyboard_key_H">
        <source>H</source>
        <translation>H</translation>
    </message>
    <message id="keyboard_key_I">
        <source>I</source>
        <translation>I</translation>
    </message>
    <message id="keyboard_key_J">
        <source>J</source>
        <translation>J</translation>
    </message>
    <message id="keyboard_key_K">
        <source>K</source>
        <translation>K</translation>
    </message>
    <message id="keyboard_key_L">
        <source>L</source>
        <translation>L</translation>
    </message>
    <message id="keyboard_key_M">
        <source>M</source>
        <translation>M</translation>
    </message>
    <message id="keyboard_key_N">
        <source>N</source>
        <translation>N</translation>
    </message>
    <message id="keyboard_key_O">
        <source>O</source>
        <translation>O</translation>
    </message>
    <message id="keyboard_key_P">
        <source>P</source>
        <translation>P</translation>
    </message>
    <message id="keyboard_key_Q">
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message id="keyboard_key_R">
        <source>R</source>
        <translation>R</translation>
    </message>
    <message id="keyboard_key_S">
        <source>S</source>
        <translation>S</translation>
    </message>
    <message id="keyboard_key_T">
        <source>T</source>
        <translation>T</translation>
    </message>
    <message id="keyboard_key_U">
        <source>U</source>
        <translation>U</translation>
    </message>
    <message id="keyboard_key_V">
        <source>V</source>
        <translation>V</translation>
    </message>
    <message id="keyboard_key_W">
        <source>W</source>
        <translation>W</translation>
    </message>
    <message id="keyboard_key_X">
        <source>X</source>
        <translation>X</translation>
    </message>
    <message id="keyboard_key_Y">
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message id="keyboard_key_Z">
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message id="keyboard_key_1">
        <source>1</source>
        <translation>1</translation>
    </message>
    <message id="keyboard_key_2">
        <source>2</source>
        <translation>2</translation>
    </message>
    <message id="keyboard_key_3">
        <source>3</source>
        <translation>3</translation>
    </message>
    <message id="keyboard_key_4">
        <source>4</source>
        <translation>4</translation>
    </message>
    <message id="keyboard_key_5">
        <source>5</source>
        <translation>5</translation>
    </message>
    <message id="keyboard_key_6">
        <source>6</source>
        <translation>6</translation>
    </message>
    <message id="keyboard_key_7">
        <source>7</source>
        <translation>7</translation>
    </message>
    <message id="keyboard_key_8">
        <source>8</source>
        <translation>8</translation>
    </message>
    <message id="keyboard_key_9">
        <source>9</source>
        <translation>9</translation>
    </message>
    <message id="keyboard_key_0">
        <source>0</source>
        <translation>0</translation>
    </message>
    <message id="keyboard_key_Enter">
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message id="keyboard_key_Esc">
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message id="keyboard_key_BackSpace">
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message id="keyboard_key_Tab">
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message id="keyboard_key_Space">
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message id="keyboard_key_-">
        <source>-</source>
        <translation>-</translation>
    </message>
    <message id="keyboard_key_=">
        <source>=</source>
        <translation>=</translation>
    </message>
    <message id="keyboard_key_[">
        <source>[</source>
        <translation>[</translation>
    </message>
    <message id="keyboard_key_]">
        <source>]</source>
        <translation>]</translation>
    </message>
    <message id="keyboard_key_xiegang">
        <source>\</source>
        <translation>\</translation>
    </message>
    <message id="keyboard_key_;">
        <source>;</source>
        <translation>;</translation>
    </message>
    <message id="keyboard_key_'">
        <source>'</source>
        <translation>'</translation>
    </message>
    <message id="keyboard_key_`">
        <source>`</source>
        <translation>`</translation>
    </message>
    <message id="keyboard_key_&lt;">
        <source>,</source>
        <translation>,</translation>
    </message>
    <message id="keyboard_key_.">
        <source>.</source>
        <translation>.</translation>
    </message>
    <message id="keyboard_key_/">
        <source>/</source>
        <translation>/</translation>
    </message>
    <message id="keyboard_key_Caplk">
        <source>Caps Lock</source>
        <translation>Caps Lock</translation>
    </message>
    <message id="keyboard_key_Print Scr">
        <source>Print Screen</source>
        <translation>Print Screen</translation>
    </message>
    <message id="keyboard_key_Scroll Lock">
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message id="keyboard_key_Pause">
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message id="keyboard_key_Insert">
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message id="keyboard_key_Home">
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message id="keyboard_key_Page Up">
        <source>Page Up</source>
        <translation>Page Up</translation>
    </message>
    <message id="keyboard_key_Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="keyboard_key_End">
        <source>End</source>
        <translation>End</translation>
    </message>
    <message id="keyboard_key_Page Down">
        <source>Page Down</source>
        <translation>Page Down</translation>
    </message>
    <message id="keyboard_key_Right">
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message id="keyboard_key_Left">
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message id="keyboard_key_Down">
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message id="keyboard_key_Up">
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message id="keyboard_key_Num Lock">
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message id="keyboard_key_Num /">
        <source>Num /</source>
        <translation>Num /</translation>
    </message>
    <message id="keyboard_key_Num *">
        <source>Num *</source>
        <translation>Num *</translation>
    </message>
    <message id="keyboard_key_Num -">
        <source>Num -</source>
        <translation>Num -</translation>
    </message>
    <message id="keyboard_key_Num +">
        <source>Num +</source>
        <translation>Num +</translation>
    </message>
    <message id="keyboard_key_Num Enter">
        <source>Num Enter</source>
        <translation>Num Enter</translation>
    </message>
    <message id="keyboard_key_Decimal">
        <source>Num .</source>
        <translation>Num .</translation>
    </message>
    <message id="keyboard_key_App">
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message id="keyboard_key_K45">
        <source>K45</source>
        <translation>K45</translation>
    </message>
    <message id="keyboard_key_K56">
        <source>K56</source>
        <translation>K56</translation>
    </message>
    <message id="keyboard_key_K14">
        <source>K14</source>
        <translation>K14</translation>
    </message>
    <message id="keyboard_key_K107">
        <source>K107</source>
        <translation>K107</translation>
    </message>
    <message id="keyboard_key_K131">
        <source>K131</source>
        <translation>K131</translation>
    </message>
    <message id="keyboard_key_K132">
        <source>K132</source>
        <translation>K132</translation>
    </message>
    <message id="keyboard_key_K133">
        <source>K133</source>
        <translation>K133</translation>
    </message>
    <message id="keyboard_key_K150">
        <source>K150</source>
        <translation>K150</translation>
    </message>
    <message id="keyboard_key_K151">
        <source>K151</source>
        <translation>K151</translation>
    </message>
    <message id="keyboard_key_K42">
        <source>K42</source>
        <translation>K42</translation>
    </message>
    <message id="keyboard_key_Launch App2">
        <source>Calculator</source>
        <translation>Calculator</translation>
    </message>
    <message id="keyboard_key_Browaer Home">
        <source>Browser home</source>
        <translation>Browser home</translation>
    </message>
    <message id="keyboard_key_Media Play Pause">
        <source>Play/Pause</source>
        <translation>Play/Pause</translation>
    </message>
    <message id="keyboard_key_Browser Search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="keyboard_key_Launch Mail">
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message id="keyboard_key_Volume Up">
        <source>Volume up</source>
        <translation>Volume up</translation>
    </message>
    <message id="keyboard_key_Volume Mute">
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message id="keyboard_key_Media Stop">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="keyboard_key_Volume Down">
        <source>Volume down</source>
        <translation>Volume down</translation>
    </message>
    <message id="keyboard_key_Browser Favorites">
        <source>Favourites</source>
        <translation>Favourites</translation>
    </message>
    <message id="keyboard_key_Browser ForWard">
        <source>Forward</source>
        <translation>Forward</translation>
    </message>
    <message id="keyboard_key_Browser Back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="keyboard_key_Media Prev Track">
        <source>Previous track</source>
        <translation>Previous track</translation>
    </message>
    <message id="keyboard_key_Media Next Track">
        <source>Next track</source>
        <translation>Next track</translation>
    </message>
    <message id="keyboard_key_Computer">
        <source>My computer</source>
        <translation>My computer</translation>
    </message>
    <message id="keyboard_key_Browser Refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="keyboard_key_Launch Media Select">
        <source>Media player</source>
        <translation>Media player</translation>
    </message>
    <message id="keyboard_key_Power">
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message id="keyboard_key_Sleep">
        <source>Sleep</source>
        <translation>Sleep</translation>
    </message>
    <message id="keyboard_key_Wakeup">
        <source>Wake up</source>
        <translation>Wake up</translation>
    </message>
    <message id="keyboard_key_FN">
        <source>Fn</source>
        <translation>Fn</translation>
    </message>
    <message id="keyboard_key_GM">
        <source>Game mode</source>
        <translation>Game mode</translation>
    </message>
    <message id="keyboard_key_COLOR">
        <source>Lighting</source>
        <translation>Lighting</translation>
    </message>
    <message id="keyboard_key_F1">
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message id="keyboard_key_F2">
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message id="keyboard_key_F3">
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message id="keyboard_key_F4">
        <source>F4</source>
        <translation>F4</translation>
    </message>
    <message id="keyboard_key_F5">
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message id="keyboard_key_F6">
        <source>F6</source>
        <translation>F6</translation>
    </message>
    <message id="keyboard_key_F7">
        <source>F7</source>
        <translation>F7</translation>
    </message>
    <message id="keyboard_key_F8">
        <source>F8</source>
        <translation>F8</translation>
    </message>
    <message id="keyboard_key_F9">
        <source>F9</source>
        <translation>F9</translation>
    </message>
    <message id="keyboard_key_F10">
        <source>F10</source>
        <translation>F10</translation>
    </message>
    <message id="keyboard_key_F11">
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message id="keyboard_key_F12">
        <source>F12</source>
        <translation>F12</translation>
    </message>
    <message id="keyboard_key_Num 0">
        <source>Num 0</source>
        <translation>Num 0</translation>
    </message>
    <message id="keyboard_key_Num 1">
        <source>Num 1</source>
        <translation>Num 1</translation>
    </message>
    <message id="keyboard_key_Num 2">
        <source>Num 2</source>
        <translation>Num 2</translation>
    </message>
    <message id="keyboard_key_Num 3">
        <source>Num 3</source>
        <translation>Num 3</translation>
    </message>
    <message id="keyboard_key_Num 4">
        <source>Num 4</source>
        <translation>Num 4</translation>
    </message>
    <message id="keyboard_key_Num 5">
        <source>Num 5</source>
        <translation>Num 5</translation>
    </message>
    <message id="keyboard_key_Num 6">
        <source>Num 6</source>
        <translation>Num 6</translation>
    </message>
    <message id="keyboard_key_Num 7">
        <source>Num 7</source>
        <translation>Num 7</translation>
    </message>
    <message id="keyboard_key_Num 8">
        <source>Num 8</source>
        <translation>Num 8</translation>
    </message>
    <message id="keyboard_key_Num 9">
        <source>Num 9</source>
        <translation>Num 9</translation>
    </message>
    <message id="keyboard_key_M1">
        <source>M1</source>
        <translation>M1</translation>
    </message>
    <message id="keyboard_key_M2">
        <source>M2</source>
        <translation>M2</translation>
    </message>
    <message id="keyboard_key_M3">
        <source>M3</source>
        <translation>M3</translation>
    </message>
    <message id="keyboard_key_M4">
        <source>M4</source>
        <translation>M4</translation>
    </message>
    <message id="keyboard_key_M5">
        <source>M5</source>
        <translation>M5</translation>
    </message>
    <message id="mouse_key_left">
        <source>Left button</source>
        <translation>Left button</translation>
    </message>
    <message id="mouse_key_middle">
        <source>Middle button</source>
        <translation>Middle button</translation>
    </message>
    <message id="mouse_key_right">
        <source>Right button</source>
        <translation>Right button</translation>
    </message>
    <message id="mouse_key_forward">
        <source>Forward button</source>
        <translation>Forward button</translation>
    </message>
    <message id="mouse_key_back">
        <source>Back button</source>
        <translation>Back button</translation>
    </message>
    <message id="mouse_key_DPI_add">
        <source>DPI up</source>
        <translation>DPI up</translation>
    </message>
    <message id="mouse_key_DPI_sub">
        <source>DPI down</source>
        <translation>DPI down</translation>
    </message>
    <message id="mouse_key_DPI_loop">
        <source>DPI cycle</source>
        <translation>DPI cycle</translation>
    </message>
    <message id="mouse_key_DPI_shift">
        <source>DPI shift</source>
        <translation>DPI shift</translation>
    </message>
    <message id="show_window">
        <source>Show window</source>
        <translation>Show window</translation>
    </message>
    <message id="mouse_key_smart_key">
        <source>Smart key</source>
        <translation>Smart key</translation>
    </message>
    <message id="close_text">
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message id="mouse_key_fire_key">
        <source>Rapid fire</source>
        <translation>Rapid fire</translation>
    </message>
    <message id="mouse_key_left_Swing">
        <source>Tilt left</source>
        <translation>Tilt left</translation>
    </message>
    <message id="mouse_key_right_Swing">
        <source>Tilt right</source>
        <translation>Tilt right</translation>
    </message>
    <message id="mouse_key_up_Swing">
        <source>Wheel up</source>
        <translation>Wheel up</translation>
    </message>
    <message id="mouse_key_down_Swing">
        <source>Wheel down</source>
        <translation>Wheel down</translation>
    </message>
    <message id="mouse_key_shortcut_key">
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message id="win_key_text">
        <source>Windows key</source>
        <translation>Windows key</translation>
    </message>
    <message id="media_text">
        <source>Media player</source>
        <translation>Media player</translation>
    </message>
    <message id="media_play">
        <source>Play/Pause</source>
        <translation>Play/Pause</translation>
    </message>
    <message id="media_stop">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="media_prev">
        <source>Previous track</source>
        <translation>Previous track</translation>
    </message>
    <message id="media_next">
        <source>Next track</source>
        <translation>Next track</translation>
    </message>
    <message id="media_vol_sub">
        <source>Volume down</source>
        <translation>Volume down</translation>
    </message>
    <message id="media_vol_add">
        <source>Volume up</source>
        <translation>Volume up</translation>
    </message>
    <message id="media_mute">
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message id="web_text">
        <source>Browser home</source>
        <translation>Browser home</translation>
    </message>
    <message id="web_refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="wed_stop">
        <source>Stop loading</source>
        <translation>Stop loading</translation>
    </message>
    <message id="wed_back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="wed_forward">
        <source>Forward</source>
        <translation>Forward</translation>
    </message>
    <message id="wed_favorite">
        <source>Favourites</source>
        <translation>Favourites</translation>
    </message>
    <message id="web_search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="media_mypc">
        <source>My computer</source>
        <translation>My computer</translation>
    </message>
    <message id="media_calc">
        <source>Calculator</source>
        <translation>Calculator</translation>
    </message>
    <message id="media_mail">
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message id="system_power">
        <source>Power off</source>
        <translation>Power off</translation>
    </message>
    <message id="system_sleep">
        <source>Sleep</source>
        <translation>Sleep</translation>
    </message>
    <message id="system_wake_up">
        <source>Wake up</source>
        <translation>Wake up</translation>
    </message>
    <message id="custem_open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="custem_new">
        <source>New</source>
        <translation>New</translation>
    </message>
    <message id="custem_undo">
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message id="custem_save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="custem_copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="custem_cut">
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message id="custem_paste">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="custem_find">
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message id="custem_select_all">
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message id="custem_narrow">
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message id="custem_magnify">
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message id="gun_1_txt">
        <source>Gun 1</source>
        <translation>Gun 1</translation>
    </message>
    <message id="gun_2_txt">
        <source>Gun 2</source>
        <translation>Gun 2</translation>
    </message>
    <message id="gun_3_txt">
        <source>Gun 3</source>
        <translation>Gun 3</translation>
    </message>
    <message id="gun_4_txt">
        <source>Gun 4</source>
        <translation>Gun 4</translation>
    </message>
    <message id="message_text_6">
        <source>This is the only button with the left-click function. Give another button the left click first.</source>
        <translation>This is the only button with the left-click function. Give another button the left click first.</translation>
    </message>
    <message id="message_text_7">
        <source>The macros could not be written to the device. Check that it is connected and awake.</source>
        <translation>The macros could not be written to the device. Check that it is connected and awake.</translation>
    </message>
    <message id="message_text_16">
        <source>The macros do not fit in the device memory. Remove about %d events and try again.</source>
        <translation>The macros do not fit in the device memory. Remove about %d events and try again.</translation>
    </message>
    <message id="message_text_17">
        <source>A macro holds at most 250 events; the rest are not recorded.</source>
        <translation>A macro holds at most 250 events; the rest are not recorded.</translation>
    </message>
    <message id="keyset_label_function">
        <source>Function</source>
        <translation>Function</translation>
    </message>
    <message id="keyset_fn_factory">
        <source>Factory setting</source>
        <translation>Factory setting</translation>
    </message>
    <message id="keyset_fn_mouse">
        <source>Mouse button</source>
        <translation>Mouse button</translation>
    </message>
    <message id="keyset_fn_tilt">
        <source>Wheel tilt</source>
        <translation>Wheel tilt</translation>
    </message>
    <message id="keyset_fn_wheel">
        <source>Wheel scroll</source>
        <translation>Wheel scroll</translation>
    </message>
    <message id="keyset_fn_dpi">
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message id="keyset_fn_fire">
        <source>Rapid fire</source>
        <translation>Rapid fire</translation>
    </message>
    <message id="keyset_fn_keyboard">
        <source>Keyboard key</source>
        <translation>Keyboard key</translation>
    </message>
    <message id="keyset_fn_media">
        <source>Media</source>
        <translation>Media</translation>
    </message>
    <message id="keyset_fn_system">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="keyset_fn_macro">
        <source>Macro</source>
        <translation>Macro</translation>
    </message>
    <message id="keyset_fn_gun">
        <source>Gun</source>
        <translation>Gun</translation>
    </message>
    <message id="keyset_fn_shortcut">
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message id="keyset_label_button">
        <source>Button</source>
        <translation>Button</translation>
    </message>
    <message id="keyset_label_direction">
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message id="keyset_label_amount">
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message id="keyset_label_delay">
        <source>Delay</source>
        <translation>Delay</translation>
    </message>
    <message id="keyset_label_speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="keyset_label_interval">
        <source>Interval (ms)</source>
        <translation>Interval (ms)</translation>
    </message>
    <message id="keyset_label_count">
        <source>Count</source>
        <translation>Count</translation>
    </message>
    <message id="keyset_label_key">
        <source>Key</source>
        <translation>Key</translation>
    </message>
    <message id="keyset_label_mode">
        <source>Play mode</source>
        <translation>Play mode</translation>
    </message>
    <message id="keyset_mod_none">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="keyset_mod_ctrl">
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message id="keyset_mod_shift">
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message id="keyset_mod_alt">
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message id="keyset_mod_win">
        <source>Win</source>
        <translation>Win</translation>
    </message>
    <message id="keyset_play_0">
        <source>Play once</source>
        <translation>Play once</translation>
    </message>
    <message id="keyset_play_1">
        <source>Repeat while held</source>
        <translation>Repeat while held</translation>
    </message>
    <message id="keyset_play_2">
        <source>Press to start, press to stop</source>
        <translation>Press to start, press to stop</translation>
    </message>
    <message id="keyset_play_3">
        <source>Until another key</source>
        <translation>Until another key</translation>
    </message>
    <message id="keyset_play_4">
        <source>Repeat a number of times</source>
        <translation>Repeat a number of times</translation>
    </message>
    <message id="keyset_btn_factory">
        <source>Factory</source>
        <translation>Factory</translation>
    </message>
    <message id="keyset_btn_cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="keyset_btn_apply">
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message id="keyset_btn_save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="profile_combo_tip">
        <source>Profiles of this device</source>
        <translation>Profiles of this device</translation>
    </message>
    <message id="profile_name_hint">
        <source>Profile name</source>
        <translation>Profile name</translation>
    </message>
    <message id="profile_rename_text">
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message id="profile_rename_tip">
        <source>Give the selected profile the name in the field</source>
        <translation>Give the selected profile the name in the field</translation>
    </message>
    <message id="profile_menu_tip">
        <source>Profile operations</source>
        <translation>Profile operations</translation>
    </message>
    <message id="profile_add_text">
        <source>New</source>
        <translation>New</translation>
    </message>
    <message id="profile_add_tip">
        <source>Add a profile with the factory settings</source>
        <translation>Add a profile with the factory settings</translation>
    </message>
    <message id="profile_delete_text">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="profile_delete_tip">
        <source>Delete the selected profile</source>
        <translation>Delete the selected profile</translation>
    </message>
    <message id="profile_copy_text">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="profile_copy_tip">
        <source>Add a copy of the selected profile</source>
        <translation>Add a copy of the selected profile</translation>
    </message>
    <message id="profile_import_text">
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message id="profile_import_tip">
        <source>Add a profile from a file</source>
        <translation>Add a profile from a file</translation>
    </message>
    <message id="profile_export_text">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="profile_export_tip">
        <source>Save the selected profile to a file</source>
        <translation>Save the selected profile to a file</translation>
    </message>
    <message id="profile_reset_text">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="profile_reset_tip">
        <source>Return the selected profile to the factory settings</source>
        <translation>Return the selected profile to the factory settings</translation>
    </message>
    <message id="profile_tab_light">
        <source>Lighting</source>
        <translation>Lighting</translation>
    </message>
    <message id="profile_tab_keys">
        <source>Keys</source>
        <translation>Keys</translation>
    </message>
    <message id="profile_tab_macro">
        <source>Macros</source>
        <translation>Macros</translation>
    </message>
    <message id="profile_tab_system">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="profile_tab_cursor">
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message id="profile_tab_voice">
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message id="profile_tab_magic">
        <source>Voice</source>
        <translation>Voice</translation>
    </message>
    <message id="profile_tab_virtual">
        <source>Virtual 7.1</source>
        <translation>Virtual 7.1</translation>
    </message>
    <message id="message_text_4_1">
        <source>Add a new profile with the factory settings?</source>
        <translation>Add a new profile with the factory settings?</translation>
    </message>
    <message id="message_text_4_2">
        <source>Delete the selected profile? Its settings will be lost.</source>
        <translation>Delete the selected profile? Its settings will be lost.</translation>
    </message>
    <message id="message_text_4_3">
        <source>This device already has 50 profiles. Delete one before adding another.</source>
        <translation>This device already has 50 profiles. Delete one before adding another.</translation>
    </message>
    <message id="message_text_25">
        <source>A profile name cannot be only spaces.</source>
        <translation>A profile name cannot be only spaces.</translation>
    </message>
    <message id="profile_tab_shoot">
        <source>Recoil</source>
        <translation>Recoil</translation>
    </message>
    <message id="mouse_move_to_left_text">
        <source>← Left</source>
        <translation>← Left</translation>
    </message>
    <message id="mouse_move_to_right_text">
        <source>Right →</source>
        <translation>Right →</translation>
    </message>
    <message id="mouse_move_to_up_text">
        <source>↑ Up</source>
        <translation>↑ Up</translation>
    </message>
    <message id="mouse_move_to_down_text">
        <source>↓ Down</source>
        <translation>↓ Down</translation>
    </message>
    <message id="shoot_hint_text">
        <source>Choose a bullet and set how far the mouse pulls against the recoil. A key assigned to this gun plays the pattern while it fires.</source>
        <translation>Choose a bullet and set how far the mouse pulls against the recoil. A key assigned to this gun plays the pattern while it fires.</translation>
    </message>
    <message id="shoot_bullet_text">
        <source>Bullet</source>
        <translation>Bullet</translation>
    </message>
    <message id="shoot_prev_tip">
        <source>Previous bullet</source>
        <translation>Previous bullet</translation>
    </message>
    <message id="shoot_next_tip">
        <source>Next bullet</source>
        <translation>Next bullet</translation>
    </message>
    <message id="shoot_horizontal_text">
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message id="shoot_vertical_text">
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message id="shoot_delay_text">
        <source>Delay</source>
        <translation>Delay</translation>
    </message>
    <message id="shoot_ms_text">
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message id="shoot_import_text">
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message id="shoot_export_text">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="shoot_reset_text">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="shoot_save_text">
        <source>Save to mouse</source>
        <translation>Save to mouse</translation>
    </message>
    <message id="shoot_message_not_pattern">
        <source>This file is not a recoil pattern (.shoot) or is too large. The gun's pattern was not changed.</source>
        <translation>This file is not a recoil pattern (.shoot) or is too large. The gun's pattern was not changed.</translation>
    </message>
    <message id="shoot_message_write_failed">
        <source>The pattern could not be written. Check that the folder is writable and the disk is not full.</source>
        <translation>The pattern could not be written. Check that the folder is writable and the disk is not full.</translation>
    </message>
    <message id="shoot_message_no_factory">
        <source>The factory pattern of this gun could not be read, so your pattern was kept. Reinstalling the program restores it.</source>
        <translation>The factory pattern of this gun could not be read, so your pattern was kept. Reinstalling the program restores it.</translation>
    </message>
    <message id="capture_text_nodisplay">
        <source>Keys and clicks cannot be recorded: there is no X11 display, and no input device in /dev/input can be read. Start the program in an X11 session, or add your user to the "input" group (sudo usermod -aG input $USER) and log in again.</source>
        <translation>Keys and clicks cannot be recorded: there is no X11 display, and no input device in /dev/input can be read. Start the program in an X11 session, or add your user to the "input" group (sudo usermod -aG input $USER) and log in again.</translation>
    </message>
    <message id="capture_text_noxinput">
        <source>Keys and clicks cannot be recorded: the X11 display lacks the XInput 2.2 extension, and no input device in /dev/input can be read. Use an X server with XInput 2.2, or add your user to the "input" group (sudo usermod -aG input $USER) and log in again.</source>
        <translation>Keys and clicks cannot be recorded: the X11 display lacks the XInput 2.2 extension, and no input device in /dev/input can be read. Use an X server with XInput 2.2, or add your user to the "input" group (sudo usermod -aG input $USER) and log in again.</translation>
    </message>
    <message id="capture_text_wayland">
        <source>Keys and clicks cannot be recorded: on a Wayland desktop they are read from /dev/input, and no input device there can be read by your user. Add your user to the "input" group (sudo usermod -aG input $USER) and log in again, or use an X11 session.</source>
        <translation>Keys and clicks cannot be recorded: on a Wayland desktop they are read from /dev/input, and no input device there can be read by your user. Add your user to the "input" group (sudo usermod -aG input $USER) and log in again, or use an X11 session.</translation>
    </message>
    <message id="capture_text_grabbed">
        <source>Keys cannot be recorded because another program holds the keyboard (a screen locker, a full-screen game or a remote desktop, for example). Leave or close that program and try again.</source>
        <translation>Keys cannot be recorded because another program holds the keyboard (a screen locker, a full-screen game or a remote desktop, for example). Leave or close that program and try again.</translation>
    </message>
    <message id="hs_eq_preset_1">
        <source>Pop</source>
        <translation>Pop</translation>
    </message>
    <message id="hs_eq_preset_2">
        <source>Rock</source>
        <translation>Rock</translation>
    </message>
    <message id="hs_eq_preset_3">
        <source>Bass</source>
        <translation>Bass</translation>
    </message>
    <message id="hs_eq_preset_4">
        <source>Vocal</source>
        <translation>Vocal</translation>
    </message>
    <message id="hs_eq_preset_5">
        <source>Flat</source>
        <translation>Flat</translation>
    </message>
    <message id="hs_eq_preset_6">
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message id="hs_eq_preset_7">
        <source>Warm</source>
        <translation>Warm</translation>
    </message>
    <message id="hs_eq_preset_8">
        <source>Bright</source>
        <translation>Bright</translation>
    </message>
    <message id="hs_eq_preset_9">
        <source>Treble</source>
        <translation>Treble</translation>
    </message>
    <message id="hs_eq_preset_10">
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message id="hs_eq_preset_11">
        <source>Shooter</source>
        <translation>Shooter</translation>
    </message>
    <message id="hs_eq_preset_12">
        <source>Footsteps</source>
        <translation>Footsteps</translation>
    </message>
    <message id="hs_eq_custom_text">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="hs_eq_custom_list_tip">
        <source>Your saved equaliser settings</source>
        <translation>Your saved equaliser settings</translation>
    </message>
    <message id="hs_eq_name_hint">
        <source>New name</source>
        <translation>New name</translation>
    </message>
    <message id="hs_eq_save_text">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="hs_eq_delete_text">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="hs_eq_unavailable_text">
        <source>The equaliser is not available on this system: the headset's sound processing cannot be reached here.</source>
        <translation>The equaliser is not available on this system: the headset's sound processing cannot be reached here.</translation>
    </message>
    <message id="hs_mic_text">
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message id="hs_mic_unavailable_text">
        <source>The microphone level is not available on this system.</source>
        <translation>The microphone level is not available on this system.</translation>
    </message>
    <message id="hs_monitor_text">
        <source>Hear my voice</source>
        <translation>Hear my voice</translation>
    </message>
    <message id="hs_monitor_unavailable_text">
        <source>Microphone monitoring is not available on this system.</source>
        <translation>Microphone monitoring is not available on this system.</translation>
    </message>
    <message id="hs_magic_enable_text">
        <source>Change my voice</source>
        <translation>Change my voice</translation>
    </message>
    <message id="hs_magic_type_1">
        <source>Monster</source>
        <translation>Monster</translation>
    </message>
    <message id="hs_magic_type_2">
        <source>Cartoon</source>
        <translation>Cartoon</translation>
    </message>
    <message id="hs_magic_type_3">
        <source>Robot</source>
        <translation>Robot</translation>
    </message>
    <message id="hs_magic_type_4">
        <source>Deep voice</source>
        <translation>Deep voice</translation>
    </message>
    <message id="hs_magic_unavailable_text">
        <source>Voice effects are not available on this system: the headset's sound processing cannot be reached here.</source>
        <translation>Voice effects are not available on this system: the headset's sound processing cannot be reached here.</translation>
    </message>
    <message id="hs_eq_list_full_text">
        <source>There are already 20 custom settings. Delete one before saving another.</source>
        <translation>There are already 20 custom settings. Delete one before saving another.</translation>
    </message>
    <message id="hs_eq_name_long_text">
        <source>The name is too long: at most 32 characters.</source>
        <translation>The name is too long: at most 32 characters.</translation>
    </message>
    <message id="hs_eq_name_empty_text">
        <source>Type a name for the new setting, or choose one to overwrite.</source>
        <translation>Type a name for the new setting, or choose one to overwrite.</translation>
    </message>
    <message id="mouse_dpi_title">
        <source>DPI stages and report rate</source>
        <translation>DPI stages and report rate</translation>
    </message>
    <message id="mouse_pointer_title">
        <source>Pointer and wheel</source>
        <translation>Pointer and wheel</translation>
    </message>
    <message id="mouse_seting_keys_text">
        <source>Buttons</source>
        <translation>Buttons</translation>
    </message>
    <message id="mouse_seting_dpi_test_text">
        <source>DPI test</source>
        <translation>DPI test</translation>
    </message>
    <message id="keyset_hint_text">
        <source>Click a key or button in the picture to choose what it does.</source>
        <translation>Click a key or button in the picture to choose what it does.</translation>
    </message>
    <message id="mouse_onboard_profile_text">
        <source>Mouse profile %d</source>
        <translation>Mouse profile %d</translation>
    </message>
    <message id="mouse_onboard_profile_tip">
        <source>The profile the mouse itself is using</source>
        <translation>The profile the mouse itself is using</translation>
    </message>
    <message id="mouse_dpi_test_title">
        <source>Try a resolution</source>
        <translation>Try a resolution</translation>
    </message>
    <message id="mouse_dpi_test_note">
        <source>Move the slider or type a value from 200 to 6500 to compare resolutions. Nothing here is stored or sent to the mouse.</source>
        <translation>Move the slider or type a value from 200 to 6500 to compare resolutions. Nothing here is stored or sent to the mouse.</translation>
    </message>
    <message id="mouse_dpi_on_text">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="mouse_dpi_stage_text">
        <source>Stage</source>
        <translation>Stage</translation>
    </message>
    <message id="mouse_dpi_value_text">
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message id="mouse_dpi_colour_text">
        <source>Indicator colour</source>
        <translation>Indicator colour</translation>
    </message>
    <message id="mouse_dpi_stage_1">
        <source>Stage 1</source>
        <translation>Stage 1</translation>
    </message>
    <message id="mouse_dpi_stage_2">
        <source>Stage 2</source>
        <translation>Stage 2</translation>
    </message>
    <message id="mouse_dpi_stage_3">
        <source>Stage 3</source>
        <translation>Stage 3</translation>
    </message>
    <message id="mouse_dpi_stage_4">
        <source>Stage 4</source>
        <translation>Stage 4</translation>
    </message>
    <message id="mouse_dpi_stage_5">
        <source>Stage 5</source>
        <translation>Stage 5</translation>
    </message>
    <message id="mouse_dpi_enable_tip">
        <source>Use this stage when cycling through the DPI stages</source>
        <translation>Use this stage when cycling through the DPI stages</translation>
    </message>
    <message id="mouse_dpi_select_tip">
        <source>Make this the stage the mouse starts with</source>
        <translation>Make this the stage the mouse starts with</translation>
    </message>
    <message id="mouse_dpi_colour_tip">
        <source>Choose the colour the mouse shows for this stage</source>
        <translation>Choose the colour the mouse shows for this stage</translation>
    </message>
    <message id="mouse_report_rate_text">
        <source>Report rate</source>
        <translation>Report rate</translation>
    </message>
    <message id="mouse_dpi_note">
        <source>Changes are saved in the current profile and sent to the mouse at once. The stage in use and the last enabled stage cannot be switched off.</source>
        <translation>Changes are saved in the current profile and sent to the mouse at once. The stage in use and the last enabled stage cannot be switched off.</translation>
    </message>
    <message id="mouse_pointer_speed_text">
        <source>Pointer speed</source>
        <translation>Pointer speed</translation>
    </message>
    <message id="mouse_pointer_precision_text">
        <source>Enhance pointer precision</source>
        <translation>Enhance pointer precision</translation>
    </message>
    <message id="mouse_scroll_lines_text">
        <source>Lines per wheel step</source>
        <translation>Lines per wheel step</translation>
    </message>
    <message id="mouse_scroll_page_text">
        <source>Scroll one page at a time</source>
        <translation>Scroll one page at a time</translation>
    </message>
    <message id="mouse_double_click_text">
        <source>Double-click time (ms)</source>
        <translation>Double-click time (ms)</translation>
    </message>
    <message id="mouse_pointer_note">
        <source>These values are kept in the profile. The desktop's own mouse settings decide how the pointer moves on this computer.</source>
        <translation>These values are kept in the profile. The desktop's own mouse settings decide how the pointer moves on this computer.</translation>
    </message>
    <message id="mouse_desktop_settings_text">
        <source>Desktop mouse settings</source>
        <translation>Desktop mouse settings</translation>
    </message>
    <message id="mouse_desktop_settings_tip">
        <source>Open the mouse settings of your desktop</source>
        <translation>Open the mouse settings of your desktop</translation>
    </message>
    <message id="desktop_settings_missing_text">
        <source>No settings tool of a known desktop was found on this computer. Open the mouse or keyboard settings from your desktop's own menu.</source>
        <translation>No settings tool of a known desktop was found on this computer. Open the mouse or keyboard settings from your desktop's own menu.</translation>
    </message>
    <message id="message_text_2">
        <source>A key of this profile plays this macro. Delete it anyway? The key returns to its factory function.</source>
        <translation>A key of this profile plays this macro. Delete it anyway? The key returns to its factory function.</translation>
    </message>
    <message id="message_text_4">
        <source>Delete the selected macro?</source>
        <translation>Delete the selected macro?</translation>
    </message>
    <message id="macro_list_full_text">
        <source>This device already has 50 macros. Delete one before adding another.</source>
        <translation>This device already has 50 macros. Delete one before adding another.</translation>
    </message>
    <message id="profile_import_refused_text">
        <source>This file is not a profile (or it is damaged). Nothing was imported.</source>
        <translation>This file is not a profile (or it is damaged). Nothing was imported.</translation>
    </message>
    <message id="profile_import_not_number_text">
        <source>The setting %s of this profile is not a number. Nothing was imported.</source>
        <translation>The setting %s of this profile is not a number. Nothing was imported.</translation>
    </message>
    <message id="profile_import_not_written_text">
        <source>The profile could not be saved. Nothing was imported.</source>
        <translation>The profile could not be saved. Nothing was imported.</translation>
    </message>
    <message id="macro_import_refused_text">
        <source>This file is not a macro file (or it is damaged). Nothing was imported.</source>
        <translation>This file is not a macro file (or it is damaged). Nothing was imported.</translation>
    </message>
    <message id="macro_export_failed_text">
        <source>The macro could not be written to that file.</source>
        <translation>The macro could not be written to that file.</translation>
    </message>
    <message id="macro_list_title">
        <source>MACRO LIST</source>
        <translation>MACRO LIST</translation>
    </message>
    <message id="macro_name_hint">
        <source>Macro name</source>
        <translation>Macro name</translation>
    </message>
    <message id="macro_rename_text">
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message id="macro_add_text">
        <source>New</source>
        <translation>New</translation>
    </message>
    <message id="macro_delete_text">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="macro_import_text">
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message id="macro_export_text">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="macro_head_event">
        <source>EVENT</source>
        <translation>EVENT</translation>
    </message>
    <message id="macro_head_action">
        <source>ACTION</source>
        <translation>ACTION</translation>
    </message>
    <message id="macro_head_delay">
        <source>DELAY (MS)</source>
        <translation>DELAY (MS)</translation>
    </message>
    <message id="macro_fixed_time_text">
        <source>Fixed delay</source>
        <translation>Fixed delay</translation>
    </message>
    <message id="macro_ms_text">
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message id="macro_record_text">
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message id="macro_stop_text">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="macro_tools_title">
        <source>EDIT EVENTS</source>
        <translation>EDIT EVENTS</translation>
    </message>
    <message id="macro_up_text">
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message id="macro_down_text">
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message id="macro_top_text">
        <source>To top</source>
        <translation>To top</translation>
    </message>
    <message id="macro_bottom_text">
        <source>To bottom</source>
        <translation>To bottom</translation>
    </message>
    <message id="macro_delete_event_text">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="macro_clear_text">
        <source>Clear all</source>
        <translation>Clear all</translation>
    </message>
    <message id="macro_move_title">
        <source>INSERT MOUSE MOVE</source>
        <translation>INSERT MOUSE MOVE</translation>
    </message>
    <message id="macro_cancel_text">
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message id="macro_save_text">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="macro_action_down_text">
        <source>Press</source>
        <translation>Press</translation>
    </message>
    <message id="macro_action_up_text">
        <source>Release</source>
        <translation>Release</translation>
    </message>
    <message id="macro_menu_left_down">
        <source>Insert left press</source>
        <translation>Insert left press</translation>
    </message>
    <message id="macro_menu_left_up">
        <source>Insert left release</source>
        <translation>Insert left release</translation>
    </message>
    <message id="macro_menu_left_click">
        <source>Insert left click</source>
        <translation>Insert left click</translation>
    </message>
    <message id="macro_menu_middle_down">
        <source>Insert middle press</source>
        <translation>Insert middle press</translation>
    </message>
    <message id="macro_menu_middle_up">
        <source>Insert middle release</source>
        <translation>Insert middle release</translation>
    </message>
    <message id="macro_menu_middle_click">
        <source>Insert middle click</source>
        <translation>Insert middle click</translation>
    </message>
    <message id="macro_menu_right_down">
        <source>Insert right press</source>
        <translation>Insert right press</translation>
    </message>
    <message id="macro_menu_right_up">
        <source>Insert right release</source>
        <translation>Insert right release</translation>
    </message>
    <message id="macro_menu_right_click">
        <source>Insert right click</source>
        <translation>Insert right click</translation>
    </message>
    <message id="macro_menu_forward_down">
        <source>Insert forward press</source>
        <translation>Insert forward press</translation>
    </message>
    <message id="macro_menu_forward_up">
        <source>Insert forward release</source>
        <translation>Insert forward release</translation>
    </message>
    <message id="macro_menu_forward_click">
        <source>Insert forward click</source>
        <translation>Insert forward click</translation>
    </message>
    <message id="macro_menu_back_down">
        <source>Insert back press</source>
        <translation>Insert back press</translation>
    </message>
    <message id="macro_menu_back_up">
        <source>Insert back release</source>
        <translation>Insert back release</translation>
    </message>
    <message id="macro_menu_back_click">
        <source>Insert back click</source>
        <translation>Insert back click</translation>
    </message>
    <message id="macro_menu_before_record_time">
        <source>Record before this row (recorded delays)</source>
        <translation>Record before this row (recorded delays)</translation>
    </message>
    <message id="macro_menu_before_constant_time">
        <source>Record before this row (fixed delay)</source>
        <translation>Record before this row (fixed delay)</translation>
    </message>
    <message id="macro_menu_before_ignore_time">
        <source>Record before this row (no delay)</source>
        <translation>Record before this row (no delay)</translation>
    </message>
    <message id="macro_menu_after_record_time">
        <source>Record after this row (recorded delays)</source>
        <translation>Record after this row (recorded delays)</translation>
    </message>
    <message id="macro_menu_after_constant_time">
        <source>Record after this row (fixed delay)</source>
        <translation>Record after this row (fixed delay)</translation>
    </message>
    <message id="macro_menu_after_ignore_time">
        <source>Record after this row (no delay)</source>
        <translation>Record after this row (no delay)</translation>
    </message>
    <message id="macro_menu_edit_key">
        <source>Change this row's key by pressing a key</source>
        <translation>Change this row's key by pressing a key</translation>
    </message>
    <message id="light_music_clear_background_text">
        <source>No background</source>
        <translation>No background</translation>
    </message>
    <message id="light_music_clear_background_tip">
        <source>Sets the background colour of the music lighting to black</source>
        <translation>Sets the background colour of the music lighting to black</translation>
    </message>
    <message id="light_music_styles_text">
        <source>Music styles</source>
        <translation>Music styles</translation>
    </message>
    <message id="light_music_styles_tip">
        <source>Names and colour levels of the four music styles</source>
        <translation>Names and colour levels of the four music styles</translation>
    </message>
    <message id="light_music_spectrum_tip">
        <source>Spectrum</source>
        <translation>Spectrum</translation>
    </message>
    <message id="music_title_text">
        <source>Music styles</source>
        <translation>Music styles</translation>
    </message>
    <message id="music_style_1_text">
        <source>Style 1</source>
        <translation>Style 1</translation>
    </message>
    <message id="music_style_2_text">
        <source>Style 2</source>
        <translation>Style 2</translation>
    </message>
    <message id="music_style_3_text">
        <source>Style 3</source>
        <translation>Style 3</translation>
    </message>
    <message id="music_style_4_text">
        <source>Style 4</source>
        <translation>Style 4</translation>
    </message>
    <message id="music_style_name_tip">
        <source>Name of the style; left empty, it gets its default name</source>
        <translation>Name of the style; left empty, it gets its default name</translation>
    </message>
    <message id="music_red_text">
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message id="music_green_text">
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message id="music_blue_text">
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message id="light_custom_group_6">
        <source>Group 6</source>
        <translation>Group 6</translation>
    </message>
    <message id="light_custom_group_7">
        <source>Group 7</source>
        <translation>Group 7</translation>
    </message>
    <message id="light_custom_group_8">
        <source>Group 8</source>
        <translation>Group 8</translation>
    </message>
    <message id="light_custom_group_9">
        <source>Group 9</source>
        <translation>Group 9</translation>
    </message>
    <message id="light_custom_group_10">
        <source>Group 10</source>
        <translation>Group 10</translation>
    </message>
    <message id="kb_typing_title">
        <source>Typing</source>
        <translation>Typing</translation>
    </message>
    <message id="kb_six_key_text">
        <source>Six-key rollover</source>
        <translation>Six-key rollover</translation>
    </message>
    <message id="kb_six_key_tip">
        <source>Send at most six keys at once, for older computers and BIOS screens</source>
        <translation>Send at most six keys at once, for older computers and BIOS screens</translation>
    </message>
    <message id="kb_win_lock_text">
        <source>Lock the Super (Windows) key</source>
        <translation>Lock the Super (Windows) key</translation>
    </message>
    <message id="kb_win_lock_tip">
        <source>The Super key does nothing while games run</source>
        <translation>The Super key does nothing while games run</translation>
    </message>
    <message id="kb_wflag_text">
        <source>W-mode of the keyboard</source>
        <translation>W-mode of the keyboard</translation>
    </message>
    <message id="kb_wflag_tip">
        <source>The keyboard's own W-mode switch, stored in the keyboard</source>
        <translation>The keyboard's own W-mode switch, stored in the keyboard</translation>
    </message>
    <message id="kb_polling_title">
        <source>Polling rate</source>
        <translation>Polling rate</translation>
    </message>
    <message id="kb_polling_0">
        <source>125 Hz</source>
        <translation>125 Hz</translation>
    </message>
    <message id="kb_polling_1">
        <source>250 Hz</source>
        <translation>250 Hz</translation>
    </message>
    <message id="kb_polling_2">
        <source>500 Hz</source>
        <translation>500 Hz</translation>
    </message>
    <message id="kb_polling_3">
        <source>1000 Hz</source>
        <translation>1000 Hz</translation>
    </message>
    <message id="kb_repeat_title">
        <source>Key repeat</source>
        <translation>Key repeat</translation>
    </message>
    <message id="kb_repeat_rate_text">
        <source>Repeat rate</source>
        <translation>Repeat rate</translation>
    </message>
    <message id="kb_repeat_slow">
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message id="kb_repeat_fast">
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message id="kb_repeat_delay_text">
        <source>Delay before repeating</source>
        <translation>Delay before repeating</translation>
    </message>
    <message id="Repeat_Delay_Time">
        <source>Delay: </source>
        <translation>Delay: </translation>
    </message>
    <message id="Repeat_input_text">
        <source>Hold a key here to try the repeat settings</source>
        <translation>Hold a key here to try the repeat settings</translation>
    </message>
    <message id="Key_Set">
        <source> → </source>
        <translation> → </translation>
    </message>
    <message id="kb_repeat_note">
        <source>Key repeat is applied by this computer, not stored in the keyboard.</source>
        <translation>Key repeat is applied by this computer, not stored in the keyboard.</translation>
    </message>
    <message id="nodevice_tray_text">
        <source>Hide to tray</source>
        <translation>Hide to tray</translation>
    </message>
    <message id="nodevice_minimize_text">
        <source>Minimise</source>
        <translation>Minimise</translation>
    </message>
    <message id="no_device_help_text">
        <source>To try the program without a device, start it as zentrovi --demo. Devices are opened through the udev rule %1 in %2.</source>
        <translation>To try the program without a device, start it as zentrovi --demo. Devices are opened through the udev rule %1 in %2.</translation>
    </message>
    <message id="notice_written_text">
        <source>%1: saved and written to the device</source>
        <translation>%1: saved and written to the device</translation>
    </message>
    <message id="notice_saved_text">
        <source>%1: saved</source>
        <translation>%1: saved</translation>
    </message>
    <message id="notice_same_mode_text">
        <source>Every connected device now shows this lighting</source>
        <translation>Every connected device now shows this lighting</translation>
    </message>
    <message id="notice_profile_current_text">
        <source>%1: now using profile “%2”</source>
        <translation>%1: now using profile “%2”</translation>
    </message>
    <message id="notice_profile_new_text">
        <source>%2: new profile “%1” created and in use</source>
        <translation>%2: new profile “%1” created and in use</translation>
    </message>
    <message id="notice_profile_copied_text">
        <source>Profile “%1” created as a copy</source>
        <translation>Profile “%1” created as a copy</translation>
    </message>
    <message id="notice_profile_renamed_text">
        <source>Profile renamed to “%1”</source>
        <translation>Profile renamed to “%1”</translation>
    </message>
    <message id="notice_profile_deleted_text">
        <source>Profile “%1” deleted; %2 now uses “%3”</source>
        <translation>Profile “%1” deleted; %2 now uses “%3”</translation>
    </message>
    <message id="notice_profile_imported_text">
        <source>Profile “%1” imported</source>
        <translation>Profile “%1” imported</translation>
    </message>
    <message id="notice_profile_exported_text">
        <source>Profile exported to %1</source>
        <translation>Profile exported to %1</translation>
    </message>
    <message id="notice_profile_reset_text">
        <source>Profile “%1” reset to the factory settings and written</source>
        <translation>Profile “%1” reset to the factory settings and written</translation>
    </message>
    <message id="notice_profile_failed_text">
        <source>Profile not saved: %1 cannot be written</source>
        <translation>Profile not saved: %1 cannot be written</translation>
    </message>
    <message id="notice_import_refused_text">
        <source>Not imported: %1 is not a profile file</source>
        <translation>Not imported: %1 is not a profile file</translation>
    </message>
    <message id="notice_export_failed_text">
        <source>Not exported: %1 cannot be written</source>
        <translation>Not exported: %1 cannot be written</translation>
    </message>
</context>
</TS>
