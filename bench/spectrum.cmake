# Spectrum analysis: the worker's transform per axis and the backend's analysis per commit.
add_executable(bench_spectrum ${CMAKE_CURRENT_LIST_DIR}/spectrum/bench_spectrum.cpp)
target_link_libraries(bench_spectrum PRIVATE tavik_spectrum_core benchmark::benchmark)
