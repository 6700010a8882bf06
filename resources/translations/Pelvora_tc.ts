<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>CsvWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>無法建立 %1：%2</translation>
    </message>
    <message>
        <source>Cannot create a new file beside %1: every name is taken</source>
        <translation>無法在 %1 旁建立新檔案：所有檔名皆已被使用</translation>
    </message>
</context>
<context>
    <name>FFTChartView</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>頻率 (Hz)</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>頻帶</translation>
    </message>
    <message>
        <source>RMS</source>
        <translation>RMS</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>趨勢</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上升</translation>
    </message>
    <message>
        <source>Steady</source>
        <translation>平穩</translation>
    </message>
    <message>
        <source>FFT frame metadata for the current calculation.</source>
        <translation>目前計算的 FFT 訊框中繼資料。</translation>
    </message>
    <message>
        <source>Number of time-domain samples used in each FFT frame.</source>
        <translation>每個 FFT 訊框使用的時域取樣點數。</translation>
    </message>
    <message>
        <source>Sampling frequency of the source signal.</source>
        <translation>來源訊號的取樣頻率。</translation>
    </message>
    <message>
        <source>Frequency resolution, equal to sampling frequency divided by N.</source>
        <translation>頻率解析度，等於取樣頻率除以 N。</translation>
    </message>
    <message>
        <source>Nyquist frequency, the highest representable frequency.</source>
        <translation>奈奎斯特頻率，即可表示的最高頻率。</translation>
    </message>
    <message>
        <source>Window function applied before FFT calculation.</source>
        <translation>FFT 計算前套用的窗函數。</translation>
    </message>
    <message>
        <source>Application version embedded in the FFT export profile.</source>
        <translation>寫入 FFT 匯出設定檔的程式版本。</translation>
    </message>
    <message>
        <source>Short hash of the current FFT profile, summaries, and telemetry state.</source>
        <translation>目前 FFT 設定檔、摘要與遙測狀態的短雜湊值。</translation>
    </message>
    <message>
        <source>Dominant peak metrics and manual cursor measurements.</source>
        <translation>主峰指標與手動游標量測值。</translation>
    </message>
    <message>
        <source>Axis that currently contains the strongest dominant peak.</source>
        <translation>目前主峰最強的軸。</translation>
    </message>
    <message>
        <source>Interpolated dominant peak frequency.</source>
        <translation>內插後的主峰頻率。</translation>
    </message>
    <message>
        <source>Dominant peak amplitude on the selected axis.</source>
        <translation>所選軸上的主峰振幅。</translation>
    </message>
    <message>
        <source>Dominant peak amplitude of the resultant spectrum.</source>
        <translation>合成頻譜的主峰振幅。</translation>
    </message>
    <message>
        <source>A compact alarm summary for the current preset, dominant peak, and threshold state.</source>
        <translation>目前預設、主峰與門檻狀態的簡要警報摘要。</translation>
    </message>
    <message>
        <source>Switch between general monitoring, industrial vibration guidance, and human-motion guidance.</source>
        <translation>在一般監測、工業振動指引與人體運動指引之間切換。</translation>
    </message>
    <message>
        <source>Short status line that names the current use case and the frequency zone being monitored.</source>
        <translation>簡短狀態說明，指出目前使用情境及正在監測的頻率區間。</translation>
    </message>
    <message>
        <source>Plain-language explanation of what the current FFT peak means for the selected use case.</source>
        <translation>以淺白文字說明目前 FFT 峰值對所選使用情境的意義。</translation>
    </message>
    <message>
        <source>Suggested next step for investigating the current alarm or watch condition.</source>
        <translation>調查目前警報或預警狀態的建議下一步。</translation>
    </message>
    <message>
        <source>Shows the active monitoring band, watch threshold, alarm threshold, and frame persistence rule.</source>
        <translation>顯示目前監測頻帶、預警門檻、警報門檻與訊框持續規則。</translation>
    </message>
    <message>
        <source>Manual cursor A. Enter a frequency in Hz to place the orange guide line.</source>
        <translation>手動游標 A。輸入頻率（Hz）以放置橘色參考線。</translation>
    </message>
    <message>
        <source>Manual cursor B. Enter a frequency in Hz to place the blue guide line.</source>
        <translation>手動游標 B。輸入頻率（Hz）以放置藍色參考線。</translation>
    </message>
    <message>
        <source>Cursor frequency in Hz after snapping to the nearest FFT bin.</source>
        <translation>對齊至最近 FFT 頻點後的游標頻率（Hz）。</translation>
    </message>
    <message>
        <source>X-axis amplitude at the cursor frequency.</source>
        <translation>游標頻率處的 X 軸振幅。</translation>
    </message>
    <message>
        <source>Y-axis amplitude at the cursor frequency.</source>
        <translation>游標頻率處的 Y 軸振幅。</translation>
    </message>
    <message>
        <source>Z-axis amplitude at the cursor frequency.</source>
        <translation>游標頻率處的 Z 軸振幅。</translation>
    </message>
    <message>
        <source>Absolute frequency spacing between cursor A and cursor B.</source>
        <translation>游標 A 與游標 B 之間頻率差的絕對值。</translation>
    </message>
    <message>
        <source>Detected harmonic peaks relative to the dominant component.</source>
        <translation>相對於主成分偵測到的諧波峰。</translation>
    </message>
    <message>
        <source>Band-power and coherence summaries derived from the current spectrum.</source>
        <translation>由目前頻譜得出的頻帶功率與同調性摘要。</translation>
    </message>
    <message>
        <source>Band-power table with stable numeric columns for easier reading.</source>
        <translation>頻帶功率表，數值欄位置固定，便於閱讀。</translation>
    </message>
    <message>
        <source>Configured frequency band name.</source>
        <translation>已設定的頻帶名稱。</translation>
    </message>
    <message>
        <source>RMS-equivalent amplitude integrated inside the band.</source>
        <translation>頻帶內積分所得的 RMS 等效振幅。</translation>
    </message>
    <message>
        <source>Whether the current band power is rising versus the previous frame.</source>
        <translation>目前頻帶功率相較前一訊框是否上升。</translation>
    </message>
    <message>
        <source>Low-frequency default band.</source>
        <translation>預設低頻帶。</translation>
    </message>
    <message>
        <source>Mid-frequency default band.</source>
        <translation>預設中頻帶。</translation>
    </message>
    <message>
        <source>High-frequency default band.</source>
        <translation>預設高頻帶。</translation>
    </message>
    <message>
        <source>Spectral similarity between axis pairs.</source>
        <translation>各軸對之間的頻譜相似度。</translation>
    </message>
    <message>
        <source>Runtime health counters for FFT processing.</source>
        <translation>FFT 處理的執行狀況計數。</translation>
    </message>
    <message>
        <source>Confidence score derived from dropped batches, clipping, and latency.</source>
        <translation>依據捨棄批次、削波與延遲得出的信賴度分數。</translation>
    </message>
    <message>
        <source>Number of FFT batches skipped because the previous calculation was still running.</source>
        <translation>因前一次計算仍在進行而略過的 FFT 批次數。</translation>
    </message>
    <message>
        <source>Average FFT batch latency in milliseconds.</source>
        <translation>FFT 批次平均延遲（毫秒）。</translation>
    </message>
    <message>
        <source>Maximum observed FFT batch latency in milliseconds.</source>
        <translation>觀測到的 FFT 批次最大延遲（毫秒）。</translation>
    </message>
    <message>
        <source>Most recent FFT batch latency in milliseconds.</source>
        <translation>最近一次 FFT 批次延遲（毫秒）。</translation>
    </message>
    <message>
        <source>Count of clipped input samples detected before FFT calculation.</source>
        <translation>FFT 計算前偵測到的削波輸入樣本數。</translation>
    </message>
    <message>
        <source>Combined telemetry summary for quick health review.</source>
        <translation>用於快速檢查執行狀況的綜合遙測摘要。</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>振幅</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Resultant</source>
        <translation>合成</translation>
    </message>
