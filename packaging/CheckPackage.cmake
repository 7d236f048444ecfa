# Builds the .deb, unpacks it into a scratch root and runs the unpacked jdx-cli with a fresh
# home: the installed program must find its defaults under its own prefix.
set(work "${BUILD}/package-check")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND cpack -G DEB -B "${work}" --config "${BUILD}/CPackConfig.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}\n${err}")
endif()
file(GLOB deb "${work}/*.deb")
execute_process(COMMAND dpkg-deb --field "${deb}" Depends OUTPUT_VARIABLE depends)
message(STATUS "Depends: ${depends}")
foreach(needed libqt6widgets6 libsqlite3-0 libcurl4)
  if(NOT depends MATCHES "${needed}")
    message(FATAL_ERROR "the package does not depend on ${needed}: ${depends}")
  endif()
endforeach()
execute_process(COMMAND dpkg -x "${deb}" "${work}/root" RESULT_VARIABLE rc)
foreach(file usr/bin/jdx usr/bin/jdx-cli usr/share/applications/org.jdx.jdx.desktop
        usr/share/icons/hicolor/scalable/apps/org.jdx.jdx.svg
        usr/share/metainfo/org.jdx.jdx.metainfo.xml usr/share/man/man1/jdx-cli.1
        usr/share/jdx/defaults/Data/jdx-schema.sql)
  if(NOT EXISTS "${work}/root/${file}")
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()
execute_process(COMMAND env -u JDX_DEFAULTS -u JDX_HOME "${work}/root/usr/bin/jdx-cli"
                        --home "${work}/home" info
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "30选7")
  message(FATAL_ERROR "the unpacked jdx-cli failed (${rc}):\n${out}\n${err}")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
                          "${work}/root/usr/share/metainfo/org.jdx.jdx.metainfo.xml"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli rejects the metainfo:\n${out}")
  endif()
endif()
file(REMOVE_RECURSE "${work}")
