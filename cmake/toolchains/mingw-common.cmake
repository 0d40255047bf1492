# What both mingw-w64 toolchain files share; each sets mingw_arch first.
# The flags the plug-in depends on (SSE arithmetic on i686, static run-time
# libraries) are target options in the project, not set here, so that a
# CMAKE_CXX_FLAGS given on the command line cannot drop them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${mingw_arch})

# The win32 thread model needs no threads DLL beside the plug-in.
set(mingw_triplet ${mingw_arch}-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-win32)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-win32)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs this toolchain builds run here under Wine: ctest starts each
# test program through it, and GoogleTest's discovery lists its cases so.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh)
