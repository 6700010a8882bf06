# tavik_add_test(<name> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <seconds>] [LABELS <labels...>])
#
# One Qt Test executable registered with CTest. Every test runs in a private temporary
# working directory (see tests/support/test_main.h), so logs and "param.ini" never land
# in the checkout, and, in builds with widgets, on an X server of its own.
function(tavik_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT TAVIK_BUILD_TESTS)
        return()
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test tavik_test_support ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    # Builds with widgets run each test on an X server of its own (windows, QML and 3D need one).
    if(NOT TAVIK_CORE_ONLY)
        set_target_properties(${name} PROPERTIES
            CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/run_under_xvfb.sh)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()

# tavik_add_fuzzer(<name> SOURCES <files...> [LIBS <targets...>])
# A libFuzzer target; built only with TAVIK_BUILD_FUZZ (clang). Its properties use check() of
# tests/support/fuzz_check.h.
function(tavik_add_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT TAVIK_BUILD_FUZZ)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
