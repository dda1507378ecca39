# cmake --install: the program (two files and its two modules), its desktop entry (opening HTML files), its
# icon in the hicolor theme and its manual page.
include(GNUInstallDirs)

# The program that has the widgets stays beside the one that hands over to it,
# and the modules they open beside both.
install(TARGETS tessalyn tessalyn-windows RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tessalyn-pictures tessalyn-svg LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/tessalyn.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/tessalyn.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/resources/tessalyn.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
