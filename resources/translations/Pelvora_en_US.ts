<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>CsvWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Cannot create %1: %2</translation>
    </message>
    <message>
        <source>Cannot create a new file beside %1: every name is taken</source>
        <translation>Cannot create a new file beside %1: every name is taken</translation>
    </message>
</context>
<context>
    <name>FFTChartView</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>RMS</source>
        <translation>RMS</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Steady</source>
        <translation>Steady</translation>
    </message>
    <message>
        <source>FFT frame metadata for the current calculation.</source>
        <translation>FFT frame metadata for the current calculation.</translation>
    </message>
    <message>
        <source>Number of time-domain samples used in each FFT frame.</source>
        <translation>Number of time-domain samples used in each FFT frame.</translation>
    </message>
    <message>
        <source>Sampling frequency of the source signal.</source>
        <translation>Sampling frequency of the source signal.</translation>
    </message>
    <message>
        <source>Frequency resolution, equal to sampling frequency divided by N.</source>
        <translation>Frequency resolution, equal to sampling frequency divided by N.</translation>
    </message>
    <message>
        <source>Nyquist frequency, the highest representable frequency.</source>
        <translation>Nyquist frequency, the highest representable frequency.</translation>
    </message>
    <message>
        <source>Window function applied before FFT calculation.</source>
        <translation>Window function applied before FFT calculation.</translation>
    </message>
    <message>
        <source>Application version embedded in the FFT export profile.</source>
        <translation>Application version embedded in the FFT export profile.</translation>
    </message>
    <message>
        <source>Short hash of the current FFT profile, summaries, and telemetry state.</source>
        <translation>Short hash of the current FFT profile, summaries, and telemetry state.</translation>
    </message>
    <message>
        <source>Dominant peak metrics and manual cursor measurements.</source>
        <translation>Dominant peak metrics and manual cursor measurements.</translation>
    </message>
    <message>
        <source>Axis that currently contains the strongest dominant peak.</source>
        <translation>Axis that currently contains the strongest dominant peak.</translation>
    </message>
    <message>
        <source>Interpolated dominant peak frequency.</source>
        <translation>Interpolated dominant peak frequency.</translation>
    </message>
    <message>
        <source>Dominant peak amplitude on the selected axis.</source>
        <translation>Dominant peak amplitude on the selected axis.</translation>
    </message>
    <message>
        <source>Dominant peak amplitude of the resultant spectrum.</source>
        <translation>Dominant peak amplitude of the resultant spectrum.</translation>
    </message>
    <message>
        <source>A compact alarm summary for the current preset, dominant peak, and threshold state.</source>
        <translation>A compact alarm summary for the current preset, dominant peak, and threshold state.</translation>
    </message>
    <message>
        <source>Switch between general monitoring, industrial vibration guidance, and human-motion guidance.</source>
        <translation>Switch between general monitoring, industrial vibration guidance, and human-motion guidance.</translation>
    </message>
    <message>
        <source>Short status line that names the current use case and the frequency zone being monitored.</source>
        <translation>Short status line that names the current use case and the frequency zone being monitored.</translation>
    </message>
    <message>
        <source>Plain-language explanation of what the current FFT peak means for the selected use case.</source>
        <translation>Plain-language explanation of what the current FFT peak means for the selected use case.</translation>
    </message>
    <message>
        <source>Suggested next step for investigating the current alarm or watch condition.</source>
        <translation>Suggested next step for investigating the current alarm or watch condition.</translation>
    </message>
    <message>
        <source>Shows the active monitoring band, watch threshold, alarm threshold, and frame persistence rule.</source>
        <translation>Shows the active monitoring band, watch threshold, alarm threshold, and frame persistence rule.</translation>
    </message>
    <message>
        <source>Manual cursor A. Enter a frequency in Hz to place the orange guide line.</source>
        <translation>Manual cursor A. Enter a frequency in Hz to place the orange guide line.</translation>
    </message>
    <message>
        <source>Manual cursor B. Enter a frequency in Hz to place the blue guide line.</source>
        <translation>Manual cursor B. Enter a frequency in Hz to place the blue guide line.</translation>
    </message>
    <message>
        <source>Cursor frequency in Hz after snapping to the nearest FFT bin.</source>
        <translation>Cursor frequency in Hz after snapping to the nearest FFT bin.</translation>
    </message>
    <message>
        <source>X-axis amplitude at the cursor frequency.</source>
        <translation>X-axis amplitude at the cursor frequency.</translation>
    </message>
    <message>
        <source>Y-axis amplitude at the cursor frequency.</source>
        <translation>Y-axis amplitude at the cursor frequency.</translation>
    </message>
    <message>
        <source>Z-axis amplitude at the cursor frequency.</source>
        <translation>Z-axis amplitude at the cursor frequency.</translation>
    </message>
    <message>
        <source>Absolute frequency spacing between cursor A and cursor B.</source>
        <translation>Absolute frequency spacing between cursor A and cursor B.</translation>
    </message>
    <message>
        <source>Detected harmonic peaks relative to the dominant component.</source>
        <translation>Detected harmonic peaks relative to the dominant component.</translation>
    </message>
    <message>
        <source>Band-power and coherence summaries derived from the current spectrum.</source>
        <translation>Band-power and coherence summaries derived from the current spectrum.</translation>
    </message>
    <message>
        <source>Band-power table with stable numeric columns for easier reading.</source>
        <translation>Band-power table with stable numeric columns for easier reading.</translation>
    </message>
    <message>
        <source>Configured frequency band name.</source>
        <translation>Configured frequency band name.</translation>
    </message>
    <message>
        <source>RMS-equivalent amplitude integrated inside the band.</source>
        <translation>RMS-equivalent amplitude integrated inside the band.</translation>
    </message>
    <message>
        <source>Whether the current band power is rising versus the previous frame.</source>
        <translation>Whether the current band power is rising versus the previous frame.</translation>
    </message>
    <message>
        <source>Low-frequency default band.</source>
        <translation>Low-frequency default band.</translation>
    </message>
    <message>
        <source>Mid-frequency default band.</source>
        <translation>Mid-frequency default band.</translation>
    </message>
    <message>
        <source>High-frequency default band.</source>
        <translation>High-frequency default band.</translation>
    </message>
    <message>
        <source>Spectral similarity between axis pairs.</source>
        <translation>Spectral similarity between axis pairs.</translation>
    </message>
    <message>
        <source>Runtime health counters for FFT processing.</source>
        <translation>Runtime health counters for FFT processing.</translation>
    </message>
    <message>
        <source>Confidence score derived from dropped batches, clipping, and latency.</source>
        <translation>Confidence score derived from dropped batches, clipping, and latency.</translation>
    </message>
    <message>
        <source>Number of FFT batches skipped because the previous calculation was still running.</source>
        <translation>Number of FFT batches skipped because the previous calculation was still running.</translation>
    </message>
    <message>
        <source>Average FFT batch latency in milliseconds.</source>
        <translation>Average FFT batch latency in milliseconds.</translation>
    </message>
    <message>
        <source>Maximum observed FFT batch latency in milliseconds.</source>
        <translation>Maximum observed FFT batch latency in milliseconds.</translation>
    </message>
    <message>
        <source>Most recent FFT batch latency in milliseconds.</source>
        <translation>Most recent FFT batch latency in milliseconds.</translation>
    </message>
    <message>
        <source>Count of clipped input samples detected before FFT calculation.</source>
        <translation>Count of clipped input samples detected before FFT calculation.</translation>
    </message>
    <message>
        <source>Combined telemetry summary for quick health review.</source>
        <translation>Combined telemetry summary for quick health review.</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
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
        <translation>Resultant</translation>
    </message>
