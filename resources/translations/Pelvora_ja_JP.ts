<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>CsvWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 を作成できません: %2</translation>
    </message>
    <message>
        <source>Cannot create a new file beside %1: every name is taken</source>
        <translation>%1 と同じ場所に新しいファイルを作成できません: 使用できる名前がありません</translation>
    </message>
</context>
<context>
    <name>FFTChartView</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>周波数 (Hz)</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>帯域</translation>
    </message>
    <message>
        <source>RMS</source>
        <translation>RMS</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>傾向</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上昇</translation>
    </message>
    <message>
        <source>Steady</source>
        <translation>横ばい</translation>
    </message>
    <message>
        <source>FFT frame metadata for the current calculation.</source>
        <translation>現在の計算のFFTフレーム情報。</translation>
    </message>
    <message>
        <source>Number of time-domain samples used in each FFT frame.</source>
        <translation>各FFTフレームで使用する時間領域のサンプル数。</translation>
    </message>
    <message>
        <source>Sampling frequency of the source signal.</source>
        <translation>元信号のサンプリング周波数。</translation>
    </message>
    <message>
        <source>Frequency resolution, equal to sampling frequency divided by N.</source>
        <translation>周波数分解能。サンプリング周波数をNで割った値です。</translation>
    </message>
    <message>
        <source>Nyquist frequency, the highest representable frequency.</source>
        <translation>ナイキスト周波数。表現できる最高の周波数です。</translation>
    </message>
    <message>
        <source>Window function applied before FFT calculation.</source>
        <translation>FFT計算の前に適用する窓関数。</translation>
    </message>
    <message>
        <source>Application version embedded in the FFT export profile.</source>
        <translation>FFTエクスポートプロファイルに埋め込まれたアプリケーションのバージョン。</translation>
    </message>
    <message>
        <source>Short hash of the current FFT profile, summaries, and telemetry state.</source>
        <translation>現在のFFTプロファイル、サマリー、テレメトリ状態の短縮ハッシュ。</translation>
    </message>
    <message>
        <source>Dominant peak metrics and manual cursor measurements.</source>
        <translation>主ピークの指標と手動カーソルの測定値。</translation>
    </message>
    <message>
        <source>Axis that currently contains the strongest dominant peak.</source>
        <translation>現在最も強い主ピークを含む軸。</translation>
    </message>
    <message>
        <source>Interpolated dominant peak frequency.</source>
        <translation>補間した主ピークの周波数。</translation>
    </message>
    <message>
        <source>Dominant peak amplitude on the selected axis.</source>
        <translation>選択した軸の主ピーク振幅。</translation>
    </message>
    <message>
        <source>Dominant peak amplitude of the resultant spectrum.</source>
        <translation>合成スペクトルの主ピーク振幅。</translation>
    </message>
    <message>
        <source>A compact alarm summary for the current preset, dominant peak, and threshold state.</source>
        <translation>現在のプリセット、主ピーク、しきい値状態をまとめたアラーム概要。</translation>
    </message>
    <message>
        <source>Switch between general monitoring, industrial vibration guidance, and human-motion guidance.</source>
        <translation>一般監視、産業振動向けガイダンス、人体動作向けガイダンスを切り替えます。</translation>
    </message>
    <message>
        <source>Short status line that names the current use case and the frequency zone being monitored.</source>
        <translation>現在の用途と監視中の周波数帯を示す短いステータス行。</translation>
    </message>
    <message>
        <source>Plain-language explanation of what the current FFT peak means for the selected use case.</source>
        <translation>選択した用途において現在のFFTピークが何を意味するかのわかりやすい説明。</translation>
    </message>
    <message>
        <source>Suggested next step for investigating the current alarm or watch condition.</source>
        <translation>現在のアラームまたは注意状態を調べるために推奨される次の手順。</translation>
    </message>
    <message>
        <source>Shows the active monitoring band, watch threshold, alarm threshold, and frame persistence rule.</source>
        <translation>有効な監視帯域、注意しきい値、アラームしきい値、フレーム継続ルールを表示します。</translation>
    </message>
    <message>
        <source>Manual cursor A. Enter a frequency in Hz to place the orange guide line.</source>
        <translation>手動カーソルA。周波数をHzで入力すると、オレンジ色のガイド線を配置します。</translation>
    </message>
    <message>
        <source>Manual cursor B. Enter a frequency in Hz to place the blue guide line.</source>
        <translation>手動カーソルB。周波数をHzで入力すると、青色のガイド線を配置します。</translation>
    </message>
    <message>
        <source>Cursor frequency in Hz after snapping to the nearest FFT bin.</source>
        <translation>最も近いFFTビンに合わせた後のカーソル周波数 (Hz)。</translation>
    </message>
    <message>
        <source>X-axis amplitude at the cursor frequency.</source>
        <translation>カーソル周波数でのX軸の振幅。</translation>
    </message>
    <message>
        <source>Y-axis amplitude at the cursor frequency.</source>
        <translation>カーソル周波数でのY軸の振幅。</translation>
    </message>
    <message>
        <source>Z-axis amplitude at the cursor frequency.</source>
        <translation>カーソル周波数でのZ軸の振幅。</translation>
    </message>
    <message>
        <source>Absolute frequency spacing between cursor A and cursor B.</source>
        <translation>カーソルAとカーソルBの周波数差 (絶対値)。</translation>
    </message>
    <message>
        <source>Detected harmonic peaks relative to the dominant component.</source>
        <translation>主成分に対して検出された高調波ピーク。</translation>
    </message>
    <message>
        <source>Band-power and coherence summaries derived from the current spectrum.</source>
        <translation>現在のスペクトルから求めた帯域パワーとコヒーレンスの概要。</translation>
    </message>
    <message>
        <source>Band-power table with stable numeric columns for easier reading.</source>
        <translation>読みやすいよう数値列を揃えた帯域パワーの表。</translation>
    </message>
    <message>
        <source>Configured frequency band name.</source>
        <translation>設定された周波数帯域の名前。</translation>
    </message>
    <message>
        <source>RMS-equivalent amplitude integrated inside the band.</source>
        <translation>帯域内で積分したRMS相当の振幅。</translation>
    </message>
    <message>
        <source>Whether the current band power is rising versus the previous frame.</source>
        <translation>現在の帯域パワーが前のフレームより上昇しているかどうか。</translation>
    </message>
    <message>
        <source>Low-frequency default band.</source>
        <translation>低周波の既定帯域。</translation>
    </message>
    <message>
        <source>Mid-frequency default band.</source>
        <translation>中周波の既定帯域。</translation>
    </message>
    <message>
        <source>High-frequency default band.</source>
        <translation>高周波の既定帯域。</translation>
    </message>
    <message>
        <source>Spectral similarity between axis pairs.</source>
        <translation>軸ペア間のスペクトル類似度。</translation>
    </message>
    <message>
        <source>Runtime health counters for FFT processing.</source>
        <translation>FFT処理の実行時ヘルスカウンター。</translation>
    </message>
    <message>
        <source>Confidence score derived from dropped batches, clipping, and latency.</source>
        <translation>欠落バッチ、クリッピング、遅延から求めた信頼度スコア。</translation>
    </message>
    <message>
        <source>Number of FFT batches skipped because the previous calculation was still running.</source>
        <translation>前回の計算が実行中だったためにスキップしたFFTバッチの数。</translation>
    </message>
    <message>
        <source>Average FFT batch latency in milliseconds.</source>
        <translation>FFTバッチの平均遅延 (ミリ秒)。</translation>
    </message>
    <message>
        <source>Maximum observed FFT batch latency in milliseconds.</source>
        <translation>観測されたFFTバッチの最大遅延 (ミリ秒)。</translation>
    </message>
    <message>
        <source>Most recent FFT batch latency in milliseconds.</source>
        <translation>直近のFFTバッチの遅延 (ミリ秒)。</translation>
    </message>
    <message>
        <source>Count of clipped input samples detected before FFT calculation.</source>
        <translation>FFT計算の前に検出されたクリップ入力サンプルの数。</translation>
    </message>
    <message>
        <source>Combined telemetry summary for quick health review.</source>
        <translation>状態をすばやく確認するためのテレメトリ総合概要。</translation>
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
        <translation>言語を選択</translation>
    </message>
    <message>
        <source>First launch setup. Your selection will be stored and reused next time.</source>
        <translation>初回起動時の設定です。選択内容は保存され、次回以降も使用されます。</translation>
    </message>
    <message>
        <source>Recommended from system language</source>
        <translation>システム言語からの推奨</translation>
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
        <translation>推奨</translation>
    </message>
    <message>
        <source>This language will be saved for future launches.</source>
        <translation>この言語は次回以降の起動にも保存されます。</translation>
    </message>
    <message>
        <source>Use this language for menus, dialogs, and charts.</source>
        <translation>この言語をメニュー、ダイアログ、チャートに使用します。</translation>
    </message>
    <message>
        <source>Selected: %1 [%2]</source>
        <translation>選択中: %1 [%2]</translation>
    </message>
    <message>
        <source>Selected: English [EN]</source>
        <translation>選択中: English [EN]</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>後で</translation>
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
        <translation>uart-thread=%1 を開始しました</translation>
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
        <translation>オイラー角</translation>
    </message>
    <message>
        <source>Quaternion</source>
        <translation>クォータニオン</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>気圧</translation>
    </message>
    <message>
        <source>Sensor Dashboard</source>
        <translation>センサーダッシュボード</translation>
    </message>
