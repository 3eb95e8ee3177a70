pylora_bench(bench_results_dump SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/results_dump.cpp DEPS pylora_results)
