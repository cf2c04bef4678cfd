<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="sample_title">
        <source>Sample window</source>
        <translation>Beispielfenster</translation>
    </message>
    <message id="ok_text">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="color_red">
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message id="color_blue">
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message id="enable_text">
        <source>Enabled</source>
        <translation>Aktiv</translation>
    </message>
    <message id="mode_a">
        <source>Mode A</source>
        <translation>Modus A</translation>
    </message>
    <message id="mode_b">
        <source>Mode B</source>
        <translation>Modus B</translation>
    </message>
    <message id="mode_c">
        <source>Mode C</source>
        <translation>Modus C</translation>
    </message>
    <message id="panel_text">
        <source>Panel</source>
        <translation>Tafel</translation>
    </message>
    <message id="menu_open">
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message id="menu_exit">
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message id="page_one">
        <source>First page</source>
        <translation>Erste Seite</translation>
    </message>
    <message id="page_two">
        <source>Second page</source>
        <translation>Zweite Seite</translation>
    </message>
    <message id="name_hint">
        <source>Profile name</source>
        <translation>Profilname</translation>
    </message>
    <message id="stage_text">
        <source>Stage %d of %s</source>
        <translation>Stufe %d von %s</translation>
    </message>
</context>
</TS>
