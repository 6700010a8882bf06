# The two dashboards live: a measuring program that streams from the device emulator into one
# dashboard window and reports frames drawn per second, the GUI thread's busy share and the
# resident memory. It feeds the window through the same stream rig as the dashboards' end-to-end
# test, so it needs the test support (the emulator).
if(NOT TAVIK_CORE_ONLY AND TARGET tavik_emulator)
    add_executable(measure_dashboards
        ${CMAKE_CURRENT_LIST_DIR}/dashboards/measure_dashboards.cpp
        ${CMAKE_CURRENT_LIST_DIR}/dashboards/renderer_floor.h
        ${CMAKE_CURRENT_LIST_DIR}/dashboards/renderer_floor.cpp
        ${PROJECT_SOURCE_DIR}/tests/charts/dashboard_stream_rig.h
        ${PROJECT_SOURCE_DIR}/tests/charts/dashboard_stream_rig.cpp)
    target_include_directories(measure_dashboards PRIVATE ${PROJECT_SOURCE_DIR}/tests/charts ${CMAKE_CURRENT_LIST_DIR}/dashboards)
    target_link_libraries(measure_dashboards PRIVATE
        tavik_charts tavik_qml tavik_link tavik_emulator Qt6::Widgets Qt6::Quick)
endif()
