# From the device to the screen: a measuring program that stamps frames at the device emulator
# and finds when the real main window's numeric panel and the sensor dashboard's waveform show
# them. It drives the main window through the main window suites' probe and finds the chart with
# the dashboard suites' one.
if(NOT TAVIK_CORE_ONLY AND TARGET tavik_emulator AND TARGET tavik_mainwindow)
    add_executable(measure_latency ${CMAKE_CURRENT_LIST_DIR}/latency/measure_latency.cpp)
    target_include_directories(measure_latency PRIVATE ${PROJECT_SOURCE_DIR}/tests/mainwindow ${PROJECT_SOURCE_DIR}/tests/charts)
    target_link_libraries(measure_latency PRIVATE
        tavik_mainwindow tavik_emulator tavik_resources tavik_qml Qt6::Test Qt6::Widgets Qt6::Quick)
endif()
