# The main window and the port dialog. The main window's suites run against the device emulator on
# pseudo-terminals through the real port thread; run them under Xvfb (they open real windows).
tavik_add_test(tst_form_com_select SOURCES tst_form_com_select.cpp LIBS tavik_mainwindow)

tavik_add_test(tst_form_base
    SOURCES tst_form_base.cpp form_base_probe.h
    LIBS tavik_mainwindow tavik_emulator tavik_resources
    TIMEOUT 240)

tavik_add_test(tst_form_base_link
    SOURCES tst_form_base_link.cpp form_base_probe.h
    LIBS tavik_mainwindow tavik_emulator tavik_resources
    TIMEOUT 400)

tavik_add_test(tst_form_base_identification
    SOURCES tst_form_base_identification.cpp form_base_probe.h
    LIBS tavik_mainwindow tavik_emulator tavik_resources
    TIMEOUT 240)

# The program itself as a child process; it asks its window to close through the X client library
# when that is there, and has the driver library (loaded into the program) connect and record.
tavik_add_test(tst_program_smoke SOURCES tst_program_smoke.cpp LIBS tavik_emulator tavik_link TIMEOUT 180)
if(TARGET tst_program_smoke)
    add_library(tavik_program_driver MODULE program_driver.cpp)
    target_link_libraries(tavik_program_driver PRIVATE Qt6::Widgets Qt6::Test)
    target_compile_definitions(tst_program_smoke PRIVATE TAVIK_PROGRAM_PATH="$<TARGET_FILE:tavik-imu>"
        TAVIK_PROGRAM_DRIVER_PATH="$<TARGET_FILE:tavik_program_driver>")
    add_dependencies(tst_program_smoke tavik-imu tavik_program_driver)
    find_package(X11 QUIET)
    if(X11_xcb_FOUND)
        target_link_libraries(tst_program_smoke PRIVATE X11::xcb)
        target_compile_definitions(tst_program_smoke PRIVATE TAVIK_HAVE_XCB)
    endif()
endif()
