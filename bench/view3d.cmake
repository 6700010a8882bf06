# The 3D window live: a measuring program that streams from the device emulator into the window
# beside the program's main window (frames drawn per second, the GUI thread's busy share), and
# with --models draws generated models of growing size to find the largest one the stage draws at
# its redraw rate. It drives the main window as its end-to-end tests do, so it needs the test
# support (the emulator and the main window's test access).
if(NOT TAVIK_CORE_ONLY AND TARGET tavik_emulator)
    add_executable(measure_threed ${CMAKE_CURRENT_LIST_DIR}/view3d/measure_threed.cpp)
    target_include_directories(measure_threed PRIVATE ${PROJECT_SOURCE_DIR}/tests/mainwindow)
    target_link_libraries(measure_threed PRIVATE
        tavik_mainwindow tavik_view3d tavik_view3d_scene tavik_link tavik_emulator
        Qt6::Widgets Qt6::Quick Qt6::Test)
endif()
