# Installing the game as a Linux game, and its Debian package (`make package`):
#   /usr/games/kestrelle, /usr/games/kestrelle-headless       the executables
#   /usr/share/games/kestrelle/                                 the data folder (read only)
#   /usr/share/applications/kestrelle.desktop, the hicolor icon, the manual pages,
#   /usr/share/doc/kestrelle/copyright and changelog.gz
# The executables find the data folder through the path from their folder to it, compiled in
# here (see data/user_files.h for the whole lookup order).

set(KESTRELLE_INSTALL_BINDIR games)
set(KESTRELLE_INSTALL_DATADIR share/games/kestrelle)
file(RELATIVE_PATH data_from_bin /x/${KESTRELLE_INSTALL_BINDIR} /x/${KESTRELLE_INSTALL_DATADIR})
target_compile_definitions(kestrelle_data PRIVATE KESTRELLE_DATA_RELATIVE_PATH="${data_from_bin}")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

install(TARGETS kestrelle RUNTIME DESTINATION ${KESTRELLE_INSTALL_BINDIR})
if(TARGET kestrelle-headless)
  install(TARGETS kestrelle-headless RUNTIME DESTINATION ${KESTRELLE_INSTALL_BINDIR})
endif()

if(KESTRELLE_DATA AND KESTRELLE_GAME_DIR)
  # The program folder of the build, less the executables and the demo script.
  install(DIRECTORY ${KESTRELLE_GAME_DIR}/ DESTINATION ${KESTRELLE_INSTALL_DATADIR}
          FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
          PATTERN kestrelle EXCLUDE PATTERN kestrelle-headless EXCLUDE PATTERN demo.script EXCLUDE)
endif()

set(package_dir ${CMAKE_BINARY_DIR}/packaging)
install(FILES packaging/kestrelle.desktop DESTINATION share/applications)
install(FILES content/images/kestrel_mark.svg DESTINATION share/icons/hicolor/scalable/apps RENAME kestrelle.svg)
install(FILES packaging/copyright DESTINATION share/doc/kestrelle)

# Compressed documents (the manual pages and the changelog), made reproducibly with gzip -n.
find_program(GZIP_PROGRAM gzip)
set(compressed)
foreach(pair packaging/kestrelle.6:man6/kestrelle.6.gz packaging/kestrelle-headless.6:man6/kestrelle-headless.6.gz
             packaging/changelog:changelog.gz)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 source)
  list(GET pair 1 output)
  set(output ${package_dir}/${output})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND sh -c "${GZIP_PROGRAM} -9 -n -c \"$1\" > \"$2\"" gzip ${CMAKE_SOURCE_DIR}/${source} ${output}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source}
    VERBATIM)
  list(APPEND compressed ${output})
endforeach()
add_custom_target(package_documents ALL DEPENDS ${compressed})
install(FILES ${package_dir}/man6/kestrelle.6.gz ${package_dir}/man6/kestrelle-headless.6.gz DESTINATION share/man/man6)
install(FILES ${package_dir}/changelog.gz DESTINATION share/doc/kestrelle)

# Size-named PNG icons beside the scalable one, for menus that want pixels.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icons)
  foreach(size 48 128 256)
    set(icon ${package_dir}/icons/${size}x${size}/kestrelle.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --format png --output ${icon}
              ${CMAKE_SOURCE_DIR}/content/images/kestrel_mark.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/content/images/kestrel_mark.svg
      VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(package_icons ALL DEPENDS ${icons})
endif()

# Packaging installs what the build made; it does not build (`make package` builds first).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrelle)
set(CPACK_PACKAGE_VENDOR Halvenor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kestrelle developers <kestrelle@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual shop game: serve the clients of a chain of town shops")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Clients walk up to the stations of your shop and order two or three items;
find them on the shelves, play a small minigame now and then, and collect the
money before their patience runs out. Between levels you move over a town map,
read the story, furnish a room and play eleven kinds of minigames.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
