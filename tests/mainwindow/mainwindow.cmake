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
