<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en">
<context>
    <name>CsvWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1에 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1을(를) 만들 수 없습니다: %2</translation>
    </message>
    <message>
        <source>Cannot create a new file beside %1: every name is taken</source>
        <translation>%1 옆에 새 파일을 만들 수 없습니다: 사용할 수 있는 이름이 없습니다</translation>
    </message>
</context>
<context>
    <name>FFTChartView</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>주파수 (Hz)</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>대역</translation>
    </message>
    <message>
        <source>RMS</source>
        <translation>RMS</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>추세</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>상승</translation>
    </message>
    <message>
        <source>Steady</source>
        <translation>유지</translation>
    </message>
    <message>
        <source>FFT frame metadata for the current calculation.</source>
        <translation>현재 계산의 FFT 프레임 메타데이터.</translation>
    </message>
    <message>
        <source>Number of time-domain samples used in each FFT frame.</source>
        <translation>각 FFT 프레임에 사용되는 시간 영역 샘플 수.</translation>
    </message>
    <message>
        <source>Sampling frequency of the source signal.</source>
        <translation>원본 신호의 샘플링 주파수.</translation>
    </message>
    <message>
        <source>Frequency resolution, equal to sampling frequency divided by N.</source>
        <translation>주파수 분해능으로, 샘플링 주파수를 N으로 나눈 값입니다.</translation>
    </message>
    <message>
        <source>Nyquist frequency, the highest representable frequency.</source>
        <translation>나이퀴스트 주파수로, 표현할 수 있는 최고 주파수입니다.</translation>
    </message>
    <message>
        <source>Window function applied before FFT calculation.</source>
        <translation>FFT 계산 전에 적용하는 창 함수.</translation>
    </message>
    <message>
        <source>Application version embedded in the FFT export profile.</source>
        <translation>FFT 내보내기 프로필에 포함된 애플리케이션 버전.</translation>
    </message>
    <message>
        <source>Short hash of the current FFT profile, summaries, and telemetry state.</source>
        <translation>현재 FFT 프로필, 요약, 텔레메트리 상태의 짧은 해시.</translation>
    </message>
    <message>
        <source>Dominant peak metrics and manual cursor measurements.</source>
        <translation>주 피크 지표와 수동 커서 측정값.</translation>
    </message>
    <message>
        <source>Axis that currently contains the strongest dominant peak.</source>
        <translation>현재 가장 강한 주 피크가 있는 축.</translation>
    </message>
    <message>
        <source>Interpolated dominant peak frequency.</source>
        <translation>보간한 주 피크 주파수.</translation>
    </message>
    <message>
        <source>Dominant peak amplitude on the selected axis.</source>
        <translation>선택한 축의 주 피크 진폭.</translation>
    </message>
    <message>
        <source>Dominant peak amplitude of the resultant spectrum.</source>
        <translation>합성 스펙트럼의 주 피크 진폭.</translation>
    </message>
    <message>
        <source>A compact alarm summary for the current preset, dominant peak, and threshold state.</source>
        <translation>현재 프리셋, 주 피크, 임계값 상태를 간단히 정리한 알람 요약.</translation>
    </message>
    <message>
        <source>Switch between general monitoring, industrial vibration guidance, and human-motion guidance.</source>
        <translation>일반 모니터링, 산업 진동 가이드, 인체 동작 가이드 간에 전환합니다.</translation>
    </message>
    <message>
        <source>Short status line that names the current use case and the frequency zone being monitored.</source>
        <translation>현재 용도와 모니터링 중인 주파수 구간을 나타내는 짧은 상태 줄.</translation>
    </message>
    <message>
        <source>Plain-language explanation of what the current FFT peak means for the selected use case.</source>
        <translation>선택한 용도에서 현재 FFT 피크가 무엇을 뜻하는지에 대한 쉬운 설명.</translation>
    </message>
    <message>
        <source>Suggested next step for investigating the current alarm or watch condition.</source>
        <translation>현재 알람 또는 주의 상태를 조사하기 위해 권장되는 다음 단계.</translation>
    </message>
    <message>
        <source>Shows the active monitoring band, watch threshold, alarm threshold, and frame persistence rule.</source>
        <translation>활성 모니터링 대역, 주의 임계값, 알람 임계값, 프레임 지속 규칙을 표시합니다.</translation>
    </message>
    <message>
        <source>Manual cursor A. Enter a frequency in Hz to place the orange guide line.</source>
        <translation>수동 커서 A. 주파수를 Hz로 입력하면 주황색 가이드선이 놓입니다.</translation>
    </message>
    <message>
        <source>Manual cursor B. Enter a frequency in Hz to place the blue guide line.</source>
        <translation>수동 커서 B. 주파수를 Hz로 입력하면 파란색 가이드선이 놓입니다.</translation>
    </message>
    <message>
        <source>Cursor frequency in Hz after snapping to the nearest FFT bin.</source>
        <translation>가장 가까운 FFT 빈에 맞춘 뒤의 커서 주파수 (Hz).</translation>
    </message>
    <message>
        <source>X-axis amplitude at the cursor frequency.</source>
        <translation>커서 주파수에서의 X축 진폭.</translation>
    </message>
    <message>
        <source>Y-axis amplitude at the cursor frequency.</source>
        <translation>커서 주파수에서의 Y축 진폭.</translation>
    </message>
    <message>
        <source>Z-axis amplitude at the cursor frequency.</source>
        <translation>커서 주파수에서의 Z축 진폭.</translation>
    </message>
    <message>
        <source>Absolute frequency spacing between cursor A and cursor B.</source>
        <translation>커서 A와 커서 B 사이의 주파수 간격 (절댓값).</translation>
    </message>
    <message>
        <source>Detected harmonic peaks relative to the dominant component.</source>
        <translation>주 성분을 기준으로 검출된 고조파 피크.</translation>
    </message>
    <message>
        <source>Band-power and coherence summaries derived from the current spectrum.</source>
        <translation>현재 스펙트럼에서 구한 대역 파워 및 코히어런스 요약.</translation>
    </message>
    <message>
        <source>Band-power table with stable numeric columns for easier reading.</source>
        <translation>읽기 쉽도록 숫자 열을 고정한 대역 파워 표.</translation>
    </message>
    <message>
        <source>Configured frequency band name.</source>
        <translation>설정된 주파수 대역 이름.</translation>
    </message>
    <message>
        <source>RMS-equivalent amplitude integrated inside the band.</source>
        <translation>대역 안에서 적분한 RMS 등가 진폭.</translation>
    </message>
    <message>
        <source>Whether the current band power is rising versus the previous frame.</source>
        <translation>현재 대역 파워가 이전 프레임보다 상승하는지 여부.</translation>
    </message>
    <message>
        <source>Low-frequency default band.</source>
        <translation>저주파 기본 대역.</translation>
    </message>
    <message>
        <source>Mid-frequency default band.</source>
        <translation>중주파 기본 대역.</translation>
    </message>
    <message>
        <source>High-frequency default band.</source>
        <translation>고주파 기본 대역.</translation>
    </message>
    <message>
        <source>Spectral similarity between axis pairs.</source>
        <translation>축 쌍 사이의 스펙트럼 유사도.</translation>
    </message>
    <message>
        <source>Runtime health counters for FFT processing.</source>
        <translation>FFT 처리의 실행 상태 카운터.</translation>
    </message>
    <message>
        <source>Confidence score derived from dropped batches, clipping, and latency.</source>
        <translation>누락된 배치, 클리핑, 지연 시간으로 구한 신뢰도 점수.</translation>
    </message>
    <message>
        <source>Number of FFT batches skipped because the previous calculation was still running.</source>
        <translation>이전 계산이 아직 실행 중이어서 건너뛴 FFT 배치 수.</translation>
    </message>
    <message>
        <source>Average FFT batch latency in milliseconds.</source>
        <translation>FFT 배치 평균 지연 시간 (밀리초).</translation>
    </message>
    <message>
        <source>Maximum observed FFT batch latency in milliseconds.</source>
        <translation>관측된 FFT 배치 최대 지연 시간 (밀리초).</translation>
    </message>
    <message>
        <source>Most recent FFT batch latency in milliseconds.</source>
        <translation>가장 최근 FFT 배치 지연 시간 (밀리초).</translation>
    </message>
    <message>
        <source>Count of clipped input samples detected before FFT calculation.</source>
        <translation>FFT 계산 전에 검출된 클리핑 입력 샘플 수.</translation>
    </message>
    <message>
        <source>Combined telemetry summary for quick health review.</source>
        <translation>상태를 빠르게 확인하기 위한 종합 텔레메트리 요약.</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>진폭</translation>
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
        <translation>합성</translation>
    </message>