</context>
<context>
    <name>SensorDataPanel</name>
    <message>
        <source>Tempertaure[°C]:</source>
        <translation>温度[°C]:</translation>
    </message>
    <message>
        <source>TimeStamp :</source>
        <translation>タイムスタンプ :</translation>
    </message>
    <message>
        <source>ID :</source>
        <translation>ID :</translation>
    </message>
    <message>
        <source>Pressure[Pa] :</source>
        <translation>気圧[Pa] :</translation>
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
        <translation>加速度センサー[G] :</translation>
    </message>
    <message>
        <source>Gyroscope[deg/s] :</source>
        <translation>ジャイロ[deg/s] :</translation>
    </message>
    <message>
        <source>Magnetometer[uT] :</source>
        <translation>地磁気センサー[uT] :</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>ロール</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>ピッチ</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>ヨー</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>Euler Angle[deg] :</source>
        <translation>オイラー角[deg] :</translation>
    </message>
    <message>
        <source>Quaternion :</source>
        <translation>クォータニオン :</translation>
    </message>
</context>
<context>
    <name>ToolADI</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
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
        <translation>オイラー角 (°)</translation>
    </message>
    <message>
        <source>Quaternion (Norm)</source>
        <translation>クォータニオン (正規化)</translation>
    </message>
    <message>
        <source>Pressure (Pa)</source>
        <translation>気圧 (Pa)</translation>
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
        <translation>センサーチャートを1つ以上選択してください。</translation>
    </message>
    <message>
        <source>%1 charts selected - %2 x %3 layout</source>
        <translation>%1 個のチャートを選択 - %2 x %3 レイアウト</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>すべて一時停止</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>すべて開始</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</source>
        <translation>マウス: ホイール = Y ズーム、Ctrl + ホイール = X ズーム、左ドラッグ = パン、右または中ボタンのダブルクリック = リセット。</translation>
    </message>
    <message>
        <source>No sensor chart selected</source>
        <translation>センサーチャートが選択されていません</translation>
    </message>
    <message>
        <source>Use the checkboxes above to show up to six charts in a 2 x 3 dashboard.</source>
        <translation>上のチェックボックスで、2 x 3 のダッシュボードに最大6つのチャートを表示できます。</translation>
    </message>
