pylora_fuzz(fuzz_gef_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gef_reader.cpp DEPS pylora_sitedata)
