pylora_bench(bench_report_pdf SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_pdf.cpp DEPS pylora_report)
