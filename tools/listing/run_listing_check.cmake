# Runs run_listing on a copy of the sample job (its data folder linked, not
# copied) with the job's master list options, which ask for report 0 of
# nitrogen dioxide for May 2003: one page is expected. Exit code 77 skips
# the test when the sample's data files have not been made.
if(NOT EXISTS ${SAMPLE}/Data01/200305.01T OR NOT EXISTS ${SAMPLE}/Data01/200306.01T)
  message("sample data files not made (scripts/setup runs sample_convert)")
  cmake_language(EXIT 77)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SAMPLE}/MASTER.JOB ${SAMPLE}/List.opt ${SAMPLE}/Work01 ${SAMPLE}/Window ${SAMPLE}/Format
     DESTINATION ${WORK})
file(CREATE_LINK ${SAMPLE}/Data01 ${WORK}/Data01 SYMBOLIC)
execute_process(COMMAND ${TOOL} ${WORK} ${WORK}/List.opt
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^result 0, 1 page\\(s\\) in " OR NOT EXISTS ${WORK}/Work01/lbp00001)
  message(FATAL_ERROR "run_listing gave ${rc}: ${out}${err}")
endif()
execute_process(COMMAND ${TOOL} ${WORK} ${WORK}/missing.opt RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "run_listing without a list options file gave ${rc}, not 2")
endif()
file(REMOVE_RECURSE ${WORK})