</context>
<context>
    <name>InitialLanguagePicker</name>
    <message>
        <source>Choose Language</source>
        <translation>選擇語言</translation>
    </message>
    <message>
        <source>First launch setup. Your selection will be stored and reused next time.</source>
        <translation>首次啟動設定。您選擇的語言會被儲存，並於下次啟動時繼續使用。</translation>
    </message>
    <message>
        <source>Recommended from system language</source>
        <translation>依系統語言推薦</translation>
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
        <translation>推薦</translation>
    </message>
    <message>
        <source>This language will be saved for future launches.</source>
        <translation>此語言會儲存供後續啟動使用。</translation>
    </message>
    <message>
        <source>Use this language for menus, dialogs, and charts.</source>
        <translation>將此語言用於選單、對話方塊與圖表。</translation>
    </message>
    <message>
        <source>Selected: %1 [%2]</source>
        <translation>已選擇：%1 [%2]</translation>
    </message>
    <message>
        <source>Selected: English [EN]</source>
        <translation>已選擇：English [EN]</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>暫不設定</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
</context>
<context>
    <name>QxUartPort</name>
    <message>
        <source>uart-thread=%1 started</source>
        <translation>uart-thread=%1 已啟動</translation>
    </message>
</context>
<context>
    <name>SensorDashboardBridge</name>
    <message>
        <source>Acceleration</source>
        <translation>加速度</translation>
    </message>
    <message>
        <source>Angular Velocity</source>
        <translation>角速度</translation>
    </message>
    <message>
        <source>Magnetic Field</source>
        <translation>磁場</translation>
    </message>
    <message>
        <source>Euler Angles</source>
        <translation>歐拉角</translation>
    </message>
    <message>
        <source>Quaternion</source>
        <translation>四元數</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>氣壓</translation>
    </message>
    <message>
        <source>Sensor Dashboard</source>
        <translation>感測器儀表板</translation>
    </message>
</context>
<context>
    <name>SensorDataPanel</name>
    <message>
        <source>Tempertaure[°C]:</source>
        <translation>溫度[°C]：</translation>
    </message>
    <message>
        <source>TimeStamp :</source>
        <translation>時間戳記：</translation>
    </message>
    <message>
        <source>ID :</source>
        <translation>ID：</translation>
    </message>
    <message>
        <source>Pressure[Pa] :</source>
        <translation>氣壓[Pa]：</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Accelerometer[G] :</source>
        <translation>加速度計[G]：</translation>
    </message>
    <message>
        <source>Gyroscope[deg/s] :</source>
        <translation>陀螺儀[deg/s]：</translation>
    </message>
    <message>
        <source>Magnetometer[uT] :</source>
        <translation>磁力計[uT]：</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>橫滾</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>俯仰</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>航向</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>Euler Angle[deg] :</source>
        <translation>歐拉角[deg]：</translation>
    </message>
    <message>
        <source>Quaternion :</source>
        <translation>四元數：</translation>
    </message>
