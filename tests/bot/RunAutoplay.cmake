# The bot from a new slot with a fixed seed, twice, each in a data folder of its own: it must reach an
# outcome of its first try on stage 1 through the real menu and run, and both sessions must write the
# same report byte for byte.
#   PROGRAM  the game; WORK a folder of the test's own; ASSETS, SETTINGS as for the scenarios;
#   ARGS     the bot's flags; EXPECT a regular expression the first try's row must match;
#   PREPARE  (optional) a scenario that sets up both data folders first, as a saved game would be;
#   STAGE    the stage played: its stored try count must be the report's;
#   ANY      (optional) a regular expression one of the rows must match (a clear within so many tries).
#   STOPPED  (optional) a regular expression the summary must match (why the session stopped);
#   SETTLED_GOLD (optional) the gold the store must hold after the session (an ending empties the purse);
#            without it, the last try's.
# Afterwards the store must hold what the report's settled row says, and agree with the last try.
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
if(count LESS 3)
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
if(STOPPED)
    file(READ ${WORK}/report-a/summary.txt summary)
    if(NOT summary MATCHES "${STOPPED}")
        message(FATAL_ERROR "the session did not stop as '${STOPPED}':\n${summary}")
    endif()
endif()
# A row's fields as a list; a blank field stays one (as "_"), since a list drops its empty elements.
function(row_fields row out)
    string(REPLACE ",," ",_," row "${row}")
    string(REPLACE ",," ",_," row "${row}")
    string(REGEX REPLACE ",$" ",_" row "${row}")
    string(REPLACE "," ";" row "${row}")
    set(${out} "${row}" PARENT_SCOPE)
endfunction()
# The last row is what the store holds after the session ("settled"); the row before it is the last try's.
list(GET rows -1 settledRow)
list(GET rows -2 last)
row_fields("${settledRow}" fields)
list(GET fields 4 outcome)
if(NOT outcome STREQUAL "settled")
    message(FATAL_ERROR "the report's last row '${settledRow}' is not what the store holds")
endif()
list(GET fields 10 gold)
list(GET fields 12 gems)
list(GET fields 19 rebirths)
list(GET fields 29 flags)
list(GET fields 31 storedTries)
string(REPLACE "/" ";" storedTries "${storedTries}")
math(EXPR stageIndex "${STAGE} - 1")
list(GET storedTries ${stageIndex} stageTries)
# The last try agrees with the store: its gems, its stage's try count, and its gold unless an ending
# settled the slot after it (SETTLED_GOLD, the purse the ending leaves).
row_fields("${last}" tryFields)
list(GET tryFields 2 tryStage)
list(GET tryFields 3 tryNumber)
list(GET tryFields 10 tryGold)
list(GET tryFields 12 tryGems)
list(GET tryFields 19 tryRebirths)
if(NOT DEFINED SETTLED_GOLD)
    set(SETTLED_GOLD ${tryGold})
endif()
if(NOT gems EQUAL tryGems OR NOT gold EQUAL SETTLED_GOLD OR NOT rebirths EQUAL tryRebirths
        OR (tryStage EQUAL STAGE AND NOT stageTries EQUAL tryNumber))
    message(FATAL_ERROR "the last try '${last}' and the store '${settledRow}' disagree")
endif()
file(WRITE ${WORK}/store.scn "expect pref long Slot0_gold == ${gold}\n"
    "expect pref int Slot0_gem == ${gems}\n"
    "expect pref int Slot0_RebirthCount == ${rebirths}\n"
    "expect pref string Slot0_StateStage == ${flags}\n"
    "expect pref int Slot0_${stageIndex}retryCount == ${stageTries}\n")
execute_process(COMMAND ${PROGRAM} --headless --script ${WORK}/store.scn --data-dir ${WORK}/data-a
        --assets ${ASSETS} --settings ${SETTINGS}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the store does not hold what the report says (${settledRow}):\n${out}")
endif()
