pylora_bench(bench_pli_io SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pli_io.cpp DEPS pylora_model)