</context>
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
    <name>QxUartPort</name>
    <message>
        <source>uart-thread=%1 started</source>
        <translation>uart-thread=%1 시작됨</translation>
    </message>
</context>
<context>
    <name>SensorDashboardBridge</name>
    <message>
        <source>Acceleration</source>
        <translation>가속도</translation>
    </message>
    <message>
        <source>Angular Velocity</source>
        <translation>각속도</translation>
    </message>
    <message>
        <source>Magnetic Field</source>
        <translation>자기장</translation>
    </message>
    <message>
        <source>Euler Angles</source>
        <translation>오일러 각</translation>
    </message>
    <message>
        <source>Quaternion</source>
        <translation>쿼터니언</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>기압</translation>
    </message>
    <message>
        <source>Sensor Dashboard</source>
        <translation>센서 대시보드</translation>
    </message>
</context>
<context>
    <name>SensorDataPanel</name>
    <message>
        <source>Tempertaure[°C]:</source>
        <translation>온도[°C]:</translation>
    </message>
    <message>
        <source>TimeStamp :</source>
        <translation>타임스탬프 :</translation>
    </message>
    <message>
        <source>ID :</source>
        <translation>ID :</translation>
    </message>
    <message>
        <source>Pressure[Pa] :</source>
        <translation>기압[Pa] :</translation>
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
        <translation>가속도계[G] :</translation>
    </message>
    <message>
        <source>Gyroscope[deg/s] :</source>
        <translation>자이로스코프[deg/s] :</translation>
    </message>
    <message>
        <source>Magnetometer[uT] :</source>
        <translation>지자기 센서[uT] :</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>롤</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>피치</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>요</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>Euler Angle[deg] :</source>
        <translation>오일러 각[deg] :</translation>
    </message>
    <message>
        <source>Quaternion :</source>
        <translation>쿼터니언 :</translation>
    </message>
</context>
<context>
    <name>ToolADI</name>
    <message>
        <source>Form</source>
        <translation>폼</translation>
    </message>
