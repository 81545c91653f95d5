# The Debian package (`make package`, or `cpack -G DEB` in the build folder): what `cmake --install`
# installs, under /usr, its dependencies computed from the binaries by dpkg-shlibdeps. The desktop
# menu, the MIME database and the icon cache pick up the new files through Debian's own triggers.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pelkor")
set(CPACK_PACKAGE_CONTACT "Pelkor developers <pelkor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drive 18-channel servo controllers over a serial line")
# The long description, in lines as Debian shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Pelkor drives 18-channel hobby servo controllers over a serial line, for"
  "robots and animatronics: move each servo live from the window, compose"
  "sequences of up to 2000 scenes and save them as a project, play them from"
  "the computer or upload them to the controller's RAM or EEPROM, and"
  "configure the controller. pelkorctl does the same from scripts.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# wx's own texts (stock buttons such as the progress dialog's Cancel) in the window's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wx3.2-i18n")
include(CPack)
