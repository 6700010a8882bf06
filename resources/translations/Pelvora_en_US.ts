<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>InitialLanguagePicker</name>
    <message>
        <source>Choose Language</source>
        <translation>Choose Language</translation>
    </message>
    <message>
        <source>First launch setup. Your selection will be stored and reused next time.</source>
        <translation>First launch setup. Your selection will be stored and reused next time.</translation>
    </message>
    <message>
        <source>Recommended from system language</source>
        <translation>Recommended from system language</translation>
    </message>
    <message>
        <source>%1 [%2]</source>
        <translation>%1 [%2]</translation>
    </message>
    <message>
        <source>English [EN]</source>
        <translation>English [EN]</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Recommended</translation>
    </message>
    <message>
        <source>This language will be saved for future launches.</source>
        <translation>This language will be saved for future launches.</translation>
    </message>
    <message>
        <source>Use this language for menus, dialogs, and charts.</source>
        <translation>Use this language for menus, dialogs, and charts.</translation>
    </message>
    <message>
        <source>Selected: %1 [%2]</source>
        <translation>Selected: %1 [%2]</translation>
    </message>
    <message>
        <source>Selected: English [EN]</source>
        <translation>Selected: English [EN]</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Not Now</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>SensorDataPanel</name>
    <message>
        <source>Tempertaure[°C]:</source>
        <translation>Temperature[°C]:</translation>
    </message>
    <message>
        <source>TimeStamp :</source>
        <translation>Timestamp :</translation>
    </message>
</context>
<context>
    <name>form_base</name>
    <message>
        <source>BaseForm</source>
        <translation>Pelvora</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Unconnected...</source>
        <translation>Unconnected</translation>
    </message>
</context>
<context>
    <name>form_com_select</name>
    <message>
        <source>Baudrate:</source>
        <translation>Baudrate :</translation>
    </message>
</context>
<context>
    <name>form_record</name>
    <message>
        <source>Control</source>
        <translation>Control Panel</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <source>Log for</source>
        <translation>Log for :</translation>
    </message>
    <message>
        <source>Start after</source>
        <translation>Start after :</translation>
    </message>
    <message>
        <source>Stop before close</source>
        <translation>Stop recording and leave ?</translation>
    </message>
    <message>
        <source>You're still recording data</source>
        <translation>You're still recording data,</translation>
    </message>
</context>
<context>
    <name>form_settings</name>
    <message>
        <source>Save &amp;&amp; Apply</source>
        <translation>Save &amp;&amp; Apply</translation>
    </message>
</context>
<context>
    <name>form_threed</name>
    <message>
        <source>Mouse control:Left(rotate) / Wheel(zoom) / 1 cm for a cell.</source>
        <translation>Mouse control:Left(rotate)/Wheel(zoom)/1 cm for a cell.</translation>
    </message>
</context>
</TS>
