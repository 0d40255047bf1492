# Cross build of the Windows DLL for i686 with Debian's mingw-w64:
#   cmake -S . -B build-windows/i686 --toolchain cmake/toolchains/mingw-i686.cmake
set(mingw_arch i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
