<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CsvWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>无法创建 %1：%2</translation>
    </message>
    <message>
        <source>Cannot create a new file beside %1: every name is taken</source>
        <translation>无法在 %1 旁创建新文件：所有文件名均已被占用</translation>
    </message>
</context>
<context>
    <name>FFTChartView</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>频率 (Hz)</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>频段</translation>
    </message>
    <message>
        <source>RMS</source>
        <translation>RMS</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>趋势</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上升</translation>
    </message>
    <message>
        <source>Steady</source>
        <translation>平稳</translation>
    </message>
    <message>
        <source>FFT frame metadata for the current calculation.</source>
        <translation>当前计算的 FFT 帧元数据。</translation>
    </message>
    <message>
        <source>Number of time-domain samples used in each FFT frame.</source>
        <translation>每个 FFT 帧使用的时域采样点数。</translation>
    </message>
    <message>
        <source>Sampling frequency of the source signal.</source>
        <translation>源信号的采样频率。</translation>
    </message>
    <message>
        <source>Frequency resolution, equal to sampling frequency divided by N.</source>
        <translation>频率分辨率，等于采样频率除以 N。</translation>
    </message>
    <message>
        <source>Nyquist frequency, the highest representable frequency.</source>
        <translation>奈奎斯特频率，即可表示的最高频率。</translation>
    </message>
    <message>
        <source>Window function applied before FFT calculation.</source>
        <translation>FFT 计算前应用的窗函数。</translation>
    </message>
    <message>
        <source>Application version embedded in the FFT export profile.</source>
        <translation>写入 FFT 导出配置的程序版本。</translation>
    </message>
    <message>
        <source>Short hash of the current FFT profile, summaries, and telemetry state.</source>
        <translation>当前 FFT 配置、摘要和遥测状态的短哈希值。</translation>
    </message>
    <message>
        <source>Dominant peak metrics and manual cursor measurements.</source>
        <translation>主峰指标与手动光标测量值。</translation>
    </message>
    <message>
        <source>Axis that currently contains the strongest dominant peak.</source>
        <translation>当前主峰最强的轴。</translation>
    </message>
    <message>
        <source>Interpolated dominant peak frequency.</source>
        <translation>插值后的主峰频率。</translation>
    </message>
    <message>
        <source>Dominant peak amplitude on the selected axis.</source>
        <translation>所选轴上的主峰幅值。</translation>
    </message>
    <message>
        <source>Dominant peak amplitude of the resultant spectrum.</source>
        <translation>合成频谱的主峰幅值。</translation>
    </message>
    <message>
        <source>A compact alarm summary for the current preset, dominant peak, and threshold state.</source>
        <translation>当前预设、主峰和阈值状态的简要报警摘要。</translation>
    </message>
    <message>
        <source>Switch between general monitoring, industrial vibration guidance, and human-motion guidance.</source>
        <translation>在通用监测、工业振动指导和人体运动指导之间切换。</translation>
    </message>
    <message>
        <source>Short status line that names the current use case and the frequency zone being monitored.</source>
        <translation>简短状态说明，指出当前应用场景及正在监测的频率区间。</translation>
    </message>
    <message>
        <source>Plain-language explanation of what the current FFT peak means for the selected use case.</source>
        <translation>用通俗语言解释当前 FFT 峰值对所选应用场景的含义。</translation>
    </message>
    <message>
        <source>Suggested next step for investigating the current alarm or watch condition.</source>
        <translation>排查当前报警或预警状态的建议下一步。</translation>
    </message>
    <message>
        <source>Shows the active monitoring band, watch threshold, alarm threshold, and frame persistence rule.</source>
        <translation>显示当前监测频段、预警阈值、报警阈值和帧持续规则。</translation>
    </message>
    <message>
        <source>Manual cursor A. Enter a frequency in Hz to place the orange guide line.</source>
        <translation>手动光标 A。输入频率（Hz）以放置橙色参考线。</translation>
    </message>
    <message>
        <source>Manual cursor B. Enter a frequency in Hz to place the blue guide line.</source>
        <translation>手动光标 B。输入频率（Hz）以放置蓝色参考线。</translation>
    </message>
    <message>
        <source>Cursor frequency in Hz after snapping to the nearest FFT bin.</source>
        <translation>吸附到最近 FFT 频点后的光标频率（Hz）。</translation>
    </message>
    <message>
        <source>X-axis amplitude at the cursor frequency.</source>
        <translation>光标频率处的 X 轴幅值。</translation>
    </message>
    <message>
        <source>Y-axis amplitude at the cursor frequency.</source>
        <translation>光标频率处的 Y 轴幅值。</translation>
    </message>
    <message>
        <source>Z-axis amplitude at the cursor frequency.</source>
        <translation>光标频率处的 Z 轴幅值。</translation>
    </message>
    <message>
        <source>Absolute frequency spacing between cursor A and cursor B.</source>
        <translation>光标 A 与光标 B 之间频率差的绝对值。</translation>
    </message>
    <message>
        <source>Detected harmonic peaks relative to the dominant component.</source>
        <translation>相对于主分量检测到的谐波峰。</translation>
    </message>
    <message>
        <source>Band-power and coherence summaries derived from the current spectrum.</source>
        <translation>由当前频谱得出的频段功率和相干性摘要。</translation>
    </message>
    <message>
        <source>Band-power table with stable numeric columns for easier reading.</source>
        <translation>频段功率表，数值列位置固定，便于阅读。</translation>
    </message>
    <message>
        <source>Configured frequency band name.</source>
        <translation>已配置的频段名称。</translation>
    </message>
    <message>
        <source>RMS-equivalent amplitude integrated inside the band.</source>
        <translation>频段内积分得到的 RMS 等效幅值。</translation>
    </message>
    <message>
        <source>Whether the current band power is rising versus the previous frame.</source>
        <translation>当前频段功率相比上一帧是否上升。</translation>
    </message>
    <message>
        <source>Low-frequency default band.</source>
        <translation>默认低频段。</translation>
    </message>
    <message>
        <source>Mid-frequency default band.</source>
        <translation>默认中频段。</translation>
    </message>
    <message>
        <source>High-frequency default band.</source>
        <translation>默认高频段。</translation>
    </message>
    <message>
        <source>Spectral similarity between axis pairs.</source>
        <translation>各轴对之间的频谱相似度。</translation>
    </message>
    <message>
        <source>Runtime health counters for FFT processing.</source>
        <translation>FFT 处理的运行状况计数。</translation>
    </message>
    <message>
        <source>Confidence score derived from dropped batches, clipping, and latency.</source>
        <translation>根据丢弃批次、削波和延迟得出的置信度评分。</translation>
    </message>
    <message>
        <source>Number of FFT batches skipped because the previous calculation was still running.</source>
        <translation>因上一次计算仍在进行而跳过的 FFT 批次数。</translation>
    </message>
    <message>
        <source>Average FFT batch latency in milliseconds.</source>
        <translation>FFT 批次平均延迟（毫秒）。</translation>
    </message>
    <message>
        <source>Maximum observed FFT batch latency in milliseconds.</source>
        <translation>观测到的 FFT 批次最大延迟（毫秒）。</translation>
    </message>
    <message>
        <source>Most recent FFT batch latency in milliseconds.</source>
        <translation>最近一次 FFT 批次延迟（毫秒）。</translation>
    </message>
    <message>
        <source>Count of clipped input samples detected before FFT calculation.</source>
        <translation>FFT 计算前检测到的削波输入样本数。</translation>
    </message>
    <message>
        <source>Combined telemetry summary for quick health review.</source>
        <translation>用于快速检查运行状况的综合遥测摘要。</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>幅值</translation>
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
    <name>QxUartPort</name>
    <message>
        <source>uart-thread=%1 started</source>
        <translation>uart-thread=%1 已启动</translation>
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
        <translation>磁场</translation>
    </message>
    <message>
        <source>Euler Angles</source>
        <translation>欧拉角</translation>
    </message>
    <message>
        <source>Quaternion</source>
        <translation>四元数</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>气压</translation>
    </message>
    <message>
        <source>Sensor Dashboard</source>
        <translation>传感器仪表板</translation>
    </message>
