# The bot from a new slot with a fixed seed, twice, each in a data folder of its own: it must reach an
# outcome of its first try on stage 1 through the real menu and run, and both sessions must write the
# same report byte for byte.
#   PROGRAM  the game; WORK a folder of the test's own; ASSETS, SETTINGS as for the scenarios;
#   ARGS     the bot's flags; EXPECT a regular expression the first try's row must match;
#   PREPARE  (optional) a scenario that sets up both data folders first, as a saved game would be;
#   STAGE    the stage played: its stored try count must be the report's;
#   ANY      (optional) a regular expression one of the rows must match (a clear within so many tries).
# Afterwards the store must hold what the report's last row says: the gold, the gems and the tries.
file(REMOVE_RECURSE ${WORK})
separate_arguments(args UNIX_COMMAND "${ARGS}")
foreach(run a b)
    if(PREPARE)
        execute_process(COMMAND ${PROGRAM} --headless --script ${PREPARE} --data-dir ${WORK}/data-${run}
                --assets ${ASSETS} --settings ${SETTINGS}
            RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "preparing ${run}: exit status ${rc}\n${out}${err}")
        endif()
    endif()
    execute_process(COMMAND ${PROGRAM} --headless --autoplay ${args} --data-dir ${WORK}/data-${run}
            --report ${WORK}/report-${run} --assets ${ASSETS} --settings ${SETTINGS}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "session ${run}: exit status ${rc}\n${out}${err}")
    endif()
    message(STATUS "session ${run}:\n${out}")
endforeach()
foreach(name report.csv summary.txt stages.png gold.png hero.png)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/report-a/${name} ${WORK}/report-b/${name}
        RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "the same seed gave two different ${name}")
    endif()
endforeach()
file(STRINGS ${WORK}/report-a/report.csv rows)
list(LENGTH rows count)
if(count LESS 2)
    message(FATAL_ERROR "the report holds no try:\n${rows}")
endif()
list(GET rows 1 first)
if(NOT first MATCHES "${EXPECT}")
    message(FATAL_ERROR "the first try '${first}' does not match '${EXPECT}'")
endif()

if(ANY)
    set(found FALSE)
    foreach(row ${rows})
        if(row MATCHES "${ANY}")
            set(found TRUE)
        endif()
    endforeach()
    if(NOT found)
        string(REPLACE ";" "\n" all "${rows}")
        message(FATAL_ERROR "no try matches '${ANY}':\n${all}")
    endif()
endif()
list(GET rows -1 last)
string(REPLACE "," ";" fields "${last}")
list(GET fields 3 tries)
list(GET fields 10 gold)
list(GET fields 12 gems)
math(EXPR stageIndex "${STAGE} - 1")
file(WRITE ${WORK}/store.scn "expect pref long Slot0_gold == ${gold}\n"
    "expect pref int Slot0_gem == ${gems}\n"
    "expect pref int Slot0_${stageIndex}retryCount == ${tries}\n")
execute_process(COMMAND ${PROGRAM} --headless --script ${WORK}/store.scn --data-dir ${WORK}/data-a
        --assets ${ASSETS} --settings ${SETTINGS}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the store does not hold what the report says (${last}):\n${out}")
endif()