</context>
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
    <name>QxUartPort</name>
    <message>
        <source>uart-thread=%1 started</source>
        <translation>uart-thread=%1 started</translation>
    </message>
</context>
<context>
    <name>SensorDashboardBridge</name>
    <message>
        <source>Acceleration</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>Angular Velocity</source>
        <translation>Angular Velocity</translation>
    </message>
    <message>
        <source>Magnetic Field</source>
        <translation>Magnetic Field</translation>
    </message>
    <message>
        <source>Euler Angles</source>
        <translation>Euler Angles</translation>
    </message>
    <message>
        <source>Quaternion</source>
        <translation>Quaternion</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>Sensor Dashboard</source>
        <translation>Sensor Dashboard</translation>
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
    <message>
        <source>ID :</source>
        <translation>ID :</translation>
    </message>
    <message>
        <source>Pressure[Pa] :</source>
        <translation>Pressure[Pa] :</translation>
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
        <translation>Accelerometer[G] :</translation>
    </message>
    <message>
        <source>Gyroscope[deg/s] :</source>
        <translation>Gyroscope[deg/s] :</translation>
    </message>
    <message>
        <source>Magnetometer[uT] :</source>
        <translation>Magnetometer[uT] :</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>Yaw</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>Euler Angle[deg] :</source>
        <translation>Euler Angle[deg] :</translation>
    </message>
    <message>
        <source>Quaternion :</source>
        <translation>Quaternion :</translation>
    </message>
