pylora_bench(bench_cpt_multi SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cpt_multi.cpp DEPS pylora_sitedata)
