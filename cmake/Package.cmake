# The Debian package: `scripts/build && cpack --config build/CPackConfig.cmake` leaves it in build/.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolva)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGE_CONTACT "The Tolva developers <hello@tolva.example>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION
    "Tolva lives in the tray. Select text in any application, run a prompt on it,\n"
    "and the answer replaces the selection. It also has quick chat, screenshots,\n"
    "screen recording and dictation.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries are read from the binaries. Named here is only what is loaded, run or asked at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libpulse0, qt6-qpa-plugins, qt6-image-formats-plugins, ca-certificates, xdg-utils, at-spi2-core, fonts-inter, fonts-quicksand, fonts-jetbrains-mono")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-color-emoji, speech-dispatcher, speech-dispatcher-espeak-ng, gnome-keyring | libkf5wallet-bin")

include(CPack)
