# vrk_library(<name> [QT] [DEPS <targets>...] [SOURCES <patterns>...] [EXCLUDE <patterns>...])
# One static library from every .cpp in the calling folder (not its subfolders).
# SOURCES narrows that to the files matching its patterns (e.g. frm*.cpp) and
# EXCLUDE leaves matching files out, so one folder can hold two libraries.
function(vrk_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS;SOURCES;EXCLUDE" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES *.cpp)
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_SOURCES})
  if(ARG_EXCLUDE)
    list(TRANSFORM ARG_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    file(GLOB excluded CONFIGURE_DEPENDS ${ARG_EXCLUDE})
    if(excluded)
      list(REMOVE_ITEM sources ${excluded})
    endif()
  endif()
  # Each source's own header is listed too, so AUTOMOC always sees its Q_OBJECT class.
  set(headers)
  foreach(src IN LISTS sources)
    string(REGEX REPLACE "\\.cpp$" ".h" header ${src})
    if(EXISTS ${header})
      list(APPEND headers ${header})
    endif()
  endforeach()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport Qt6::Network)
    vrk_automoc_rescan(${name} ${sources} ${headers})
  endif()
endfunction()

# With Ninja the meta-object compiler reruns only when a file it scanned
# before changes, not when a file joins or leaves the target, so a new class
# would link without its meta-object code ("undefined reference to vtable").
# When the target's file list differs from the last configure's, its stamp
# is removed, which makes it run again.
function(vrk_automoc_rescan name)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}_automoc_files.txt)
  list(JOIN ARGN "\n" content)
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${list_file} "${content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# vrk_test(<name> [QT] [DEPS <targets>...])
# One test program from every .cpp in the calling folder; QT tests run on the offscreen platform.
function(vrk_test name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vrk_test_qt_main GTest::gtest)
    vrk_automoc_rescan(${name} ${sources})
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE VRK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             VRK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # The Qt-free programs carry the label "plain": the sanitizer build runs those.
  set(label window)
  if(NOT ARG_QT)
    set(label plain)
    set_property(GLOBAL APPEND PROPERTY VRK_PLAIN_TESTS ${name})
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()

# vrk_benchmark(<name> DEPS <targets>...): built when Google Benchmark is present, never run by ctest.
function(vrk_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()
