pylora_fuzz(fuzz_xml_document SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_document.cpp DEPS pylora_kernel)