</context>
<context>
    <name>WaveChartBridge</name>
    <message>
        <source>Acceleration (G)</source>
        <translation>가속도 (G)</translation>
    </message>
    <message>
        <source>Angular Velocity (°/s)</source>
        <translation>각속도 (°/s)</translation>
    </message>
    <message>
        <source>Magnetic Field (μT)</source>
        <translation>자기장 (μT)</translation>
    </message>
    <message>
        <source>Euler Angles (°)</source>
        <translation>오일러 각 (°)</translation>
    </message>
    <message>
        <source>Quaternion (Norm)</source>
        <translation>쿼터니언 (정규화)</translation>
    </message>
    <message>
        <source>Pressure (Pa)</source>
        <translation>기압 (Pa)</translation>
    </message>
</context>
<context>
    <name>WaveChartView</name>
    <message>
        <source>Time (s)</source>
        <translation>시간 (s)</translation>
    </message>
</context>
<context>
    <name>WaveDashboard</name>
    <message>
        <source>Select at least one sensor chart.</source>
        <translation>센서 차트를 하나 이상 선택하세요.</translation>
    </message>
    <message>
        <source>%1 charts selected - %2 x %3 layout</source>
        <translation>차트 %1개 선택됨 - %2 x %3 레이아웃</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>모두 일시정지</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>모두 시작</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</source>
        <translation>마우스: 휠 = Y 확대/축소, Ctrl + 휠 = X 확대/축소, 왼쪽 드래그 = 이동, 오른쪽 또는 가운데 버튼 더블클릭 = 초기화.</translation>
    </message>
    <message>
        <source>No sensor chart selected</source>
        <translation>선택된 센서 차트 없음</translation>
    </message>
    <message>
        <source>Use the checkboxes above to show up to six charts in a 2 x 3 dashboard.</source>
        <translation>위의 확인란으로 2 x 3 대시보드에 차트를 최대 6개까지 표시할 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>WirelessGatewayDashboard</name>
    <message>
        <source>Waiting for wireless gateway node data.</source>
        <translation>무선 게이트웨이 노드 데이터를 기다리는 중입니다.</translation>
    </message>
    <message>
        <source>Showing %1 of %2 nodes as %3 (%4 x %5 layout)</source>
        <translation>노드 %2개 중 %1개의 %3 표시 (%4 x %5 레이아웃)</translation>
    </message>
    <message>
        <source>%1 nodes showing %2 (%3 x %4 layout)</source>
        <translation>노드 %1개의 %2 표시 (%3 x %4 레이아웃)</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>모두 일시정지</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>모두 시작</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset. Use the stage scrollbar to view rows beyond 4 x 4.</source>
        <translation>마우스: 휠 = Y 확대/축소, Ctrl + 휠 = X 확대/축소, 왼쪽 드래그 = 이동, 오른쪽 또는 가운데 버튼 더블클릭 = 초기화. 4 x 4를 넘는 행은 스테이지 스크롤바로 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.</source>
        <translation>마우스: 휠 = Y 확대/축소, Ctrl + 휠 = X 확대/축소, 왼쪽 드래그 = 이동, 오른쪽 또는 가운데 버튼 더블클릭 = 초기화.</translation>
    </message>
    <message>
        <source>No wireless gateway nodes available</source>
        <translation>사용 가능한 무선 게이트웨이 노드 없음</translation>
    </message>
    <message>
        <source>Open this view while a wireless gateway stream is active to compare the same sensor chart across nodes.</source>
        <translation>무선 게이트웨이 스트림을 수신하는 동안 이 보기를 열면 같은 센서 차트를 노드별로 비교할 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>WirelessGatewayDashboardBridge</name>
    <message>
        <source>Acceleration</source>
        <translation>가속도</translation>
    </message>
    <message>
        <source>Angular Velocity</source>
        <translation>각속도</translation>
    </message>
    <message>
        <source>Magnetic Field</source>
        <translation>자기장</translation>
    </message>
    <message>
        <source>Euler Angles</source>
        <translation>오일러 각</translation>
    </message>
    <message>
        <source>Quaternion</source>
        <translation>쿼터니언</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>노드 %1</translation>
    </message>
    <message>
        <source>Wireless Gateway Dashboard</source>
        <translation>무선 게이트웨이 대시보드</translation>
    </message>
    <message>
        <source>Norm</source>
        <translation>정규화</translation>
    </message>