</context>
<context>
    <name>ToolADI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>WaveChartBridge</name>
    <message>
        <source>Acceleration (G)</source>
        <translation>Acceleration (G)</translation>
    </message>
    <message>
        <source>Angular Velocity (°/s)</source>
        <translation>Angular Velocity (°/s)</translation>
    </message>
    <message>
        <source>Magnetic Field (μT)</source>
        <translation>Magnetic Field (μT)</translation>
    </message>
    <message>
        <source>Euler Angles (°)</source>
        <translation>Euler Angles (°)</translation>
    </message>
    <message>
        <source>Quaternion (Norm)</source>
        <translation>Quaternion (Norm)</translation>
    </message>
    <message>
        <source>Pressure (Pa)</source>
        <translation>Pressure (Pa)</translation>
    </message>
</context>
<context>
    <name>WaveChartView</name>
    <message>
        <source>Time (s)</source>
        <translation>Time (s)</translation>
    </message>
</context>
<context>
    <name>WaveDashboard</name>
    <message>
        <source>Select at least one sensor chart.</source>
        <translation>Select at least one sensor chart.</translation>
    </message>
    <message>
        <source>%1 charts selected - %2 x %3 layout</source>
        <translation>%1 charts selected - %2 x %3 layout</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>Pause All</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>Start All</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</source>
        <translation>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</translation>
    </message>
    <message>
        <source>No sensor chart selected</source>
        <translation>No sensor chart selected</translation>
    </message>
    <message>
        <source>Use the checkboxes above to show up to six charts in a 2 x 3 dashboard.</source>
        <translation>Use the checkboxes above to show up to six charts in a 2 x 3 dashboard.</translation>
    </message>
</context>
<context>
    <name>WirelessGatewayDashboard</name>
    <message>
        <source>Waiting for wireless gateway node data.</source>
        <translation>Waiting for wireless gateway node data.</translation>
    </message>
    <message>
        <source>Showing %1 of %2 nodes as %3 (%4 x %5 layout)</source>
        <translation>Showing %1 of %2 nodes as %3 (%4 x %5 layout)</translation>
    </message>
    <message>
        <source>%1 nodes showing %2 (%3 x %4 layout)</source>
        <translation>%1 nodes showing %2 (%3 x %4 layout)</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>Pause All</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>Start All</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset. Use the stage scrollbar to view rows beyond 4 x 4.</source>
        <translation>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset. Use the stage scrollbar to view rows beyond 4 x 4.</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</source>
        <translation>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</translation>
    </message>
    <message>
        <source>No wireless gateway nodes available</source>
        <translation>No wireless gateway nodes available</translation>
    </message>
    <message>
        <source>Open this view while a wireless gateway stream is active to compare the same sensor chart across nodes.</source>
        <translation>Open this view while a wireless gateway stream is active to compare the same sensor chart across nodes.</translation>
    </message>
</context>
<context>
    <name>WirelessGatewayDashboardBridge</name>
    <message>
        <source>Acceleration</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>Angular Velocity</source>
        <translation>Angular Velocity</translation>
    </message>
    <message>
        <source>Magnetic Field</source>
        <translation>Magnetic Field</translation>
    </message>
    <message>
        <source>Euler Angles</source>
        <translation>Euler Angles</translation>
    </message>
    <message>
        <source>Quaternion</source>
        <translation>Quaternion</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Node %1</translation>
    </message>
    <message>
        <source>Wireless Gateway Dashboard</source>
        <translation>Wireless Gateway Dashboard</translation>
    </message>
    <message>
        <source>Norm</source>
        <translation>Norm</translation>
    </message>
