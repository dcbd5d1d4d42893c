# Fails when the committed tool reference is not the one the tool's help makes today.
#   cmake -DMADE=... -DCOMMITTED=... -DREGENERATE=... -P CompareReference.cmake
if(NOT EXISTS ${MADE})
    message(FATAL_ERROR "${MADE} is not built; build the project first")
endif()
file(READ ${MADE} made)
file(READ ${COMMITTED} committed)
if(NOT made STREQUAL committed)
    execute_process(COMMAND diff -u ${COMMITTED} ${MADE} OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${COMMITTED} is not what varnolt-tool --help-all gives today; write it again "
                        "with `${REGENERATE}` and commit it:\n${difference}")
endif()
