<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="main_title">
        <source>ZENTROVI</source>
        <translation>ZENTROVI</translation>
    </message>
    <message id="main_subtitle">
        <source>Device Center</source>
        <translation>设备中心</translation>
    </message>
    <message id="light_control_on_text">
        <source>Lighting: Zentrovi</source>
        <translation>控制灯光</translation>
    </message>
    <message id="light_control_off_text">
        <source>Lighting: released</source>
        <translation>不控制灯光</translation>
    </message>
    <message id="light_control_tip">
        <source>Let Zentrovi drive the device lighting, or leave it to other programs</source>
        <translation>由本程序控制设备灯光，或交给其他程序</translation>
    </message>
    <message id="skin_tip">
        <source>Background</source>
        <translation>背景皮肤</translation>
    </message>
    <message id="settings_tip">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="minimize_tip">
        <source>Minimise</source>
        <translation>最小化</translation>
    </message>
    <message id="close_tip">
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message id="device_prev_tip">
        <source>Previous device</source>
        <translation>上一个设备</translation>
    </message>
    <message id="device_next_tip">
        <source>Next device</source>
        <translation>下一个设备</translation>
    </message>
    <message id="no_device_title">
        <source>No device connected</source>
        <translation>未检测到设备</translation>
    </message>
    <message id="no_device_text">
        <source>Plug in a Zentrovi mouse, keyboard, mouse pad or headset by cable, or switch it on with its receiver plugged in. It appears here on its own.</source>
        <translation>请用数据线连接 Zentrovi 鼠标、键盘、鼠标垫或耳机，或插入接收器后打开设备。设备将自动显示在这里。</translation>
    </message>
    <message id="no_device_hint">
        <source>Looking for devices…</source>
        <translation>正在查找设备…</translation>
    </message>
    <message id="footer_text">
        <source>Talvorn Software</source>
        <translation>Talvorn Software</translation>
    </message>
    <message id="message_title">
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message id="message_text_default">
        <source>Are you sure?</source>
        <translation>确定吗？</translation>
    </message>
    <message id="message_text_5">
        <source>This name is already in use. Please choose another one.</source>
        <translation>该名称已被使用，请换一个名称。</translation>
    </message>
    <message id="message_text_22">
        <source>Restore the factory settings of this device? Your changes to the current profile will be lost.</source>
        <translation>确定要恢复此设备的出厂设置吗？当前配置的修改将会丢失。</translation>
    </message>
    <message id="cancel_text">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="confirm_text">
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message id="palette_title">
        <source>Choose a colour</source>
        <translation>选择颜色</translation>
    </message>
    <message id="palette_presets">
        <source>PRESETS</source>
        <translation>预设颜色</translation>
    </message>
    <message id="palette_collected">
        <source>MY COLOURS</source>
        <translation>我的颜色</translation>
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
        <translation>七彩循环</translation>
    </message>
    <message id="menu_exit">
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
</TS>
