<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>InitialLanguagePicker</name>
    <message>
        <source>Choose Language</source>
        <translation>选择语言</translation>
    </message>
    <message>
        <source>First launch setup. Your selection will be stored and reused next time.</source>
        <translation>首次启动设置。您的选择将被保存，并在下次启动时继续使用。</translation>
    </message>
    <message>
        <source>Recommended from system language</source>
        <translation>根据系统语言推荐</translation>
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
        <translation>推荐</translation>
    </message>
    <message>
        <source>This language will be saved for future launches.</source>
        <translation>此语言将保存用于后续启动。</translation>
    </message>
    <message>
        <source>Use this language for menus, dialogs, and charts.</source>
        <translation>将此语言用于菜单、对话框和图表。</translation>
    </message>
    <message>
        <source>Selected: %1 [%2]</source>
        <translation>已选择：%1 [%2]</translation>
    </message>
    <message>
        <source>Selected: English [EN]</source>
        <translation>已选择：English [EN]</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>暂不设置</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
</context>
<context>
    <name>SensorDataPanel</name>
    <message>
        <source>Tempertaure[°C]:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TimeStamp :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_base</name>
    <message>
        <source>BaseForm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unconnected...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_com_select</name>
    <message>
        <source>Baudrate:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_record</name>
    <message>
        <source>Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop before close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You're still recording data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_settings</name>
    <message>
        <source>Save &amp;&amp; Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_threed</name>
    <message>
        <source>Mouse control:Left(rotate) / Wheel(zoom) / 1 cm for a cell.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