</context>
<context>
    <name>SensorDataPanel</name>
    <message>
        <source>Tempertaure[°C]:</source>
        <translation>温度[°C]：</translation>
    </message>
    <message>
        <source>TimeStamp :</source>
        <translation>时间戳：</translation>
    </message>
    <message>
        <source>ID :</source>
        <translation>ID：</translation>
    </message>
    <message>
        <source>Pressure[Pa] :</source>
        <translation>气压[Pa]：</translation>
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
        <translation>加速度计[G]：</translation>
    </message>
    <message>
        <source>Gyroscope[deg/s] :</source>
        <translation>陀螺仪[deg/s]：</translation>
    </message>
    <message>
        <source>Magnetometer[uT] :</source>
        <translation>磁力计[uT]：</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>横滚</translation>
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
        <translation>欧拉角[deg]：</translation>
    </message>
    <message>
        <source>Quaternion :</source>
        <translation>四元数：</translation>
    </message>
</context>
<context>
    <name>ToolADI</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>磁场 (μT)</translation>
    </message>
    <message>
        <source>Euler Angles (°)</source>
        <translation>欧拉角 (°)</translation>
    </message>
    <message>
        <source>Quaternion (Norm)</source>
        <translation>四元数 (归一化)</translation>
    </message>
    <message>
        <source>Pressure (Pa)</source>
        <translation>气压 (Pa)</translation>
    </message>
