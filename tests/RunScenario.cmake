# Runs one scenario in a fresh data folder, so that no test sees another's saves. Scenarios play the
# ad-supported edition, whose adverts run through their local stand-ins.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${RUNNER} --headless --script ${SCRIPT} --data-dir ${WORK} --assets ${ASSETS}
        --settings ${SETTINGS} --seed 1 --app-id com.quellfen.zorfree
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT} exited with ${rc}")
endif()
