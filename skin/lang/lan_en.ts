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
    <message id="light_control_on_text">
        <source>Lighting: Zentrovi</source>
        <translation>Lighting: Zentrovi</translation>
    </message>
    <message id="light_control_off_text">
        <source>Lighting: released</source>
        <translation>Lighting: released</translation>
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
    <message id="menu_exit">
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
</context>
</TS>
