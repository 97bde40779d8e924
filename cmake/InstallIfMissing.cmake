# Run at install time with TAVORIN_KEPT_FILE set: installs that file into the install folder only
# when no file of its name is there. Once installed the file is the user's (the password file holds
# the password the user chose), so a later install leaves it as it is.
get_filename_component(name "${TAVORIN_KEPT_FILE}" NAME)
set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${name}")
if(EXISTS "${installed}" OR IS_SYMLINK "${installed}")
  message(STATUS "Kept: ${installed}")
else()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE FILE FILES "${TAVORIN_KEPT_FILE}")
endif()
