# varnolt-helpdoc's Markdown of a small help text (sample-help.txt: a name that fills the names'
# column, a JSON example cut inside a token, text that reads as markup) against the page it must
# give (sample-help.md).
#   cmake -DHELPDOC=... -DDIR=... -P CompareMarkdown.cmake
execute_process(COMMAND ${HELPDOC} markdown sample "make sample-docs"
                INPUT_FILE ${DIR}/sample-help.txt OUTPUT_VARIABLE made RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "varnolt-helpdoc markdown: ${result}")
endif()
file(READ ${DIR}/sample-help.md expected)
if(NOT made STREQUAL expected)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sample-help.made.md "${made}")
    execute_process(COMMAND diff -u ${DIR}/sample-help.md ${CMAKE_CURRENT_BINARY_DIR}/sample-help.made.md
                    OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "varnolt-helpdoc's Markdown of sample-help.txt differs from sample-help.md:\n${difference}")
endif()