</context>
<context>
    <name>WirelessGatewayDashboard</name>
    <message>
        <source>Waiting for wireless gateway node data.</source>
        <translation>ワイヤレスゲートウェイのノードデータを待機中です。</translation>
    </message>
    <message>
        <source>Showing %1 of %2 nodes as %3 (%4 x %5 layout)</source>
        <translation>%2 ノード中 %1 ノードの %3 を表示 (%4 x %5 レイアウト)</translation>
    </message>
    <message>
        <source>%1 nodes showing %2 (%3 x %4 layout)</source>
        <translation>%1 ノードの %2 を表示 (%3 x %4 レイアウト)</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>すべて一時停止</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>すべて開始</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset. Use the stage scrollbar to view rows beyond 4 x 4.</source>
        <translation>マウス: ホイール = Y ズーム、Ctrl + ホイール = X ズーム、左ドラッグ = パン、右または中ボタンのダブルクリック = リセット。4 x 4 を超える行はステージのスクロールバーで表示できます。</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</source>
        <translation>マウス: ホイール = Y ズーム、Ctrl + ホイール = X ズーム、左ドラッグ = パン、右または中ボタンのダブルクリック = リセット。</translation>
    </message>
    <message>
        <source>No wireless gateway nodes available</source>
        <translation>利用できるワイヤレスゲートウェイノードがありません</translation>
    </message>
    <message>
        <source>Open this view while a wireless gateway stream is active to compare the same sensor chart across nodes.</source>
        <translation>ワイヤレスゲートウェイのストリームを受信中にこのビューを開くと、同じセンサーチャートをノード間で比較できます。</translation>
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
        <translation>オイラー角</translation>
    </message>
    <message>
        <source>Quaternion</source>
        <translation>クォータニオン</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>ノード %1</translation>
    </message>
    <message>
        <source>Wireless Gateway Dashboard</source>
        <translation>ワイヤレスゲートウェイダッシュボード</translation>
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
        <translation>フォーム</translation>
    </message>
    <message>
        <source>TAVIK-IMU</source>
        <translation>TAVIK-IMU</translation>
    </message>
    <message>
        <source>Website :</source>
        <translation>ウェブサイト :</translation>
    </message>
    <message>
        <source>Software Version :</source>
        <translation>ソフトウェアバージョン :</translation>
    </message>
    <message>
        <source>V1.3.6</source>
        <translation>V1.3.6</translation>
    </message>
    <message>
        <source>  - Link to the maker&apos;s page in the about window</source>
        <translation>  - バージョン情報ウィンドウにメーカーのページへのリンク</translation>
    </message>
    <message>
        <source>  - Attitude indicator keeps its drawing after a language change</source>
        <translation>  - 言語を切り替えても姿勢指示器の描画を維持</translation>
    </message>
    <message>
        <source>V1.3.5</source>
        <translation>V1.3.5</translation>
    </message>
    <message>
        <source>  - Spectrum alarms with presets</source>
        <translation>  - プリセット付きのスペクトルアラーム</translation>
    </message>
    <message>
        <source>  - Band power read-out in the spectrum side panel</source>
        <translation>  - スペクトルのサイドパネルに帯域パワーを表示</translation>
    </message>
    <message>
        <source>V1.3.4</source>
        <translation>V1.3.4</translation>
    </message>
    <message>
        <source>  - Korean and Japanese interface</source>
        <translation>  - 韓国語と日本語のインターフェース</translation>
    </message>
    <message>
        <source>  - Interface font follows the language</source>
        <translation>  - インターフェースのフォントが言語に追従</translation>
    </message>
    <message>
        <source>V1.3.3</source>
        <translation>V1.3.3</translation>
    </message>
    <message>
        <source>  - Gateway dashboard with one chart per node</source>
        <translation>  - ノードごとに1つのチャートを表示するゲートウェイダッシュボード</translation>
    </message>
    <message>
        <source>  - Faster chart redraw</source>
        <translation>  - チャート再描画の高速化</translation>
    </message>
    <message>
        <source>V1.3.2</source>
        <translation>V1.3.2</translation>
    </message>
    <message>
        <source>  - Per-model orientation override for the 3D view</source>
        <translation>  - 3Dビューでモデルごとに向きを指定</translation>
    </message>
    <message>
        <source>V1.3.1</source>
        <translation>V1.3.1</translation>
    </message>
    <message>
        <source>  - Product information read again while no reply has come</source>
        <translation>  - 応答がない間は製品情報を再度読み取り</translation>
    </message>
    <message>
        <source>  - Fallback profile for unknown models</source>
        <translation>  - 不明なモデル用の代替プロファイル</translation>
    </message>
    <message>
        <source>V1.3.0</source>
        <translation>V1.3.0</translation>
    </message>
    <message>
        <source>  - Sensor dashboard with up to six quantities</source>
        <translation>  - 最大6つの物理量を表示するセンサーダッシュボード</translation>
    </message>
    <message>
        <source>V1.2.2</source>
        <translation>V1.2.2</translation>
    </message>
    <message>
        <source>  - Hourly rotation of recording files</source>
        <translation>  - 記録ファイルを1時間ごとに切り替え</translation>
    </message>
    <message>
        <source>V1.2.1</source>
        <translation>V1.2.1</translation>
    </message>
    <message>
        <source>  - Recording runs on its own thread</source>
        <translation>  - 記録を専用スレッドで実行</translation>
    </message>
    <message>
        <source>  - Bounded recording queue</source>
        <translation>  - 記録キューに上限を設定</translation>
    </message>
    <message>
        <source>V1.2.0</source>
        <translation>V1.2.0</translation>
    </message>
    <message>
        <source>  - Spectrum analysis window</source>
        <translation>  - スペクトル解析ウィンドウ</translation>
    </message>
    <message>
        <source>V1.1.1</source>
        <translation>V1.1.1</translation>
    </message>
    <message>
        <source>  - Link statistics in the status bar</source>
        <translation>  - ステータスバーに通信統計を表示</translation>
    </message>
    <message>
        <source>V1.1.0</source>
        <translation>V1.1.0</translation>
    </message>
    <message>
        <source>  - Firmware update from Intel-HEX files</source>
        <translation>  - Intel-HEX ファイルからのファームウェア更新</translation>
    </message>
    <message>
        <source>  - Bootloader properties shown before the update</source>
        <translation>  - 更新前にブートローダーのプロパティを表示</translation>
    </message>
    <message>
        <source>V1.0.1</source>
        <translation>V1.0.1</translation>
    </message>
    <message>
        <source>  - Serial port errors close the link cleanly</source>
        <translation>  - シリアルポートのエラー時に接続を正しく終了</translation>
    </message>
    <message>
        <source>V1.0.0</source>
        <translation>V1.0.0</translation>
    </message>
    <message>
        <source>  - Device settings window</source>
        <translation>  - デバイス設定ウィンドウ</translation>
    </message>
    <message>
        <source>  - Free text commands in the terminal</source>
        <translation>  - ターミナルで任意のコマンドを送信</translation>
    </message>
    <message>
        <source>V0.9.0</source>
        <translation>V0.9.0</translation>
    </message>
    <message>
        <source>  - 3D view with built-in models</source>
        <translation>  - 内蔵モデル付きの3Dビュー</translation>
    </message>
    <message>
        <source>  - Home reference for the 3D view</source>
        <translation>  - 3Dビューのホーム基準</translation>
    </message>
    <message>
        <source>V0.8.0</source>
        <translation>V0.8.0</translation>
    </message>
    <message>
        <source>  - Traditional Chinese interface</source>
        <translation>  - 繁体字中国語のインターフェース</translation>
    </message>
    <message>
        <source>V0.7.0</source>
        <translation>V0.7.0</translation>
    </message>
    <message>
        <source>  - Numeric data panel redesigned</source>
        <translation>  - 数値データパネルを刷新</translation>
    </message>
    <message>
        <source>  - Node ID shown for gateways</source>
        <translation>  - ゲートウェイのノードIDを表示</translation>
    </message>
    <message>
        <source>V0.6.0</source>
        <translation>V0.6.0</translation>
    </message>
    <message>
        <source>  - Wireless gateway frames decoded</source>
        <translation>  - ワイヤレスゲートウェイのフレームを解析</translation>
    </message>
    <message>
        <source>V0.5.0</source>
        <translation>V0.5.0</translation>
    </message>
    <message>
        <source>  - Waveform charts with zoom and pan</source>
        <translation>  - ズームとパンに対応した波形チャート</translation>
    </message>
    <message>
        <source>V0.4.0</source>
        <translation>V0.4.0</translation>
    </message>
    <message>
        <source>  - Compass beside the attitude indicator</source>
        <translation>  - 姿勢指示器の横にコンパス</translation>
    </message>
    <message>
        <source>V0.3.0</source>
        <translation>V0.3.0</translation>
    </message>
    <message>
        <source>  - Attitude indicator</source>
        <translation>  - 姿勢指示器</translation>
    </message>
    <message>
        <source>V0.2.0</source>
        <translation>V0.2.0</translation>
    </message>
    <message>
        <source>  - Baud rate selection</source>
        <translation>  - ボーレートの選択</translation>
    </message>
    <message>
        <source>V0.1.0</source>
        <translation>V0.1.0</translation>
    </message>
    <message>
        <source>  - First release: serial port and numeric read-out</source>
        <translation>  - 初回リリース: シリアルポートと数値表示</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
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
        <translation>プロトコル:</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Unconnected...</source>
        <translation>未接続</translation>
    </message>
    <message>
        <source>Streaming Informaion</source>
        <translation>ストリーム情報</translation>
    </message>
    <message>
        <source>[No Connection]</source>
        <translation>[未接続]</translation>
    </message>
    <message>
        <source>Dongle information</source>
        <translation>ドングル情報</translation>
    </message>
    <message>
        <source>No Node</source>
        <translation>ノードなし</translation>
    </message>
    <message>
        <source>Attitude Indicator</source>
        <translation>姿勢指示器</translation>
    </message>
    <message>
        <source>Sensor Data</source>
        <translation>センサーデータ</translation>
    </message>
    <message>
        <source>T:0B/s(0%) R:0B/s(0%)</source>
        <translation>T:0B/s(0%) R:0B/s(0%)</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>チャート</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Set Language</source>
        <translation>言語設定</translation>
    </message>
    <message>
        <source>Set Font Size</source>
        <translation>文字サイズ設定</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>シリアルポート</translation>
    </message>
    <message>
        <source>Stop Connection</source>
        <translation>接続を停止</translation>
    </message>
    <message>
        <source>Device Setting</source>
        <translation>デバイス設定</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>データエクスポート</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>3Dビュー</translation>
    </message>
    <message>
        <source>FFT Analysis</source>
        <translation>FFT解析</translation>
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
        <translation>バージョン情報</translation>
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
        <translation>ウェブサイト</translation>
    </message>
    <message>
        <source>Raw Data Converter</source>
        <translation>生データ変換</translation>
    </message>
    <message>
        <source>Sensor Dashboard</source>
        <translation>センサーダッシュボード</translation>
    </message>
    <message>
        <source>Wireless Gateway Dashboard</source>
        <translation>ワイヤレスゲートウェイダッシュボード</translation>
    </message>
    <message>
        <source>Ver: %1</source>
        <translation>バージョン: %1</translation>
    </message>
    <message>
        <source>Build Time: %1</source>
        <translation>ビルド日時: %1</translation>
    </message>
    <message>
        <source>ui-thread=%1 started</source>
        <translation>ui-thread=%1 を開始しました</translation>
    </message>
    <message>
        <source>TAVIK-IMU </source>
        <translation>TAVIK-IMU </translation>
    </message>
    <message>
        <source>A firmware download is running.