</context>
<context>
    <name>WaveChartView</name>
    <message>
        <source>Time (s)</source>
        <translation>时间 (s)</translation>
    </message>
</context>
<context>
    <name>WaveDashboard</name>
    <message>
        <source>Select at least one sensor chart.</source>
        <translation>请至少选择一个传感器图表。</translation>
    </message>
    <message>
        <source>%1 charts selected - %2 x %3 layout</source>
        <translation>已选择 %1 个图表 - %2 x %3 布局</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>全部暂停</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>全部开始</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</source>
        <translation>鼠标：滚轮 = Y 轴缩放，Ctrl + 滚轮 = X 轴缩放，左键拖动 = 平移，右键或中键双击 = 复位。</translation>
    </message>
    <message>
        <source>No sensor chart selected</source>
        <translation>未选择传感器图表</translation>
    </message>
    <message>
        <source>Use the checkboxes above to show up to six charts in a 2 x 3 dashboard.</source>
        <translation>使用上方的复选框，在 2 x 3 仪表板中最多显示六个图表。</translation>
    </message>
</context>
<context>
    <name>WirelessGatewayDashboard</name>
    <message>
        <source>Waiting for wireless gateway node data.</source>
        <translation>正在等待无线网关节点数据。</translation>
    </message>
    <message>
        <source>Showing %1 of %2 nodes as %3 (%4 x %5 layout)</source>
        <translation>显示 %2 个节点中的 %1 个：%3（%4 x %5 布局）</translation>
    </message>
    <message>
        <source>%1 nodes showing %2 (%3 x %4 layout)</source>
        <translation>%1 个节点显示 %2（%3 x %4 布局）</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>全部暂停</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>全部开始</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset. Use the stage scrollbar to view rows beyond 4 x 4.</source>
        <translation>鼠标：滚轮 = Y 轴缩放，Ctrl + 滚轮 = X 轴缩放，左键拖动 = 平移，右键或中键双击 = 复位。超出 4 x 4 的行可通过滚动条查看。</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</source>
        <translation>鼠标：滚轮 = Y 轴缩放，Ctrl + 滚轮 = X 轴缩放，左键拖动 = 平移，右键或中键双击 = 复位。</translation>
    </message>
    <message>
        <source>No wireless gateway nodes available</source>
        <translation>没有可用的无线网关节点</translation>
    </message>
    <message>
        <source>Open this view while a wireless gateway stream is active to compare the same sensor chart across nodes.</source>
        <translation>请在无线网关数据流传输时打开此视图，以便在各节点间比较同一传感器图表。</translation>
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
        <translation>磁场</translation>
    </message>
    <message>
        <source>Euler Angles</source>
        <translation>欧拉角</translation>
    </message>
    <message>
        <source>Quaternion</source>
        <translation>四元数</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>节点 %1</translation>
    </message>
    <message>
        <source>Wireless Gateway Dashboard</source>
        <translation>无线网关仪表板</translation>
    </message>
    <message>
        <source>Norm</source>
        <translation>归一化</translation>
    </message>
