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
    <message id="device_write_failed_text">
        <source>The %s did not take the change; it keeps its previous settings.</source>
        <translation>%s未接受此更改，仍保持原来的设置。</translation>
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
    <message id="UpdateNoLinkText">
        <source>Could not reach the update server</source>
        <translation>无法连接更新服务器</translation>
    </message>
    <message id="update_app_name_text">
        <source>Zentrovi</source>
        <translation>Zentrovi</translation>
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
    <message id="keyboard_key_LCtrl">
        <source>Left Ctrl</source>
        <translation>左Ctrl</translation>
    </message>
    <message id="keyboard_key_LShift">
        <source>Left Shift</source>
        <translation>左Shift</translation>
    </message>
    <message id="keyboard_key_LAlt">
        <source>Left Alt</source>
        <translation>左Alt</translation>
    </message>
    <message id="keyboard_key_LWin">
        <source>Left Win</source>
        <translation>左Win</translation>
    </message>
    <message id="keyboard_key_RCtrl">
        <source>Right Ctrl</source>
        <translation>右Ctrl</translation>
    </message>
    <message id="keyboard_key_RShift">
        <source>Right Shift</source>
        <translation>右Shift</translation>
    </message>
    <message id="keyboard_key_RAlt">
        <source>Right Alt</source>
        <translation>右Alt</translation>
    </message>
    <message id="keyboard_key_RWin">
        <source>Right Win</source>
        <translation>右Win</translation>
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
        <translation>回车</translation>
    </message>
    <message id="keyboard_key_Esc">
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message id="keyboard_key_BackSpace">
        <source>Backspace</source>
        <translation>退格</translation>
    </message>
    <message id="keyboard_key_Tab">
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message id="keyboard_key_Space">
        <source>Space</source>
        <translation>空格</translation>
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
        <translation>大写锁定</translation>
    </message>
    <message id="keyboard_key_Print Scr">
        <source>Print Screen</source>
        <translation>截屏</translation>
    </message>
    <message id="keyboard_key_Scroll Lock">
        <source>Scroll Lock</source>
        <translation>滚动锁定</translation>
    </message>
    <message id="keyboard_key_Pause">
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message id="keyboard_key_Insert">
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message id="keyboard_key_Home">
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message id="keyboard_key_Page Up">
        <source>Page Up</source>
        <translation>上翻页</translation>
    </message>
    <message id="keyboard_key_Delete">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="keyboard_key_End">
        <source>End</source>
        <translation>End</translation>
    </message>
    <message id="keyboard_key_Page Down">
        <source>Page Down</source>
        <translation>下翻页</translation>
    </message>
    <message id="keyboard_key_Right">
        <source>Right</source>
        <translation>右方向</translation>
    </message>
    <message id="keyboard_key_Left">
        <source>Left</source>
        <translation>左方向</translation>
    </message>
    <message id="keyboard_key_Down">
        <source>Down</source>
        <translation>下方向</translation>
    </message>
    <message id="keyboard_key_Up">
        <source>Up</source>
        <translation>上方向</translation>
    </message>
    <message id="keyboard_key_Num Lock">
        <source>Num Lock</source>
        <translation>数字锁定</translation>
    </message>
    <message id="keyboard_key_Num /">
        <source>Num /</source>
        <translation>小键盘 /</translation>
    </message>
    <message id="keyboard_key_Num *">
        <source>Num *</source>
        <translation>小键盘 *</translation>
    </message>
    <message id="keyboard_key_Num -">
        <source>Num -</source>
        <translation>小键盘 -</translation>
    </message>
    <message id="keyboard_key_Num +">
        <source>Num +</source>
        <translation>小键盘 +</translation>
    </message>
    <message id="keyboard_key_Num Enter">
        <source>Num Enter</source>
        <translation>小键盘回车</translation>
    </message>
    <message id="keyboard_key_Decimal">
        <source>Num .</source>
        <translation>小键盘 .</translation>
    </message>
    <message id="keyboard_key_App">
        <source>Menu</source>
        <translation>菜单键</translation>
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
        <translation>计算器</translation>
    </message>
    <message id="keyboard_key_Browaer Home">
        <source>Browser home</source>
        <translation>浏览器主页</translation>
    </message>
    <message id="keyboard_key_Media Play Pause">
        <source>Play/Pause</source>
        <translation>播放/暂停</translation>
    </message>
    <message id="keyboard_key_Browser Search">
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message id="keyboard_key_Launch Mail">
        <source>Mail</source>
        <translation>邮件</translation>
    </message>
    <message id="keyboard_key_Volume Up">
        <source>Volume up</source>
        <translation>音量+</translation>
    </message>
    <message id="keyboard_key_Volume Mute">
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message id="keyboard_key_Media Stop">
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message id="keyboard_key_Volume Down">
        <source>Volume down</source>
        <translation>音量-</translation>
    </message>
    <message id="keyboard_key_Browser Favorites">
        <source>Favourites</source>
        <translation>收藏夹</translation>
    </message>
    <message id="keyboard_key_Browser ForWard">
        <source>Forward</source>
        <translation>前进</translation>
    </message>
    <message id="keyboard_key_Browser Back">
        <source>Back</source>
        <translation>后退</translation>
    </message>
    <message id="keyboard_key_Media Prev Track">
        <source>Previous track</source>
        <translation>上一曲</translation>
    </message>
    <message id="keyboard_key_Media Next Track">
        <source>Next track</source>
        <translation>下一曲</translation>
    </message>
    <message id="keyboard_key_Computer">
        <source>My computer</source>
        <translation>我的电脑</translation>
    </message>
    <message id="keyboard_key_Browser Refresh">
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message id="keyboard_key_Launch Media Select">
        <source>Media player</source>
        <translation>媒体播放器</translation>
    </message>
    <message id="keyboard_key_Power">
        <source>Power</source>
        <translation>电源</translation>
    </message>
    <message id="keyboard_key_Sleep">
        <source>Sleep</source>
        <translation>睡眠</translation>
    </message>
    <message id="keyboard_key_Wakeup">
        <source>Wake up</source>
        <translation>唤醒</translation>
    </message>
    <message id="keyboard_key_FN">
        <source>Fn</source>
        <translation>Fn</translation>
    </message>
    <message id="keyboard_key_GM">
        <source>Game mode</source>
        <translation>游戏模式</translation>
    </message>
    <message id="keyboard_key_COLOR">
        <source>Lighting</source>
        <translation>灯光</translation>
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
        <translation>小键盘 0</translation>
    </message>
    <message id="keyboard_key_Num 1">
        <source>Num 1</source>
        <translation>小键盘 1</translation>
    </message>
    <message id="keyboard_key_Num 2">
        <source>Num 2</source>
        <translation>小键盘 2</translation>
    </message>
    <message id="keyboard_key_Num 3">
        <source>Num 3</source>
        <translation>小键盘 3</translation>
    </message>
    <message id="keyboard_key_Num 4">
        <source>Num 4</source>
        <translation>小键盘 4</translation>
    </message>
    <message id="keyboard_key_Num 5">
        <source>Num 5</source>
        <translation>小键盘 5</translation>
    </message>
    <message id="keyboard_key_Num 6">
        <source>Num 6</source>
        <translation>小键盘 6</translation>
    </message>
    <message id="keyboard_key_Num 7">
        <source>Num 7</source>
        <translation>小键盘 7</translation>
    </message>
    <message id="keyboard_key_Num 8">
        <source>Num 8</source>
        <translation>小键盘 8</translation>
    </message>
    <message id="keyboard_key_Num 9">
        <source>Num 9</source>
        <translation>小键盘 9</translation>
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
        <translation>左键</translation>
    </message>
    <message id="mouse_key_middle">
        <source>Middle button</source>
        <translation>中键</translation>
    </message>
    <message id="mouse_key_right">
        <source>Right button</source>
        <translation>右键</translation>
    </message>
    <message id="mouse_key_forward">
        <source>Forward button</source>
        <translation>前进键</translation>
    </message>
    <message id="mouse_key_back">
        <source>Back button</source>
        <translation>后退键</translation>
    </message>
    <message id="mouse_key_DPI_add">
        <source>DPI up</source>
        <translation>DPI+</translation>
    </message>
    <message id="mouse_key_DPI_sub">
        <source>DPI down</source>
        <translation>DPI-</translation>
    </message>
    <message id="mouse_key_DPI_loop">
        <source>DPI cycle</source>
        <translation>DPI循环</translation>
    </message>
    <message id="mouse_key_DPI_shift">
        <source>DPI shift</source>
        <translation>DPI切换保持</translation>
    </message>
    <message id="show_window">
        <source>Show window</source>
        <translation>显示窗口</translation>
    </message>
    <message id="mouse_key_smart_key">
        <source>Smart key</source>
        <translation>智能键</translation>
    </message>
    <message id="close_text">
        <source>Disabled</source>
        <translation>禁用</translation>
    </message>
    <message id="mouse_key_fire_key">
        <source>Rapid fire</source>
        <translation>连发</translation>
    </message>
    <message id="mouse_key_left_Swing">
        <source>Tilt left</source>
        <translation>左摆</translation>
    </message>
    <message id="mouse_key_right_Swing">
        <source>Tilt right</source>
        <translation>右摆</translation>
    </message>
    <message id="mouse_key_up_Swing">
        <source>Wheel up</source>
        <translation>滚轮向上</translation>
    </message>
    <message id="mouse_key_down_Swing">
        <source>Wheel down</source>
        <translation>滚轮向下</translation>
    </message>
    <message id="mouse_key_shortcut_key">
        <source>Shortcut</source>
        <translation>快捷键</translation>
    </message>
    <message id="win_key_text">
        <source>Windows key</source>
        <translation>Win键</translation>
    </message>
    <message id="media_text">
        <source>Media player</source>
        <translation>媒体播放器</translation>
    </message>
    <message id="media_play">
        <source>Play/Pause</source>
        <translation>播放/暂停</translation>
    </message>
    <message id="media_stop">
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message id="media_prev">
        <source>Previous track</source>
        <translation>上一曲</translation>
    </message>
    <message id="media_next">
        <source>Next track</source>
        <translation>下一曲</translation>
    </message>
    <message id="media_vol_sub">
        <source>Volume down</source>
        <translation>音量-</translation>
    </message>
    <message id="media_vol_add">
        <source>Volume up</source>
        <translation>音量+</translation>
    </message>
    <message id="media_mute">
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message id="web_text">
        <source>Browser home</source>
        <translation>浏览器主页</translation>
    </message>
    <message id="web_refresh">
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message id="wed_stop">
        <source>Stop loading</source>
        <translation>停止加载</translation>
    </message>
    <message id="wed_back">
        <source>Back</source>
        <translation>后退</translation>
    </message>
    <message id="wed_forward">
        <source>Forward</source>
        <translation>前进</translation>
    </message>
    <message id="wed_favorite">
        <source>Favourites</source>
        <translation>收藏夹</translation>
    </message>
    <message id="web_search">
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message id="media_mypc">
        <source>My computer</source>
        <translation>我的电脑</translation>
    </message>
    <message id="media_calc">
        <source>Calculator</source>
        <translation>计算器</translation>
    </message>
    <message id="media_mail">
        <source>Mail</source>
        <translation>邮件</translation>
    </message>
    <message id="system_power">
        <source>Power off</source>
        <translation>关机</translation>
    </message>
    <message id="system_sleep">
        <source>Sleep</source>
        <translation>睡眠</translation>
    </message>
    <message id="system_wake_up">
        <source>Wake up</source>
        <translation>唤醒</translation>
    </message>
    <message id="custem_open">
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message id="custem_new">
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message id="custem_undo">
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message id="custem_save">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="custem_copy">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message id="custem_cut">
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message id="custem_paste">
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message id="custem_find">
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message id="custem_select_all">
        <source>Select all</source>
        <translation>全选</translation>
    </message>
    <message id="custem_narrow">
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message id="custem_magnify">
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message id="gun_1_txt">
        <source>Gun 1</source>
        <translation>枪械1</translation>
    </message>
    <message id="gun_2_txt">
        <source>Gun 2</source>
        <translation>枪械2</translation>
    </message>
    <message id="gun_3_txt">
        <source>Gun 3</source>
        <translation>枪械3</translation>
    </message>
    <message id="gun_4_txt">
        <source>Gun 4</source>
        <translation>枪械4</translation>
    </message>
    <message id="message_text_6">
        <source>This is the only button with the left-click function. Give another button the left click first.</source>
        <translation>这是唯一具有左键功能的按键，请先为其他按键设置左键功能。</translation>
    </message>
    <message id="message_text_7">
        <source>The macros could not be written to the device. Check that it is connected and awake.</source>
        <translation>宏无法写入设备，请确认设备已连接并处于唤醒状态。</translation>
    </message>
    <message id="message_text_16">
        <source>The macros do not fit in the device memory. Remove about %d events and try again.</source>
        <translation>宏超出设备存储容量，请删除约 %d 个动作后重试。</translation>
    </message>
    <message id="message_text_17">
        <source>A macro holds at most 250 events; the rest are not recorded.</source>
        <translation>一个宏最多 250 个动作，多余的动作不会被记录。</translation>
    </message>
    <message id="keyset_label_function">
        <source>Function</source>
        <translation>功能</translation>
    </message>
    <message id="keyset_fn_factory">
        <source>Factory setting</source>
        <translation>出厂设置</translation>
    </message>
    <message id="keyset_fn_mouse">
        <source>Mouse button</source>
        <translation>鼠标按键</translation>
    </message>
    <message id="keyset_fn_tilt">
        <source>Wheel tilt</source>
        <translation>滚轮左右</translation>
    </message>
    <message id="keyset_fn_wheel">
        <source>Wheel scroll</source>
        <translation>滚轮上下</translation>
    </message>
    <message id="keyset_fn_dpi">
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message id="keyset_fn_fire">
        <source>Rapid fire</source>
        <translation>连发</translation>
    </message>
    <message id="keyset_fn_keyboard">
        <source>Keyboard key</source>
        <translation>键盘按键</translation>
    </message>
    <message id="keyset_fn_media">
        <source>Media</source>
        <translation>多媒体</translation>
    </message>
    <message id="keyset_fn_system">
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message id="keyset_fn_macro">
        <source>Macro</source>
        <translation>宏</translation>
    </message>
    <message id="keyset_fn_gun">
        <source>Gun</source>
        <translation>枪械</translation>
    </message>
    <message id="keyset_fn_shortcut">
        <source>Shortcut</source>
        <translation>快捷键</translation>
    </message>
    <message id="keyset_label_button">
        <source>Button</source>
        <translation>按键</translation>
    </message>
    <message id="keyset_label_direction">
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message id="keyset_label_amount">
        <source>Amount</source>
        <translation>数量</translation>
    </message>
    <message id="keyset_label_delay">
        <source>Delay</source>
        <translation>延迟</translation>
    </message>
    <message id="keyset_label_speed">
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message id="keyset_label_interval">
        <source>Interval (ms)</source>
        <translation>间隔 (毫秒)</translation>
    </message>
    <message id="keyset_label_count">
        <source>Count</source>
        <translation>次数</translation>
    </message>
    <message id="keyset_label_key">
        <source>Key</source>
        <translation>按键</translation>
    </message>
    <message id="keyset_label_mode">
        <source>Play mode</source>
        <translation>播放方式</translation>
    </message>
    <message id="keyset_mod_none">
        <source>None</source>
        <translation>无</translation>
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
        <translation>播放一次</translation>
    </message>
    <message id="keyset_play_1">
        <source>Repeat while held</source>
        <translation>按住时循环</translation>
    </message>
    <message id="keyset_play_2">
        <source>Press to start, press to stop</source>
        <translation>按下开始，再按停止</translation>
    </message>
    <message id="keyset_play_3">
        <source>Until another key</source>
        <translation>直到按下其他键</translation>
    </message>
    <message id="keyset_play_4">
        <source>Repeat a number of times</source>
        <translation>指定次数循环</translation>
    </message>
    <message id="keyset_btn_factory">
        <source>Factory</source>
        <translation>恢复出厂</translation>
    </message>
    <message id="keyset_btn_cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="keyset_btn_apply">
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message id="keyset_btn_save">
        <source>Save</source>
        <translation>保存</translation>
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
        <source>DPI</source>
        <translation>DPI</translation>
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
    <message id="profile_tab_shoot">
        <source>Recoil</source>
        <translation>压枪</translation>
    </message>
    <message id="mouse_move_to_left_text">
        <source>← Left</source>
        <translation>← 向左</translation>
    </message>
    <message id="mouse_move_to_right_text">
        <source>Right →</source>
        <translation>向右 →</translation>
    </message>
    <message id="mouse_move_to_up_text">
        <source>↑ Up</source>
        <translation>↑ 向上</translation>
    </message>
    <message id="mouse_move_to_down_text">
        <source>↓ Down</source>
        <translation>↓ 向下</translation>
    </message>
    <message id="shoot_hint_text">
        <source>Choose a bullet and set how far the mouse pulls against the recoil. A key assigned to this gun plays the pattern while it fires.</source>
        <translation>选择子弹并设置鼠标对后坐力的补偿。设为此枪械的按键在射击时按此数据补偿。</translation>
    </message>
    <message id="shoot_bullet_text">
        <source>Bullet</source>
        <translation>子弹</translation>
    </message>
    <message id="shoot_prev_tip">
        <source>Previous bullet</source>
        <translation>上一发</translation>
    </message>
    <message id="shoot_next_tip">
        <source>Next bullet</source>
        <translation>下一发</translation>
    </message>
    <message id="shoot_horizontal_text">
        <source>Horizontal</source>
        <translation>水平补偿</translation>
    </message>
    <message id="shoot_vertical_text">
        <source>Vertical</source>
        <translation>垂直补偿</translation>
    </message>
    <message id="shoot_delay_text">
        <source>Delay</source>
        <translation>延时</translation>
    </message>
    <message id="shoot_ms_text">
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message id="shoot_import_text">
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message id="shoot_export_text">
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message id="shoot_reset_text">
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
    <message id="shoot_save_text">
        <source>Save to mouse</source>
        <translation>保存到鼠标</translation>
    </message>
    <message id="shoot_message_not_pattern">
        <source>This file is not a recoil pattern (.shoot) or is too large. The gun's pattern was not changed.</source>
        <translation>该文件不是压枪数据文件（.shoot）或文件过大，枪械数据未更改。</translation>
    </message>
    <message id="shoot_message_write_failed">
        <source>The pattern could not be written. Check that the folder is writable and the disk is not full.</source>
        <translation>无法写入压枪数据，请检查文件夹是否可写、磁盘空间是否充足。</translation>
    </message>
    <message id="shoot_message_no_factory">
        <source>The factory pattern of this gun could not be read, so your pattern was kept. Reinstalling the program restores it.</source>
        <translation>无法读取此枪械的出厂数据，已保留当前数据。重新安装程序即可恢复。</translation>
    </message>
    <message id="capture_text_nodisplay">
        <source>Keys and clicks cannot be recorded: there is no X11 display, and no input device in /dev/input can be read. Start the program in an X11 session, or add your user to the "input" group (sudo usermod -aG input $USER) and log in again.</source>
        <translation>无法录制按键和点击：没有 X11 显示，也无法读取 /dev/input 中的任何输入设备。请在 X11 会话中启动本程序，或将您的用户加入 "input" 组（sudo usermod -aG input $USER）后重新登录。</translation>
    </message>
    <message id="capture_text_noxinput">
        <source>Keys and clicks cannot be recorded: the X11 display lacks the XInput 2.2 extension, and no input device in /dev/input can be read. Use an X server with XInput 2.2, or add your user to the "input" group (sudo usermod -aG input $USER) and log in again.</source>
        <translation>无法录制按键和点击：X11 显示缺少 XInput 2.2 扩展，也无法读取 /dev/input 中的任何输入设备。请使用支持 XInput 2.2 的 X 服务器，或将您的用户加入 "input" 组（sudo usermod -aG input $USER）后重新登录。</translation>
    </message>
    <message id="capture_text_wayland">
        <source>Keys and clicks cannot be recorded: on a Wayland desktop they are read from /dev/input, and no input device there can be read by your user. Add your user to the "input" group (sudo usermod -aG input $USER) and log in again, or use an X11 session.</source>
        <translation>无法录制按键和点击：在 Wayland 桌面上需要从 /dev/input 读取输入，但您的用户无法读取其中的任何设备。请将您的用户加入 "input" 组（sudo usermod -aG input $USER）后重新登录，或改用 X11 会话。</translation>
    </message>
    <message id="capture_text_grabbed">
        <source>Keys cannot be recorded because another program holds the keyboard (a screen locker, a full-screen game or a remote desktop, for example). Leave or close that program and try again.</source>
        <translation>无法录制按键：另一个程序（例如锁屏程序、全屏游戏或远程桌面）正在占用键盘。请离开或关闭该程序后重试。</translation>
    </message>
    <message id="hs_eq_preset_1">
        <source>Pop</source>
        <translation>流行</translation>
    </message>
    <message id="hs_eq_preset_2">
        <source>Rock</source>
        <translation>摇滚</translation>
    </message>
    <message id="hs_eq_preset_3">
        <source>Bass</source>
        <translation>低音</translation>
    </message>
    <message id="hs_eq_preset_4">
        <source>Vocal</source>
        <translation>人声</translation>
    </message>
    <message id="hs_eq_preset_5">
        <source>Flat</source>
        <translation>平直</translation>
    </message>
    <message id="hs_eq_preset_6">
        <source>Club</source>
        <translation>俱乐部</translation>
    </message>
    <message id="hs_eq_preset_7">
        <source>Warm</source>
        <translation>温暖</translation>
    </message>
    <message id="hs_eq_preset_8">
        <source>Bright</source>
        <translation>明亮</translation>
    </message>
    <message id="hs_eq_preset_9">
        <source>Treble</source>
        <translation>高音</translation>
    </message>
    <message id="hs_eq_preset_10">
        <source>Live</source>
        <translation>现场</translation>
    </message>
    <message id="hs_eq_preset_11">
        <source>Shooter</source>
        <translation>射击</translation>
    </message>
    <message id="hs_eq_preset_12">
        <source>Footsteps</source>
        <translation>脚步声</translation>
    </message>
    <message id="hs_eq_custom_text">
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message id="hs_eq_custom_list_tip">
        <source>Your saved equaliser settings</source>
        <translation>已保存的自定义均衡器</translation>
    </message>
    <message id="hs_eq_name_hint">
        <source>New name</source>
        <translation>新设置的名称</translation>
    </message>
    <message id="hs_eq_save_text">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="hs_eq_delete_text">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="hs_eq_unavailable_text">
        <source>The equaliser is not available on this system: the headset's sound processing cannot be reached here.</source>
        <translation>此系统上无法使用均衡器：无法访问耳机的声音处理。</translation>
    </message>
    <message id="hs_mic_text">
        <source>Microphone</source>
        <translation>麦克风</translation>
    </message>
    <message id="hs_mic_unavailable_text">
        <source>The microphone level is not available on this system.</source>
        <translation>此系统上无法调节麦克风。</translation>
    </message>
    <message id="hs_monitor_text">
        <source>Hear my voice</source>
        <translation>监听麦克风</translation>
    </message>
    <message id="hs_monitor_unavailable_text">
        <source>Microphone monitoring is not available on this system.</source>
        <translation>此系统上无法使用麦克风监听。</translation>
    </message>
    <message id="hs_magic_enable_text">
        <source>Change my voice</source>
        <translation>开启变声</translation>
    </message>
    <message id="hs_magic_type_1">
        <source>Monster</source>
        <translation>怪兽</translation>
    </message>
    <message id="hs_magic_type_2">
        <source>Cartoon</source>
        <translation>卡通</translation>
    </message>
    <message id="hs_magic_type_3">
        <source>Robot</source>
        <translation>机器人</translation>
    </message>
    <message id="hs_magic_type_4">
        <source>Deep voice</source>
        <translation>低沉</translation>
    </message>
    <message id="hs_magic_unavailable_text">
        <source>Voice effects are not available on this system: the headset's sound processing cannot be reached here.</source>
        <translation>此系统上无法使用变声：无法访问耳机的声音处理。</translation>
    </message>
    <message id="hs_eq_list_full_text">
        <source>There are already 20 custom settings. Delete one before saving another.</source>
        <translation>已有 20 个自定义设置。请先删除一个再保存。</translation>
    </message>
    <message id="hs_eq_name_long_text">
        <source>The name is too long: at most 32 characters.</source>
        <translation>名称过长：最多 32 个字符。</translation>
    </message>
    <message id="hs_eq_name_empty_text">
        <source>Type a name for the new setting, or choose one to overwrite.</source>
        <translation>请输入新设置的名称，或选择要覆盖的设置。</translation>
    </message>
    <message id="mouse_dpi_title">
        <source>DPI stages and report rate</source>
        <translation>DPI 档位与回报率</translation>
    </message>
    <message id="mouse_pointer_title">
        <source>Pointer and wheel</source>
        <translation>指针与滚轮</translation>
    </message>
    <message id="mouse_seting_keys_text">
        <source>Buttons</source>
        <translation>按键灯光</translation>
    </message>
    <message id="mouse_seting_dpi_test_text">
        <source>DPI test</source>
        <translation>DPI 测试</translation>
    </message>
    <message id="keyset_hint_text">
        <source>Click a key or button in the picture to choose what it does.</source>
        <translation>点击图中的按键，为它选择功能。</translation>
    </message>
    <message id="mouse_onboard_profile_text">
        <source>Mouse profile %d</source>
        <translation>板载配置 %d</translation>
    </message>
    <message id="mouse_onboard_profile_tip">
        <source>The profile the mouse itself is using</source>
        <translation>鼠标当前使用的板载配置</translation>
    </message>
    <message id="mouse_dpi_test_title">
        <source>Try a resolution</source>
        <translation>试用分辨率</translation>
    </message>
    <message id="mouse_dpi_test_note">
        <source>Move the slider or type a value from 200 to 6500 to compare resolutions. Nothing here is stored or sent to the mouse.</source>
        <translation>拖动滑块或输入 200 到 6500 之间的数值来比较分辨率。这里的设置不会保存，也不会发送到鼠标。</translation>
    </message>
    <message id="mouse_dpi_on_text">
        <source>On</source>
        <translation>启用</translation>
    </message>
    <message id="mouse_dpi_stage_text">
        <source>Stage</source>
        <translation>档位</translation>
    </message>
    <message id="mouse_dpi_value_text">
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message id="mouse_dpi_colour_text">
        <source>Indicator colour</source>
        <translation>指示灯颜色</translation>
    </message>
    <message id="mouse_dpi_stage_1">
        <source>Stage 1</source>
        <translation>档位 1</translation>
    </message>
    <message id="mouse_dpi_stage_2">
        <source>Stage 2</source>
        <translation>档位 2</translation>
    </message>
    <message id="mouse_dpi_stage_3">
        <source>Stage 3</source>
        <translation>档位 3</translation>
    </message>
    <message id="mouse_dpi_stage_4">
        <source>Stage 4</source>
        <translation>档位 4</translation>
    </message>
    <message id="mouse_dpi_stage_5">
        <source>Stage 5</source>
        <translation>档位 5</translation>
    </message>
    <message id="mouse_dpi_enable_tip">
        <source>Use this stage when cycling through the DPI stages</source>
        <translation>切换 DPI 时使用此档位</translation>
    </message>
    <message id="mouse_dpi_select_tip">
        <source>Make this the stage the mouse starts with</source>
        <translation>设为鼠标当前使用的档位</translation>
    </message>
    <message id="mouse_dpi_colour_tip">
        <source>Choose the colour the mouse shows for this stage</source>
        <translation>选择此档位的指示灯颜色</translation>
    </message>
    <message id="mouse_report_rate_text">
        <source>Report rate</source>
        <translation>回报率</translation>
    </message>
    <message id="mouse_dpi_note">
        <source>Changes are saved in the current profile and sent to the mouse at once. The stage in use and the last enabled stage cannot be switched off.</source>
        <translation>更改会保存到当前配置并立即发送到鼠标。当前档位和最后一个启用的档位不能关闭。</translation>
    </message>
    <message id="mouse_pointer_speed_text">
        <source>Pointer speed</source>
        <translation>指针速度</translation>
    </message>
    <message id="mouse_pointer_precision_text">
        <source>Enhance pointer precision</source>
        <translation>提高指针精确度</translation>
    </message>
    <message id="mouse_scroll_lines_text">
        <source>Lines per wheel step</source>
        <translation>滚轮每次滚动行数</translation>
    </message>
    <message id="mouse_scroll_page_text">
        <source>Scroll one page at a time</source>
        <translation>一次滚动一页</translation>
    </message>
    <message id="mouse_double_click_text">
        <source>Double-click time (ms)</source>
        <translation>双击间隔（毫秒）</translation>
    </message>
    <message id="mouse_pointer_note">
        <source>These values are kept in the profile. The desktop's own mouse settings decide how the pointer moves on this computer.</source>
        <translation>这些数值保存在配置中。本机指针的实际表现由桌面自带的鼠标设置决定。</translation>
    </message>
    <message id="mouse_desktop_settings_text">
        <source>Desktop mouse settings</source>
        <translation>桌面鼠标设置</translation>
    </message>
    <message id="mouse_desktop_settings_tip">
        <source>Open the mouse settings of your desktop</source>
        <translation>打开桌面环境自带的鼠标设置</translation>
    </message>
    <message id="desktop_settings_missing_text">
        <source>No settings tool of a known desktop was found on this computer. Open the mouse or keyboard settings from your desktop's own menu.</source>
        <translation>未在本机找到已知桌面环境的设置工具。请从桌面环境自带的菜单中打开鼠标或键盘设置。</translation>
    </message>
    <message id="message_text_2">
        <source>A key of this profile plays this macro. Delete it anyway? The key returns to its factory function.</source>
        <translation>本配置中有按键正在使用此宏。仍要删除吗？该按键将恢复出厂功能。</translation>
    </message>
    <message id="message_text_4">
        <source>Delete the selected macro?</source>
        <translation>确定删除所选的宏吗？</translation>
    </message>
    <message id="macro_list_full_text">
        <source>This device already has 50 macros. Delete one before adding another.</source>
        <translation>此设备已有 50 个宏。请先删除一个再添加。</translation>
    </message>
    <message id="profile_import_refused_text">
        <source>This file is not a profile (or it is damaged). Nothing was imported.</source>
        <translation>此文件不是配置文件（或已损坏），未导入任何内容。</translation>
    </message>
    <message id="profile_import_not_number_text">
        <source>The setting %s of this profile is not a number. Nothing was imported.</source>
        <translation>此配置文件的设置 %s 不是数字，未导入任何内容。</translation>
    </message>
    <message id="profile_import_not_written_text">
        <source>The profile could not be saved. Nothing was imported.</source>
        <translation>无法保存配置文件，未导入任何内容。</translation>
    </message>
    <message id="macro_import_refused_text">
        <source>This file is not a macro file (or it is damaged). Nothing was imported.</source>
        <translation>此文件不是宏文件（或已损坏），未导入任何内容。</translation>
    </message>
    <message id="macro_export_failed_text">
        <source>The macro could not be written to that file.</source>
        <translation>无法将宏写入该文件。</translation>
    </message>
    <message id="macro_list_title">
        <source>MACRO LIST</source>
        <translation>宏列表</translation>
    </message>
    <message id="macro_name_hint">
        <source>Macro name</source>
        <translation>宏名称</translation>
    </message>
    <message id="macro_rename_text">
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message id="macro_add_text">
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message id="macro_delete_text">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="macro_import_text">
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message id="macro_export_text">
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message id="macro_head_event">
        <source>EVENT</source>
        <translation>事件</translation>
    </message>
    <message id="macro_head_action">
        <source>ACTION</source>
        <translation>动作</translation>
    </message>
    <message id="macro_head_delay">
        <source>DELAY (MS)</source>
        <translation>延时 (毫秒)</translation>
    </message>
    <message id="macro_fixed_time_text">
        <source>Fixed delay</source>
        <translation>固定延时</translation>
    </message>
    <message id="macro_ms_text">
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message id="macro_record_text">
        <source>Record</source>
        <translation>开始录制</translation>
    </message>
    <message id="macro_stop_text">
        <source>Stop</source>
        <translation>停止录制</translation>
    </message>
    <message id="macro_tools_title">
        <source>EDIT EVENTS</source>
        <translation>编辑事件</translation>
    </message>
    <message id="macro_up_text">
        <source>Up</source>
        <translation>上移</translation>
    </message>
    <message id="macro_down_text">
        <source>Down</source>
        <translation>下移</translation>
    </message>
    <message id="macro_top_text">
        <source>To top</source>
        <translation>移到顶部</translation>
    </message>
    <message id="macro_bottom_text">
        <source>To bottom</source>
        <translation>移到底部</translation>
    </message>
    <message id="macro_delete_event_text">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="macro_clear_text">
        <source>Clear all</source>
        <translation>全部清除</translation>
    </message>
    <message id="macro_move_title">
        <source>INSERT MOUSE MOVE</source>
        <translation>插入鼠标移动</translation>
    </message>
    <message id="macro_cancel_text">
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message id="macro_save_text">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="macro_action_down_text">
        <source>Press</source>
        <translation>按下</translation>
    </message>
    <message id="macro_action_up_text">
        <source>Release</source>
        <translation>松开</translation>
    </message>
    <message id="macro_menu_left_down">
        <source>Insert left press</source>
        <translation>插入左键按下</translation>
    </message>
    <message id="macro_menu_left_up">
        <source>Insert left release</source>
        <translation>插入左键松开</translation>
    </message>
    <message id="macro_menu_left_click">
        <source>Insert left click</source>
        <translation>插入左键单击</translation>
    </message>
    <message id="macro_menu_middle_down">
        <source>Insert middle press</source>
        <translation>插入中键按下</translation>
    </message>
    <message id="macro_menu_middle_up">
        <source>Insert middle release</source>
        <translation>插入中键松开</translation>
    </message>
    <message id="macro_menu_middle_click">
        <source>Insert middle click</source>
        <translation>插入中键单击</translation>
    </message>
    <message id="macro_menu_right_down">
        <source>Insert right press</source>
        <translation>插入右键按下</translation>
    </message>
    <message id="macro_menu_right_up">
        <source>Insert right release</source>
        <translation>插入右键松开</translation>
    </message>
    <message id="macro_menu_right_click">
        <source>Insert right click</source>
        <translation>插入右键单击</translation>
    </message>
    <message id="macro_menu_forward_down">
        <source>Insert forward press</source>
        <translation>插入前进键按下</translation>
    </message>
    <message id="macro_menu_forward_up">
        <source>Insert forward release</source>
        <translation>插入前进键松开</translation>
    </message>
    <message id="macro_menu_forward_click">
        <source>Insert forward click</source>
        <translation>插入前进键单击</translation>
    </message>
    <message id="macro_menu_back_down">
        <source>Insert back press</source>
        <translation>插入后退键按下</translation>
    </message>
    <message id="macro_menu_back_up">
        <source>Insert back release</source>
        <translation>插入后退键松开</translation>
    </message>
    <message id="macro_menu_back_click">
        <source>Insert back click</source>
        <translation>插入后退键单击</translation>
    </message>
    <message id="macro_menu_before_record_time">
        <source>Record before this row (recorded delays)</source>
        <translation>在此行前录制（记录延时）</translation>
    </message>
    <message id="macro_menu_before_constant_time">
        <source>Record before this row (fixed delay)</source>
        <translation>在此行前录制（固定延时）</translation>
    </message>
    <message id="macro_menu_before_ignore_time">
        <source>Record before this row (no delay)</source>
        <translation>在此行前录制（无延时）</translation>
    </message>
    <message id="macro_menu_after_record_time">
        <source>Record after this row (recorded delays)</source>
        <translation>在此行后录制（记录延时）</translation>
    </message>
    <message id="macro_menu_after_constant_time">
        <source>Record after this row (fixed delay)</source>
        <translation>在此行后录制（固定延时）</translation>
    </message>
    <message id="macro_menu_after_ignore_time">
        <source>Record after this row (no delay)</source>
        <translation>在此行后录制（无延时）</translation>
    </message>
    <message id="macro_menu_edit_key">
        <source>Change this row's key by pressing a key</source>
        <translation>按下新按键以修改此行</translation>
    </message>
    <message id="light_music_clear_background_text">
        <source>No background</source>
        <translation>清除背景色</translation>
    </message>
    <message id="light_music_clear_background_tip">
        <source>Sets the background colour of the music lighting to black</source>
        <translation>将音乐灯效的背景色设为黑色</translation>
    </message>
    <message id="light_music_styles_text">
        <source>Music styles</source>
        <translation>音乐风格</translation>
    </message>
    <message id="light_music_styles_tip">
        <source>Names and colour levels of the four music styles</source>
        <translation>四组音乐风格的名称与颜色等级</translation>
    </message>
    <message id="light_music_spectrum_tip">
        <source>Spectrum</source>
        <translation>频谱</translation>
    </message>
    <message id="music_title_text">
        <source>Music styles</source>
        <translation>音乐风格</translation>
    </message>
    <message id="music_style_1_text">
        <source>Style 1</source>
        <translation>第一组</translation>
    </message>
    <message id="music_style_2_text">
        <source>Style 2</source>
        <translation>第二组</translation>
    </message>
    <message id="music_style_3_text">
        <source>Style 3</source>
        <translation>第三组</translation>
    </message>
    <message id="music_style_4_text">
        <source>Style 4</source>
        <translation>第四组</translation>
    </message>
    <message id="music_style_name_tip">
        <source>Name of the style; left empty, it gets its default name</source>
        <translation>风格名称；留空则恢复默认名称</translation>
    </message>
    <message id="music_red_text">
        <source>Red</source>
        <translation>红</translation>
    </message>
    <message id="music_green_text">
        <source>Green</source>
        <translation>绿</translation>
    </message>
    <message id="music_blue_text">
        <source>Blue</source>
        <translation>蓝</translation>
    </message>
    <message id="light_custom_group_6">
        <source>Group 6</source>
        <translation>第 6 组</translation>
    </message>
    <message id="light_custom_group_7">
        <source>Group 7</source>
        <translation>第 7 组</translation>
    </message>
    <message id="light_custom_group_8">
        <source>Group 8</source>
        <translation>第 8 组</translation>
    </message>
    <message id="light_custom_group_9">
        <source>Group 9</source>
        <translation>第 9 组</translation>
    </message>
    <message id="light_custom_group_10">
        <source>Group 10</source>
        <translation>第 10 组</translation>
    </message>
    <message id="kb_typing_title">
        <source>Typing</source>
        <translation>按键输入</translation>
    </message>
    <message id="kb_six_key_text">
        <source>Six-key rollover</source>
        <translation>六键无冲</translation>
    </message>
    <message id="kb_six_key_tip">
        <source>Send at most six keys at once, for older computers and BIOS screens</source>
        <translation>最多同时发送六个按键，兼容旧电脑与 BIOS 界面</translation>
    </message>
    <message id="kb_win_lock_text">
        <source>Lock the Super (Windows) key</source>
        <translation>锁定 Super (Win) 键</translation>
    </message>
    <message id="kb_win_lock_tip">
        <source>The Super key does nothing while games run</source>
        <translation>游戏时 Super 键不起作用</translation>
    </message>
    <message id="kb_wflag_text">
        <source>W-mode of the keyboard</source>
        <translation>键盘 W 模式</translation>
    </message>
    <message id="kb_wflag_tip">
        <source>The keyboard's own W-mode switch, stored in the keyboard</source>
        <translation>键盘自带的 W 模式开关，保存在键盘中</translation>
    </message>
    <message id="kb_polling_title">
        <source>Polling rate</source>
        <translation>回报率</translation>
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
        <translation>按键重复</translation>
    </message>
    <message id="kb_repeat_rate_text">
        <source>Repeat rate</source>
        <translation>重复速度</translation>
    </message>
    <message id="kb_repeat_slow">
        <source>Slow</source>
        <translation>慢</translation>
    </message>
    <message id="kb_repeat_fast">
        <source>Fast</source>
        <translation>快</translation>
    </message>
    <message id="kb_repeat_delay_text">
        <source>Delay before repeating</source>
        <translation>重复前延迟</translation>
    </message>
    <message id="Repeat_Delay_Time">
        <source>Delay: </source>
        <translation>延迟：</translation>
    </message>
    <message id="Repeat_input_text">
        <source>Hold a key here to try the repeat settings</source>
        <translation>在此按住一个键，试一试重复设置</translation>
    </message>
    <message id="Key_Set">
        <source> → </source>
        <translation> → </translation>
    </message>
    <message id="kb_repeat_note">
        <source>Key repeat is applied by this computer, not stored in the keyboard.</source>
        <translation>按键重复由本电脑执行，不保存在键盘中。</translation>
    </message>
    <message id="nodevice_tray_text">
        <source>Hide to tray</source>
        <translation>隐藏到托盘</translation>
    </message>
    <message id="nodevice_minimize_text">
        <source>Minimise</source>
        <translation>最小化</translation>
    </message>
    <message id="no_device_help_text">
        <source>To try the program without a device, start it as zentrovi --demo. Devices are opened through the udev rule %1 in %2.</source>
        <translation>没有设备时可用 zentrovi --demo 启动程序体验。设备通过 udev 规则 %1（位于 %2）打开。</translation>
    </message>
    <message id="notice_written_text">
        <source>%1: saved and written to the device</source>
        <translation>%1：已保存并写入设备</translation>
    </message>
    <message id="notice_saved_text">
        <source>%1: saved</source>
        <translation>%1：已保存</translation>
    </message>
    <message id="notice_same_mode_text">
        <source>Every connected device now shows this lighting</source>
        <translation>所有已连接设备已使用此灯效</translation>
    </message>
    <message id="notice_profile_current_text">
        <source>%1: now using profile “%2”</source>
        <translation>%1：已切换到配置“%2”</translation>
    </message>
    <message id="notice_profile_new_text">
        <source>%2: new profile “%1” created and in use</source>
        <translation>已新建配置“%1”，%2正在使用</translation>
    </message>
    <message id="notice_profile_copied_text">
        <source>Profile “%1” created as a copy</source>
        <translation>已复制为配置“%1”</translation>
    </message>
    <message id="notice_profile_renamed_text">
        <source>Profile renamed to “%1”</source>
        <translation>配置已重命名为“%1”</translation>
    </message>
    <message id="notice_profile_deleted_text">
        <source>Profile “%1” deleted; %2 now uses “%3”</source>
        <translation>已删除配置“%1”，%2现在使用“%3”</translation>
    </message>
    <message id="notice_profile_imported_text">
        <source>Profile “%1” imported</source>
        <translation>已导入配置“%1”</translation>
    </message>
    <message id="notice_profile_exported_text">
        <source>Profile exported to %1</source>
        <translation>配置已导出到 %1</translation>
    </message>
    <message id="notice_profile_reset_text">
        <source>Profile “%1” reset to the factory settings and written</source>
        <translation>配置“%1”已恢复出厂设置并写入</translation>
    </message>
    <message id="notice_profile_failed_text">
        <source>Profile not saved: %1 cannot be written</source>
        <translation>配置未保存：无法写入 %1</translation>
    </message>
    <message id="notice_import_refused_text">
        <source>Not imported: %1 is not a profile file</source>
        <translation>未导入：%1 不是配置文件</translation>
    </message>
    <message id="notice_export_failed_text">
        <source>Not exported: %1 cannot be written</source>
        <translation>未导出：无法写入 %1</translation>
    </message>
</context>
</TS>
