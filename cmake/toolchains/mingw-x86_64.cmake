# Cross build of the Windows DLL for x86_64 with Debian's mingw-w64:
#   cmake -S . -B build-windows/x86_64 --toolchain cmake/toolchains/mingw-x86_64.cmake
set(mingw_arch x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
