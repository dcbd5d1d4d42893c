# Run after a Qt Test program is linked: asks it for its test functions (-functions) and writes
# one CTest entry per function to CTEST_FILE, so a failure names the function and a function
# added to the program is registered without touching a CMakeLists.txt. Each runs offscreen in the
# C locale, whose language (Japanese) the texts the tests compare are in.
#   cmake -D TEST_EXECUTABLE=... -D TEST_NAME=... -D WORKING_DIR=... -D CTEST_FILE=... -D TEST_PLATFORM=... \
#         -P QtTestAddTests.cmake
foreach(var TEST_EXECUTABLE TEST_NAME WORKING_DIR CTEST_FILE TEST_PLATFORM)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "QtTestAddTests.cmake: ${var} not given")
    endif()
endforeach()

# Listing creates the application object only; no window, and a leak check at exit would only
# report the platform's own allocations.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            "${TEST_EXECUTABLE}" -functions
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} -functions failed (${result}):\n${errors}")
endif()

set(script "# Written by QtTestAddTests.cmake from `${TEST_NAME} -functions`.\n")
set(count 0)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
        set(test "${TEST_NAME}.${CMAKE_MATCH_1}")
        string(APPEND script
            "add_test([==[${test}]==] [==[${TEST_EXECUTABLE}]==] ${CMAKE_MATCH_1})\n"
            "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
            " ENVIRONMENT [==[QT_QPA_PLATFORM=${TEST_PLATFORM};LC_ALL=C.UTF-8]==] LABELS qt)\n")
        math(EXPR count "${count} + 1")
    endif()
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} -functions lists no test function:\n${listing}")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