</context>
<context>
    <name>ToolADI</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
</context>
<context>
    <name>WaveChartBridge</name>
    <message>
        <source>Acceleration (G)</source>
        <translation>加速度 (G)</translation>
    </message>
    <message>
        <source>Angular Velocity (°/s)</source>
        <translation>角速度 (°/s)</translation>
    </message>
    <message>
        <source>Magnetic Field (μT)</source>
        <translation>磁場 (μT)</translation>
    </message>
    <message>
        <source>Euler Angles (°)</source>
        <translation>歐拉角 (°)</translation>
    </message>
    <message>
        <source>Quaternion (Norm)</source>
        <translation>四元數 (正規化)</translation>
    </message>
    <message>
        <source>Pressure (Pa)</source>
        <translation>氣壓 (Pa)</translation>
    </message>
</context>
<context>
    <name>WaveChartView</name>
    <message>
        <source>Time (s)</source>
        <translation>時間 (s)</translation>
    </message>
</context>
<context>
    <name>WaveDashboard</name>
    <message>
        <source>Select at least one sensor chart.</source>
        <translation>請至少選擇一個感測器圖表。</translation>
    </message>
    <message>
        <source>%1 charts selected - %2 x %3 layout</source>
        <translation>已選擇 %1 個圖表 - %2 x %3 版面</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>全部暫停</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>全部開始</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</source>
        <translation>滑鼠：滾輪 = Y 軸縮放，Ctrl + 滾輪 = X 軸縮放，左鍵拖曳 = 平移，右鍵或中鍵按兩下 = 重設。</translation>
    </message>
    <message>
        <source>No sensor chart selected</source>
        <translation>未選擇感測器圖表</translation>
    </message>
    <message>
        <source>Use the checkboxes above to show up to six charts in a 2 x 3 dashboard.</source>
        <translation>使用上方的核取方塊，在 2 x 3 儀表板中最多顯示六個圖表。</translation>
    </message>
</context>
<context>
    <name>WirelessGatewayDashboard</name>
    <message>
        <source>Waiting for wireless gateway node data.</source>
        <translation>正在等待無線閘道器節點資料。</translation>
    </message>
    <message>
        <source>Showing %1 of %2 nodes as %3 (%4 x %5 layout)</source>
        <translation>顯示 %2 個節點中的 %1 個：%3（%4 x %5 版面）</translation>
    </message>
    <message>
        <source>%1 nodes showing %2 (%3 x %4 layout)</source>
        <translation>%1 個節點顯示 %2（%3 x %4 版面）</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>全部暫停</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>全部開始</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset. Use the stage scrollbar to view rows beyond 4 x 4.</source>
        <translation>滑鼠：滾輪 = Y 軸縮放，Ctrl + 滾輪 = X 軸縮放，左鍵拖曳 = 平移，右鍵或中鍵按兩下 = 重設。超出 4 x 4 的列可透過捲軸檢視。</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</source>
        <translation>滑鼠：滾輪 = Y 軸縮放，Ctrl + 滾輪 = X 軸縮放，左鍵拖曳 = 平移，右鍵或中鍵按兩下 = 重設。</translation>
    </message>
    <message>
        <source>No wireless gateway nodes available</source>
        <translation>沒有可用的無線閘道器節點</translation>
    </message>
    <message>
        <source>Open this view while a wireless gateway stream is active to compare the same sensor chart across nodes.</source>
        <translation>請在無線閘道器資料串流進行時開啟此檢視，以便在各節點間比較同一感測器圖表。</translation>
    </message>
</context>
<context>
    <name>WirelessGatewayDashboardBridge</name>
    <message>
        <source>Acceleration</source>
        <translation>加速度</translation>
    </message>
    <message>
        <source>Angular Velocity</source>
        <translation>角速度</translation>
    </message>
    <message>
        <source>Magnetic Field</source>
        <translation>磁場</translation>
    </message>
    <message>
        <source>Euler Angles</source>
        <translation>歐拉角</translation>
    </message>
    <message>
        <source>Quaternion</source>
        <translation>四元數</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>節點 %1</translation>
    </message>
    <message>
        <source>Wireless Gateway Dashboard</source>
        <translation>無線閘道器儀表板</translation>
    </message>
    <message>
        <source>Norm</source>
        <translation>正規化</translation>
    </message>
