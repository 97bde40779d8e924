# Files that ship beside the executable: the password file holding the first-use password and the
# user manual in PDF, both made at build time, the diary's alert sound and the FatturaPA schema that
# every invoice file is validated against before it is written.

add_executable(make_password_file ${CMAKE_SOURCE_DIR}/tools/make_password_file.cpp)
target_link_libraries(make_password_file PRIVATE tavorin_core)
set_target_properties(make_password_file PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_executable(make_manual ${CMAKE_SOURCE_DIR}/tools/make_manual.cpp)
target_link_libraries(make_manual PRIVATE tavorin_core Qt6::Gui)
set_target_properties(make_manual PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The first-use password file is made in a staging folder, from which only an install takes it: the
# build folder holds no file of a user's work.
set(TAVORIN_STAGING_DIR ${CMAKE_BINARY_DIR}/data)
set(TAVORIN_PASSWORD_FILE ${TAVORIN_STAGING_DIR}/unins000.dll)
set(TAVORIN_MANUAL_FILE ${TAVORIN_OUTPUT_DIR}/Guida.pdf)

add_custom_command(
  OUTPUT ${TAVORIN_PASSWORD_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVORIN_STAGING_DIR}
  COMMAND make_password_file ${TAVORIN_PASSWORD_FILE}
  DEPENDS make_password_file
  COMMENT "Writing the first-use password file"
  VERBATIM)

add_custom_command(
  OUTPUT ${TAVORIN_MANUAL_FILE}
  COMMAND make_manual ${TAVORIN_MANUAL_FILE}
  DEPENDS make_manual
  COMMENT "Writing the user manual"
  VERBATIM)

# The diary's imminent-deadline chime: a small MP3 kept with the sources.
set(TAVORIN_ALERT_SOUND ${TAVORIN_OUTPUT_DIR}/Avviso.mp3)
add_custom_command(
  OUTPUT ${TAVORIN_ALERT_SOUND}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/Avviso.mp3 ${TAVORIN_ALERT_SOUND}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/Avviso.mp3
  COMMENT "Placing the alert sound beside the executable"
  VERBATIM)

# The tax agency's schema of the electronic invoice, with the XML-signature schema it imports from
# beside it; the tests, which run from the same folder, find it there too.
set(TAVORIN_SCHEMA_FILES "")
foreach(schema Schema_del_file_xml_FatturaPA_versione_1.2.xsd xmldsig-core-schema.xsd)
  add_custom_command(
    OUTPUT ${TAVORIN_OUTPUT_DIR}/${schema}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/fatturapa/${schema} ${TAVORIN_OUTPUT_DIR}/${schema}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/fatturapa/${schema}
    COMMENT "Placing ${schema} beside the executable"
    VERBATIM)
  list(APPEND TAVORIN_SCHEMA_FILES ${TAVORIN_OUTPUT_DIR}/${schema})
endforeach()

add_custom_target(tavorin_data_files ALL DEPENDS ${TAVORIN_PASSWORD_FILE} ${TAVORIN_MANUAL_FILE} ${TAVORIN_ALERT_SOUND}
  ${TAVORIN_SCHEMA_FILES})
add_dependencies(tavorin tavorin_data_files)

# The program keeps its data in its own folder, so it is installed into a folder of its own with what
# ships beside it, and that folder holds the shop's work. An install over a folder in use replaces
# the executable, the manual, the alert sound and the schema, which no work changes; the password file only goes
# where none is, since it holds the password the user chose. The settings, record and export files
# are the user's alone: no rule names them, so an install never touches them.
install(TARGETS tavorin RUNTIME DESTINATION .)
install(FILES ${TAVORIN_MANUAL_FILE} ${TAVORIN_ALERT_SOUND} ${TAVORIN_SCHEMA_FILES} DESTINATION .)
install(CODE "set(TAVORIN_KEPT_FILE [[${TAVORIN_PASSWORD_FILE}]])")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallIfMissing.cmake)
