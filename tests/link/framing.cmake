# The device link's framing, port and logs: the KBOOT framer and CRC, the two log files, the
# serial port object on a pseudo-terminal and the bootloader client against the device emulator.
set(_framing_dir ${CMAKE_CURRENT_LIST_DIR})

tavik_add_test(tst_kboot_protocol SOURCES ${_framing_dir}/tst_kboot_protocol.cpp LIBS tavik_link tavik_emulator)
tavik_add_test(tst_logging SOURCES ${_framing_dir}/tst_logging.cpp LIBS tavik_link)
tavik_add_test(tst_qx_uart_port
    SOURCES ${_framing_dir}/tst_qx_uart_port.cpp ${_framing_dir}/port_test_support.h
    LIBS tavik_link tavik_emulator TIMEOUT 240)
tavik_add_test(tst_kboot_client
    SOURCES ${_framing_dir}/tst_kboot_client.cpp ${_framing_dir}/port_test_support.h
    LIBS tavik_link tavik_emulator TIMEOUT 300)

# Any byte stream, chunking and client interleaving through the framer. Seeds: data packets,
# bootloader replies and text (fuzz_corpus/fuzz_kboot).
tavik_add_fuzzer(fuzz_kboot SOURCES ${_framing_dir}/fuzz_kboot.cpp LIBS tavik_link)
