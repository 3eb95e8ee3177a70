pylora_bench(bench_report_layout SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_layout.cpp DEPS pylora_report)