Wait until it has finished before closing.</source>
        <translation>ファームウェアのダウンロード中です。
完了するまで待ってから閉じてください。</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <source>Connected...</source>
        <translation>接続済み...</translation>
    </message>
    <message>
        <source>A firmware download is running.
Wait until it has finished before closing the port.</source>
        <translation>ファームウェアのダウンロード中です。
完了するまで待ってからポートを閉じてください。</translation>
    </message>
    <message>
        <source>Open Serial Port Error.</source>
        <translation>シリアルポートを開けませんでした。</translation>
    </message>
    <message>
        <source>FrameRate:</source>
        <translation>フレームレート:</translation>
    </message>
    <message>
        <source>Connected.
No frame stream detected.</source>
        <translation>接続済み。
フレームストリームが検出されません。</translation>
    </message>
    <message>
        <source>Building connection...</source>
        <translation>接続を確立中...</translation>
    </message>
    <message>
        <source>Using fallback product profile.</source>
        <translation>代替の製品プロファイルを使用中。</translation>
    </message>
    <message>
        <source>Product info deferred during live stream.</source>
        <translation>ストリーム受信中のため製品情報の取得を保留中。</translation>
    </message>
    <message>
        <source>Product info pending...</source>
        <translation>製品情報を取得中...</translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation>ワイヤレス</translation>
    </message>
    <message>
        <source>DONGLE ID</source>
        <translation>ドングルID</translation>
    </message>
    <message>
        <source>TOTAL OF NODE</source>
        <translation>ノード数</translation>
    </message>
    <message>
        <source>Node ID:%1</source>
        <translation>ノードID:%1</translation>
    </message>
    <message>
        <source>Failed to load the selected language package.</source>
        <translation>選択した言語パッケージを読み込めませんでした。</translation>
    </message>
