# Builds the .deb and checks it as Debian and a user see it: its fields, the files it
# installs, lintian, the desktop file, the AppStream metainfo, the man pages, and the
# unpacked programs, which find their defaults beside themselves and refuse without them.
#   cmake -DBUILD=... -DSOURCE=... -DVERSION=... -DHOMEPAGE=... [-DLINTIAN=...] [-DMAN=...]
#         [-DDESKTOP_FILE_VALIDATE=...] [-DAPPSTREAMCLI=...] -P CheckPackage.cmake
include("${CMAKE_CURRENT_LIST_DIR}/CheckRun.cmake")
set(work "${BUILD}/package-check")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND cpack -G DEB -B "${work}" --config "${BUILD}/CPackConfig.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}\n${err}")
endif()
file(GLOB deb "${work}/*.deb")

# The control fields.
foreach(field Depends Maintainer Description Homepage Version)
  execute_process(COMMAND dpkg-deb --field "${deb}" ${field} OUTPUT_VARIABLE ${field})
endforeach()
message(STATUS "Depends: ${Depends}")
foreach(needed libqt6widgets6 libsqlite3-0 libcurl4 qt6-translations-l10n)
  if(NOT Depends MATCHES "${needed}")
    message(FATAL_ERROR "the package does not depend on ${needed}: ${Depends}")
  endif()
endforeach()
if(NOT Version MATCHES "^${VERSION}\n" OR NOT Homepage MATCHES "^${HOMEPAGE}\n")
  message(FATAL_ERROR "version or homepage is not the project's: ${Version} ${Homepage}")
endif()

execute_process(COMMAND dpkg -x "${deb}" "${work}/root" RESULT_VARIABLE rc)
set(root "${work}/root")
foreach(file usr/bin/jdx usr/bin/jdx-cli usr/share/applications/org.jdx.jdx.desktop
        usr/share/icons/hicolor/scalable/apps/org.jdx.jdx.svg
        usr/share/metainfo/org.jdx.jdx.metainfo.xml usr/share/man/man1/jdx.1.gz
        usr/share/man/man1/jdx-cli.1.gz usr/share/doc/jdx/copyright
        usr/share/doc/jdx/changelog.gz usr/share/jdx-defaults/Data/jdx-schema.sql)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()

# The programs are stripped and hold no path of the tree they were built in.
set(trees "")
foreach(tree "${SOURCE}" "${BUILD}")
  string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" tree "${tree}")
  string(APPEND trees "${tree}|")
endforeach()
foreach(program jdx jdx-cli)
  file(STRINGS "${root}/usr/bin/${program}" found REGEX "${trees}^\\.symtab$")
  if(found)
    message(FATAL_ERROR "usr/bin/${program} holds a build path or a symbol table: ${found}")
  endif()
endforeach()

# The changelog and the metainfo name the project's version; the metainfo's screenshots
# are those of docs/, published on the project's page.
execute_process(COMMAND gzip -dc "${root}/usr/share/doc/jdx/changelog.gz" OUTPUT_VARIABLE log)
if(NOT log MATCHES "^jdx \\(${VERSION}\\) ")
  message(FATAL_ERROR "the changelog does not start with version ${VERSION}")
endif()
file(READ "${root}/usr/share/metainfo/org.jdx.jdx.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\""
   OR NOT metainfo MATCHES "<url type=\"homepage\">${HOMEPAGE}</url>")
  message(FATAL_ERROR "the metainfo lacks release ${VERSION} or the homepage ${HOMEPAGE}")
endif()
string(REGEX MATCHALL "<image>[^<]*</image>" images "${metainfo}")
if(NOT images)
  message(FATAL_ERROR "the metainfo shows no screenshot")
endif()
foreach(image IN LISTS images)
  string(REGEX REPLACE ".*/([^/<]+)</image>" "\\1" name "${image}")
  if(NOT image MATCHES "<image>${HOMEPAGE}" OR NOT EXISTS "${SOURCE}/docs/${name}")
    message(FATAL_ERROR "the screenshot ${image} is not one of docs/ on the project's page")
  endif()
endforeach()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
                          "${root}/usr/share/metainfo/org.jdx.jdx.metainfo.xml"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli rejects the metainfo:\n${out}")
  endif()
endif()
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE}
                          "${root}/usr/share/applications/org.jdx.jdx.desktop"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR out OR err)
    message(FATAL_ERROR "desktop-file-validate rejects the desktop file:\n${out}${err}")
  endif()
endif()

# "man jdx" and "man jdx-cli" as after installing the package: every section there, and
# no warning from groff.
if(MAN)
  foreach(page jdx jdx-cli)
    execute_process(COMMAND env MANPATH=${root}/usr/share/man MANWIDTH=80 LANG=C.UTF-8
                            ${MAN} --warnings -E UTF-8 -P cat ${page}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR err)
      message(FATAL_ERROR "man ${page} failed (${rc}):\n${err}")
    endif()
    foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES ENVIRONMENT EXAMPLES)
      if(NOT out MATCHES "\n${section}\n")
        message(FATAL_ERROR "man ${page} has no section ${section}:\n${out}")
      endif()
    endforeach()
  endforeach()
else()
  message(STATUS "man is not installed: the man pages are not rendered")
endif()

if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0 "${deb}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "lintian:\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian finds errors or warnings (${rc}):\n${out}\n${err}")
  endif()
else()
  message(STATUS "lintian is not installed: the package is not linted")
endif()

# The unpacked programs, started as a user would.
set(bin "${root}/usr/bin")
expect_run(WHAT "jdx-cli on a new home" STATUS 0 OUTPUT "30选7"
           COMMAND "${bin}/jdx-cli" --home "${work}/home" info)
foreach(program jdx jdx-cli)
  expect_run(WHAT "${program} --version" STATUS 0 OUTPUT "^${program} ${VERSION}\n$"
             COMMAND "${bin}/${program}" --version)
  expect_run(WHAT "${program} --help" STATUS 0 OUTPUT "--home"
             COMMAND "${bin}/${program}" --help)
endforeach()
# Without its defaults the program refuses and creates nothing.
file(RENAME "${root}/usr/share/jdx-defaults" "${root}/usr/share/jdx-moved")
expect_run(WHAT "jdx-cli without defaults" STATUS 1 ERROR "jdx-defaults/Data/jdx-schema.sql"
           COMMAND "${bin}/jdx-cli" --home "${work}/empty" info)
if(EXISTS "${work}/empty")
  message(FATAL_ERROR "jdx-cli without defaults created the home")
endif()
file(REMOVE_RECURSE "${work}")