</context>
<context>
    <name>form_about</name>
    <message>
        <source>Form</source>
        <translation>폼</translation>
    </message>
    <message>
        <source>TAVIK-IMU</source>
        <translation>TAVIK-IMU</translation>
    </message>
    <message>
        <source>Website :</source>
        <translation>웹사이트 :</translation>
    </message>
    <message>
        <source>Software Version :</source>
        <translation>소프트웨어 버전 :</translation>
    </message>
    <message>
        <source>V1.3.6</source>
        <translation>V1.3.6</translation>
    </message>
    <message>
        <source>  - Link to the maker&apos;s page in the about window</source>
        <translation>  - 정보 창에 제조사 페이지 링크</translation>
    </message>
    <message>
        <source>  - Attitude indicator keeps its drawing after a language change</source>
        <translation>  - 언어를 바꿔도 자세 지시계 표시 유지</translation>
    </message>
    <message>
        <source>V1.3.5</source>
        <translation>V1.3.5</translation>
    </message>
    <message>
        <source>  - Spectrum alarms with presets</source>
        <translation>  - 프리셋이 있는 스펙트럼 알람</translation>
    </message>
    <message>
        <source>  - Band power read-out in the spectrum side panel</source>
        <translation>  - 스펙트럼 사이드 패널에 대역 파워 표시</translation>
    </message>
    <message>
        <source>V1.3.4</source>
        <translation>V1.3.4</translation>
    </message>
    <message>
        <source>  - Korean and Japanese interface</source>
        <translation>  - 한국어 및 일본어 인터페이스</translation>
    </message>
    <message>
        <source>  - Interface font follows the language</source>
        <translation>  - 인터페이스 글꼴이 언어를 따름</translation>
    </message>
    <message>
        <source>V1.3.3</source>
        <translation>V1.3.3</translation>
    </message>
    <message>
        <source>  - Gateway dashboard with one chart per node</source>
        <translation>  - 노드마다 차트 하나를 표시하는 게이트웨이 대시보드</translation>
    </message>
    <message>
        <source>  - Faster chart redraw</source>
        <translation>  - 차트 다시 그리기 속도 향상</translation>
    </message>
    <message>
        <source>V1.3.2</source>
        <translation>V1.3.2</translation>
    </message>
    <message>
        <source>  - Per-model orientation override for the 3D view</source>
        <translation>  - 3D 보기에서 모델별 방향 지정</translation>
    </message>
    <message>
        <source>V1.3.1</source>
        <translation>V1.3.1</translation>
    </message>
    <message>
        <source>  - Product information read again while no reply has come</source>
        <translation>  - 응답이 없는 동안 제품 정보를 다시 읽음</translation>
    </message>
    <message>
        <source>  - Fallback profile for unknown models</source>
        <translation>  - 알 수 없는 모델용 대체 프로필</translation>
    </message>
    <message>
        <source>V1.3.0</source>
        <translation>V1.3.0</translation>
    </message>
    <message>
        <source>  - Sensor dashboard with up to six quantities</source>
        <translation>  - 최대 6개 물리량을 표시하는 센서 대시보드</translation>
    </message>
    <message>
        <source>V1.2.2</source>
        <translation>V1.2.2</translation>
    </message>
    <message>
        <source>  - Hourly rotation of recording files</source>
        <translation>  - 기록 파일을 1시간마다 교체</translation>
    </message>
    <message>
        <source>V1.2.1</source>
        <translation>V1.2.1</translation>
    </message>
    <message>
        <source>  - Recording runs on its own thread</source>
        <translation>  - 기록을 전용 스레드에서 실행</translation>
    </message>
    <message>
        <source>  - Bounded recording queue</source>
        <translation>  - 기록 대기열 크기 제한</translation>
    </message>
    <message>
        <source>V1.2.0</source>
        <translation>V1.2.0</translation>
    </message>
    <message>
        <source>  - Spectrum analysis window</source>
        <translation>  - 스펙트럼 분석 창</translation>
    </message>
    <message>
        <source>V1.1.1</source>
        <translation>V1.1.1</translation>
    </message>
    <message>
        <source>  - Link statistics in the status bar</source>
        <translation>  - 상태 표시줄에 통신 통계 표시</translation>
    </message>
    <message>
        <source>V1.1.0</source>
        <translation>V1.1.0</translation>
    </message>
    <message>
        <source>  - Firmware update from Intel-HEX files</source>
        <translation>  - Intel-HEX 파일로 펌웨어 업데이트</translation>
    </message>
    <message>
        <source>  - Bootloader properties shown before the update</source>
        <translation>  - 업데이트 전에 부트로더 속성 표시</translation>
    </message>
    <message>
        <source>V1.0.1</source>
        <translation>V1.0.1</translation>
    </message>
    <message>
        <source>  - Serial port errors close the link cleanly</source>
        <translation>  - 시리얼 포트 오류 시 연결을 깔끔하게 종료</translation>
    </message>
    <message>
        <source>V1.0.0</source>
        <translation>V1.0.0</translation>
    </message>
    <message>
        <source>  - Device settings window</source>
        <translation>  - 장치 설정 창</translation>
    </message>
    <message>
        <source>  - Free text commands in the terminal</source>
        <translation>  - 터미널에서 자유 입력 명령 전송</translation>
    </message>
    <message>
        <source>V0.9.0</source>
        <translation>V0.9.0</translation>
    </message>
    <message>
        <source>  - 3D view with built-in models</source>
        <translation>  - 내장 모델이 있는 3D 보기</translation>
    </message>
    <message>
        <source>  - Home reference for the 3D view</source>
        <translation>  - 3D 보기의 홈 기준</translation>
    </message>
    <message>
        <source>V0.8.0</source>
        <translation>V0.8.0</translation>
    </message>
    <message>
        <source>  - Traditional Chinese interface</source>
        <translation>  - 중국어 번체 인터페이스</translation>
    </message>
    <message>
        <source>V0.7.0</source>
        <translation>V0.7.0</translation>
    </message>
    <message>
        <source>  - Numeric data panel redesigned</source>
        <translation>  - 숫자 데이터 패널 재설계</translation>
    </message>
    <message>
        <source>  - Node ID shown for gateways</source>
        <translation>  - 게이트웨이의 노드 ID 표시</translation>
    </message>
    <message>
        <source>V0.6.0</source>
        <translation>V0.6.0</translation>
    </message>
    <message>
        <source>  - Wireless gateway frames decoded</source>
        <translation>  - 무선 게이트웨이 프레임 해석</translation>
    </message>
    <message>
        <source>V0.5.0</source>
        <translation>V0.5.0</translation>
    </message>
    <message>
        <source>  - Waveform charts with zoom and pan</source>
        <translation>  - 확대/축소와 이동이 가능한 파형 차트</translation>
    </message>
    <message>
        <source>V0.4.0</source>
        <translation>V0.4.0</translation>
    </message>
    <message>
        <source>  - Compass beside the attitude indicator</source>
        <translation>  - 자세 지시계 옆에 나침반</translation>
    </message>
    <message>
        <source>V0.3.0</source>
        <translation>V0.3.0</translation>
    </message>
    <message>
        <source>  - Attitude indicator</source>
        <translation>  - 자세 지시계</translation>
    </message>
    <message>
        <source>V0.2.0</source>
        <translation>V0.2.0</translation>
    </message>
    <message>
        <source>  - Baud rate selection</source>
        <translation>  - 보드레이트 선택</translation>
    </message>
    <message>
        <source>V0.1.0</source>
        <translation>V0.1.0</translation>
    </message>
    <message>
        <source>  - First release: serial port and numeric read-out</source>
        <translation>  - 첫 릴리스: 시리얼 포트와 숫자 표시</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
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
        <translation>프로토콜:</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Unconnected...</source>
        <translation>연결 안 됨</translation>
    </message>
    <message>
        <source>Streaming Informaion</source>
        <translation>스트림 정보</translation>
    </message>
    <message>
        <source>[No Connection]</source>
        <translation>[연결 없음]</translation>
    </message>
    <message>
        <source>Dongle information</source>
        <translation>동글 정보</translation>
    </message>
    <message>
        <source>No Node</source>
        <translation>노드 없음</translation>
    </message>
    <message>
        <source>Attitude Indicator</source>
        <translation>자세 지시계</translation>
    </message>
    <message>
        <source>Sensor Data</source>
        <translation>센서 데이터</translation>
    </message>
    <message>
        <source>T:0B/s(0%) R:0B/s(0%)</source>
        <translation>T:0B/s(0%) R:0B/s(0%)</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>도구</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>차트</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>Set Language</source>
        <translation>언어 설정</translation>
    </message>
    <message>
        <source>Set Font Size</source>
        <translation>글꼴 크기 설정</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>시리얼 포트</translation>
    </message>
    <message>
        <source>Stop Connection</source>
        <translation>연결 중지</translation>
    </message>
    <message>
        <source>Device Setting</source>
        <translation>장치 설정</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>데이터 내보내기</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>3D 보기</translation>
    </message>
    <message>
        <source>FFT Analysis</source>
        <translation>FFT 분석</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>작게</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>Big</source>
        <translation>크게</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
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
        <translation>웹사이트</translation>
    </message>
    <message>
        <source>Raw Data Converter</source>
        <translation>원시 데이터 변환기</translation>
    </message>
    <message>
        <source>Sensor Dashboard</source>
        <translation>센서 대시보드</translation>
    </message>
    <message>
        <source>Wireless Gateway Dashboard</source>
        <translation>무선 게이트웨이 대시보드</translation>
    </message>
    <message>
        <source>Ver: %1</source>
        <translation>버전: %1</translation>
    </message>
    <message>
        <source>Build Time: %1</source>
        <translation>빌드 시간: %1</translation>
    </message>
    <message>
        <source>ui-thread=%1 started</source>
        <translation>ui-thread=%1 시작됨</translation>
    </message>
    <message>
        <source>TAVIK-IMU </source>
        <translation>TAVIK-IMU </translation>
    </message>
    <message>
        <source>A firmware download is running.
