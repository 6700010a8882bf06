# The HEX converter on firmware-sized files: it runs on the GUI thread when a file is chosen.
add_executable(bench_device ${CMAKE_CURRENT_LIST_DIR}/bench_device.cpp)
target_link_libraries(bench_device PRIVATE tavik_device_core benchmark::benchmark)