</context>
<context>
    <name>form_about</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>TAVIK-IMU</source>
        <translation>TAVIK-IMU</translation>
    </message>
    <message>
        <source>Website :</source>
        <translation>網站：</translation>
    </message>
    <message>
        <source>Software Version :</source>
        <translation>軟體版本：</translation>
    </message>
    <message>
        <source>V1.3.6</source>
        <translation>V1.3.6</translation>
    </message>
    <message>
        <source>  - Link to the maker&apos;s page in the about window</source>
        <translation>  - 「關於」視窗加入廠商網頁連結</translation>
    </message>
    <message>
        <source>  - Attitude indicator keeps its drawing after a language change</source>
        <translation>  - 切換語言後姿態儀保持顯示</translation>
    </message>
    <message>
        <source>V1.3.5</source>
        <translation>V1.3.5</translation>
    </message>
    <message>
        <source>  - Spectrum alarms with presets</source>
        <translation>  - 頻譜警報與預設</translation>
    </message>
    <message>
        <source>  - Band power read-out in the spectrum side panel</source>
        <translation>  - 頻譜側欄顯示頻帶功率</translation>
    </message>
    <message>
        <source>V1.3.4</source>
        <translation>V1.3.4</translation>
    </message>
    <message>
        <source>  - Korean and Japanese interface</source>
        <translation>  - 韓文與日文介面</translation>
    </message>
    <message>
        <source>  - Interface font follows the language</source>
        <translation>  - 介面字型隨語言切換</translation>
    </message>
    <message>
        <source>V1.3.3</source>
        <translation>V1.3.3</translation>
    </message>
    <message>
        <source>  - Gateway dashboard with one chart per node</source>
        <translation>  - 閘道器儀表板，每個節點一個圖表</translation>
    </message>
    <message>
        <source>  - Faster chart redraw</source>
        <translation>  - 圖表重繪更快</translation>
    </message>
    <message>
        <source>V1.3.2</source>
        <translation>V1.3.2</translation>
    </message>
    <message>
        <source>  - Per-model orientation override for the 3D view</source>
        <translation>  - 3D 檢視可依型號覆寫方向設定</translation>
    </message>
    <message>
        <source>V1.3.1</source>
        <translation>V1.3.1</translation>
    </message>
    <message>
        <source>  - Product information read again while no reply has come</source>
        <translation>  - 未收到回應時重新讀取產品資訊</translation>
    </message>
    <message>
        <source>  - Fallback profile for unknown models</source>
        <translation>  - 未知型號使用備用設定檔</translation>
    </message>
    <message>
        <source>V1.3.0</source>
        <translation>V1.3.0</translation>
    </message>
    <message>
        <source>  - Sensor dashboard with up to six quantities</source>
        <translation>  - 感測器儀表板，最多六種物理量</translation>
    </message>
    <message>
        <source>V1.2.2</source>
        <translation>V1.2.2</translation>
    </message>
    <message>
        <source>  - Hourly rotation of recording files</source>
        <translation>  - 記錄檔每小時輪替</translation>
    </message>
    <message>
        <source>V1.2.1</source>
        <translation>V1.2.1</translation>
    </message>
    <message>
        <source>  - Recording runs on its own thread</source>
        <translation>  - 記錄在獨立執行緒中執行</translation>
    </message>
    <message>
        <source>  - Bounded recording queue</source>
        <translation>  - 記錄佇列設有上限</translation>
    </message>
    <message>
        <source>V1.2.0</source>
        <translation>V1.2.0</translation>
    </message>
    <message>
        <source>  - Spectrum analysis window</source>
        <translation>  - 頻譜分析視窗</translation>
    </message>
    <message>
        <source>V1.1.1</source>
        <translation>V1.1.1</translation>
    </message>
    <message>
        <source>  - Link statistics in the status bar</source>
        <translation>  - 狀態列顯示連線統計</translation>
    </message>
    <message>
        <source>V1.1.0</source>
        <translation>V1.1.0</translation>
    </message>
    <message>
        <source>  - Firmware update from Intel-HEX files</source>
        <translation>  - 透過 Intel-HEX 檔案更新韌體</translation>
    </message>
    <message>
        <source>  - Bootloader properties shown before the update</source>
        <translation>  - 更新前顯示 Bootloader 屬性</translation>
    </message>
    <message>
        <source>V1.0.1</source>
        <translation>V1.0.1</translation>
    </message>
    <message>
        <source>  - Serial port errors close the link cleanly</source>
        <translation>  - 序列埠錯誤時妥善關閉連線</translation>
    </message>
    <message>
        <source>V1.0.0</source>
        <translation>V1.0.0</translation>
    </message>
    <message>
        <source>  - Device settings window</source>
        <translation>  - 裝置設定視窗</translation>
    </message>
    <message>
        <source>  - Free text commands in the terminal</source>
        <translation>  - 終端機可輸入任意指令</translation>
    </message>
    <message>
        <source>V0.9.0</source>
        <translation>V0.9.0</translation>
    </message>
    <message>
        <source>  - 3D view with built-in models</source>
        <translation>  - 3D 檢視及內建模型</translation>
    </message>
    <message>
        <source>  - Home reference for the 3D view</source>
        <translation>  - 3D 檢視基準姿態</translation>
    </message>
    <message>
        <source>V0.8.0</source>
        <translation>V0.8.0</translation>
    </message>
    <message>
        <source>  - Traditional Chinese interface</source>
        <translation>  - 繁體中文介面</translation>
    </message>
    <message>
        <source>V0.7.0</source>
        <translation>V0.7.0</translation>
    </message>
    <message>
        <source>  - Numeric data panel redesigned</source>
        <translation>  - 重新設計數值面板</translation>
    </message>
    <message>
        <source>  - Node ID shown for gateways</source>
        <translation>  - 閘道器顯示節點 ID</translation>
    </message>
    <message>
        <source>V0.6.0</source>
        <translation>V0.6.0</translation>
    </message>
    <message>
        <source>  - Wireless gateway frames decoded</source>
        <translation>  - 解析無線閘道器訊框</translation>
    </message>
    <message>
        <source>V0.5.0</source>
        <translation>V0.5.0</translation>
    </message>
    <message>
        <source>  - Waveform charts with zoom and pan</source>
        <translation>  - 波形圖支援縮放與平移</translation>
    </message>
    <message>
        <source>V0.4.0</source>
        <translation>V0.4.0</translation>
    </message>
    <message>
        <source>  - Compass beside the attitude indicator</source>
        <translation>  - 姿態儀旁新增羅盤</translation>
    </message>
    <message>
        <source>V0.3.0</source>
        <translation>V0.3.0</translation>
    </message>
    <message>
        <source>  - Attitude indicator</source>
        <translation>  - 姿態儀</translation>
    </message>
    <message>
        <source>V0.2.0</source>
        <translation>V0.2.0</translation>
    </message>
    <message>
        <source>  - Baud rate selection</source>
        <translation>  - 鮑率選擇</translation>
    </message>
    <message>
        <source>V0.1.0</source>
        <translation>V0.1.0</translation>
    </message>
    <message>
        <source>  - First release: serial port and numeric read-out</source>
        <translation>  - 首個版本：序列埠與數值顯示</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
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
        <translation>協定：</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Unconnected...</source>
        <translation>未連線</translation>
    </message>
    <message>
        <source>Streaming Informaion</source>
        <translation>資料串流資訊</translation>
    </message>
    <message>
        <source>[No Connection]</source>
        <translation>[未連線]</translation>
    </message>
    <message>
        <source>Dongle information</source>
        <translation>閘道器資訊</translation>
    </message>
    <message>
        <source>No Node</source>
        <translation>無節點</translation>
    </message>
    <message>
        <source>Attitude Indicator</source>
        <translation>姿態儀</translation>
    </message>
    <message>
        <source>Sensor Data</source>
        <translation>感測器資料</translation>
    </message>
    <message>
        <source>T:0B/s(0%) R:0B/s(0%)</source>
        <translation>T:0B/s(0%) R:0B/s(0%)</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>圖表</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Set Language</source>
        <translation>設定語言</translation>
    </message>
    <message>
        <source>Set Font Size</source>
        <translation>設定字型大小</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>序列埠</translation>
    </message>
    <message>
        <source>Stop Connection</source>
        <translation>中斷連線</translation>
    </message>
    <message>
        <source>Device Setting</source>
        <translation>裝置設定</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>匯出資料</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>韌體更新</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>3D 檢視</translation>
    </message>
    <message>
        <source>FFT Analysis</source>
        <translation>FFT 分析</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Big</source>
        <translation>大</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Traditional_Chinese</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Webside</source>
        <translation>官方網站</translation>
    </message>
    <message>
        <source>Raw Data Converter</source>
        <translation>原始資料轉換</translation>
    </message>
    <message>
        <source>Sensor Dashboard</source>
        <translation>感測器儀表板</translation>
    </message>
    <message>
        <source>Wireless Gateway Dashboard</source>
        <translation>無線閘道器儀表板</translation>
    </message>
    <message>
        <source>Ver: %1</source>
        <translation>版本：%1</translation>
    </message>
    <message>
        <source>Build Time: %1</source>
        <translation>建置時間：%1</translation>
    </message>
    <message>
        <source>ui-thread=%1 started</source>
        <translation>ui-thread=%1 已啟動</translation>
    </message>
    <message>
        <source>TAVIK-IMU </source>
        <translation>TAVIK-IMU </translation>
    </message>
    <message>
        <source>A firmware download is running.