Wait until it has finished before closing.</source>
        <translation>펌웨어 다운로드가 진행 중입니다.
끝날 때까지 기다린 후 닫으세요.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>연결 중...</translation>
    </message>
    <message>
        <source>Connected...</source>
        <translation>연결됨...</translation>
    </message>
    <message>
        <source>A firmware download is running.
Wait until it has finished before closing the port.</source>
        <translation>펌웨어 다운로드가 진행 중입니다.
끝날 때까지 기다린 후 포트를 닫으세요.</translation>
    </message>
    <message>
        <source>Open Serial Port Error.</source>
        <translation>시리얼 포트를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>FrameRate:</source>
        <translation>프레임 레이트:</translation>
    </message>
    <message>
        <source>Connected.
No frame stream detected.</source>
        <translation>연결됨.
프레임 스트림이 감지되지 않습니다.</translation>
    </message>
    <message>
        <source>Building connection...</source>
        <translation>연결 설정 중...</translation>
    </message>
    <message>
        <source>Using fallback product profile.</source>
        <translation>대체 제품 프로필 사용 중.</translation>
    </message>
    <message>
        <source>Product info deferred during live stream.</source>
        <translation>스트림 수신 중이라 제품 정보 조회 보류.</translation>
    </message>
    <message>
        <source>Product info pending...</source>
        <translation>제품 정보 대기 중...</translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation>무선</translation>
    </message>
    <message>
        <source>DONGLE ID</source>
        <translation>동글 ID</translation>
    </message>
    <message>
        <source>TOTAL OF NODE</source>
        <translation>노드 수</translation>
    </message>
    <message>
        <source>Node ID:%1</source>
        <translation>노드 ID:%1</translation>
    </message>
    <message>
        <source>Failed to load the selected language package.</source>
        <translation>선택한 언어 패키지를 불러오지 못했습니다.</translation>
    </message>