</context>
<context>
    <name>form_about</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TAVIK-IMU</source>
        <translation>TAVIK-IMU</translation>
    </message>
    <message>
        <source>Website :</source>
        <translation>Website :</translation>
    </message>
    <message>
        <source>Software Version :</source>
        <translation>Software Version :</translation>
    </message>
    <message>
        <source>V1.3.6</source>
        <translation>V1.3.6</translation>
    </message>
    <message>
        <source>  - Link to the maker&apos;s page in the about window</source>
        <translation>  - Link to the maker&apos;s page in the about window</translation>
    </message>
    <message>
        <source>  - Attitude indicator keeps its drawing after a language change</source>
        <translation>  - Attitude indicator keeps its drawing after a language change</translation>
    </message>
    <message>
        <source>V1.3.5</source>
        <translation>V1.3.5</translation>
    </message>
    <message>
        <source>  - Spectrum alarms with presets</source>
        <translation>  - Spectrum alarms with presets</translation>
    </message>
    <message>
        <source>  - Band power read-out in the spectrum side panel</source>
        <translation>  - Band power read-out in the spectrum side panel</translation>
    </message>
    <message>
        <source>V1.3.4</source>
        <translation>V1.3.4</translation>
    </message>
    <message>
        <source>  - Korean and Japanese interface</source>
        <translation>  - Korean and Japanese interface</translation>
    </message>
    <message>
        <source>  - Interface font follows the language</source>
        <translation>  - Interface font follows the language</translation>
    </message>
    <message>
        <source>V1.3.3</source>
        <translation>V1.3.3</translation>
    </message>
    <message>
        <source>  - Gateway dashboard with one chart per node</source>
        <translation>  - Gateway dashboard with one chart per node</translation>
    </message>
    <message>
        <source>  - Faster chart redraw</source>
        <translation>  - Faster chart redraw</translation>
    </message>
    <message>
        <source>V1.3.2</source>
        <translation>V1.3.2</translation>
    </message>
    <message>
        <source>  - Per-model orientation override for the 3D view</source>
        <translation>  - Per-model orientation override for the 3D view</translation>
    </message>
    <message>
        <source>V1.3.1</source>
        <translation>V1.3.1</translation>
    </message>
    <message>
        <source>  - Product information read again while no reply has come</source>
        <translation>  - Product information read again while no reply has come</translation>
    </message>
    <message>
        <source>  - Fallback profile for unknown models</source>
        <translation>  - Fallback profile for unknown models</translation>
    </message>
    <message>
        <source>V1.3.0</source>
        <translation>V1.3.0</translation>
    </message>
    <message>
        <source>  - Sensor dashboard with up to six quantities</source>
        <translation>  - Sensor dashboard with up to six quantities</translation>
    </message>
    <message>
        <source>V1.2.2</source>
        <translation>V1.2.2</translation>
    </message>
    <message>
        <source>  - Hourly rotation of recording files</source>
        <translation>  - Hourly rotation of recording files</translation>
    </message>
    <message>
        <source>V1.2.1</source>
        <translation>V1.2.1</translation>
    </message>
    <message>
        <source>  - Recording runs on its own thread</source>
        <translation>  - Recording runs on its own thread</translation>
    </message>
    <message>
        <source>  - Bounded recording queue</source>
        <translation>  - Bounded recording queue</translation>
    </message>
    <message>
        <source>V1.2.0</source>
        <translation>V1.2.0</translation>
    </message>
    <message>
        <source>  - Spectrum analysis window</source>
        <translation>  - Spectrum analysis window</translation>
    </message>
    <message>
        <source>V1.1.1</source>
        <translation>V1.1.1</translation>
    </message>
    <message>
        <source>  - Link statistics in the status bar</source>
        <translation>  - Link statistics in the status bar</translation>
    </message>
    <message>
        <source>V1.1.0</source>
        <translation>V1.1.0</translation>
    </message>
    <message>
        <source>  - Firmware update from Intel-HEX files</source>
        <translation>  - Firmware update from Intel-HEX files</translation>
    </message>
    <message>
        <source>  - Bootloader properties shown before the update</source>
        <translation>  - Bootloader properties shown before the update</translation>
    </message>
    <message>
        <source>V1.0.1</source>
        <translation>V1.0.1</translation>
    </message>
    <message>
        <source>  - Serial port errors close the link cleanly</source>
        <translation>  - Serial port errors close the link cleanly</translation>
    </message>
    <message>
        <source>V1.0.0</source>
        <translation>V1.0.0</translation>
    </message>
    <message>
        <source>  - Device settings window</source>
        <translation>  - Device settings window</translation>
    </message>
    <message>
        <source>  - Free text commands in the terminal</source>
        <translation>  - Free text commands in the terminal</translation>
    </message>
    <message>
        <source>V0.9.0</source>
        <translation>V0.9.0</translation>
    </message>
    <message>
        <source>  - 3D view with built-in models</source>
        <translation>  - 3D view with built-in models</translation>
    </message>
    <message>
        <source>  - Home reference for the 3D view</source>
        <translation>  - Home reference for the 3D view</translation>
    </message>
    <message>
        <source>V0.8.0</source>
        <translation>V0.8.0</translation>
    </message>
    <message>
        <source>  - Traditional Chinese interface</source>
        <translation>  - Traditional Chinese interface</translation>
    </message>
    <message>
        <source>V0.7.0</source>
        <translation>V0.7.0</translation>
    </message>
    <message>
        <source>  - Numeric data panel redesigned</source>
        <translation>  - Numeric data panel redesigned</translation>
    </message>
    <message>
        <source>  - Node ID shown for gateways</source>
        <translation>  - Node ID shown for gateways</translation>
    </message>
    <message>
        <source>V0.6.0</source>
        <translation>V0.6.0</translation>
    </message>
    <message>
        <source>  - Wireless gateway frames decoded</source>
        <translation>  - Wireless gateway frames decoded</translation>
    </message>
    <message>
        <source>V0.5.0</source>
        <translation>V0.5.0</translation>
    </message>
    <message>
        <source>  - Waveform charts with zoom and pan</source>
        <translation>  - Waveform charts with zoom and pan</translation>
    </message>
    <message>
        <source>V0.4.0</source>
        <translation>V0.4.0</translation>
    </message>
    <message>
        <source>  - Compass beside the attitude indicator</source>
        <translation>  - Compass beside the attitude indicator</translation>
    </message>
    <message>
        <source>V0.3.0</source>
        <translation>V0.3.0</translation>
    </message>
    <message>
        <source>  - Attitude indicator</source>
        <translation>  - Attitude indicator</translation>
    </message>
    <message>
        <source>V0.2.0</source>
        <translation>V0.2.0</translation>
    </message>
    <message>
        <source>  - Baud rate selection</source>
        <translation>  - Baud rate selection</translation>
    </message>
    <message>
        <source>V0.1.0</source>
        <translation>V0.1.0</translation>
    </message>
    <message>
        <source>  - First release: serial port and numeric read-out</source>
        <translation>  - First release: serial port and numeric read-out</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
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
    <message>
        <source>Streaming Informaion</source>
        <translation>Streaming Informaion</translation>
    </message>
    <message>
        <source>[No Connection]</source>
        <translation>[No Connection]</translation>
    </message>
    <message>
        <source>Dongle information</source>
        <translation>Dongle information</translation>
    </message>
    <message>
        <source>No Node</source>
        <translation>No Node</translation>
    </message>
    <message>
        <source>Attitude Indicator</source>
        <translation>Attitude Indicator</translation>
    </message>
    <message>
        <source>Sensor Data</source>
        <translation>Sensor Data</translation>
    </message>
    <message>
        <source>T:0B/s(0%) R:0B/s(0%)</source>
        <translation>T:0B/s(0%) R:0B/s(0%)</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>Set Language</source>
        <translation>Set Language</translation>
    </message>
    <message>
        <source>Set Font Size</source>
        <translation>Set Font Size</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>Serial Port</translation>
    </message>
    <message>
        <source>Stop Connection</source>
        <translation>Stop Connection</translation>
    </message>
    <message>
        <source>Device Setting</source>
        <translation>Device Setting</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>3D View</translation>
    </message>
    <message>
        <source>FFT Analysis</source>
        <translation>FFT Analysis</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Big</source>
        <translation>Big</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Traditional_Chinese</source>
        <translation>Traditional_Chinese</translation>
    </message>
    <message>
        <source>Webside</source>
        <translation>Webside</translation>
    </message>
    <message>
        <source>Raw Data Converter</source>
        <translation>Raw Data Converter</translation>
    </message>
    <message>
        <source>Sensor Dashboard</source>
        <translation>Sensor Dashboard</translation>
    </message>
    <message>
        <source>Wireless Gateway Dashboard</source>
        <translation>Wireless Gateway Dashboard</translation>
    </message>
    <message>
        <source>Ver: %1</source>
        <translation>Ver: %1</translation>
    </message>
    <message>
        <source>Build Time: %1</source>
        <translation>Build Time: %1</translation>
    </message>
    <message>
        <source>ui-thread=%1 started</source>
        <translation>ui-thread=%1 started</translation>
    </message>
    <message>
        <source>TAVIK-IMU </source>
        <translation>TAVIK-IMU </translation>
    </message>
    <message>
        <source>A firmware download is running.
