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
    <message id="settings_title">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="about_tip">
        <source>About Zentrovi</source>
        <translation>关于 Zentrovi</translation>
    </message>
    <message id="set_language_tab">
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message id="set_update_tab">
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message id="language_title_text">
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message id="language_hint_text">
        <source>Choose the language of every window. The change is applied at once and kept for the next start.</source>
        <translation>选择所有窗口的显示语言。更改立即生效，下次启动时保持不变。</translation>
    </message>
    <message id="update_col_name">
        <source>PRODUCT</source>
        <translation>产品</translation>
    </message>
    <message id="update_col_current">
        <source>INSTALLED</source>
        <translation>当前版本</translation>
    </message>
    <message id="update_col_latest">
        <source>LATEST</source>
        <translation>最新版本</translation>
    </message>
    <message id="update_col_status">
        <source>STATUS</source>
        <translation>状态</translation>
    </message>
    <message id="later_text">
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message id="update_now_text">
        <source>How to update</source>
        <translation>如何更新</translation>
    </message>
    <message id="update_hint_title_text">
        <source>Updates available</source>
        <translation>有可用更新</translation>
    </message>
    <message id="update_ok_text">
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message id="update_tishi_text">
        <source>The program and the firmware of your connected devices are checked for updates each time this window opens.</source>
        <translation>每次打开此窗口时，都会检查程序和已连接设备的固件是否有更新。</translation>
    </message>
    <message id="update_tishi_hide">
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message id="GetUpdateInfoText">
        <source>Checking for updates…</source>
        <translation>正在检查更新…</translation>
    </message>
    <message id="HaveUpdateInfoText">
        <source>Updates are available</source>
        <translation>有可用的更新</translation>
    </message>
    <message id="NoUpdateInfoText">
        <source>The update server could not be reached</source>
        <translation>无法连接更新服务器</translation>
    </message>
    <message id="ISUpdateINGText">
        <source>Updating…</source>
        <translation>正在更新…</translation>
    </message>
    <message id="UpdateIsLastText">
        <source>Everything is up to date. Last check:</source>
        <translation>已是最新版本。上次检查：</translation>
    </message>
    <message id="LessUpdateText">
        <source>Not available</source>
        <translation>不可用</translation>
    </message>
    <message id="NeedUpdateText">
        <source>Update available</source>
        <translation>有新版本</translation>
    </message>
    <message id="DownloadWaitText">
        <source>Waiting</source>
        <translation>等待下载</translation>
    </message>
    <message id="DownloadIngText">
        <source>Downloading</source>
        <translation>正在下载</translation>
    </message>
    <message id="DownloadOkText">
        <source>Downloaded</source>
        <translation>下载完成</translation>
    </message>
    <message id="UpdateIngText">
        <source>Updating</source>
        <translation>正在更新</translation>
    </message>
    <message id="UpdateOkText">
        <source>Up to date</source>
        <translation>已是最新</translation>
    </message>
    <message id="UpdateFailText">
        <source>Update failed</source>
        <translation>更新失败</translation>
    </message>
    <message id="update_hint_app">
        <source>Zentrovi %1 is available. Install it with your distribution's package manager, for example: sudo apt update &amp;&amp; sudo apt upgrade zentrovi</source>
        <translation>Zentrovi %1 已发布。请使用发行版的软件包管理器安装，例如：sudo apt update &amp;&amp; sudo apt upgrade zentrovi</translation>
    </message>
    <message id="update_hint_firmware">
        <source>Firmware %2 is available for the %1. It is installed with the maker's firmware tool.</source>
        <translation>%1 有新固件 %2 可用。固件需使用厂商的固件工具安装。</translation>
    </message>
    <message id="about_title">
        <source>About</source>
        <translation>关于</translation>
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
        <translation>版本</translation>
    </message>
    <message id="homepage_text">
        <source>Home page</source>
        <translation>主页</translation>
    </message>
    <message id="skin_image_text">
        <source>Pictures</source>
        <translation>图片</translation>
    </message>
    <message id="skin_color_text">
        <source>Colours</source>
        <translation>纯色</translation>
    </message>
    <message id="skin_image_tip">
        <source>Use this picture as the background</source>
        <translation>使用此图片作为背景</translation>
    </message>
    <message id="skin_color_tip">
        <source>Use this colour as the background</source>
        <translation>使用此颜色作为背景</translation>
    </message>
    <message id="skin_custom_text">
        <source>Your own picture…</source>
        <translation>自定义图片…</translation>
    </message>
    <message id="skin_reset_text">
        <source>Default</source>
        <translation>恢复默认</translation>
    </message>
    <message id="skin_custom_not_image">
        <source>The file is not a picture that can be shown.</source>
        <translation>该文件不是可显示的图片。</translation>
    </message>
    <message id="skin_custom_too_large">
        <source>The picture is too large to be used as the background.</source>
        <translation>图片过大，无法用作背景。</translation>
    </message>
    <message id="skin_custom_not_saved">
        <source>The picture could not be copied to your data folder.</source>
        <translation>无法将图片复制到数据文件夹。</translation>
    </message>
    <message id="update_hint_download">
        <source>Download:</source>
        <translation>下载地址：</translation>
    </message>
    <message id="light_mode_text">
        <source>Effect</source>
        <translation>灯效</translation>
    </message>
    <message id="light_brightness_text">
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message id="light_speed_text">
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message id="light_multicolour_text">
        <source>Colour cycle</source>
        <translation>七彩循环</translation>
    </message>
    <message id="light_same_mode_text">
        <source>Same effect on all devices</source>
        <translation>所有设备同步灯效</translation>
    </message>
    <message id="light_set_right_to_left_text">
        <source>Right to left</source>
        <translation>从右到左</translation>
    </message>
    <message id="light_set_left_to_right_text">
        <source>Left to right</source>
        <translation>从左到右</translation>
    </message>
    <message id="light_set_clockwise_text">
        <source>Clockwise</source>
        <translation>顺时针</translation>
    </message>
    <message id="light_set_anticlockwise_text">
        <source>Anticlockwise</source>
        <translation>逆时针</translation>
    </message>
    <message id="light_set_down_to_up_text">
        <source>Bottom to top</source>
        <translation>从下到上</translation>
    </message>
    <message id="light_set_up_to_down_text">
        <source>Top to bottom</source>
        <translation>从上到下</translation>
    </message>
    <message id="light_set_outside_to_inside_text">
        <source>Outside in</source>
        <translation>从外到内</translation>
    </message>
    <message id="light_set_inside_to_outside_text">
        <source>Inside out</source>
        <translation>从内到外</translation>
    </message>
    <message id="light_custom_group_text">
        <source>Colour group</source>
        <translation>自定义组</translation>
    </message>
    <message id="light_custom_group_1">
        <source>Group 1</source>
        <translation>第 1 组</translation>
    </message>
    <message id="light_custom_group_2">
        <source>Group 2</source>
        <translation>第 2 组</translation>
    </message>
    <message id="light_custom_group_3">
        <source>Group 3</source>
        <translation>第 3 组</translation>
    </message>
    <message id="light_custom_group_4">
        <source>Group 4</source>
        <translation>第 4 组</translation>
    </message>
    <message id="light_custom_group_5">
        <source>Group 5</source>
        <translation>第 5 组</translation>
    </message>
    <message id="light_zzcc_text">
        <source>Second effect</source>
        <translation>副灯效</translation>
    </message>
    <message id="light_zzcc_mode_0">
        <source>Steady</source>
        <translation>常亮</translation>
    </message>
    <message id="light_zzcc_mode_1">
        <source>Breathing</source>
        <translation>呼吸</translation>
    </message>
    <message id="light_zzcc_mode_2">
        <source>Colour cycle</source>
        <translation>七彩渐变</translation>
    </message>
    <message id="light_zzcc_mode_3">
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message id="light_music_effect_text">
        <source>Music effect</source>
        <translation>音乐灯效</translation>
    </message>
    <message id="light_music_style_0">
        <source>Spectrum bars</source>
        <translation>频谱柱</translation>
    </message>
    <message id="light_music_style_1">
        <source>Split bars</source>
        <translation>对称频谱</translation>
    </message>
    <message id="light_music_style_2">
        <source>Pulse</source>
        <translation>律动</translation>
    </message>
    <message id="light_music_style_3">
        <source>Rainbow bars</source>
        <translation>彩虹频谱</translation>
    </message>
    <message id="light_music_style_4">
        <source>Centre bars</source>
        <translation>中心频谱</translation>
    </message>
    <message id="light_music_style_5">
        <source>Wave</source>
        <translation>波浪</translation>
    </message>
    <message id="light_music_style_6">
        <source>Gradient bars</source>
        <translation>渐变频谱</translation>
    </message>
    <message id="light_music_background_text">
        <source>Background</source>
        <translation>背景色</translation>
    </message>
    <message id="light_music_foreground_text">
        <source>Foreground</source>
        <translation>前景色</translation>
    </message>
</context>
</TS>
