pylora_fuzz(fuzz_soil_collection SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/soil_collection.cpp DEPS pylora_soil)