Wait until it has finished before closing.</source>
        <translation>正在下載韌體。
請等待完成後再關閉。</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>連線中...</translation>
    </message>
    <message>
        <source>Connected...</source>
        <translation>已連線...</translation>
    </message>
    <message>
        <source>A firmware download is running.
Wait until it has finished before closing the port.</source>
        <translation>正在下載韌體。
請等待完成後再關閉序列埠。</translation>
    </message>
    <message>
        <source>Open Serial Port Error.</source>
        <translation>開啟序列埠失敗。</translation>
    </message>
    <message>
        <source>FrameRate:</source>
        <translation>幀率：</translation>
    </message>
    <message>
        <source>Connected.
No frame stream detected.</source>
        <translation>已連線。
未偵測到資料訊框。</translation>
    </message>
    <message>
        <source>Building connection...</source>
        <translation>正在建立連線...</translation>
    </message>
    <message>
        <source>Using fallback product profile.</source>
        <translation>正在使用備用產品設定檔。</translation>
    </message>
    <message>
        <source>Product info deferred during live stream.</source>
        <translation>資料串流期間暫緩讀取產品資訊。</translation>
    </message>
    <message>
        <source>Product info pending...</source>
        <translation>等待產品資訊...</translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation>無線</translation>
    </message>
    <message>
        <source>DONGLE ID</source>
        <translation>閘道器 ID</translation>
    </message>
    <message>
        <source>TOTAL OF NODE</source>
        <translation>節點總數</translation>
    </message>
    <message>
        <source>Node ID:%1</source>
        <translation>節點 ID：%1</translation>
    </message>
    <message>
        <source>Failed to load the selected language package.</source>
        <translation>無法載入所選的語言套件。</translation>
    </message>
</context>
<context>
    <name>form_com_select</name>
    <message>
        <source>Baudrate:</source>
        <translation>鮑率：</translation>
    </message>
    <message>
        <source>Selecting Port</source>
        <translation>選擇序列埠</translation>
    </message>
    <message>
        <source>Custom Baudrate</source>
        <translation>自訂鮑率</translation>
    </message>
    <message>
        <source>virtual port</source>
        <translation>虛擬序列埠</translation>
    </message>