Wait until it has finished before closing.</source>
        <translation>A firmware download is running.
Wait until it has finished before closing.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Connected...</source>
        <translation>Connected...</translation>
    </message>
    <message>
        <source>A firmware download is running.
Wait until it has finished before closing the port.</source>
        <translation>A firmware download is running.
Wait until it has finished before closing the port.</translation>
    </message>
    <message>
        <source>Open Serial Port Error.</source>
        <translation>Open Serial Port Error.</translation>
    </message>
    <message>
        <source>FrameRate:</source>
        <translation>FrameRate:</translation>
    </message>
    <message>
        <source>Connected.
No frame stream detected.</source>
        <translation>Connected.
No frame stream detected.</translation>
    </message>
    <message>
        <source>Building connection...</source>
        <translation>Building connection...</translation>
    </message>
    <message>
        <source>Using fallback product profile.</source>
        <translation>Using fallback product profile.</translation>
    </message>
    <message>
        <source>Product info deferred during live stream.</source>
        <translation>Product info deferred during live stream.</translation>
    </message>
    <message>
        <source>Product info pending...</source>
        <translation>Product info pending...</translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation>Wireless</translation>
    </message>
    <message>
        <source>DONGLE ID</source>
        <translation>DONGLE ID</translation>
    </message>
    <message>
        <source>TOTAL OF NODE</source>
        <translation>TOTAL OF NODE</translation>
    </message>
    <message>
        <source>Node ID:%1</source>
        <translation>Node ID:%1</translation>
    </message>
    <message>
        <source>Failed to load the selected language package.</source>
        <translation>Failed to load the selected language package.</translation>
    </message>
