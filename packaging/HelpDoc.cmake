# Runs a program's own help through varnolt-helpdoc into a man page (gzipped as Debian wants it)
# or a bash completion, so that neither is ever a copy of the help.
#   cmake -DPROGRAM=... -DHELP_OPTION=--help -DHELPDOC=... -DMODE=man|bash-completion -DNAME=...
#         -DVERSION=... -DSEE_ALSO=... -DOUTPUT=... -P HelpDoc.cmake
# The program is only asked for its help; a sanitizer build's leak report at exit is not ours to
# fail on here.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
if(MODE STREQUAL "man")
    set(args man ${NAME} ${VERSION} ${SEE_ALSO})
else()
    set(args bash-completion ${NAME})
endif()
execute_process(COMMAND ${PROGRAM} ${HELP_OPTION}
                COMMAND ${HELPDOC} ${args}
                OUTPUT_FILE ${OUTPUT}.tmp
                RESULTS_VARIABLE results)
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} ${HELP_OPTION} | varnolt-helpdoc ${args}: ${results}")
    endif()
endforeach()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
if(MODE STREQUAL "man")
    execute_process(COMMAND gzip -9nc ${OUTPUT} OUTPUT_FILE ${OUTPUT}.gz RESULT_VARIABLE zipped)
    if(NOT zipped EQUAL 0)
        message(FATAL_ERROR "gzip ${OUTPUT}: ${zipped}")
    endif()
endif()
