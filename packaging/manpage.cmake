# Writes the German manual page kalvex.1 from the text of "kalvex --help", so the two never
# differ. Arguments: KALVEX (the program), VERSION, OUT (the page to write).
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${KALVEX} --help
                OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "kalvex --help failed (${rc})")
endif()
# The program folder of the build stands where the installed program names the user's own.
string(REGEX REPLACE "(Fehlerp\\.txt\\):\n)  [^\n]*\n" "\\1  ~/.local/share/Kalvex-53/ (\$XDG_DATA_HOME/Kalvex-53/), beim ersten Start\n  aus /usr/share/kalvex-53/ gefüllt\n" help "${help}")
# roff: backslashes and minus signs written out, no line taken for a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
# The first paragraph is the synopsis, the rest the description.
string(FIND "${help}" "\n\n" split)
string(SUBSTRING "${help}" 0 ${split} synopsis)
math(EXPR rest "${split} + 2")
string(SUBSTRING "${help}" ${rest} -1 description)
file(WRITE ${OUT}
".TH KALVEX 1 \"\" \"kalvex ${VERSION}\" \"Kalvex\\-53\"
.SH BEZEICHNUNG
kalvex \\- Druckverluste in Rohr\\- und Kanalnetzen für Flüssigkeiten und Gase
.SH ÜBERSICHT
.nf
${synopsis}
.fi
.SH BESCHREIBUNG
.nf
${description}.fi
")
