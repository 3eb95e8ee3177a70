pylora_bench(bench_core_numbers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core_numbers.cpp DEPS pylora_core)
