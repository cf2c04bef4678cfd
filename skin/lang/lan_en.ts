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
        <source>Pointer</source>
        <translation>Pointer</translation>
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
    <message id="message_text_7">
        <source>The device did not accept the macros. Please try again.</source>
        <translation>The device did not accept the macros. Please try again.</translation>
    </message>
    <message id="message_text_16">
        <source>The macros do not fit into the device: %d of them were not written.</source>
        <translation>The macros do not fit into the device: %d of them were not written.</translation>
    </message>
</context>
</TS>