</context>
<context>
    <name>form_about</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>TAVIK-IMU</source>
        <translation>TAVIK-IMU</translation>
    </message>
    <message>
        <source>Website :</source>
        <translation>网站：</translation>
    </message>
    <message>
        <source>Software Version :</source>
        <translation>软件版本：</translation>
    </message>
    <message>
        <source>V1.3.6</source>
        <translation>V1.3.6</translation>
    </message>
    <message>
        <source>  - Link to the maker&apos;s page in the about window</source>
        <translation>  - “关于”窗口加入厂商主页链接</translation>
    </message>
    <message>
        <source>  - Attitude indicator keeps its drawing after a language change</source>
        <translation>  - 切换语言后姿态仪保持显示</translation>
    </message>
    <message>
        <source>V1.3.5</source>
        <translation>V1.3.5</translation>
    </message>
    <message>
        <source>  - Spectrum alarms with presets</source>
        <translation>  - 频谱报警及预设</translation>
    </message>
    <message>
        <source>  - Band power read-out in the spectrum side panel</source>
        <translation>  - 频谱侧栏显示频段功率</translation>
    </message>
    <message>
        <source>V1.3.4</source>
        <translation>V1.3.4</translation>
    </message>
    <message>
        <source>  - Korean and Japanese interface</source>
        <translation>  - 韩语和日语界面</translation>
    </message>
    <message>
        <source>  - Interface font follows the language</source>
        <translation>  - 界面字体随语言切换</translation>
    </message>
    <message>
        <source>V1.3.3</source>
        <translation>V1.3.3</translation>
    </message>
    <message>
        <source>  - Gateway dashboard with one chart per node</source>
        <translation>  - 网关仪表板，每个节点一个图表</translation>
    </message>
    <message>
        <source>  - Faster chart redraw</source>
        <translation>  - 图表重绘更快</translation>
    </message>
    <message>
        <source>V1.3.2</source>
        <translation>V1.3.2</translation>
    </message>
    <message>
        <source>  - Per-model orientation override for the 3D view</source>
        <translation>  - 3D 视图可按型号覆盖方向设置</translation>
    </message>
    <message>
        <source>V1.3.1</source>
        <translation>V1.3.1</translation>
    </message>
    <message>
        <source>  - Product information read again while no reply has come</source>
        <translation>  - 未收到回复时重新读取产品信息</translation>
    </message>
    <message>
        <source>  - Fallback profile for unknown models</source>
        <translation>  - 未知型号使用备用配置</translation>
    </message>
    <message>
        <source>V1.3.0</source>
        <translation>V1.3.0</translation>
    </message>
    <message>
        <source>  - Sensor dashboard with up to six quantities</source>
        <translation>  - 传感器仪表板，最多六种物理量</translation>
    </message>
    <message>
        <source>V1.2.2</source>
        <translation>V1.2.2</translation>
    </message>
    <message>
        <source>  - Hourly rotation of recording files</source>
        <translation>  - 记录文件每小时轮换</translation>
    </message>
    <message>
        <source>V1.2.1</source>
        <translation>V1.2.1</translation>
    </message>
    <message>
        <source>  - Recording runs on its own thread</source>
        <translation>  - 记录在独立线程中运行</translation>
    </message>
    <message>
        <source>  - Bounded recording queue</source>
        <translation>  - 记录队列设有上限</translation>
    </message>
    <message>
        <source>V1.2.0</source>
        <translation>V1.2.0</translation>
    </message>
    <message>
        <source>  - Spectrum analysis window</source>
        <translation>  - 频谱分析窗口</translation>
    </message>
    <message>
        <source>V1.1.1</source>
        <translation>V1.1.1</translation>
    </message>
    <message>
        <source>  - Link statistics in the status bar</source>
        <translation>  - 状态栏显示链路统计</translation>
    </message>
    <message>
        <source>V1.1.0</source>
        <translation>V1.1.0</translation>
    </message>
    <message>
        <source>  - Firmware update from Intel-HEX files</source>
        <translation>  - 通过 Intel-HEX 文件升级固件</translation>
    </message>
    <message>
        <source>  - Bootloader properties shown before the update</source>
        <translation>  - 升级前显示 Bootloader 属性</translation>
    </message>
    <message>
        <source>V1.0.1</source>
        <translation>V1.0.1</translation>
    </message>
    <message>
        <source>  - Serial port errors close the link cleanly</source>
        <translation>  - 串口出错时妥善关闭连接</translation>
    </message>
    <message>
        <source>V1.0.0</source>
        <translation>V1.0.0</translation>
    </message>
    <message>
        <source>  - Device settings window</source>
        <translation>  - 设备设置窗口</translation>
    </message>
    <message>
        <source>  - Free text commands in the terminal</source>
        <translation>  - 终端可输入任意命令</translation>
    </message>
    <message>
        <source>V0.9.0</source>
        <translation>V0.9.0</translation>
    </message>
    <message>
        <source>  - 3D view with built-in models</source>
        <translation>  - 3D 视图及内置模型</translation>
    </message>
    <message>
        <source>  - Home reference for the 3D view</source>
        <translation>  - 3D 视图基准姿态</translation>
    </message>
    <message>
        <source>V0.8.0</source>
        <translation>V0.8.0</translation>
    </message>
    <message>
        <source>  - Traditional Chinese interface</source>
        <translation>  - 繁体中文界面</translation>
    </message>
    <message>
        <source>V0.7.0</source>
        <translation>V0.7.0</translation>
    </message>
    <message>
        <source>  - Numeric data panel redesigned</source>
        <translation>  - 重新设计数值面板</translation>
    </message>
    <message>
        <source>  - Node ID shown for gateways</source>
        <translation>  - 网关显示节点 ID</translation>
    </message>
    <message>
        <source>V0.6.0</source>
        <translation>V0.6.0</translation>
    </message>
    <message>
        <source>  - Wireless gateway frames decoded</source>
        <translation>  - 解析无线网关数据帧</translation>
    </message>
    <message>
        <source>V0.5.0</source>
        <translation>V0.5.0</translation>
    </message>
    <message>
        <source>  - Waveform charts with zoom and pan</source>
        <translation>  - 波形图支持缩放和平移</translation>
    </message>
    <message>
        <source>V0.4.0</source>
        <translation>V0.4.0</translation>
    </message>
    <message>
        <source>  - Compass beside the attitude indicator</source>
        <translation>  - 姿态仪旁新增罗盘</translation>
    </message>
    <message>
        <source>V0.3.0</source>
        <translation>V0.3.0</translation>
    </message>
    <message>
        <source>  - Attitude indicator</source>
        <translation>  - 姿态仪</translation>
    </message>
    <message>
        <source>V0.2.0</source>
        <translation>V0.2.0</translation>
    </message>
    <message>
        <source>  - Baud rate selection</source>
        <translation>  - 波特率选择</translation>
    </message>
    <message>
        <source>V0.1.0</source>
        <translation>V0.1.0</translation>
    </message>
    <message>
        <source>  - First release: serial port and numeric read-out</source>
        <translation>  - 首个版本：串口与数值显示</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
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
        <translation>协议：</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Unconnected...</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Streaming Informaion</source>
        <translation>数据流信息</translation>
    </message>
    <message>
        <source>[No Connection]</source>
        <translation>[未连接]</translation>
    </message>
    <message>
        <source>Dongle information</source>
        <translation>网关信息</translation>
    </message>
    <message>
        <source>No Node</source>
        <translation>无节点</translation>
    </message>
    <message>
        <source>Attitude Indicator</source>
        <translation>姿态仪</translation>
    </message>
    <message>
        <source>Sensor Data</source>
        <translation>传感器数据</translation>
    </message>
    <message>
        <source>T:0B/s(0%) R:0B/s(0%)</source>
        <translation>T:0B/s(0%) R:0B/s(0%)</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Set Language</source>
        <translation>设置语言</translation>
    </message>
    <message>
        <source>Set Font Size</source>
        <translation>设置字号</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Stop Connection</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Device Setting</source>
        <translation>设备设置</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>导出数据</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>3D 视图</translation>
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
        <translation>关于</translation>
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
        <translation>官方网站</translation>
    </message>
    <message>
        <source>Raw Data Converter</source>
        <translation>原始数据转换</translation>
    </message>
    <message>
        <source>Sensor Dashboard</source>
        <translation>传感器仪表板</translation>
    </message>
    <message>
        <source>Wireless Gateway Dashboard</source>
        <translation>无线网关仪表板</translation>
    </message>
    <message>
        <source>Ver: %1</source>
        <translation>版本：%1</translation>
    </message>
    <message>
        <source>Build Time: %1</source>
        <translation>编译时间：%1</translation>
    </message>
    <message>
        <source>ui-thread=%1 started</source>
        <translation>ui-thread=%1 已启动</translation>
    </message>
    <message>
        <source>TAVIK-IMU </source>
        <translation>TAVIK-IMU </translation>
    </message>
    <message>
        <source>A firmware download is running.