</context>
<context>
    <name>form_com_select</name>
    <message>
        <source>Baudrate:</source>
        <translation>Baudrate :</translation>
    </message>
    <message>
        <source>Selecting Port</source>
        <translation>Selecting Port</translation>
    </message>
    <message>
        <source>Custom Baudrate</source>
        <translation>Custom Baudrate</translation>
    </message>
    <message>
        <source>virtual port</source>
        <translation>virtual port</translation>
    </message>
</context>
<context>
    <name>form_fftchart</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Sample points:</source>
        <translation>Sample points:</translation>
    </message>
    <message>
        <source>Amplitude Max:</source>
        <translation>Amplitude Max:</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>Window:</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>Hold:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Sample Frequency:0</source>
        <translation>Sample Frequency:0</translation>
    </message>
    <message>
        <source>Hover to inspect frequency and amplitude. Mouse wheel zooms Y, Ctrl + wheel zooms X, left drag pans, and right or middle double-click resets the view.</source>
        <translation>Hover to inspect frequency and amplitude. Mouse wheel zooms Y, Ctrl + wheel zooms X, left drag pans, and right or middle double-click resets the view.</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>Angular Velocity</source>
        <translation>Angular Velocity</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <translation>Rectangular</translation>
    </message>
    <message>
        <source>Hann</source>
        <translation>Hann</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>Hamming</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>Blackman</translation>
    </message>
    <message>
        <source>Flat Top</source>
        <translation>Flat Top</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Max Hold</source>
        <translation>Max Hold</translation>
    </message>
    <message>
        <source>Avg Hold</source>
        <translation>Avg Hold</translation>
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
        <translation>Pause</translation>
    </message>
    <message>
        <source>Sample Frequency:%1Hz, RMSE of Norm:%2</source>
        <translation>Sample Frequency:%1Hz, RMSE of Norm:%2</translation>
    </message>
    <message>
        <source>FFT Analysis</source>
        <translation>FFT Analysis</translation>
    </message>
    <message>
        <source>Choose how many time-domain samples are included in each FFT calculation.</source>
        <translation>Choose how many time-domain samples are included in each FFT calculation.</translation>
    </message>
    <message>
        <source>Switch between acceleration and angular velocity spectra.</source>
        <translation>Switch between acceleration and angular velocity spectra.</translation>
    </message>
    <message>
        <source>Set the visible FFT amplitude ceiling. Acceleration can be adjusted up to 32000 mG and angular velocity up to 4000 deg/s.</source>
        <translation>Set the visible FFT amplitude ceiling. Acceleration can be adjusted up to 32000 mG and angular velocity up to 4000 deg/s.</translation>
    </message>
    <message>
        <source>Select the window function applied before the FFT.</source>
        <translation>Select the window function applied before the FFT.</translation>
    </message>
    <message>
        <source>Choose whether the spectrum is live, max-hold, or averaged across frames.</source>
        <translation>Choose whether the spectrum is live, max-hold, or averaged across frames.</translation>
    </message>
    <message>
        <source>Start or pause FFT updates.</source>
        <translation>Start or pause FFT updates.</translation>
    </message>
    <message>
        <source>Shows the current sample rate and the RMSE of the resultant time-domain signal.</source>
        <translation>Shows the current sample rate and the RMSE of the resultant time-domain signal.</translation>
    </message>
    <message>
        <source>FFT — Angular Velocity (deg/s)</source>
        <translation>FFT — Angular Velocity (deg/s)</translation>
    </message>
    <message>
        <source>FFT — Acceleration (mG)</source>
        <translation>FFT — Acceleration (mG)</translation>
    </message>
    <message>
        <source>Value (deg/s)</source>
        <translation>Value (deg/s)</translation>
    </message>
    <message>
        <source>Value (mG)</source>
        <translation>Value (mG)</translation>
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
        <source>You&apos;re still recording data</source>
        <translation>You&apos;re still recording data,</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Save Path</source>
        <translation>Save Path</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>directory</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Count down</source>
        <translation>Count down</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Logging Status</source>
        <translation>Logging Status</translation>
    </message>
    <message>
        <source>Time Remains :</source>
        <translation>Time Remains :</translation>
    </message>
    <message>
        <source>00:00:00.000</source>
        <translation>00:00:00.000</translation>
    </message>
    <message>
        <source>Logged Frames :</source>
        <translation>Logged Frames :</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>Wait...</translation>
    </message>
    <message>
        <source>Already logging!</source>
        <translation>Already logging!</translation>
    </message>
    <message>
        <source>-&gt;Save path : %1</source>
        <translation>-&gt;Save path : %1</translation>
    </message>
    <message>
        <source>-&gt;Start logging ......</source>
        <translation>-&gt;Start logging ......</translation>
    </message>
    <message>
        <source>-&gt;No file is saved! Please check connection.</source>
        <translation>-&gt;No file is saved! Please check connection.</translation>
    </message>
    <message>
        <source>-&gt;File has been successfully saved.
