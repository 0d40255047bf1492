# GoogleTest for a target that has none installed (the Windows builds): built
# here from Debian's sources (the googletest package) with the project's
# compiler, as the target GTest::gtest that find_package(GTest) gives natively.
set(CRUMBLER_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH
  "GoogleTest's sources, for builds whose target has no GoogleTest installed")
if(NOT EXISTS ${CRUMBLER_GOOGLETEST_SOURCE}/src/gtest-all.cc)
  message(FATAL_ERROR "No GoogleTest sources in ${CRUMBLER_GOOGLETEST_SOURCE}: "
    "install Debian's googletest package (scripts/setup-debian.sh --windows)")
endif()

add_library(crumbler_gtest STATIC ${CRUMBLER_GOOGLETEST_SOURCE}/src/gtest-all.cc)
target_include_directories(crumbler_gtest SYSTEM PUBLIC ${CRUMBLER_GOOGLETEST_SOURCE}/include)
target_include_directories(crumbler_gtest PRIVATE ${CRUMBLER_GOOGLETEST_SOURCE})
# Every file that includes GoogleTest's headers must see the same stand-in.
target_compile_options(crumbler_gtest PUBLIC
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/gtest_notification.h")
add_library(GTest::gtest ALIAS crumbler_gtest)