Wait until it has finished before closing.</source>
        <translation>正在下载固件。
请等待完成后再关闭。</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>正在连接...</translation>
    </message>
    <message>
        <source>Connected...</source>
        <translation>已连接...</translation>
    </message>
    <message>
        <source>A firmware download is running.
Wait until it has finished before closing the port.</source>
        <translation>正在下载固件。
请等待完成后再关闭串口。</translation>
    </message>
    <message>
        <source>Open Serial Port Error.</source>
        <translation>打开串口失败。</translation>
    </message>
    <message>
        <source>FrameRate:</source>
        <translation>帧率：</translation>
    </message>
    <message>
        <source>Connected.
No frame stream detected.</source>
        <translation>已连接。
未检测到数据帧。</translation>
    </message>
    <message>
        <source>Building connection...</source>
        <translation>正在建立连接...</translation>
    </message>
    <message>
        <source>Using fallback product profile.</source>
        <translation>正在使用备用产品配置。</translation>
    </message>
    <message>
        <source>Product info deferred during live stream.</source>
        <translation>数据流传输期间暂缓读取产品信息。</translation>
    </message>
    <message>
        <source>Product info pending...</source>
        <translation>等待产品信息...</translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation>无线</translation>
    </message>
    <message>
        <source>DONGLE ID</source>
        <translation>网关 ID</translation>
    </message>
    <message>
        <source>TOTAL OF NODE</source>
        <translation>节点总数</translation>
    </message>
    <message>
        <source>Node ID:%1</source>
        <translation>节点 ID：%1</translation>
    </message>
    <message>
        <source>Failed to load the selected language package.</source>
        <translation>无法加载所选语言包。</translation>
    </message>