</context>
<context>
    <name>form_com_select</name>
    <message>
        <source>Baudrate:</source>
        <translation>ボーレート:</translation>
    </message>
    <message>
        <source>Selecting Port</source>
        <translation>ポートの選択</translation>
    </message>
    <message>
        <source>Custom Baudrate</source>
        <translation>カスタムボーレート</translation>
    </message>
    <message>
        <source>virtual port</source>
        <translation>仮想ポート</translation>
    </message>
</context>
<context>
    <name>form_fftchart</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Sample points:</source>
        <translation>サンプル点数:</translation>
    </message>
    <message>
        <source>Amplitude Max:</source>
        <translation>振幅上限:</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>窓関数:</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>ホールド:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Sample Frequency:0</source>
        <translation>サンプリング周波数:0</translation>
    </message>
    <message>
        <source>Hover to inspect frequency and amplitude. Mouse wheel zooms Y, Ctrl + wheel zooms X, left drag pans, and right or middle double-click resets the view.</source>
        <translation>カーソルを合わせると周波数と振幅を確認できます。マウスホイールでYズーム、Ctrl + ホイールでXズーム、左ドラッグでパン、右または中ボタンのダブルクリックで表示をリセットします。</translation>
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
        <translation>矩形窓</translation>
    </message>
    <message>
        <source>Hann</source>
        <translation>ハン窓</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>ハミング</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>ブラックマン</translation>
    </message>
    <message>
        <source>Flat Top</source>
        <translation>フラットトップ</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Max Hold</source>
        <translation>最大値ホールド</translation>
    </message>
    <message>
        <source>Avg Hold</source>
        <translation>平均ホールド</translation>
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
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Sample Frequency:%1Hz, RMSE of Norm:%2</source>
        <translation>サンプリング周波数:%1Hz, ノルムのRMSE:%2</translation>
    </message>
    <message>
        <source>FFT Analysis</source>
        <translation>FFT解析</translation>
    </message>
    <message>
        <source>Choose how many time-domain samples are included in each FFT calculation.</source>
        <translation>各FFT計算に含める時間領域のサンプル数を選択します。</translation>
    </message>
    <message>
        <source>Switch between acceleration and angular velocity spectra.</source>
        <translation>加速度と角速度のスペクトルを切り替えます。</translation>
    </message>
    <message>
        <source>Set the visible FFT amplitude ceiling. Acceleration can be adjusted up to 32000 mG and angular velocity up to 4000 deg/s.</source>
        <translation>表示するFFT振幅の上限を設定します。加速度は最大 32000 mG、角速度は最大 4000 deg/s まで設定できます。</translation>
    </message>
    <message>
        <source>Select the window function applied before the FFT.</source>
        <translation>FFTの前に適用する窓関数を選択します。</translation>
    </message>
    <message>
        <source>Choose whether the spectrum is live, max-hold, or averaged across frames.</source>
        <translation>スペクトルをライブ、最大値ホールド、フレーム平均のどれで表示するかを選択します。</translation>
    </message>
    <message>
        <source>Start or pause FFT updates.</source>
        <translation>FFTの更新を開始または一時停止します。</translation>
    </message>
    <message>
        <source>Shows the current sample rate and the RMSE of the resultant time-domain signal.</source>
        <translation>現在のサンプリングレートと、合成した時間領域信号のRMSEを表示します。</translation>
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
        <translation>値 (deg/s)</translation>
    </message>
    <message>
        <source>Value (mG)</source>
        <translation>値 (mG)</translation>
    </message>
