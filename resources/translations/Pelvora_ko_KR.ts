<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en">
<context>
    <name>InitialLanguagePicker</name>
    <message>
        <source>Choose Language</source>
        <translation>언어 선택</translation>
    </message>
    <message>
        <source>First launch setup. Your selection will be stored and reused next time.</source>
        <translation>첫 실행 설정입니다. 선택한 내용은 저장되어 다음 실행 시 다시 사용됩니다.</translation>
    </message>
    <message>
        <source>Recommended from system language</source>
        <translation>시스템 언어 기준 추천</translation>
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
        <translation>추천</translation>
    </message>
    <message>
        <source>This language will be saved for future launches.</source>
        <translation>이 언어는 이후 실행에도 저장되어 사용됩니다.</translation>
    </message>
    <message>
        <source>Use this language for menus, dialogs, and charts.</source>
        <translation>메뉴, 대화상자, 차트에 이 언어를 사용합니다.</translation>
    </message>
    <message>
        <source>Selected: %1 [%2]</source>
        <translation>선택됨: %1 [%2]</translation>
    </message>
    <message>
        <source>Selected: English [EN]</source>
        <translation>선택됨: English [EN]</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>확인</translation>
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