</context>
<context>
    <name>form_fftchart</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Sample points:</source>
        <translation>取樣點數：</translation>
    </message>
    <message>
        <source>Amplitude Max:</source>
        <translation>振幅上限：</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>窗函數：</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>保持：</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Sample Frequency:0</source>
        <translation>取樣頻率：0</translation>
    </message>
    <message>
        <source>Hover to inspect frequency and amplitude. Mouse wheel zooms Y, Ctrl + wheel zooms X, left drag pans, and right or middle double-click resets the view.</source>
        <translation>游標停留可查看頻率與振幅。滑鼠滾輪縮放 Y 軸，Ctrl + 滾輪縮放 X 軸，左鍵拖曳平移，右鍵或中鍵按兩下重設檢視。</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>加速度</translation>
    </message>
    <message>
        <source>Angular Velocity</source>
        <translation>角速度</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <translation>矩形窗</translation>
    </message>
    <message>
        <source>Hann</source>
        <translation>漢寧窗</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>漢明窗</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>布萊克曼窗</translation>
    </message>
    <message>
        <source>Flat Top</source>
        <translation>平頂窗</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>即時</translation>
    </message>
    <message>
        <source>Max Hold</source>
        <translation>最大值保持</translation>
    </message>
    <message>
        <source>Avg Hold</source>
        <translation>平均值保持</translation>
    </message>
    <message>
        <source> deg/s</source>
        <translation> deg/s</translation>
    </message>
    <message>
        <source> mG</source>
        <translation> mG</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Sample Frequency:%1Hz, RMSE of Norm:%2</source>
        <translation>取樣頻率：%1Hz，合成量 RMSE：%2</translation>
    </message>
    <message>
        <source>FFT Analysis</source>
        <translation>FFT 分析</translation>
    </message>
    <message>
        <source>Choose how many time-domain samples are included in each FFT calculation.</source>
        <translation>選擇每次 FFT 計算包含的時域取樣點數。</translation>
    </message>
    <message>
        <source>Switch between acceleration and angular velocity spectra.</source>
        <translation>在加速度頻譜與角速度頻譜之間切換。</translation>
    </message>
    <message>
        <source>Set the visible FFT amplitude ceiling. Acceleration can be adjusted up to 32000 mG and angular velocity up to 4000 deg/s.</source>
        <translation>設定 FFT 顯示的振幅上限。加速度最高可調至 32000 mG，角速度最高可調至 4000 deg/s。</translation>
    </message>
    <message>
        <source>Select the window function applied before the FFT.</source>
        <translation>選擇 FFT 前套用的窗函數。</translation>
    </message>
    <message>
        <source>Choose whether the spectrum is live, max-hold, or averaged across frames.</source>
        <translation>選擇頻譜為即時、最大值保持或多訊框平均。</translation>
    </message>
    <message>
        <source>Start or pause FFT updates.</source>
        <translation>開始或暫停 FFT 更新。</translation>
    </message>
    <message>
        <source>Shows the current sample rate and the RMSE of the resultant time-domain signal.</source>
        <translation>顯示目前取樣率及合成時域訊號的 RMSE。</translation>
    </message>
    <message>
        <source>FFT — Angular Velocity (deg/s)</source>
        <translation>FFT — 角速度 (deg/s)</translation>
    </message>
    <message>
        <source>FFT — Acceleration (mG)</source>
        <translation>FFT — 加速度 (mG)</translation>
    </message>
    <message>
        <source>Value (deg/s)</source>
        <translation>數值 (deg/s)</translation>
    </message>
    <message>
        <source>Value (mG)</source>
        <translation>數值 (mG)</translation>
    </message>
</context>
<context>
    <name>form_record</name>
    <message>
        <source>Control</source>
        <translation>控制面板</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>匯出資料</translation>
    </message>
    <message>
        <source>Log for</source>
        <translation>記錄時長：</translation>
    </message>
    <message>
        <source>Start after</source>
        <translation>延遲開始：</translation>
    </message>
    <message>
        <source>Stop before close</source>
        <translation>關閉前將停止記錄。</translation>
    </message>
    <message>
        <source>You&apos;re still recording data</source>
        <translation>仍在記錄資料</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Save Path</source>
        <translation>儲存路徑</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>目錄</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Count down</source>
        <translation>倒數計時</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Logging Status</source>
        <translation>記錄狀態</translation>
    </message>
    <message>
        <source>Time Remains :</source>
        <translation>剩餘時間：</translation>
    </message>
    <message>
        <source>00:00:00.000</source>
        <translation>00:00:00.000</translation>
    </message>
    <message>
        <source>Logged Frames :</source>
        <translation>已記錄訊框數：</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>請稍候...</translation>
    </message>
    <message>
        <source>Already logging!</source>
        <translation>已在記錄中！</translation>
    </message>
    <message>
        <source>-&gt;Save path : %1</source>
        <translation>-&gt;儲存路徑：%1</translation>
    </message>
    <message>
        <source>-&gt;Start logging ......</source>
        <translation>-&gt;開始記錄......</translation>
    </message>
    <message>
        <source>-&gt;No file is saved! Please check connection.</source>
        <translation>-&gt;未儲存任何檔案！請檢查連線。</translation>
    </message>
    <message>
        <source>-&gt;File has been successfully saved.
