# The installed program: what cmake --install puts where, the user's own program folder that
# an installed program starts from, and the German --help and --version.
# Arguments: BUILD (build tree), SRC (source tree), WORK (scratch).
file(REMOVE_RECURSE ${WORK})
set(PREFIX ${WORK}/prefix)
set(USERDIR ${WORK}/home/Kalvex-53)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
foreach(f bin/kalvex share/kalvex-53/Userp.txt share/kalvex-53/a_Zeta.hlp
          share/kalvex-53/1_Info.hlp share/kalvex-53/examples/Heizung.kx
          share/applications/kalvex-53.desktop share/mime/packages/kalvex-53.xml
          share/icons/hicolor/scalable/apps/kalvex-53.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
if(EXISTS ${BUILD}/packaging/icons/48 AND NOT EXISTS ${PREFIX}/share/icons/hicolor/48x48/apps/kalvex-53.png)
  message(FATAL_ERROR "the drawn icons are not installed")
endif()

# Runs a kalvex with the user's data folder in WORK; sets out and err.
function(run expected exe)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/home ${exe} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "kalvex ${ARGN}: exit ${rc}, expected ${expected}\n${o}\n${e}")
  endif()
  set(out "${o}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
endfunction()
set(KALVEX ${PREFIX}/bin/kalvex)

# Asking for help makes nothing, and names the folder the program will use.
run(0 ${KALVEX} --help)
foreach(part "Aufruf: kalvex \\[PROJEKT.kx\\]" "kalvex resave EIN.kx AUS.kx"
             "kalvex calc EIN.kx \\[-o AUS.kx\\]" "--version" "Programmordner" "  ${USERDIR}\n")
  if(NOT out MATCHES "${part}")
    message(FATAL_ERROR "--help lacks '${part}':\n${out}")
  endif()
endforeach()
if(EXISTS ${USERDIR})
  message(FATAL_ERROR "--help made the program folder")
endif()
run(0 ${KALVEX} --version)
if(NOT out MATCHES "^kalvex \\(Kalvex-53\\) [0-9]")
  message(FATAL_ERROR "--version: ${out}")
endif()
run(64 ${KALVEX} calc --farbe ${SRC}/examples/Heizung.kx)
if(NOT err MATCHES "unbekannte Option „--farbe“\nAufruf: kalvex calc EIN.kx")
  message(FATAL_ERROR "an unknown option is not reported: ${err}")
endif()

# The first start fills the user's folder; the calculation reads its tables from there.
run(0 ${KALVEX} calc ${PREFIX}/share/kalvex-53/examples/Heizung.kx)
foreach(f Userp.txt Fluid.txt Rauigkeit.txt a_Rohre.hlp a_Zeta.hlp 1_Info.hlp)
  if(NOT EXISTS ${USERDIR}/${f})
    message(FATAL_ERROR "the user's program folder lacks ${f}")
  endif()
endforeach()
# The installed program finds its windows (a module of their own), which draw the graphic;
# without the module it would end with exit 4.
if(EXISTS ${BUILD}/bin/kalvex-windows.so)
  run(0 ${KALVEX} graphic ${PREFIX}/share/kalvex-53/examples/Heizung.kx -o ${WORK}/h.png)
  if(NOT EXISTS ${WORK}/h.png)
    message(FATAL_ERROR "the installed program does not reach its windows: ${err}")
  endif()
endif()
# An error is logged in the user's folder, not beside the executable.
run(2 ${KALVEX} calc ${WORK}/fehlt.kx)
file(STRINGS ${USERDIR}/Fehlerp.txt log)
if(NOT log MATCHES "^Select/FOpenKalvex-Fehler beim .*fehlt.kx: Datei oder Verzeichnis nicht gefunden")
  message(FATAL_ERROR "no log line in the user's folder: ${log}")
endif()
file(GLOB beside ${PREFIX}/bin/*.txt)
if(beside)
  message(FATAL_ERROR "written beside the installed executable: ${beside}")
endif()
# A table the user extended stays theirs: a broken one now stops the start with its path.
file(WRITE ${USERDIR}/Fluid.txt "")
run(4 ${KALVEX} calc ${PREFIX}/share/kalvex-53/examples/Heizung.kx)
if(NOT err MATCHES "Fehler beim Oeffnen von ${USERDIR}/Fluid.txt")
  message(FATAL_ERROR "the user's own table was not read: ${err}")
endif()

# In the build folder the program folder is the executable's, as before.
run(0 ${BUILD}/bin/kalvex --help)
if(NOT out MATCHES "  ${BUILD}/bin\n")
  message(FATAL_ERROR "the build folder is not the program folder:\n${out}")
endif()