</context>
<context>
    <name>form_record</name>
    <message>
        <source>Control</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>データエクスポート</translation>
    </message>
    <message>
        <source>Log for</source>
        <translation>記録時間:</translation>
    </message>
    <message>
        <source>Start after</source>
        <translation>開始遅延:</translation>
    </message>
    <message>
        <source>Stop before close</source>
        <translation>閉じる前に記録を停止します。</translation>
    </message>
    <message>
        <source>You&apos;re still recording data</source>
        <translation>データを記録中です</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Save Path</source>
        <translation>保存先</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>ディレクトリ</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Count down</source>
        <translation>カウントダウン</translation>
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
        <translation>記録状況</translation>
    </message>
    <message>
        <source>Time Remains :</source>
        <translation>残り時間 :</translation>
    </message>
    <message>
        <source>00:00:00.000</source>
        <translation>00:00:00.000</translation>
    </message>
    <message>
        <source>Logged Frames :</source>
        <translation>記録フレーム数 :</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Already logging!</source>
        <translation>既に記録中です!</translation>
    </message>
    <message>
        <source>-&gt;Save path : %1</source>
        <translation>-&gt;保存先 : %1</translation>
    </message>
    <message>
        <source>-&gt;Start logging ......</source>
        <translation>-&gt;記録を開始します......</translation>
    </message>
    <message>
        <source>-&gt;No file is saved! Please check connection.</source>
        <translation>-&gt;ファイルは保存されていません。接続を確認してください。</translation>
    </message>
    <message>
        <source>-&gt;File has been successfully saved.
