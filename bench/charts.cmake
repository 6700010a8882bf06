# Waveform charts: decimation of full sample stores (Google Benchmark) and a measuring program that
# drives one live chart view and reports frames per second and the GUI thread's busy share.
add_executable(bench_waveform_decimation ${CMAKE_CURRENT_LIST_DIR}/charts/bench_waveform_decimation.cpp)
target_link_libraries(bench_waveform_decimation PRIVATE tavik_charts_core benchmark::benchmark)

if(NOT TAVIK_CORE_ONLY)
    add_executable(measure_wave_chart ${CMAKE_CURRENT_LIST_DIR}/charts/measure_wave_chart.cpp)
    target_link_libraries(measure_wave_chart PRIVATE tavik_charts tavik_qml Qt6::Widgets Qt6::Quick)
endif()
