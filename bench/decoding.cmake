# The per-frame chain on the GUI side of the link: packet framer -> frame decoder -> stream
# dispatcher with a receiver on every signal, on single-node and gateway streams. The streams are
# made by the emulator's encoder, which lives with the tests.
if(TARGET tavik_emulator)
    add_executable(bench_decoding ${CMAKE_CURRENT_LIST_DIR}/bench_decoding.cpp)
    target_link_libraries(bench_decoding PRIVATE tavik_link tavik_emulator benchmark::benchmark)
else()
    message(STATUS "bench_decoding needs the tests' frame encoder (TAVIK_BUILD_TESTS=ON)")
endif()
