# Decoding of the data stream: device model table, resolver, frame decoder, stream dispatcher,
# attitude conventions, and the whole road from a simulated device to the dispatcher's signals.
# The decoder is checked against the emulator's encoder, which is written from the wire tables
# independently of it.
set(_decoding_dir ${CMAKE_CURRENT_LIST_DIR})

tavik_add_test(tst_product_profile SOURCES ${_decoding_dir}/tst_product_profile.cpp LIBS tavik_link)
tavik_add_test(tst_product_resolver SOURCES ${_decoding_dir}/tst_product_resolver.cpp LIBS tavik_link)
tavik_add_test(tst_attitude_convention SOURCES ${_decoding_dir}/tst_attitude_convention.cpp LIBS tavik_link)
tavik_add_test(tst_stream_dispatcher
    SOURCES ${_decoding_dir}/tst_stream_dispatcher.cpp ${_decoding_dir}/decoding_checks.h
    LIBS tavik_link)
tavik_add_test(tst_imu_parser
    SOURCES ${_decoding_dir}/tst_imu_parser.cpp ${_decoding_dir}/decoding_checks.h
    LIBS tavik_link tavik_emulator)
tavik_add_test(tst_decoding_end_to_end
    SOURCES ${_decoding_dir}/tst_decoding_end_to_end.cpp ${_decoding_dir}/decoding_checks.h
    LIBS tavik_link tavik_emulator
    TIMEOUT 300)

# Any payload at all: no crash, no read past the input, no unbounded growth. Seeds are valid
# frames of every kind (fuzz_corpus/fuzz_imu_parser).
tavik_add_fuzzer(fuzz_imu_parser SOURCES ${_decoding_dir}/fuzz_imu_parser.cpp LIBS tavik_link)
