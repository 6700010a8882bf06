# The spectrum window: its data path (sample intake and batch scheduling, driven by hand), the
# window itself with its controls, worker thread and view, and the whole road from the device
# emulator through the port, decoder and dispatcher to the spectrum's peak.
if(NOT TAVIK_CORE_ONLY)
    set(_window_dir ${CMAKE_CURRENT_LIST_DIR})
    set(_window_libs tavik_frequency tavik_qml tavik_resources Qt6::Quick)

    tavik_add_test(tst_form_fftchart_intake
        SOURCES ${_window_dir}/tst_form_fftchart_intake.cpp
        LIBS ${_window_libs}
        TIMEOUT 300)
    # With the language manager: the axis labels are checked in each language's font.
    tavik_add_test(tst_form_fftchart
        SOURCES ${_window_dir}/tst_form_fftchart.cpp ${_window_dir}/fft_axis_labels.h
        LIBS ${_window_libs} tavik_language
        TIMEOUT 300)
    tavik_add_test(tst_form_fftchart_stream
        SOURCES ${_window_dir}/tst_form_fftchart_stream.cpp
        LIBS ${_window_libs} tavik_emulator
        TIMEOUT 300)
    # Without the QML resources on purpose: the window must work on without its view.
    tavik_add_test(tst_form_fftchart_noview
        SOURCES ${_window_dir}/tst_form_fftchart_noview.cpp
        LIBS tavik_frequency
        TIMEOUT 120)
endif()
