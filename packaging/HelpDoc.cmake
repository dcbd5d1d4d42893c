# Runs a program's own help through varnolt-helpdoc into a man page (gzipped as Debian wants it),
# a Markdown reference or a bash completion, so that none of them is ever a copy of the help.
#   cmake -DPROGRAM=... -DHELP_OPTION=--help -DHELPDOC=... -DMODE=man|markdown|bash-completion
#         -DNAME=... -DVERSION=... -DSEE_ALSO=... -DREGENERATE=... -DOUTPUT=... -P HelpDoc.cmake
# REGENERATE (markdown only) is the command that the reference names for writing it again.
# The program is only asked for its help; a sanitizer build's leak report at exit is not ours to
# fail on here.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
if(MODE STREQUAL "man")
    set(args man ${NAME} ${VERSION} ${SEE_ALSO})
elseif(MODE STREQUAL "markdown")
    set(args markdown ${NAME} ${REGENERATE})
else()
    set(args bash-completion ${NAME})
endif()
# The help names this machine's user data directory: asked without XDG_DATA_HOME, it is under
# $HOME, which the page then writes as "~".
unset(ENV{XDG_DATA_HOME})
execute_process(COMMAND ${PROGRAM} ${HELP_OPTION} OUTPUT_VARIABLE help RESULT_VARIABLE asked)
if(NOT asked EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${HELP_OPTION}: ${asked}")
endif()
# The help names the processor count of the machine it runs on (the default of --jobs); a page
# that is installed or committed is read on other machines, so it says "the number of processors".
string(REGEX REPLACE ", here[ \n]+[0-9]+\\)" ")" help "${help}")
if(NOT "$ENV{HOME}" STREQUAL "")
    string(REPLACE "$ENV{HOME}/.local/share/" "~/.local/share/" help "${help}")
endif()
file(WRITE ${OUTPUT}.help "${help}")
execute_process(COMMAND ${HELPDOC} ${args}
                INPUT_FILE ${OUTPUT}.help
                OUTPUT_FILE ${OUTPUT}.tmp
                RESULT_VARIABLE made)
file(REMOVE ${OUTPUT}.help)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${HELP_OPTION} | varnolt-helpdoc ${args}: ${made}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
if(MODE STREQUAL "man")
    execute_process(COMMAND gzip -9nc ${OUTPUT} OUTPUT_FILE ${OUTPUT}.gz RESULT_VARIABLE zipped)
    if(NOT zipped EQUAL 0)
        message(FATAL_ERROR "gzip ${OUTPUT}: ${zipped}")
    endif()
endif()