</source>
        <translation>-&gt;ファイルを保存しました。
</translation>
    </message>
    <message>
        <source>-&gt;Recording failed, %1 records were not written: %2
</source>
        <translation>-&gt;記録に失敗しました。%1 件のレコードが書き込まれませんでした: %2
</translation>
    </message>
    <message>
        <source>-&gt;Recording stopped: writer queue overflowed. Disk or CPU cannot keep up.</source>
        <translation>-&gt;記録を停止しました: 書き込みキューがあふれました。ディスクまたはCPUの処理が追いつきません。</translation>
    </message>
    <message>
        <source>-&gt;Cannot write the file: %1</source>
        <translation>-&gt;ファイルに書き込めません: %1</translation>
    </message>
</context>
<context>
    <name>form_settings</name>
    <message>
        <source>Save &amp;&amp; Apply</source>
        <translation>保存 &amp;&amp; 適用</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Product info</source>
        <translation>製品情報</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>設定を読み込む</translation>
    </message>
    <message>
        <source>Reset Module</source>
        <translation>モジュールをリセット</translation>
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
        <translation>モード</translation>
    </message>
    <message>
        <source>0 - 6 Axis (VRU)</source>
        <translation>0 - 6軸 (VRU)</translation>
    </message>
    <message>
        <source>1 - 9 Axis (AHRS)</source>
        <translation>1 - 9軸 (AHRS)</translation>
    </message>
    <message>
        <source>Address ID</source>
        <translation>アドレスID</translation>
    </message>
    <message>
        <source>Command Terminal</source>
        <translation>コマンドターミナル</translation>
    </message>
    <message>
        <source>AT+EOUT=0</source>
        <translation>AT+EOUT=0</translation>
    </message>
    <message>
        <source>SEND</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>クイックコマンド</translation>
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
        <translation>クリア</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>デバイス設定</translation>
    </message>
    <message>
        <source>Reading data...</source>
        <translation>データを読み込み中...</translation>
    </message>
    <message>
        <source>Unsupported (%1)</source>
        <translation>非対応 (%1)</translation>
    </message>
    <message>
        <source>Failed to read device.</source>
        <translation>デバイスの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Read successfully.</source>
        <translation>読み込みに成功しました。</translation>
    </message>
    <message>
        <source>Unsupported ODR. Save is disabled.</source>
        <translation>非対応のODRです。保存できません。</translation>
    </message>
    <message>
        <source>Invalid ODR. Save is disabled.</source>
        <translation>無効なODRです。保存できません。</translation>
    </message>
    <message>
        <source>Invalid settings. Save was not sent.</source>
        <translation>設定が無効です。保存コマンドは送信されませんでした。</translation>
    </message>
    <message>
        <source>No valid settings command to send.</source>
        <translation>送信できる有効な設定コマンドがありません。</translation>
    </message>
</context>
<context>
    <name>form_threed</name>
    <message>
        <source>Mouse control:Left(rotate) / Wheel(zoom) / 1 cm for a cell.</source>
        <translation>マウス操作:左(回転) / ホイール(ズーム) / 1マス = 1 cm</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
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
        <translation>ホーム基準</translation>
    </message>
    <message>
        <source>Status: waiting for live pose.</source>
        <translation>状態: 姿勢データ待ち。</translation>
    </message>
    <message>
        <source>Set Home</source>
        <translation>ホーム設定</translation>
    </message>
    <message>
        <source>Clear Home</source>
        <translation>ホーム解除</translation>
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
        <translation>ホーム</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>差分</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>回転プリセット:</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>ファイル読込</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>表示リセット</translation>
    </message>
    <message>
        <source>Open 3D asset</source>
        <translation>3Dアセットを開く</translation>
    </message>
    <message>
        <source>3D Assets (*.obj *.mesh)</source>
        <translation>3Dアセット (*.obj *.mesh)</translation>
    </message>
    <message>
        <source>3D Viewer</source>
        <translation>3Dビューア</translation>
    </message>
    <message>
        <source>Waiting for live attitude data to capture home pose.</source>
        <translation>ホーム姿勢を取得するため、姿勢データの受信を待っています。</translation>
    </message>
    <message>
        <source>Home pose captured. Delta shows the live attitude relative to the stored home reference.</source>
        <translation>ホーム姿勢を取得しました。差分は保存したホーム基準に対する現在の姿勢を示します。</translation>
    </message>
    <message>
        <source>Capture the current live pose as Home to compare mounting bias and installation offsets.</source>
        <translation>現在の姿勢をホームとして取得すると、取り付けの傾きや設置オフセットを比較できます。</translation>
    </message>
    <message>
        <source>Current preset: RFU body / ENU navigation, Euler 312 intrinsic (Z-X-Y).</source>
        <translation>現在のプリセット: RFU 機体座標系 / ENU 航法座標系、オイラー角 312 内因性回転 (Z-X-Y)。</translation>
    </message>
    <message>
        <source>Current preset: FLU body or NWU body, Euler ZYX intrinsic (Z-Y-X).</source>
        <translation>現在のプリセット: FLU または NWU 機体座標系、オイラー角 ZYX 内因性回転 (Z-Y-X)。</translation>
    </message>
    <message>
        <source>Current preset: Unknown.</source>
        <translation>現在のプリセット: 不明。</translation>
    </message>
    <message>
        <source>PS : Quaternion is preferred for display. Euler is used only as a fallback when quaternion is unavailable.