</context>
<context>
    <name>form_com_select</name>
    <message>
        <source>Baudrate:</source>
        <translation>보드레이트:</translation>
    </message>
    <message>
        <source>Selecting Port</source>
        <translation>포트 선택</translation>
    </message>
    <message>
        <source>Custom Baudrate</source>
        <translation>사용자 지정 보드레이트</translation>
    </message>
    <message>
        <source>virtual port</source>
        <translation>가상 포트</translation>
    </message>
</context>
<context>
    <name>form_fftchart</name>
    <message>
        <source>Form</source>
        <translation>폼</translation>
    </message>
    <message>
        <source>Sample points:</source>
        <translation>샘플 수:</translation>
    </message>
    <message>
        <source>Amplitude Max:</source>
        <translation>최대 진폭:</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>창 함수:</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>홀드:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Sample Frequency:0</source>
        <translation>샘플링 주파수:0</translation>
    </message>
    <message>
        <source>Hover to inspect frequency and amplitude. Mouse wheel zooms Y, Ctrl + wheel zooms X, left drag pans, and right or middle double-click resets the view.</source>
        <translation>마우스를 올리면 주파수와 진폭을 확인할 수 있습니다. 마우스 휠은 Y 확대/축소, Ctrl + 휠은 X 확대/축소, 왼쪽 드래그는 이동, 오른쪽 또는 가운데 버튼 더블클릭은 보기 초기화입니다.</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>가속도</translation>
    </message>
    <message>
        <source>Angular Velocity</source>
        <translation>각속도</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <translation>사각 윈도우</translation>
    </message>
    <message>
        <source>Hann</source>
        <translation>한(Hann) 윈도우</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>해밍</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>블랙맨</translation>
    </message>
    <message>
        <source>Flat Top</source>
        <translation>플랫 톱</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>실시간</translation>
    </message>
    <message>
        <source>Max Hold</source>
        <translation>최대값 홀드</translation>
    </message>
    <message>
        <source>Avg Hold</source>
        <translation>평균 홀드</translation>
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
        <translation>일시정지</translation>
    </message>
    <message>
        <source>Sample Frequency:%1Hz, RMSE of Norm:%2</source>
        <translation>샘플링 주파수:%1Hz, 노름 RMSE:%2</translation>
    </message>
    <message>
        <source>FFT Analysis</source>
        <translation>FFT 분석</translation>
    </message>
    <message>
        <source>Choose how many time-domain samples are included in each FFT calculation.</source>
        <translation>각 FFT 계산에 포함할 시간 영역 샘플 수를 선택합니다.</translation>
    </message>
    <message>
        <source>Switch between acceleration and angular velocity spectra.</source>
        <translation>가속도 스펙트럼과 각속도 스펙트럼을 전환합니다.</translation>
    </message>
    <message>
        <source>Set the visible FFT amplitude ceiling. Acceleration can be adjusted up to 32000 mG and angular velocity up to 4000 deg/s.</source>
        <translation>표시할 FFT 진폭 상한을 설정합니다. 가속도는 최대 32000 mG, 각속도는 최대 4000 deg/s까지 설정할 수 있습니다.</translation>
    </message>
    <message>
        <source>Select the window function applied before the FFT.</source>
        <translation>FFT 전에 적용할 창 함수를 선택합니다.</translation>
    </message>
    <message>
        <source>Choose whether the spectrum is live, max-hold, or averaged across frames.</source>
        <translation>스펙트럼을 실시간, 최대값 홀드, 프레임 평균 중 어떤 방식으로 표시할지 선택합니다.</translation>
    </message>
    <message>
        <source>Start or pause FFT updates.</source>
        <translation>FFT 업데이트를 시작하거나 일시정지합니다.</translation>
    </message>
    <message>
        <source>Shows the current sample rate and the RMSE of the resultant time-domain signal.</source>
        <translation>현재 샘플링 속도와 합성 시간 영역 신호의 RMSE를 표시합니다.</translation>
    </message>
    <message>
        <source>FFT — Angular Velocity (deg/s)</source>
        <translation>FFT — 각속도 (deg/s)</translation>
    </message>
    <message>
        <source>FFT — Acceleration (mG)</source>
        <translation>FFT — 가속도 (mG)</translation>
    </message>
    <message>
        <source>Value (deg/s)</source>
        <translation>값 (deg/s)</translation>
    </message>
    <message>
        <source>Value (mG)</source>
        <translation>값 (mG)</translation>
    </message>
</context>
<context>
    <name>form_record</name>
    <message>
        <source>Control</source>
        <translation>제어</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>데이터 내보내기</translation>
    </message>
    <message>
        <source>Log for</source>
        <translation>기록 시간:</translation>
    </message>
    <message>
        <source>Start after</source>
        <translation>시작 지연:</translation>
    </message>
    <message>
        <source>Stop before close</source>
        <translation>닫기 전에 기록을 중지합니다.</translation>
    </message>
    <message>
        <source>You&apos;re still recording data</source>
        <translation>데이터를 기록하는 중입니다</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>폼</translation>
    </message>
    <message>
        <source>Save Path</source>
        <translation>저장 경로</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>디렉터리</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Count down</source>
        <translation>카운트다운</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>Logging Status</source>
        <translation>기록 상태</translation>
    </message>
    <message>
        <source>Time Remains :</source>
        <translation>남은 시간 :</translation>
    </message>
    <message>
        <source>00:00:00.000</source>
        <translation>00:00:00.000</translation>
    </message>
    <message>
        <source>Logged Frames :</source>
        <translation>기록된 프레임 :</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>잠시만 기다려 주세요...</translation>
    </message>
    <message>
        <source>Already logging!</source>
        <translation>이미 기록 중입니다!</translation>
    </message>
    <message>
        <source>-&gt;Save path : %1</source>
        <translation>-&gt;저장 경로 : %1</translation>
    </message>
    <message>
        <source>-&gt;Start logging ......</source>
        <translation>-&gt;기록을 시작합니다......</translation>
    </message>
    <message>
        <source>-&gt;No file is saved! Please check connection.</source>
        <translation>-&gt;저장된 파일이 없습니다! 연결을 확인하세요.</translation>
    </message>
    <message>
        <source>-&gt;File has been successfully saved.
