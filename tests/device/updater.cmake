# The firmware update dialog: against the device emulator's bootloader on a pseudo-terminal
# through the real port on its own thread, under a widget application, with the HEX fixtures.
if(TAVIK_CORE_ONLY)
    return()
endif()
tavik_add_test(tst_form_updater
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_form_updater.cpp
    LIBS tavik_device tavik_emulator
    TIMEOUT 300)
if(TARGET tst_form_updater)
    target_compile_definitions(tst_form_updater PRIVATE TAVIK_HEX_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/hex")
endif()