</context>
<context>
    <name>form_com_select</name>
    <message>
        <source>Baudrate:</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <source>Selecting Port</source>
        <translation>选择串口</translation>
    </message>
    <message>
        <source>Custom Baudrate</source>
        <translation>自定义波特率</translation>
    </message>
    <message>
        <source>virtual port</source>
        <translation>虚拟串口</translation>
    </message>
</context>
<context>
    <name>form_fftchart</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Sample points:</source>
        <translation>采样点数：</translation>
    </message>
    <message>
        <source>Amplitude Max:</source>
        <translation>幅值上限：</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>窗函数：</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>保持：</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Sample Frequency:0</source>
        <translation>采样频率：0</translation>
    </message>
    <message>
        <source>Hover to inspect frequency and amplitude. Mouse wheel zooms Y, Ctrl + wheel zooms X, left drag pans, and right or middle double-click resets the view.</source>
        <translation>悬停可查看频率和幅值。鼠标滚轮缩放 Y 轴，Ctrl + 滚轮缩放 X 轴，左键拖动平移，右键或中键双击复位视图。</translation>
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
        <translation>汉宁窗</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>汉明窗</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>布莱克曼窗</translation>
    </message>
    <message>
        <source>Flat Top</source>
        <translation>平顶窗</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>实时</translation>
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
        <translation>暂停</translation>
    </message>
    <message>
        <source>Sample Frequency:%1Hz, RMSE of Norm:%2</source>
        <translation>采样频率：%1Hz，合成量 RMSE：%2</translation>
    </message>
    <message>
        <source>FFT Analysis</source>
        <translation>FFT 分析</translation>
    </message>
    <message>
        <source>Choose how many time-domain samples are included in each FFT calculation.</source>
        <translation>选择每次 FFT 计算包含的时域采样点数。</translation>
    </message>
    <message>
        <source>Switch between acceleration and angular velocity spectra.</source>
        <translation>在加速度频谱和角速度频谱之间切换。</translation>
    </message>
    <message>
        <source>Set the visible FFT amplitude ceiling. Acceleration can be adjusted up to 32000 mG and angular velocity up to 4000 deg/s.</source>
        <translation>设置 FFT 显示的幅值上限。加速度最高可调至 32000 mG，角速度最高可调至 4000 deg/s。</translation>
    </message>
    <message>
        <source>Select the window function applied before the FFT.</source>
        <translation>选择 FFT 前应用的窗函数。</translation>
    </message>
    <message>
        <source>Choose whether the spectrum is live, max-hold, or averaged across frames.</source>
        <translation>选择频谱为实时、最大值保持或多帧平均。</translation>
    </message>
    <message>
        <source>Start or pause FFT updates.</source>
        <translation>开始或暂停 FFT 更新。</translation>
    </message>
    <message>
        <source>Shows the current sample rate and the RMSE of the resultant time-domain signal.</source>
        <translation>显示当前采样率及合成时域信号的 RMSE。</translation>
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
        <translation>数值 (deg/s)</translation>
    </message>
    <message>
        <source>Value (mG)</source>
        <translation>数值 (mG)</translation>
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
        <translation>导出数据</translation>
    </message>
    <message>
        <source>Log for</source>
        <translation>记录时长：</translation>
    </message>
    <message>
        <source>Start after</source>
        <translation>延时开始：</translation>
    </message>
    <message>
        <source>Stop before close</source>
        <translation>关闭前将停止记录。</translation>
    </message>
    <message>
        <source>You&apos;re still recording data</source>
        <translation>仍在记录数据</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Save Path</source>
        <translation>保存路径</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Count down</source>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Logging Status</source>
        <translation>记录状态</translation>
    </message>
    <message>
        <source>Time Remains :</source>
        <translation>剩余时间：</translation>
    </message>
    <message>
        <source>00:00:00.000</source>
        <translation>00:00:00.000</translation>
    </message>
    <message>
        <source>Logged Frames :</source>
        <translation>已记录帧数：</translation>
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
        <translation>保存</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Already logging!</source>
        <translation>已在记录中！</translation>
    </message>
    <message>
        <source>-&gt;Save path : %1</source>
        <translation>-&gt;保存路径：%1</translation>
    </message>
    <message>
        <source>-&gt;Start logging ......</source>
        <translation>-&gt;开始记录......</translation>
    </message>
    <message>
        <source>-&gt;No file is saved! Please check connection.</source>
        <translation>-&gt;未保存任何文件！请检查连接。</translation>
    </message>
    <message>
        <source>-&gt;File has been successfully saved.
