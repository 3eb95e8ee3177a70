pylora_fuzz(fuzz_report_snapshot SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_snapshot.cpp DEPS pylora_report)