</source>
        <translation>-&gt;File has been successfully saved.
</translation>
    </message>
    <message>
        <source>-&gt;Recording failed, %1 records were not written: %2
</source>
        <translation>-&gt;Recording failed, %1 records were not written: %2
</translation>
    </message>
    <message>
        <source>-&gt;Recording stopped: writer queue overflowed. Disk or CPU cannot keep up.</source>
        <translation>-&gt;Recording stopped: writer queue overflowed. Disk or CPU cannot keep up.</translation>
    </message>
    <message>
        <source>-&gt;Cannot write the file: %1</source>
        <translation>-&gt;Cannot write the file: %1</translation>
    </message>
</context>
<context>
    <name>form_settings</name>
    <message>
        <source>Save &amp;&amp; Apply</source>
        <translation>Save &amp;&amp; Apply</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Product info</source>
        <translation>Product info</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>Load Settings</translation>
    </message>
    <message>
        <source>Reset Module</source>
        <translation>Reset Module</translation>
    </message>
    <message>
        <source>ODR(Hz)</source>
        <translation>ODR(Hz)</translation>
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
        <translation>Mode</translation>
    </message>
    <message>
        <source>0 - 6 Axis (VRU)</source>
        <translation>0 - 6 Axis (VRU)</translation>
    </message>
    <message>
        <source>1 - 9 Axis (AHRS)</source>
        <translation>1 - 9 Axis (AHRS)</translation>
    </message>
    <message>
        <source>Address ID</source>
        <translation>Address ID</translation>
    </message>
    <message>
        <source>Command Terminal</source>
        <translation>Command Terminal</translation>
    </message>
    <message>
        <source>AT+EOUT=0</source>
        <translation>AT+EOUT=0</translation>
    </message>
    <message>
        <source>SEND</source>
        <translation>SEND</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>Hotkeys</translation>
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
        <translation>CLEAR</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Device Settings</translation>
    </message>
    <message>
        <source>Reading data...</source>
        <translation>Reading data...</translation>
    </message>
    <message>
        <source>Unsupported (%1)</source>
        <translation>Unsupported (%1)</translation>
    </message>
    <message>
        <source>Failed to read device.</source>
        <translation>Failed to read device.</translation>
    </message>
    <message>
        <source>Read successfully.</source>
        <translation>Read successfully.</translation>
    </message>
    <message>
        <source>Unsupported ODR. Save is disabled.</source>
        <translation>Unsupported ODR. Save is disabled.</translation>
    </message>
    <message>
        <source>Invalid ODR. Save is disabled.</source>
        <translation>Invalid ODR. Save is disabled.</translation>
    </message>
    <message>
        <source>Invalid settings. Save was not sent.</source>
        <translation>Invalid settings. Save was not sent.</translation>
    </message>
    <message>
        <source>No valid settings command to send.</source>
        <translation>No valid settings command to send.</translation>
    </message>
</context>
<context>
    <name>form_threed</name>
    <message>
        <source>Mouse control:Left(rotate) / Wheel(zoom) / 1 cm for a cell.</source>
        <translation>Mouse control:Left(rotate)/Wheel(zoom)/1 cm for a cell.</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <translation>Home Reference</translation>
    </message>
    <message>
        <source>Status: waiting for live pose.</source>
        <translation>Status: waiting for live pose.</translation>
    </message>
    <message>
        <source>Set Home</source>
        <translation>Set Home</translation>
    </message>
    <message>
        <source>Clear Home</source>
        <translation>Clear Home</translation>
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
        <translation>Home</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Delta</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>Load File</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>Reset View</translation>
    </message>
    <message>
        <source>Open 3D asset</source>
        <translation>Open 3D asset</translation>
    </message>
    <message>
        <source>3D Assets (*.obj *.mesh)</source>
        <translation>3D Assets (*.obj *.mesh)</translation>
    </message>
    <message>
        <source>3D Viewer</source>
        <translation>3D Viewer</translation>
    </message>
    <message>
        <source>Waiting for live attitude data to capture home pose.</source>
        <translation>Waiting for live attitude data to capture home pose.</translation>
    </message>
    <message>
        <source>Home pose captured. Delta shows the live attitude relative to the stored home reference.</source>
        <translation>Home pose captured. Delta shows the live attitude relative to the stored home reference.</translation>
    </message>
    <message>
        <source>Capture the current live pose as Home to compare mounting bias and installation offsets.</source>
        <translation>Capture the current live pose as Home to compare mounting bias and installation offsets.</translation>
    </message>
    <message>
        <source>Current preset: RFU body / ENU navigation, Euler 312 intrinsic (Z-X-Y).</source>
        <translation>Current preset: RFU body / ENU navigation, Euler 312 intrinsic (Z-X-Y).</translation>
    </message>
    <message>
        <source>Current preset: FLU body or NWU body, Euler ZYX intrinsic (Z-Y-X).</source>
        <translation>Current preset: FLU body or NWU body, Euler ZYX intrinsic (Z-Y-X).</translation>
    </message>
    <message>
        <source>Current preset: Unknown.</source>
        <translation>Current preset: Unknown.</translation>
    </message>
    <message>
        <source>PS : Quaternion is preferred for display. Euler is used only as a fallback when quaternion is unavailable.
