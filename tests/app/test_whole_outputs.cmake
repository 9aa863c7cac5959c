# Every output is written whole or not at all, and every failure is reported: a write limit
# (ulimit -f) cuts each output short, a full standard output fails the listing, a wrong
# command line is refused before anything starts. Run without a display.
# Arguments: KALVEX (the program), SRC (source tree), WORK (scratch).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(heizung ${SRC}/examples/Heizung.kx)
set(lueftung ${SRC}/examples/Lueftung.kx)
set(clean_env ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
              --unset=QT_QPA_PLATFORM --unset=XDG_RUNTIME_DIR)

# Runs kalvex with the arguments; sets out and err.
function(run expected)
  execute_process(COMMAND ${clean_env} ${KALVEX} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(NOT rc STREQUAL expected)
    message(FATAL_ERROR "kalvex ${ARGN}: exit ${rc}, expected ${expected}\n${o}\n${e}")
  endif()
  # Only the program's own messages: nothing of the toolkit's, nothing in English.
  if(e MATCHES "QStandardPaths|XDG_RUNTIME_DIR|qt\\.|QFont|Abort")
    message(FATAL_ERROR "kalvex ${ARGN}: the toolkit's messages on standard error:\n${e}")
  endif()
  set(out "${o}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
endfunction()

function(expect_in text what)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${what}' missing in:\n${text}")
  endif()
endfunction()

# 1. Each output made once in full, then again over a good old file with a write limit
# below its size: exit 3, the message names the full path, the old file is kept, and no
# temporary file is left beside it.
set(outputs "report|${heizung}|-o|OUT.pdf|--time|05.03.2024 09:07"
            "report|${lueftung}|-o|OUT.txt|--time|05.03.2024 09:07"
            "graphic|${heizung}|-o|OUT.svg|--zoom|4"
            "graphic|${heizung}|-o|OUT.png|--zoom|4"
            "resave|${heizung}|OUT.kx"
            "calc|${heizung}|-o|OUT.kx")
set(n 0)
foreach(line IN LISTS outputs)
  string(REPLACE "|" ";" args "${line}")
  math(EXPR n "${n} + 1")
  string(REGEX MATCH "OUT\\.[a-z]+" name "${args}")
  string(REPLACE "OUT." "${n}." file "${name}")
  set(dir ${WORK}/limit${n})
  file(MAKE_DIRECTORY ${dir})
  string(REPLACE "${name}" "${dir}/${file}" full "${args}")
  run(0 ${full})
  file(SIZE ${dir}/${file} size)
  file(SHA256 ${dir}/${file} good)
  # A limit of a quarter of the output, in blocks of 1024 bytes.
  math(EXPR blocks "${size} / 4096")
  if(blocks LESS 1)
    message(FATAL_ERROR "${file}: only ${size} bytes, too small for the test")
  endif()
  list(JOIN full "' '" quoted)
  execute_process(COMMAND ${clean_env} bash -c
                    "trap '' XFSZ; ulimit -f ${blocks}; exec '${KALVEX}' '${quoted}'"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE e)
  if(NOT rc EQUAL 3)
    message(FATAL_ERROR "${args} with a write limit: exit ${rc}, expected 3\n${e}")
  endif()
  expect_in("${e}" "${dir}/${file}")
  expect_in("${e}" "Datei zu groß")
  file(SHA256 ${dir}/${file} after)
  if(NOT after STREQUAL good)
    message(FATAL_ERROR "${args}: the old ${file} was destroyed by a failed write")
  endif()
  file(GLOB left ${dir}/*)
  list(LENGTH left count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${args}: files left behind: ${left}")
  endif()
endforeach()

# 2. A listing that cannot be written is a failure.
foreach(args "calc;${heizung}" "--help" "--version")
  execute_process(COMMAND ${clean_env} ${KALVEX} ${args} OUTPUT_FILE /dev/full
                  RESULT_VARIABLE rc ERROR_VARIABLE e)
  if(NOT rc EQUAL 3)
    message(FATAL_ERROR "kalvex ${args} > /dev/full: exit ${rc}, expected 3\n${e}")
  endif()
  expect_in("${e}" "Fehler beim Schreiben der Ausgabe")
endforeach()

# 3. The command line is checked before anything starts; no abort, German messages.
run(64 reprot ${heizung} -o ${WORK}/x.pdf)
expect_in("${err}" "unbekannter Befehl „reprot“")
run(64 -x)
expect_in("${err}" "unbekannte Option „-x“")
run(64 --versio)
expect_in("${err}" "unbekannte Option „--versio“\nMehr mit „kalvex --help“.")
run(64 report ${heizung} -o ${WORK}/x.doc)
expect_in("${err}" "„report“ schreibt .pdf und .txt\nAufruf: kalvex report EIN.kx")
run(69)
expect_in("${err}" "braucht für seine Fenster eine Anzeige")
run(69 ${heizung})

# 4. An output that is the input is refused, whatever link leads to it; nothing written.
configure_file(${heizung} ${WORK}/h.pdf COPYONLY)
file(CREATE_LINK ${WORK}/h.pdf ${WORK}/link.svg SYMBOLIC)
file(SHA256 ${WORK}/h.pdf before)
run(64 report ${WORK}/h.pdf -o ${WORK}/h.pdf)
expect_in("${err}" "ist die Eingabedatei")
run(64 graphic ${WORK}/h.pdf -o ${WORK}/link.svg)
file(SHA256 ${WORK}/h.pdf after)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "the project was replaced by its own report")
endif()

# 5. Control characters of a project reach neither the terminal nor the log raw.
string(ASCII 27 esc)
string(ASCII 7 bel)
file(READ ${heizung} project)
string(REPLACE "\n14,977.765," "\n14,${esc}[2J${esc}]0;TITEL${bel}," steuer "${project}")
file(WRITE ${WORK}/steuer.kx "${steuer}")
run(2 calc ${WORK}/steuer.kx)
if(err MATCHES "${esc}" OR err MATCHES "${bel}")
  message(FATAL_ERROR "control characters reached standard error raw")
endif()
expect_in("${err}" "\\x1B[2J\\x1B]0;TITEL\\x07")

# 6. Messages name the full path and the true cause.
string(REPEAT "x" 300 long)
run(2 calc ${WORK}/${long}.kx)
expect_in("${err}" "${WORK}/${long}.kx: Dateiname zu lang")
run(3 graphic ${heizung} -o ${WORK}/${long}.png)
expect_in("${err}" "Fehler beim Speichern von ${WORK}/${long}.png: Dateiname zu lang")
execute_process(COMMAND ${clean_env} ${KALVEX} calc nicht-da.kx WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc ERROR_VARIABLE e OUTPUT_QUIET)
expect_in("${e}" "Fehler beim Öffnen von ${WORK}/nicht-da.kx: Datei oder Verzeichnis nicht gefunden")
