pylora_bench(bench_gef_import SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gef_import.cpp DEPS pylora_sitedata)
