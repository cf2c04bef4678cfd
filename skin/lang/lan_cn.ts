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
    <message id="device_tishi_text">
        <source>Click a button on the mouse to change what it does</source>
        <translation>点击鼠标上的按键即可更改其功能</translation>
    </message>
    <message id="device_profile_text">
        <source>Profile</source>
        <translation>配置文件</translation>
    </message>
    <message id="panel_title_lighting">
        <source>Lighting</source>
        <translation>灯光</translation>
    </message>
    <message id="panel_title_keys">
        <source>Key assignment</source>
        <translation>按键设置</translation>
    </message>
    <message id="panel_title_macro">
        <source>Macros</source>
        <translation>宏</translation>
    </message>
    <message id="panel_title_shoot">
        <source>Recoil patterns</source>
        <translation>压枪设置</translation>
    </message>
    <message id="panel_title_dpi">
        <source>DPI and pointer</source>
        <translation>DPI 与指针</translation>
    </message>
    <message id="panel_title_system">
        <source>System settings</source>
        <translation>系统设置</translation>
    </message>
    <message id="panel_title_voice">
        <source>Sound and equaliser</source>
        <translation>声音与均衡器</translation>
    </message>
    <message id="panel_title_magic">
        <source>Voice effects</source>
        <translation>变声效果</translation>
    </message>
    <message id="panel_title_more">
        <source>More settings</source>
        <translation>更多设置</translation>
    </message>
    <message id="device_synchro_tip">
        <source>Take part in synchronised lighting</source>
        <translation>加入同步灯光</translation>
    </message>
    <message id="device_wireless_tip">
        <source>Connected through the receiver</source>
        <translation>通过接收器连接</translation>
    </message>
    <message id="Phone_type_no_device">
        <source>No phone on the charging pad</source>
        <translation>充电板上没有手机</translation>
    </message>
    <message id="Phone_type_iphone">
        <source>Phone charging (type 1)</source>
        <translation>手机充电中（类型 1）</translation>
    </message>
    <message id="Phone_type_samsung">
        <source>Phone charging (type 2)</source>
        <translation>手机充电中（类型 2）</translation>
    </message>
    <message id="Phone_type_other">
        <source>Phone charging (other phone)</source>
        <translation>手机充电中（其他手机）</translation>
    </message>
    <message id="logo">
        <source>Logo</source>
        <translation>标志</translation>
    </message>
    <message id="mouse">
        <source>Mouse</source>
        <translation>鼠标</translation>
    </message>
    <message id="keyboard">
        <source>Keyboard</source>
        <translation>键盘</translation>
    </message>
    <message id="MousePad">
        <source>Mouse pad</source>
        <translation>鼠标垫</translation>
    </message>
    <message id="HD">
        <source>Headset</source>
        <translation>耳机</translation>
    </message>
    <message id="kb_device_name_text">
        <source>Keyboard</source>
        <translation>键盘</translation>
    </message>
    <message id="ms_device_name_text">
        <source>Mouse</source>
        <translation>鼠标</translation>
    </message>
    <message id="hard_mp_device_name_text">
        <source>Mouse pad</source>
        <translation>鼠标垫</translation>
    </message>
    <message id="soft_mp_device_name_text">
        <source>Cloth mouse pad</source>
        <translation>布面鼠标垫</translation>
    </message>
    <message id="hd_device_name_text">
        <source>Headset</source>
        <translation>耳机</translation>
    </message>
    <message id="hub_device_name_text">
        <source>Hub</source>
        <translation>集线器</translation>
    </message>
    <message id="unknow_device_name_text">
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message id="light_control_on_text">
        <source>Zentrovi controls the lighting</source>
        <translation>控制灯光</translation>
    </message>
    <message id="light_control_off_text">
        <source>Other programs control the lighting</source>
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
    <message id="no_device_noaccess_title">
        <source>A device is connected but cannot be opened</source>
        <translation>设备已连接，但无法访问</translation>
    </message>
    <message id="no_device_noaccess_text">
        <source>This user may not open the device. The udev rule %1 grants access: it is installed in %2, and udev reads it from /usr/lib/udev/rules.d or /etc/udev/rules.d. Then plug the device in again.</source>
        <translation>当前用户无权打开该设备。udev 规则 %1 可授予访问权限：它安装在 %2，udev 从 /usr/lib/udev/rules.d 或 /etc/udev/rules.d 读取。之后请重新插入设备。</translation>
    </message>
    <message id="no_device_nosim_title">
        <source>The device simulator does not answer</source>
        <translation>设备模拟器没有响应</translation>
    </message>
    <message id="no_device_nosim_text">
        <source>Nothing listens on %1. Start zentrovi-devsim on that socket; its devices appear here on their own.</source>
        <translation>%1 上没有程序在监听。请在该套接字上启动 zentrovi-devsim，其设备将自动显示在这里。</translation>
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
    <message id="menu_show">
        <source>Show Zentrovi</source>
        <translation>显示 Zentrovi</translation>
    </message>
    <message id="menu_exit">
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message id="light_mode_user">
        <source>Custom effect</source>
        <translation>自定义效果</translation>
    </message>
    <message id="light_mode_wave">
        <source>Wave</source>
        <translation>波浪</translation>
    </message>
    <message id="light_mode_spectrum_wave">
        <source>Spectrum wave</source>
        <translation>光谱波浪</translation>
    </message>
    <message id="light_mode_sweep">
        <source>Sweep</source>
        <translation>扫描</translation>
    </message>
    <message id="light_mode_colour_cycle">
        <source>Colour cycle</source>
        <translation>色彩循环</translation>
    </message>
    <message id="light_mode_breathing">
        <source>Breathing</source>
        <translation>呼吸</translation>
    </message>
    <message id="light_mode_static">
        <source>Static</source>
        <translation>常亮</translation>
    </message>
    <message id="light_mode_reactive">
        <source>Reactive</source>
        <translation>按键反应</translation>
    </message>
    <message id="light_mode_ripple">
        <source>Ripple</source>
        <translation>涟漪</translation>
    </message>
    <message id="light_mode_horizontal_ripple">
        <source>Horizontal ripple</source>
        <translation>横向涟漪</translation>
    </message>
    <message id="light_mode_twinkle">
        <source>Twinkle</source>
        <translation>闪烁星光</translation>
    </message>
    <message id="light_mode_rainbow_flow">
        <source>Rainbow flow</source>
        <translation>彩虹流动</translation>
    </message>
    <message id="light_mode_row_wave">
        <source>Row wave</source>
        <translation>行波浪</translation>
    </message>
    <message id="light_mode_fountain">
        <source>Fountain</source>
        <translation>喷泉</translation>
    </message>
    <message id="light_mode_firework">
        <source>Firework</source>
        <translation>烟花</translation>
    </message>
    <message id="light_mode_rain">
        <source>Rain</source>
        <translation>雨滴</translation>
    </message>
    <message id="light_mode_edge_ripple">
        <source>Edge ripple</source>
        <translation>边缘涟漪</translation>
    </message>
    <message id="light_mode_fixed_hue">
        <source>Fixed hue</source>
        <translation>固定色相</translation>
    </message>
    <message id="light_mode_radial_wave">
        <source>Radial wave</source>
        <translation>径向波浪</translation>
    </message>
    <message id="light_mode_user_effect">
        <source>User light effect</source>
        <translation>用户灯效</translation>
    </message>
    <message id="light_mode_custom">
        <source>Custom colours</source>
        <translation>自定义颜色</translation>
    </message>
    <message id="light_mode_snake">
        <source>Snake</source>
        <translation>贪吃蛇</translation>
    </message>
    <message id="light_mode_pulses">
        <source>Pulses</source>
        <translation>脉冲</translation>
    </message>
    <message id="light_mode_blink">
        <source>Blink</source>
        <translation>闪烁</translation>
    </message>
    <message id="light_mode_ring">
        <source>Ring</source>
        <translation>光环</translation>
    </message>
    <message id="light_mode_splash">
        <source>Splash</source>
        <translation>飞溅</translation>
    </message>
    <message id="light_mode_four_colour_breathing">
        <source>Four-colour breathing</source>
        <translation>四色呼吸</translation>
    </message>
    <message id="light_mode_four_colour_blink">
        <source>Four-colour blink</source>
        <translation>四色闪烁</translation>
    </message>
    <message id="light_mode_off">
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message id="light_mode_music">
        <source>Music</source>
        <translation>音乐律动</translation>
    </message>
    <message id="light_mode_host_colour">
        <source>Screen colour</source>
        <translation>屏幕取色</translation>
    </message>
    <message id="light_mode_reactive_fade">
        <source>Reactive fade</source>
        <translation>反应渐隐</translation>
    </message>
    <message id="light_mode_running_light">
        <source>Running light</source>
        <translation>流光</translation>
    </message>
    <message id="light_mode_running_pairs">
        <source>Running pairs</source>
        <translation>双色流光</translation>
    </message>
    <message id="light_area_keys">
        <source>Keys</source>
        <translation>按键</translation>
    </message>
    <message id="light_area_strip">
        <source>Light strip</source>
        <translation>灯带</translation>
    </message>
    <message id="light_area_wheel">
        <source>Scroll wheel</source>
        <translation>滚轮</translation>
    </message>
    <message id="light_area_edge">
        <source>Edge</source>
        <translation>边缘</translation>
    </message>
    <message id="light_area_left_cup">
        <source>Left ear cup</source>
        <translation>左耳罩</translation>
    </message>
    <message id="light_area_right_cup">
        <source>Right ear cup</source>
        <translation>右耳罩</translation>
    </message>
    <message id="profile_combo_tip">
        <source>Profiles of this device</source>
        <translation>本设备的配置文件</translation>
    </message>
    <message id="profile_name_hint">
        <source>Profile name</source>
        <translation>配置文件名称</translation>
    </message>
    <message id="profile_rename_text">
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message id="profile_rename_tip">
        <source>Give the selected profile the name in the field</source>
        <translation>将所选配置文件改为输入框中的名称</translation>
    </message>
    <message id="profile_menu_tip">
        <source>Profile operations</source>
        <translation>配置文件操作</translation>
    </message>
    <message id="profile_add_text">
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message id="profile_add_tip">
        <source>Add a profile with the factory settings</source>
        <translation>新建一个出厂设置的配置文件</translation>
    </message>
    <message id="profile_delete_text">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="profile_delete_tip">
        <source>Delete the selected profile</source>
        <translation>删除所选配置文件</translation>
    </message>
    <message id="profile_copy_text">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message id="profile_copy_tip">
        <source>Add a copy of the selected profile</source>
        <translation>复制所选配置文件</translation>
    </message>
    <message id="profile_import_text">
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message id="profile_import_tip">
        <source>Add a profile from a file</source>
        <translation>从文件导入配置文件</translation>
    </message>
    <message id="profile_export_text">
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message id="profile_export_tip">
        <source>Save the selected profile to a file</source>
        <translation>将所选配置文件导出到文件</translation>
    </message>
    <message id="profile_reset_text">
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message id="profile_reset_tip">
        <source>Return the selected profile to the factory settings</source>
        <translation>将所选配置文件恢复出厂设置</translation>
    </message>
    <message id="profile_tab_light">
        <source>Lighting</source>
        <translation>灯效</translation>
    </message>
    <message id="profile_tab_keys">
        <source>Keys</source>
        <translation>按键</translation>
    </message>
    <message id="profile_tab_macro">
        <source>Macros</source>
        <translation>宏</translation>
    </message>
    <message id="profile_tab_system">
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message id="profile_tab_cursor">
        <source>Pointer</source>
        <translation>指针</translation>
    </message>
    <message id="profile_tab_voice">
        <source>Audio</source>
        <translation>音效</translation>
    </message>
    <message id="profile_tab_magic">
        <source>Voice</source>
        <translation>变声</translation>
    </message>
    <message id="profile_tab_virtual">
        <source>Virtual 7.1</source>
        <translation>虚拟7.1</translation>
    </message>
    <message id="message_text_4_1">
        <source>Add a new profile with the factory settings?</source>
        <translation>确定新建一个出厂设置的配置文件吗？</translation>
    </message>
    <message id="message_text_4_2">
        <source>Delete the selected profile? Its settings will be lost.</source>
        <translation>确定删除所选配置文件吗？其设置将会丢失。</translation>
    </message>
    <message id="message_text_4_3">
        <source>This device already has 50 profiles. Delete one before adding another.</source>
        <translation>本设备已有 50 个配置文件，请先删除一个再新建。</translation>
    </message>
    <message id="message_text_25">
        <source>A profile name cannot be only spaces.</source>
        <translation>配置文件名称不能只有空格。</translation>
    </message>
    <message id="message_text_7">
        <source>The device did not accept the macros. Please try again.</source>
        <translation>设备未能写入宏，请重试。</translation>
    </message>
    <message id="message_text_16">
        <source>The macros do not fit into the device: %d of them were not written.</source>
        <translation>宏超出设备容量：有 %d 个宏未写入。</translation>
    </message>
</context>
</TS>
