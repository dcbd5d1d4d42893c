# The fuzz checks' sources, one list for the fuzz targets (clang, libFuzzer) and for the
# regression test that replays seeds and findings through them (any compiler).
set(VARNOLT_FUZZ_CHECK_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardTextCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditingCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelTextCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PackImportCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PixelOpsCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlaytestFileCheck.cpp)
