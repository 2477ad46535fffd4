# One precompiled header for every program and library of the build: nearly all of a compile here is
# reading the toolkit's headers, the same few hundred of them in each of some three hundred sources.
# The header is made once, by the target vbw_pch, and every other target reuses it; they all share
# the compile flags, which the compiler checks when it loads the header.

add_library(vbw_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp)
target_link_libraries(vbw_pch PRIVATE Qt6::Widgets Qt6::Network)
# The test library's headers too, but not its definitions: those name each test's own folders, and a
# definition that differs from the header's is refused (the tests look up no data by those folders).
target_include_directories(vbw_pch PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_precompile_headers(vbw_pch PRIVATE
  <QtWidgets/QtWidgets> <QtNetwork/QLocalServer> <QtNetwork/QLocalSocket> <QtTest/QtTest>
  <algorithm> <array> <deque> <functional> <map> <memory> <optional> <set> <string> <vector>)

# vbw_precompiled(DIR): every library and program made in DIR and below reuses the header.
function(vbw_precompiled dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    # A program of plain C++ links no library; it is built without the toolkit's flags (which the
    # header was made with), and gains nothing from its headers.
    get_target_property(libraries ${t} LINK_LIBRARIES)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$" AND libraries AND NOT t STREQUAL vbw_pch)
      target_precompile_headers(${t} REUSE_FROM vbw_pch)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    vbw_precompiled(${sub})
  endforeach()
endfunction()