Local body axes: X=red, Y=green, Z=blue.
Changing the rotation preset clears the Home reference.
%1</source>
        <translation>注: 表示にはクォータニオンを優先します。オイラー角はクォータニオンがない場合の代替としてのみ使用します。
ローカル機体軸: X=赤、Y=緑、Z=青。
回転プリセットを変更するとホーム基準はクリアされます。
%1</translation>
    </message>
    <message>
        <source>RFU / ENU 312 (Z-X-Y)</source>
        <translation>RFU / ENU 312 (Z-X-Y)</translation>
    </message>
    <message>
        <source>FLU / NWU / ZYX Intrinsic (Z-Y-X)</source>
        <translation>FLU / NWU / ZYX 内因性 (Z-Y-X)</translation>
    </message>
    <message>
        <source>The selected OBJ file holds no faces.</source>
        <translation>選択したOBJファイルには面がありません。</translation>
    </message>
    <message>
        <source>The selected OBJ file could not be read: %1</source>
        <translation>選択したOBJファイルを読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show.</source>
        <translation>選択したOBJファイルは大きすぎて表示できません。</translation>
    </message>
    <message>
        <source>The selected OBJ file could not be found.</source>
        <translation>選択したOBJファイルが見つかりません。</translation>
    </message>
    <message>
        <source>No 3D asset was selected.</source>
        <translation>3Dアセットが選択されていません。</translation>
    </message>
    <message>
        <source>The selected mesh file could not be found.</source>
        <translation>選択したメッシュファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Unsupported 3D asset. Choose a bundled .obj model, an external .obj file, or a preconverted .mesh file.</source>
        <translation>非対応の3Dアセットです。同梱の .obj モデル、外部の .obj ファイル、または変換済みの .mesh ファイルを選択してください。</translation>
    </message>
    <message>
        <source>The selected mesh file could not be read.</source>
        <translation>選択したメッシュファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Loading %1...</source>
        <translation>%1 を読み込み中...</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 vertices, and this view draws at most %L2 without slowing down.</source>
        <translation>選択したOBJファイルは大きすぎて表示できません: 頂点数は %L1 ですが、このビューが速度を落とさずに描画できるのは %L2 までです。</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 triangles, and this view draws at most %L2 without slowing down.</source>
        <translation>選択したOBJファイルは大きすぎて表示できません: 三角形の数は %L1 ですが、このビューが速度を落とさずに描画できるのは %L2 までです。</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 faces, and this view draws at most %L2 triangles without slowing down.</source>
        <translation>選択したOBJファイルは大きすぎて表示できません: 面の数は %L1 ですが、このビューが速度を落とさずに描画できる三角形は %L2 までです。</translation>
    </message>
    <message>
        <source>The selected OBJ file holds coordinates that are not finite numbers.</source>
        <translation>選択したOBJファイルには有限の数値ではない座標が含まれています。</translation>
    </message>
    <message>
        <source>a face refers to a vertex that the file does not define.</source>
        <translation>ファイルで定義されていない頂点を参照している面があります。</translation>
    </message>
    <message>
        <source>a face has an invalid vertex index.</source>
        <translation>面の頂点インデックスが無効です。</translation>
    </message>
    <message>
        <source>the file is too short to hold a model.</source>
        <translation>ファイルが短すぎてモデルを含んでいません。</translation>
    </message>
    <message>
        <source>a vertex has a weight of zero.</source>
        <translation>重み（w 成分）がゼロの頂点があります。</translation>
    </message>
    <message>
        <source>a line of the file has the wrong number of values.</source>
        <translation>値の個数が正しくない行があります。</translation>
    </message>
    <message>
        <source>a number in the file cannot be read.</source>
        <translation>読み取れない数値がファイルに含まれています。</translation>
    </message>
    <message>
        <source>reading the file is not permitted.</source>
        <translation>ファイルを読み取る権限がありません。</translation>
    </message>
</context>
<context>
    <name>form_updater</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Text Files(*.hex)</source>
        <translation>HEXファイル (*.hex)</translation>
    </message>
</context>
</TS>
