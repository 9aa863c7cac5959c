# A project the user may write to, in a folder the user may not write to, is saved all the
# same (written in place, since no temporary file can go beside it). Needs root to set the
# scene and an unprivileged user to run as; skipped otherwise.
# Arguments: BIN (the program folder), SRC (source tree), WORK (scratch).
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(SETPRIV setpriv)
if(NOT uid STREQUAL "0" OR NOT SETPRIV)
  message("SKIP: needs root and setpriv to run as an unprivileged user")
  return()
endif()

# Everything the unprivileged user needs must be readable on its whole path, wherever the
# build is: a copy of the program folder under a fresh world-readable scratch folder.
string(RANDOM LENGTH 8 tag)
set(root /tmp/kalvex-readonly-${tag})
file(MAKE_DIRECTORY ${root}/bin ${root}/projects)
file(COPY ${BIN}/ DESTINATION ${root}/bin FILES_MATCHING PATTERN "kalvex" PATTERN "*.txt"
     PATTERN "*.hlp")
file(COPY ${SRC}/examples/Heizung.kx DESTINATION ${root}/projects)
execute_process(COMMAND chmod -R a+rX ${root})
execute_process(COMMAND chmod 755 ${root}/projects)
execute_process(COMMAND chown nobody ${root}/projects/Heizung.kx)
execute_process(COMMAND chmod 644 ${root}/projects/Heizung.kx)
file(SIZE ${root}/projects/Heizung.kx before)

execute_process(
  COMMAND ${SETPRIV} --reuid=nobody --regid=nogroup --clear-groups
          ${root}/bin/kalvex resave ${root}/projects/Heizung.kx ${root}/projects/Heizung.kx
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB leftovers ${root}/projects/*)
file(REMOVE_RECURSE ${root})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "resave as nobody into a read-only folder: exit ${rc}\n${out}\n${err}")
endif()
list(LENGTH leftovers count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the save left other files in the folder: ${leftovers}")
endif()
