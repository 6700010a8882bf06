# The CSV writer's formatting and writing, one layout at a time, on the calling thread.
add_executable(bench_recording ${CMAKE_CURRENT_LIST_DIR}/bench_recording.cpp)
target_link_libraries(bench_recording PRIVATE tavik_recording_core benchmark::benchmark)
