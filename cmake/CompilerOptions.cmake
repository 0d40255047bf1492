# Options every target of the project builds with, as one interface target.
add_library(crumbler_options INTERFACE)
target_include_directories(crumbler_options INTERFACE ${PROJECT_SOURCE_DIR})

target_compile_options(crumbler_options INTERFACE
  -Wall -Wextra -Wpedantic
  -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  -Wformat=2 -Wimplicit-fallthrough
  # The chain's arithmetic is single precision to the operation: flag every
  # silent widening or narrowing between float and double.
  -Wdouble-promotion -Wfloat-conversion
  # The chain is exact to the rounding of each operation: no fused
  # multiply-add, no reassociation.
  -ffp-contract=off -fno-fast-math)
if(NOT WIN32)
  # A PE module exports only what its .def file names.
  target_compile_options(crumbler_options INTERFACE -fvisibility=hidden -fvisibility-inlines-hidden)
endif()

if(CRUMBLER_WERROR)
  target_compile_options(crumbler_options INTERFACE -Werror)
endif()

# 32-bit x86 would otherwise compute with x87 registers and round differently.
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "i.86|x86|X86|AMD64|x86_64")
  target_compile_options(crumbler_options INTERFACE -msse2 -mfpmath=sse)
endif()

if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  # What 32-bit Windows guarantees is less than GCC assumes there: the C run
  # time's malloc aligns to 8 bytes, not 16, so any object aligned beyond 8
  # must come from the aligned operator new; and hosts built by other
  # compilers call in with the stack aligned to 4 bytes only, so every
  # function that keeps SSE values on the stack must realign it first,
  # whatever the compiler's default.
  target_compile_options(crumbler_options INTERFACE -faligned-new=8 -mincoming-stack-boundary=2)
endif()

if(WIN32)
  # No run-time DLLs beside the plug-in: the C++ and GCC support libraries go
  # into every module, which then imports only the system's DLLs.
  target_link_options(crumbler_options INTERFACE -static -static-libgcc -static-libstdc++)
endif()

if(CRUMBLER_SANITIZE)
  target_compile_options(crumbler_options INTERFACE
    -fsanitize=${CRUMBLER_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(crumbler_options INTERFACE -fsanitize=${CRUMBLER_SANITIZE})
endif()

# Checks at the host boundary report themselves in debug and test builds.
target_compile_definitions(crumbler_options INTERFACE $<$<CONFIG:Debug>:CRUMBLER_CHECKS>)