</source>
        <translation>-&gt;파일을 저장했습니다.
</translation>
    </message>
    <message>
        <source>-&gt;Recording failed, %1 records were not written: %2
</source>
        <translation>-&gt;기록 실패: 레코드 %1개를 쓰지 못했습니다: %2
</translation>
    </message>
    <message>
        <source>-&gt;Recording stopped: writer queue overflowed. Disk or CPU cannot keep up.</source>
        <translation>-&gt;기록 중지: 쓰기 대기열이 넘쳤습니다. 디스크 또는 CPU가 따라가지 못합니다.</translation>
    </message>
    <message>
        <source>-&gt;Cannot write the file: %1</source>
        <translation>-&gt;파일을 쓸 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>form_settings</name>
    <message>
        <source>Save &amp;&amp; Apply</source>
        <translation>저장 &amp;&amp; 적용</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>폼</translation>
    </message>
    <message>
        <source>General</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Product info</source>
        <translation>제품 정보</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>설정 불러오기</translation>
    </message>
    <message>
        <source>Reset Module</source>
        <translation>모듈 리셋</translation>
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
        <translation>모드</translation>
    </message>
    <message>
        <source>0 - 6 Axis (VRU)</source>
        <translation>0 - 6축 (VRU)</translation>
    </message>
    <message>
        <source>1 - 9 Axis (AHRS)</source>
        <translation>1 - 9축 (AHRS)</translation>
    </message>
    <message>
        <source>Address ID</source>
        <translation>주소 ID</translation>
    </message>
    <message>
        <source>Command Terminal</source>
        <translation>명령 터미널</translation>
    </message>
    <message>
        <source>AT+EOUT=0</source>
        <translation>AT+EOUT=0</translation>
    </message>
    <message>
        <source>SEND</source>
        <translation>전송</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>단축 명령</translation>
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
        <translation>지우기</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>장치 설정</translation>
    </message>
    <message>
        <source>Reading data...</source>
        <translation>데이터 읽는 중...</translation>
    </message>
    <message>
        <source>Unsupported (%1)</source>
        <translation>지원 안 됨 (%1)</translation>
    </message>
    <message>
        <source>Failed to read device.</source>
        <translation>장치를 읽지 못했습니다.</translation>
    </message>
    <message>
        <source>Read successfully.</source>
        <translation>읽기에 성공했습니다.</translation>
    </message>
    <message>
        <source>Unsupported ODR. Save is disabled.</source>
        <translation>지원되지 않는 ODR입니다. 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Invalid ODR. Save is disabled.</source>
        <translation>잘못된 ODR입니다. 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Invalid settings. Save was not sent.</source>
        <translation>설정이 잘못되었습니다. 저장 명령을 보내지 않았습니다.</translation>
    </message>
    <message>
        <source>No valid settings command to send.</source>
        <translation>보낼 수 있는 유효한 설정 명령이 없습니다.</translation>
    </message>
</context>
<context>
    <name>form_threed</name>
    <message>
        <source>Mouse control:Left(rotate) / Wheel(zoom) / 1 cm for a cell.</source>
        <translation>마우스 조작:왼쪽(회전) / 휠(확대/축소) / 한 칸 = 1 cm</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>폼</translation>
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
        <translation>홈 기준</translation>
    </message>
    <message>
        <source>Status: waiting for live pose.</source>
        <translation>상태: 실시간 자세 대기 중.</translation>
    </message>
    <message>
        <source>Set Home</source>
        <translation>홈 설정</translation>
    </message>
    <message>
        <source>Clear Home</source>
        <translation>홈 해제</translation>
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
        <translation>홈</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>차이</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>회전:</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>파일 불러오기</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>보기 초기화</translation>
    </message>
    <message>
        <source>Open 3D asset</source>
        <translation>3D 모델 열기</translation>
    </message>
    <message>
        <source>3D Assets (*.obj *.mesh)</source>
        <translation>3D 모델 (*.obj *.mesh)</translation>
    </message>
    <message>
        <source>3D Viewer</source>
        <translation>3D 뷰어</translation>
    </message>
    <message>
        <source>Waiting for live attitude data to capture home pose.</source>
        <translation>홈 자세를 캡처하기 위해 실시간 자세 데이터를 기다리는 중입니다.</translation>
    </message>
    <message>
        <source>Home pose captured. Delta shows the live attitude relative to the stored home reference.</source>
        <translation>홈 자세를 캡처했습니다. 차이는 저장된 홈 기준에 대한 실시간 자세를 나타냅니다.</translation>
    </message>
    <message>
        <source>Capture the current live pose as Home to compare mounting bias and installation offsets.</source>
        <translation>현재 실시간 자세를 홈으로 캡처하면 장착 편차와 설치 오프셋을 비교할 수 있습니다.</translation>
    </message>
    <message>
        <source>Current preset: RFU body / ENU navigation, Euler 312 intrinsic (Z-X-Y).</source>
        <translation>현재 프리셋: RFU 기체 좌표계 / ENU 항법 좌표계, 오일러 312 내재적 회전 (Z-X-Y).</translation>
    </message>
    <message>
        <source>Current preset: FLU body or NWU body, Euler ZYX intrinsic (Z-Y-X).</source>
        <translation>현재 프리셋: FLU 또는 NWU 기체 좌표계, 오일러 ZYX 내재적 회전 (Z-Y-X).</translation>
    </message>
    <message>
        <source>Current preset: Unknown.</source>
        <translation>현재 프리셋: 알 수 없음.</translation>
    </message>
    <message>
        <source>PS : Quaternion is preferred for display. Euler is used only as a fallback when quaternion is unavailable.
