# The settings window: against the device emulator on a pseudo-terminal through the real port on
# its own thread, under a widget application.
if(TAVIK_CORE_ONLY)
    return()
endif()
tavik_add_test(tst_form_settings
    SOURCES tst_form_settings.cpp
    LIBS tavik_device tavik_emulator tavik_resources
    TIMEOUT 300)
