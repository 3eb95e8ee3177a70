pylora_fuzz(fuzz_cpt_files SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cpt_files.cpp DEPS pylora_sitedata)