Local body axes: X=red, Y=green, Z=blue.
Changing the rotation preset clears the Home reference.
%1</source>
        <translation>참고: 표시에는 쿼터니언을 우선 사용합니다. 오일러 각은 쿼터니언이 없을 때만 대신 사용합니다.
로컬 기체 축: X=빨강, Y=초록, Z=파랑.
회전 프리셋을 바꾸면 홈 기준이 지워집니다.
%1</translation>
    </message>
    <message>
        <source>RFU / ENU 312 (Z-X-Y)</source>
        <translation>RFU / ENU 312 (Z-X-Y)</translation>
    </message>
    <message>
        <source>FLU / NWU / ZYX Intrinsic (Z-Y-X)</source>
        <translation>FLU / NWU / ZYX 내재적 (Z-Y-X)</translation>
    </message>
    <message>
        <source>The selected OBJ file holds no faces.</source>
        <translation>선택한 OBJ 파일에 면이 없습니다.</translation>
    </message>
    <message>
        <source>The selected OBJ file could not be read: %1</source>
        <translation>선택한 OBJ 파일을 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show.</source>
        <translation>선택한 OBJ 파일이 너무 커서 표시할 수 없습니다.</translation>
    </message>
    <message>
        <source>The selected OBJ file could not be found.</source>
        <translation>선택한 OBJ 파일을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>No 3D asset was selected.</source>
        <translation>선택된 3D 모델이 없습니다.</translation>
    </message>
    <message>
        <source>The selected mesh file could not be found.</source>
        <translation>선택한 메시 파일을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Unsupported 3D asset. Choose a bundled .obj model, an external .obj file, or a preconverted .mesh file.</source>
        <translation>지원되지 않는 3D 모델입니다. 내장 .obj 모델, 외부 .obj 파일 또는 미리 변환한 .mesh 파일을 선택하세요.</translation>
    </message>
    <message>
        <source>The selected mesh file could not be read.</source>
        <translation>선택한 메시 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>Loading %1...</source>
        <translation>%1 불러오는 중...</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 vertices, and this view draws at most %L2 without slowing down.</source>
        <translation>선택한 OBJ 파일이 너무 커서 표시할 수 없습니다: 정점이 %L1개이며, 이 뷰는 속도 저하 없이 최대 %L2개까지 그릴 수 있습니다.</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 triangles, and this view draws at most %L2 without slowing down.</source>
        <translation>선택한 OBJ 파일이 너무 커서 표시할 수 없습니다: 삼각형이 %L1개이며, 이 뷰는 속도 저하 없이 최대 %L2개까지 그릴 수 있습니다.</translation>
    </message>
    <message>
        <source>The selected OBJ file is too large to show: it has %L1 faces, and this view draws at most %L2 triangles without slowing down.</source>
        <translation>선택한 OBJ 파일이 너무 커서 표시할 수 없습니다: 면이 %L1개이며, 이 뷰는 속도 저하 없이 최대 %L2개의 삼각형까지 그릴 수 있습니다.</translation>
    </message>
    <message>
        <source>The selected OBJ file holds coordinates that are not finite numbers.</source>
        <translation>선택한 OBJ 파일에 유한한 숫자가 아닌 좌표가 있습니다.</translation>
    </message>
    <message>
        <source>a face refers to a vertex that the file does not define.</source>
        <translation>파일에 정의되지 않은 정점을 참조하는 면이 있습니다.</translation>
    </message>
    <message>
        <source>a face has an invalid vertex index.</source>
        <translation>면의 정점 인덱스가 잘못되었습니다.</translation>
    </message>
    <message>
        <source>the file is too short to hold a model.</source>
        <translation>파일이 너무 짧아 모델을 담을 수 없습니다.</translation>
    </message>
    <message>
        <source>a vertex has a weight of zero.</source>
        <translation>가중치(w 성분)가 0인 정점이 있습니다.</translation>
    </message>
    <message>
        <source>a line of the file has the wrong number of values.</source>
        <translation>값의 개수가 잘못된 줄이 있습니다.</translation>
    </message>
    <message>
        <source>a number in the file cannot be read.</source>
        <translation>파일에 읽을 수 없는 숫자가 있습니다.</translation>
    </message>
    <message>
        <source>reading the file is not permitted.</source>
        <translation>파일을 읽을 권한이 없습니다.</translation>
    </message>
</context>
<context>
    <name>form_updater</name>
    <message>
        <source>Dialog</source>
        <translation>대화상자</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>Text Files(*.hex)</source>
        <translation>HEX 파일 (*.hex)</translation>
    </message>
</context>
</TS>
