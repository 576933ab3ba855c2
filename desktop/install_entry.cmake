# Run by cmake --install: the desktop entry names the launcher where it is installed.
set(LORVIK_START "${CMAKE_INSTALL_PREFIX}/bin/lorvik-start")
configure_file("${CMAKE_CURRENT_LIST_DIR}/lorvik.desktop.in"
               "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/lorvik.desktop" @ONLY)
message(STATUS "Installing: $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/lorvik.desktop")