</source>
        <translation>-&gt;檔案已成功儲存。
</translation>
    </message>
    <message>
        <source>-&gt;Recording failed, %1 records were not written: %2
</source>
        <translation>-&gt;記錄失敗，%1 筆記錄未寫入：%2
</translation>
    </message>
    <message>
        <source>-&gt;Recording stopped: writer queue overflowed. Disk or CPU cannot keep up.</source>
        <translation>-&gt;記錄已停止：寫入佇列溢位，磁碟或 CPU 處理不及。</translation>
    </message>
    <message>
        <source>-&gt;Cannot write the file: %1</source>
        <translation>-&gt;無法寫入檔案：%1</translation>
    </message>
</context>
<context>
    <name>form_settings</name>
    <message>
        <source>Save &amp;&amp; Apply</source>
        <translation>儲存 &amp;&amp; 套用</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Product info</source>
        <translation>產品資訊</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>讀取設定</translation>
    </message>
    <message>
        <source>Reset Module</source>
        <translation>重置模組</translation>
    </message>
    <message>
        <source>ODR(Hz)</source>
        <translation>輸出速率(Hz)</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>50</source>
        <translation>50</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>250</source>
        <translation>250</translation>
    </message>
    <message>
        <source>500</source>
        <translation>500</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>0 - 6 Axis (VRU)</source>
        <translation>0 - 六軸 (VRU)</translation>
    </message>
    <message>
        <source>1 - 9 Axis (AHRS)</source>
        <translation>1 - 九軸 (AHRS)</translation>
    </message>
    <message>
        <source>Address ID</source>
        <translation>位址 ID</translation>
    </message>
    <message>
        <source>Command Terminal</source>
        <translation>指令終端機</translation>
    </message>
    <message>
        <source>AT+EOUT=0</source>
        <translation>AT+EOUT=0</translation>
    </message>
    <message>
        <source>SEND</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>快捷指令</translation>
    </message>
    <message>
        <source>AT+INFO</source>
        <translation>AT+INFO</translation>
    </message>
    <message>
        <source>AT+RST</source>
        <translation>AT+RST</translation>
    </message>
    <message>
        <source>SAVECONFIG</source>
        <translation>SAVECONFIG</translation>
    </message>
    <message>
        <source>LOG COMCONFIG</source>
        <translation>LOG COMCONFIG</translation>
    </message>
    <message>
        <source>LOG USRCONFIG</source>
        <translation>LOG USRCONFIG</translation>
    </message>
    <message>
        <source>LOG DISABLE</source>
        <translation>LOG DISABLE</translation>
    </message>
    <message>
        <source>REBOOT</source>
        <translation>REBOOT</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>裝置設定</translation>
    </message>
    <message>
        <source>Reading data...</source>
        <translation>正在讀取資料...</translation>
    </message>
    <message>
        <source>Unsupported (%1)</source>
        <translation>不支援 (%1)</translation>
    </message>
    <message>
        <source>Failed to read device.</source>
        <translation>讀取裝置失敗。</translation>
    </message>
    <message>
        <source>Read successfully.</source>
        <translation>讀取成功。</translation>
    </message>
    <message>
        <source>Unsupported ODR. Save is disabled.</source>
        <translation>不支援此輸出速率，已停用儲存。</translation>
    </message>
    <message>
        <source>Invalid ODR. Save is disabled.</source>
        <translation>輸出速率無效，已停用儲存。</translation>
    </message>
    <message>
        <source>Invalid settings. Save was not sent.</source>
        <translation>設定無效，未傳送儲存指令。</translation>
    </message>
    <message>
        <source>No valid settings command to send.</source>
        <translation>沒有可傳送的有效設定指令。</translation>
    </message>
</context>
<context>
    <name>form_threed</name>
    <message>
        <source>Mouse control:Left(rotate) / Wheel(zoom) / 1 cm for a cell.</source>
        <translation>滑鼠操作：左鍵(旋轉) / 滾輪(縮放) / 每格 1 cm。</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>:X=</source>
        <translation>:X=</translation>
    </message>
    <message>
        <source>0.00</source>
        <translation>0.00</translation>
    </message>
    <message>
        <source>:Y=</source>
        <translation>:Y=</translation>
    </message>
    <message>
        <source>:Z=</source>
        <translation>:Z=</translation>
    </message>
    <message>
        <source>Home Reference</source>
        <translation>基準姿態</translation>
    </message>
    <message>
        <source>Status: waiting for live pose.</source>
        <translation>狀態：等待即時姿態。</translation>
    </message>
    <message>
        <source>Set Home</source>
        <translation>設為基準</translation>
    </message>
    <message>
        <source>Clear Home</source>
        <translation>清除基準</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>基準</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>差值</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>旋轉：</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>載入檔案</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>重設檢視</translation>
    </message>
    <message>
        <source>Open 3D asset</source>
        <translation>開啟 3D 模型</translation>
    </message>
    <message>
        <source>3D Assets (*.obj *.mesh)</source>
        <translation>3D 模型 (*.obj *.mesh)</translation>
    </message>
    <message>
        <source>3D Viewer</source>
        <translation>3D 檢視器</translation>
    </message>
    <message>
        <source>Waiting for live attitude data to capture home pose.</source>
        <translation>正在等待即時姿態資料以擷取基準姿態。</translation>
    </message>
    <message>
        <source>Home pose captured. Delta shows the live attitude relative to the stored home reference.</source>
        <translation>已擷取基準姿態。差值為即時姿態相對於已儲存基準的偏差。</translation>
    </message>
    <message>
        <source>Capture the current live pose as Home to compare mounting bias and installation offsets.</source>
        <translation>將目前即時姿態設為基準，以比較安裝偏差與安裝偏移。</translation>
    </message>
    <message>
        <source>Current preset: RFU body / ENU navigation, Euler 312 intrinsic (Z-X-Y).</source>
        <translation>目前預設：RFU 載體座標系 / ENU 導航座標系，歐拉角 312 內旋 (Z-X-Y)。</translation>
    </message>
    <message>
        <source>Current preset: FLU body or NWU body, Euler ZYX intrinsic (Z-Y-X).</source>
        <translation>目前預設：FLU 或 NWU 載體座標系，歐拉角 ZYX 內旋 (Z-Y-X)。</translation>
    </message>
    <message>
        <source>Current preset: Unknown.</source>
        <translation>目前預設：未知。</translation>
    </message>
    <message>
        <source>PS : Quaternion is preferred for display. Euler is used only as a fallback when quaternion is unavailable.
