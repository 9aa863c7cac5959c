# The headless report and graphic commands, run without a display: outputs, exit status,
# reproducible text, and nothing written on failure. Arguments: KALVEX (the program), SRC
# (source tree), WORK (scratch).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(heizung ${SRC}/examples/Heizung.kx)
set(time "05.03.2024 09:07")
# The report writes numbers with the decimal sign of the user's locale.
if("$ENV{LC_ALL}" MATCHES "^de_")
  set(dec ",")
else()
  set(dec ".")
endif()

# No display and no platform chosen: the commands must not need one.
function(run expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=QT_QPA_PLATFORM ${KALVEX} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "kalvex ${ARGN}: exit ${rc}, expected ${expected}\n${out}\n${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_absent path)
  if(EXISTS ${path})
    message(FATAL_ERROR "${path} was written")
  endif()
endfunction()

# The report as text: the same input and time give the same bytes.
run(0 report ${heizung} -o ${WORK}/full.txt --time ${time})
run(0 report ${heizung} -o ${WORK}/full-2.txt --time ${time})
file(SHA256 ${WORK}/full.txt a)
file(SHA256 ${WORK}/full-2.txt b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the text report is not reproducible")
endif()
file(READ ${WORK}/full.txt text)
string(ASCII 12 formfeed) # between pages
foreach(expected "Heizung                                      1                               05.03.2024 09:07"
                 "DRUCKVERLUSTE IN ROHR- UND KANALNETZEN FÜR FLÜSSIGKEITEN UND GASE"
                 "Strang  1    Hauptstrang Kessel - HK 3" "Ø 0${dec}036 m" "Total Druckverlust"
                 "${formfeed}")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "full.txt lacks '${expected}'")
  endif()
endforeach()
if(text MATCHES " \n" OR text MATCHES "\r" OR text MATCHES "\n$")
  message(FATAL_ERROR "full.txt: trailing blanks, CR or a line end after the last line")
endif()

# Levels and range.
run(0 report ${heizung} -o ${WORK}/one.txt --detail 1 --time ${time})
file(READ ${WORK}/one.txt one)
string(FIND "${one}" "   Form " at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "--detail 1 printed the second column header")
endif()
run(0 report ${heizung} -o ${WORK}/range.txt --from 2 --to 3 --time ${time})
file(STRINGS ${WORK}/range.txt titles REGEX "^ *Strang  [0-9]")
list(LENGTH titles n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "--from 2 --to 3 printed ${n} strangs: ${titles}")
endif()

# PDF through the printer's own output; pictures.
run(0 report ${heizung} -o ${WORK}/heizung.pdf --detail 3)
file(READ ${WORK}/heizung.pdf head LIMIT 5)
if(NOT head MATCHES "^%PDF-")
  message(FATAL_ERROR "heizung.pdf is no PDF")
endif()
run(0 graphic ${heizung} -o ${WORK}/heizung.png)
file(READ ${WORK}/heizung.png head LIMIT 4 HEX)
if(NOT head STREQUAL "89504e47")
  message(FATAL_ERROR "heizung.png is no PNG")
endif()
run(0 graphic ${heizung} -o ${WORK}/heizung.svg --zoom 0.6)
file(READ ${WORK}/heizung.svg svg)
if(NOT svg MATCHES "<svg" OR NOT svg MATCHES ">Heizgru<")
  message(FATAL_ERROR "heizung.svg lacks the drawing or the strang names cut to 7 characters at zoom 0.6")
endif()

# A project with calculation errors is not printed.
# The density 977.765 becomes 0. (CMake drops the CRs; the reader takes bare LFs too.)
file(READ ${heizung} project)
string(REPLACE "\n14,977.765,0.00040355," "\n14,0,0.00040355," bad "${project}")
if(bad STREQUAL project)
  message(FATAL_ERROR "the density line of Heizung.kx has changed: adjust this test")
endif()
file(WRITE ${WORK}/bad.kx "${bad}")
run(1 report ${WORK}/bad.kx -o ${WORK}/bad.txt)
expect_absent(${WORK}/bad.txt)
if(NOT last_err MATCHES "Kontrollieren Sie Menü Uebersicht")
  message(FATAL_ERROR "no reason given for the refusal: ${last_err}")
endif()

# Failures: unreadable input, unwritable output, wrong arguments; nothing half-written.
run(2 report ${WORK}/fehlt.kx -o ${WORK}/x.txt)
expect_absent(${WORK}/x.txt)
run(2 graphic ${WORK}/fehlt.kx -o ${WORK}/x.png)
expect_absent(${WORK}/x.png)
run(3 report ${heizung} -o ${WORK}/kein/Ordner/x.pdf)
run(3 graphic ${heizung} -o ${WORK}/kein/Ordner/x.svg)
if(NOT last_err MATCHES "Fehler beim Speichern von")
  message(FATAL_ERROR "unwritable output not reported: ${last_err}")
endif()
foreach(args "report;${heizung};-o;${WORK}/x.doc"
             "report;${heizung};-o;${WORK}/x.txt;--detail;2"
             "report;${heizung};-o;${WORK}/x.txt;--from;eins"
             "report;${heizung};-o;${WORK}/x.txt;--time;5.3.24"
             "report;${heizung};-o;${WORK}/x.txt;--zoom;1"
             "report;${heizung}"
             "graphic;${heizung};-o;${WORK}/x.png;--zoom;0"
             "graphic;${heizung};-o;${WORK}/x.png;--detail;1"
             "graphic;${heizung};${heizung};-o;${WORK}/x.png")
  run(64 ${args})
endforeach()
expect_absent(${WORK}/x.txt)
expect_absent(${WORK}/x.png)
