# The device link: receive framer throughput.
add_executable(bench_kboot_framer ${CMAKE_CURRENT_LIST_DIR}/bench_kboot_framer.cpp)
target_link_libraries(bench_kboot_framer PRIVATE tavik_link benchmark::benchmark)
