# Where `cmake --install` puts each edition on Linux: the folders Debian's
# plug-in packages use, below the prefix (/usr for the package, /usr/local by
# default), which are the folders hosts search. Each edition's folder installs
# its own files into the folder named here; this file installs the bank and
# the registry value that names its folder. The Windows editions are
# packaged from the cross builds instead (scripts/build-windows.sh).
#   lib/vst/Crumbler2.so            VST 2.4
#   lib/lv2/Crumbler2.lv2/          LV2
#   lib/vst3/Crumbler2.vst3/        VST3, when the build has it
#   lib/clap/Crumbler2.clap         CLAP, when the build has it
#   share/crumbler2/Crumbler2.fxb   the factory bank
#   <sysconf>/xdg/registry/...      the registry value naming the bank's folder,
#                                   for every user (platform/posix/registry_files.cpp)
#   bin/crumbler-host and its manual page
# Plug-in folders are lib/, not the multiarch folder: hosts look there.
if(WIN32)
  return()
endif()
include(GNUInstallDirs)

set(CRUMBLER_INSTALL_VST_DIR lib/vst CACHE STRING "Folder of the VST 2.4 edition, below the prefix")
set(CRUMBLER_INSTALL_LV2_DIR lib/lv2 CACHE STRING "Folder of the LV2 bundle, below the prefix")
set(CRUMBLER_INSTALL_VST3_DIR lib/vst3 CACHE STRING "Folder of the VST3 bundle, below the prefix")
set(CRUMBLER_INSTALL_CLAP_DIR lib/clap CACHE STRING "Folder of the CLAP edition, below the prefix")
set(bank_dir ${CMAKE_INSTALL_DATADIR}/crumbler2)

install(FILES ${CRUMBLER_FACTORY_BANK} DESTINATION ${bank_dir})

# The value holds the bank folder's bytes and the terminator a string value
# carries, which also keeps a line end an editor adds out of the folder.
set(key_below_hive SOFTWARE/quillmoor/Crumbler2)
set(registry_value ${PROJECT_BINARY_DIR}/machine-registry/path)
set(installed_bank_dir ${CMAKE_INSTALL_FULL_DATADIR}/crumbler2)
add_custom_command(OUTPUT ${registry_value}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/machine-registry
  COMMAND printf "%s\\0" ${installed_bank_dir} > ${registry_value}
  COMMENT "Writing the machine-wide registry value"
  VERBATIM)
add_custom_target(crumbler_machine_registry ALL DEPENDS ${registry_value})
install(FILES ${registry_value}
  DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/registry/HKEY_LOCAL_MACHINE/${key_below_hive})
