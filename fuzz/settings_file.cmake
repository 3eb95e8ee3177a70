pylora_fuzz(fuzz_settings_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/settings_file.cpp DEPS pylora_core)
