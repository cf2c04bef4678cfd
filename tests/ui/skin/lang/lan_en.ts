<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="sample_title">
        <source>Sample window</source>
        <translation>Sample window</translation>
    </message>
    <message id="only_english_text">
        <source>Only in English</source>
        <translation>Only in English</translation>
    </message>
    <message id="ok_text">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="color_red">
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message id="color_blue">
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message id="enable_text">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="mode_a">
        <source>Mode A</source>
        <translation>Mode A</translation>
    </message>
    <message id="mode_b">
        <source>Mode B</source>
        <translation>Mode B</translation>
    </message>
    <message id="mode_c">
        <source>Mode C</source>
        <translation>Mode C</translation>
    </message>
    <message id="panel_text">
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message id="menu_open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="menu_exit">
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message id="page_one">
        <source>First page</source>
        <translation>First page</translation>
    </message>
    <message id="page_two">
        <source>Second page</source>
        <translation>Second page</translation>
    </message>
    <message id="name_hint">
        <source>Profile name</source>
        <translation>Profile name</translation>
    </message>
    <message id="stage_text">
        <source>Stage %d of %s</source>
        <translation>Stage %d of %s</translation>
    </message>
</context>
</TS>
