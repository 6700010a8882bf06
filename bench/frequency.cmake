# Spectrum analysis: the worker's transform per axis and the backend's analysis per commit.
add_executable(bench_frequency ${CMAKE_CURRENT_LIST_DIR}/frequency/bench_frequency.cpp)
target_link_libraries(bench_frequency PRIVATE tavik_frequency_core benchmark::benchmark)
