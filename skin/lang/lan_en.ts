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
</context>
</TS>