Local body axes: X=red, Y=green, Z=blue.
Changing the rotation preset clears the Home reference.
%1</source>
        <translation>PS : Quaternion is preferred for display. Euler is used only as a fallback when quaternion is unavailable.
Local body axes: X=red, Y=green, Z=blue.
Changing the rotation preset clears the Home reference.
%1</translation>
    </message>
    <message>
        <source>RFU / ENU 312 (Z-X-Y)</source>
        <translation>RFU / ENU 312 (Z-X-Y)</translation>
    </message>
    <message>
        <source>FLU / NWU / ZYX Intrinsic (Z-Y-X)</source>
        <translation>FLU / NWU / ZYX Intrinsic (Z-Y-X)</translation>
    </message>
    <message>
        <source>The selected OBJ file holds no faces.</source>
        <translation>The selected OBJ file holds no faces.</translation>
    </message>
    <message>
        <source>The selected OBJ file could not be read: %1</source>
        <translation>The selected OBJ file could not be read: %1</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show.</source>
        <translation>The selected OBJ file is too large to show.</translation>
    </message>
    <message>
        <source>The selected OBJ file could not be found.</source>
        <translation>The selected OBJ file could not be found.</translation>
    </message>
    <message>
        <source>No 3D asset was selected.</source>
        <translation>No 3D asset was selected.</translation>
    </message>
    <message>
        <source>The selected mesh file could not be found.</source>
        <translation>The selected mesh file could not be found.</translation>
    </message>
    <message>
        <source>Unsupported 3D asset. Choose a bundled .obj model, an external .obj file, or a preconverted .mesh file.</source>
        <translation>Unsupported 3D asset. Choose a bundled .obj model, an external .obj file, or a preconverted .mesh file.</translation>
    </message>
    <message>
        <source>The selected mesh file could not be read.</source>
        <translation>The selected mesh file could not be read.</translation>
    </message>
    <message>
        <source>Loading %1...</source>
        <translation>Loading %1...</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 vertices, and this view draws at most %L2 without slowing down.</source>
        <translation>The selected OBJ file is too large to show: it has %L1 vertices, and this view draws at most %L2 without slowing down.</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 triangles, and this view draws at most %L2 without slowing down.</source>
        <translation>The selected OBJ file is too large to show: it has %L1 triangles, and this view draws at most %L2 without slowing down.</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 faces, and this view draws at most %L2 triangles without slowing down.</source>
        <translation>The selected OBJ file is too large to show: it has %L1 faces, and this view draws at most %L2 triangles without slowing down.</translation>
    </message>
    <message>
        <source>The selected OBJ file holds coordinates that are not finite numbers.</source>
        <translation>The selected OBJ file holds coordinates that are not finite numbers.</translation>
    </message>
    <message>
        <source>a face refers to a vertex that the file does not define.</source>
        <translation>a face refers to a vertex that the file does not define.</translation>
    </message>
    <message>
        <source>a face has an invalid vertex index.</source>
        <translation>a face has an invalid vertex index.</translation>
    </message>
    <message>
        <source>the file is too short to hold a model.</source>
        <translation>the file is too short to hold a model.</translation>
    </message>
    <message>
        <source>a vertex has a weight of zero.</source>
        <translation>a vertex has a weight of zero.</translation>
    </message>
    <message>
        <source>a line of the file has the wrong number of values.</source>
        <translation>a line of the file has the wrong number of values.</translation>
    </message>
    <message>
        <source>a number in the file cannot be read.</source>
        <translation>a number in the file cannot be read.</translation>
    </message>
    <message>
        <source>reading the file is not permitted.</source>
        <translation>reading the file is not permitted.</translation>
    </message>
</context>
<context>
    <name>form_updater</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Text Files(*.hex)</source>
        <translation>Text Files(*.hex)</translation>
    </message>
</context>
</TS>