</source>
        <translation>-&gt;文件已成功保存。
</translation>
    </message>
    <message>
        <source>-&gt;Recording failed, %1 records were not written: %2
</source>
        <translation>-&gt;记录失败，%1 条记录未写入：%2
</translation>
    </message>
    <message>
        <source>-&gt;Recording stopped: writer queue overflowed. Disk or CPU cannot keep up.</source>
        <translation>-&gt;记录已停止：写入队列溢出，磁盘或 CPU 处理不过来。</translation>
    </message>
    <message>
        <source>-&gt;Cannot write the file: %1</source>
        <translation>-&gt;无法写入文件：%1</translation>
    </message>
</context>
<context>
    <name>form_settings</name>
    <message>
        <source>Save &amp;&amp; Apply</source>
        <translation>保存 &amp;&amp; 应用</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Product info</source>
        <translation>产品信息</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>读取设置</translation>
    </message>
    <message>
        <source>Reset Module</source>
        <translation>复位模块</translation>
    </message>
    <message>
        <source>ODR(Hz)</source>
        <translation>输出速率(Hz)</translation>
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
        <translation>0 - 六轴 (VRU)</translation>
    </message>
    <message>
        <source>1 - 9 Axis (AHRS)</source>
        <translation>1 - 九轴 (AHRS)</translation>
    </message>
    <message>
        <source>Address ID</source>
        <translation>地址 ID</translation>
    </message>
    <message>
        <source>Command Terminal</source>
        <translation>命令终端</translation>
    </message>
    <message>
        <source>AT+EOUT=0</source>
        <translation>AT+EOUT=0</translation>
    </message>
    <message>
        <source>SEND</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>快捷命令</translation>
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
        <translation>设备设置</translation>
    </message>
    <message>
        <source>Reading data...</source>
        <translation>正在读取数据...</translation>
    </message>
    <message>
        <source>Unsupported (%1)</source>
        <translation>不支持 (%1)</translation>
    </message>
    <message>
        <source>Failed to read device.</source>
        <translation>读取设备失败。</translation>
    </message>
    <message>
        <source>Read successfully.</source>
        <translation>读取成功。</translation>
    </message>
    <message>
        <source>Unsupported ODR. Save is disabled.</source>
        <translation>不支持该输出速率，已禁用保存。</translation>
    </message>
    <message>
        <source>Invalid ODR. Save is disabled.</source>
        <translation>输出速率无效，已禁用保存。</translation>
    </message>
    <message>
        <source>Invalid settings. Save was not sent.</source>
        <translation>设置无效，未发送保存命令。</translation>
    </message>
    <message>
        <source>No valid settings command to send.</source>
        <translation>没有可发送的有效设置命令。</translation>
    </message>
</context>
<context>
    <name>form_threed</name>
    <message>
        <source>Mouse control:Left(rotate) / Wheel(zoom) / 1 cm for a cell.</source>
        <translation>鼠标操作：左键(旋转) / 滚轮(缩放) / 每格 1 cm。</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>基准姿态</translation>
    </message>
    <message>
        <source>Status: waiting for live pose.</source>
        <translation>状态：等待实时姿态。</translation>
    </message>
    <message>
        <source>Set Home</source>
        <translation>设为基准</translation>
    </message>
    <message>
        <source>Clear Home</source>
        <translation>清除基准</translation>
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
        <translation>基准</translation>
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
        <translation>旋转预设：</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>加载文件</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>重置视图</translation>
    </message>
    <message>
        <source>Open 3D asset</source>
        <translation>打开 3D 模型</translation>
    </message>
    <message>
        <source>3D Assets (*.obj *.mesh)</source>
        <translation>3D 模型 (*.obj *.mesh)</translation>
    </message>
    <message>
        <source>3D Viewer</source>
        <translation>3D 查看器</translation>
    </message>
    <message>
        <source>Waiting for live attitude data to capture home pose.</source>
        <translation>正在等待实时姿态数据以采集基准姿态。</translation>
    </message>
    <message>
        <source>Home pose captured. Delta shows the live attitude relative to the stored home reference.</source>
        <translation>已采集基准姿态。差值为实时姿态相对于所存基准的偏差。</translation>
    </message>
    <message>
        <source>Capture the current live pose as Home to compare mounting bias and installation offsets.</source>
        <translation>将当前实时姿态设为基准，用于比较安装误差和安装角偏移。</translation>
    </message>
    <message>
        <source>Current preset: RFU body / ENU navigation, Euler 312 intrinsic (Z-X-Y).</source>
        <translation>当前预设：RFU 载体系 / ENU 导航系，欧拉角 312 内旋 (Z-X-Y)。</translation>
    </message>
    <message>
        <source>Current preset: FLU body or NWU body, Euler ZYX intrinsic (Z-Y-X).</source>
        <translation>当前预设：FLU 或 NWU 载体系，欧拉角 ZYX 内旋 (Z-Y-X)。</translation>
    </message>
    <message>
        <source>Current preset: Unknown.</source>
        <translation>当前预设：未知。</translation>
    </message>
    <message>
        <source>PS : Quaternion is preferred for display. Euler is used only as a fallback when quaternion is unavailable.
