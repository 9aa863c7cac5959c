# Files the commands read and write: nothing read from a device, a pipe or a link that leads
# nowhere; no output replaces such a node; a project an open program holds is not written
# without --force; names reach the terminal without their control characters and a
# spreadsheet without a formula. Arguments: KALVEX, SRC, WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(heizung ${SRC}/examples/Heizung.kx)

# A hang is a failure too: every call ends within the timeout.
function(run expected)
  execute_process(COMMAND ${KALVEX} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 20)
  if(NOT rc STREQUAL expected)
    message(FATAL_ERROR "kalvex ${ARGN}: exit ${rc}, expected ${expected}\n${out}\n${err}")
  endif()
  set(last_out "${out}" PARENT_SCOPE)
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

function(expect text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: '${pattern}' not found in:\n${text}")
  endif()
endfunction()

# Inputs that are no regular file: refused at once with exit 2.
execute_process(COMMAND mkfifo ${WORK}/pipe.kx RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
file(CREATE_LINK ${WORK}/fehlt.kx ${WORK}/dangling.kx SYMBOLIC)
foreach(input /dev/zero ${WORK}/pipe.kx ${WORK}/dangling.kx)
  run(2 check ${input})
  expect("${last_err}" "keine gewöhnliche Datei|zeigt ins Leere" "check ${input}")
  run(2 resave ${input} ${WORK}/aus.kx)
endforeach()
expect("${last_err}" "Verknüpfung zeigt ins Leere" "dangling link")

# Outputs through links to a pipe and a device, and the device itself: refused with 64,
# the nodes stay.
file(CREATE_LINK ${WORK}/pipe.kx ${WORK}/to-pipe.csv SYMBOLIC)
file(CREATE_LINK /dev/null ${WORK}/to-null.csv SYMBOLIC)
file(CREATE_LINK /dev/null ${WORK}/to-null.kx SYMBOLIC)
foreach(out ${WORK}/to-pipe.csv ${WORK}/to-null.csv)
  run(64 export ${heizung} -o ${out})
  expect("${last_err}" "wird nicht ersetzt" "export -o ${out}")
endforeach()
run(64 resave ${heizung} ${WORK}/to-null.kx)
run(64 calc ${heizung} -o ${WORK}/to-null.kx)
foreach(link to-pipe.csv to-null.csv to-null.kx)
  if(NOT IS_SYMLINK ${WORK}/${link})
    message(FATAL_ERROR "${link} was replaced")
  endif()
endforeach()
execute_process(COMMAND test -p ${WORK}/pipe.kx RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the pipe was replaced")
endif()

# A project an open program holds (process 1 lives on every machine): not written
# without --force; a lock whose process has ended is stale and removed.
execute_process(COMMAND hostname OUTPUT_VARIABLE host OUTPUT_STRIP_TRAILING_WHITESPACE)
file(COPY_FILE ${heizung} ${WORK}/offen.kx)
file(WRITE ${WORK}/.offen.kx.lock "1\n${host}\nanna\n2024-03-05T09:07:00\n")
file(SHA256 ${WORK}/offen.kx before)
run(3 resave ${heizung} ${WORK}/offen.kx)
expect("${last_err}" "in einem anderen Kalvex-Fenster geöffnet.*--force" "locked resave")
run(3 calc ${WORK}/offen.kx -o ${WORK}/offen.kx)
run(3 size ${WORK}/offen.kx -o ${WORK}/offen.kx)
file(SHA256 ${WORK}/offen.kx after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "a locked project was written")
endif()
run(0 resave ${heizung} ${WORK}/offen.kx --force)
# The process of a shell that has ended (and been waited for).
execute_process(COMMAND sh -c "echo $$" OUTPUT_VARIABLE ended OUTPUT_STRIP_TRAILING_WHITESPACE)
file(WRITE ${WORK}/.offen.kx.lock "${ended}\n${host}\nanna\n2024-03-05T09:07:00\n")
run(0 resave ${heizung} ${WORK}/offen.kx)
if(EXISTS ${WORK}/.offen.kx.lock)
  message(FATAL_ERROR "a stale lock was kept")
endif()

# Names with an escape sequence and a formula.
string(ASCII 27 esc)
file(READ ${heizung} text)
string(REPLACE "Vorlauf Kessel - Verteiler V1" "=1+1${esc}[2J" text "${text}")
string(REPLACE "Hauptstrang Kessel - HK 3" "Haupt${esc}]0;TITEL" text "${text}")
file(WRITE ${WORK}/namen.kx "${text}")
set(shown "")
foreach(command summary check calc)
  execute_process(COMMAND ${KALVEX} ${command} ${WORK}/namen.kx OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 20)
  string(FIND "${out}${err}" "${esc}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${command} printed an escape character:\n${out}${err}")
  endif()
  string(APPEND shown "${out}")
endforeach()
expect("${shown}" "\\\\x1B" "escaped names")
run(0 export ${WORK}/namen.kx -o ${WORK}/namen.csv)
file(READ ${WORK}/namen.csv csv)
expect("${csv}" "\"'=1\\+1" "formula cell")
expect("${csv}" ";[0-9]" "numbers untouched")
