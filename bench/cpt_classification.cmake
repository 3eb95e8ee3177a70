pylora_bench(bench_cpt_classification SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cpt_classification.cpp DEPS pylora_sitedata)
target_compile_definitions(bench_cpt_classification PRIVATE PYLORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