Local body axes: X=red, Y=green, Z=blue.
Changing the rotation preset clears the Home reference.
%1</source>
        <translation>注：优先使用四元数显示，仅在没有四元数时才使用欧拉角。
载体坐标轴：X=红，Y=绿，Z=蓝。
更改旋转预设会清除基准姿态。
%1</translation>
    </message>
    <message>
        <source>RFU / ENU 312 (Z-X-Y)</source>
        <translation>RFU / ENU 312 (Z-X-Y)</translation>
    </message>
    <message>
        <source>FLU / NWU / ZYX Intrinsic (Z-Y-X)</source>
        <translation>FLU / NWU / ZYX 内旋 (Z-Y-X)</translation>
    </message>
    <message>
        <source>The selected OBJ file holds no faces.</source>
        <translation>所选 OBJ 文件不含任何面。</translation>
    </message>
    <message>
        <source>The selected OBJ file could not be read: %1</source>
        <translation>无法读取所选 OBJ 文件：%1</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show.</source>
        <translation>所选 OBJ 文件过大，无法显示。</translation>
    </message>
    <message>
        <source>The selected OBJ file could not be found.</source>
        <translation>找不到所选 OBJ 文件。</translation>
    </message>
    <message>
        <source>No 3D asset was selected.</source>
        <translation>未选择 3D 模型。</translation>
    </message>
    <message>
        <source>The selected mesh file could not be found.</source>
        <translation>找不到所选 mesh 文件。</translation>
    </message>
    <message>
        <source>Unsupported 3D asset. Choose a bundled .obj model, an external .obj file, or a preconverted .mesh file.</source>
        <translation>不支持的 3D 模型。请选择内置 .obj 模型、外部 .obj 文件或预先转换的 .mesh 文件。</translation>
    </message>
    <message>
        <source>The selected mesh file could not be read.</source>
        <translation>无法读取所选 mesh 文件。</translation>
    </message>
    <message>
        <source>Loading %1...</source>
        <translation>正在加载 %1...</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 vertices, and this view draws at most %L2 without slowing down.</source>
        <translation>所选 OBJ 文件过大，无法显示：它有 %L1 个顶点，而本视图在不降低刷新速度的前提下最多只能绘制 %L2 个。</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 triangles, and this view draws at most %L2 without slowing down.</source>
        <translation>所选 OBJ 文件过大，无法显示：它有 %L1 个三角形，而本视图在不降低刷新速度的前提下最多只能绘制 %L2 个。</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 faces, and this view draws at most %L2 triangles without slowing down.</source>
        <translation>所选 OBJ 文件过大，无法显示：它有 %L1 个面，而本视图在不降低刷新速度的前提下最多只能绘制 %L2 个三角形。</translation>
    </message>
    <message>
        <source>The selected OBJ file holds coordinates that are not finite numbers.</source>
        <translation>所选 OBJ 文件包含非有限数值的坐标。</translation>
    </message>
    <message>
        <source>a face refers to a vertex that the file does not define.</source>
        <translation>某个面引用了文件中未定义的顶点。</translation>
    </message>
    <message>
        <source>a face has an invalid vertex index.</source>
        <translation>某个面的顶点索引无效。</translation>
    </message>
    <message>
        <source>the file is too short to hold a model.</source>
        <translation>文件太短，不可能包含模型。</translation>
    </message>
    <message>
        <source>a vertex has a weight of zero.</source>
        <translation>某个顶点的权重（w 分量）为零。</translation>
    </message>
    <message>
        <source>a line of the file has the wrong number of values.</source>
        <translation>文件中某一行的数值个数不正确。</translation>
    </message>
    <message>
        <source>a number in the file cannot be read.</source>
        <translation>文件中有无法读取的数值。</translation>
    </message>
    <message>
        <source>reading the file is not permitted.</source>
        <translation>没有读取该文件的权限。</translation>
    </message>
</context>
<context>
    <name>form_updater</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Text Files(*.hex)</source>
        <translation>HEX 文件(*.hex)</translation>
    </message>
</context>
</TS>