Local body axes: X=red, Y=green, Z=blue.
Changing the rotation preset clears the Home reference.
%1</source>
        <translation>註：優先使用四元數顯示，僅在沒有四元數時才使用歐拉角。
載體座標軸：X=紅，Y=綠，Z=藍。
變更旋轉預設會清除基準姿態。
%1</translation>
    </message>
    <message>
        <source>RFU / ENU 312 (Z-X-Y)</source>
        <translation>RFU / ENU 312 (Z-X-Y)</translation>
    </message>
    <message>
        <source>FLU / NWU / ZYX Intrinsic (Z-Y-X)</source>
        <translation>FLU / NWU / ZYX 內旋 (Z-Y-X)</translation>
    </message>
    <message>
        <source>The selected OBJ file holds no faces.</source>
        <translation>所選的 OBJ 檔案不含任何面。</translation>
    </message>
    <message>
        <source>The selected OBJ file could not be read: %1</source>
        <translation>無法讀取所選的 OBJ 檔案：%1</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show.</source>
        <translation>所選的 OBJ 檔案過大，無法顯示。</translation>
    </message>
    <message>
        <source>The selected OBJ file could not be found.</source>
        <translation>找不到所選的 OBJ 檔案。</translation>
    </message>
    <message>
        <source>No 3D asset was selected.</source>
        <translation>未選擇 3D 模型。</translation>
    </message>
    <message>
        <source>The selected mesh file could not be found.</source>
        <translation>找不到所選的 mesh 檔案。</translation>
    </message>
    <message>
        <source>Unsupported 3D asset. Choose a bundled .obj model, an external .obj file, or a preconverted .mesh file.</source>
        <translation>不支援的 3D 模型。請選擇內建 .obj 模型、外部 .obj 檔案或預先轉換的 .mesh 檔案。</translation>
    </message>
    <message>
        <source>The selected mesh file could not be read.</source>
        <translation>無法讀取所選的 mesh 檔案。</translation>
    </message>
    <message>
        <source>Loading %1...</source>
        <translation>正在載入 %1...</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 vertices, and this view draws at most %L2 without slowing down.</source>
        <translation>所選的 OBJ 檔案過大，無法顯示：它有 %L1 個頂點，而此檢視在不降低更新速度的情況下最多只能繪製 %L2 個。</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 triangles, and this view draws at most %L2 without slowing down.</source>
        <translation>所選的 OBJ 檔案過大，無法顯示：它有 %L1 個三角形，而此檢視在不降低更新速度的情況下最多只能繪製 %L2 個。</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 faces, and this view draws at most %L2 triangles without slowing down.</source>
        <translation>所選的 OBJ 檔案過大，無法顯示：它有 %L1 個面，而此檢視在不降低更新速度的情況下最多只能繪製 %L2 個三角形。</translation>
    </message>
    <message>
        <source>The selected OBJ file holds coordinates that are not finite numbers.</source>
        <translation>所選的 OBJ 檔案包含非有限數值的座標。</translation>
    </message>
    <message>
        <source>a face refers to a vertex that the file does not define.</source>
        <translation>某個面參照了檔案中未定義的頂點。</translation>
    </message>
    <message>
        <source>a face has an invalid vertex index.</source>
        <translation>某個面的頂點索引無效。</translation>
    </message>
    <message>
        <source>the file is too short to hold a model.</source>
        <translation>檔案太短，不可能包含模型。</translation>
    </message>
    <message>
        <source>a vertex has a weight of zero.</source>
        <translation>某個頂點的權重（w 分量）為零。</translation>
    </message>
    <message>
        <source>a line of the file has the wrong number of values.</source>
        <translation>檔案中某一行的數值個數不正確。</translation>
    </message>
    <message>
        <source>a number in the file cannot be read.</source>
        <translation>檔案中有無法讀取的數值。</translation>
    </message>
    <message>
        <source>reading the file is not permitted.</source>
        <translation>沒有讀取該檔案的權限。</translation>
    </message>
</context>
<context>
    <name>form_updater</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>韌體更新</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已連線</translation>
    </message>
    <message>
        <source>Text Files(*.hex)</source>
        <translation>HEX 檔案(*.hex)</translation>
    </message>
</context>
</TS>
