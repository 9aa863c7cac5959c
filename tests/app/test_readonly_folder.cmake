# A project the user may write to, in a folder the user may not write to, is saved all the
# same (written in place, since no temporary file can go beside it). root may write to any
# folder, so under root the program runs as the unprivileged user nobody; without setpriv
# to do that the test says SKIP, which ctest reports as skipped.
# Arguments: BIN (the program folder), SRC (source tree), WORK (scratch).
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as)
if(uid STREQUAL "0")
  find_program(SETPRIV setpriv)
  if(NOT SETPRIV)
    message("SKIP: root may write to any folder, and setpriv is missing to run as nobody")
    return()
  endif()
  set(as ${SETPRIV} --reuid=nobody --regid=nogroup --clear-groups)
endif()

# Everything the user needs must be readable on its whole path, wherever the build is: a
# copy of the program folder under a fresh world-readable scratch folder.
string(RANDOM LENGTH 8 tag)
set(root /tmp/kalvex-readonly-${tag})
file(MAKE_DIRECTORY ${root}/bin ${root}/projects)
file(COPY ${BIN}/ DESTINATION ${root}/bin FILES_MATCHING PATTERN "kalvex" PATTERN "*.txt"
     PATTERN "*.hlp")
file(COPY ${SRC}/examples/Heizung.kx DESTINATION ${root}/projects)
execute_process(COMMAND chmod -R a+rX ${root})
if(as)
  execute_process(COMMAND chown nobody ${root}/projects/Heizung.kx)
endif()
execute_process(COMMAND chmod 644 ${root}/projects/Heizung.kx)
execute_process(COMMAND chmod 555 ${root}/projects)

# The scene holds: the user can create nothing in the folder.
execute_process(COMMAND ${as} touch ${root}/projects/probe RESULT_VARIABLE probe
                ERROR_QUIET)
execute_process(
  COMMAND ${as} ${root}/bin/kalvex resave ${root}/projects/Heizung.kx ${root}/projects/Heizung.kx
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB leftovers ${root}/projects/*)
execute_process(COMMAND chmod 755 ${root}/projects)
file(REMOVE_RECURSE ${root})
if(probe EQUAL 0)
  message(FATAL_ERROR "the folder is not read-only for the user running the program")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "resave into a read-only folder: exit ${rc}\n${out}\n${err}")
endif()
list(LENGTH leftovers count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the save left other files in the folder: ${leftovers}")
endif()
