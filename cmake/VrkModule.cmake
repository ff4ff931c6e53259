# A folder that holds both kinds splits them by name alone: its windows
# (frm*.cpp) and its other Qt pieces (*Qt.cpp) form the Qt library, every
# other .cpp the plain one:
#   vrk_library(<plain> DEPS ... EXCLUDE ${VRK_QT_SOURCES})
#   vrk_library(<plain>_ui QT SOURCES ${VRK_QT_SOURCES} DEPS <plain> ...)
# Folders wholly of Qt (platform/qt, shell ...) take every .cpp.
set(VRK_QT_SOURCES frm*.cpp *Qt.cpp)

# vrk_library(<name> [QT] [DEPS <targets>...] [SOURCES <patterns>...] [EXCLUDE <patterns>...])
# One static library from every .cpp in the calling folder (not its subfolders).
# SOURCES narrows that to the files matching its patterns (e.g. frm*.cpp) and
# EXCLUDE leaves matching files out, so one folder can hold two libraries.
function(vrk_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS;SOURCES;EXCLUDE" ${ARGN})
  # Held to the naming rule above, so a file lands in the library its name says.
  set(split_qt FALSE)
  if(ARG_QT AND ARG_SOURCES)
    set(split_qt TRUE)
  endif()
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
  foreach(src IN LISTS sources)
    get_filename_component(file ${src} NAME)
    string(REGEX MATCH "^frm.*\\.cpp$|Qt\\.cpp$" qt_named "${file}")
    if(NOT ARG_QT AND qt_named)
      message(FATAL_ERROR "${name} is plain C++ but holds ${file}: windows (frm*.cpp) and other Qt pieces "
                          "(*Qt.cpp) belong in the folder's Qt library")
    elseif(split_qt AND NOT qt_named)
      message(FATAL_ERROR "${name} is the Qt library of a folder with a plain one but holds ${file}: "
                          "name a window frm*.cpp and another Qt piece *Qt.cpp")
    endif()
  endforeach()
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
  # What vrk_enforce_layers checks: the folder and the files of the library;
  # the first library of a folder answers for its headers without a source too.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(checked ${sources} ${headers})
  get_property(first_of_folder GLOBAL PROPERTY VRK_FOLDER_LIBRARY_${folder})
  if(NOT first_of_folder)
    set_property(GLOBAL PROPERTY VRK_FOLDER_LIBRARY_${folder} ${name})
    file(GLOB all_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(header IN LISTS all_headers)
      string(REGEX REPLACE "\\.h$" ".cpp" source ${header})
      if(NOT EXISTS ${source})
        list(APPEND checked ${header})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES checked)
  endif()
  set_target_properties(${name} PROPERTIES VRK_FOLDER "${folder}" VRK_CHECKED_FILES "${checked}")
  set_property(GLOBAL APPEND PROPERTY VRK_LIBRARIES ${name})
  if(NOT ARG_QT)
    set_property(GLOBAL APPEND PROPERTY VRK_PLAIN_LIBRARIES ${name})
  endif()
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
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vrk_test_plain_main GTest::gtest)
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

# The layers, as the build enforces them. Before a library compiles, every
# "#include" of its files is checked against the folders of the libraries it
# builds on (directly or not) and its own: an include of any other folder of
# ours fails the build (cmake/CheckIncludes.cmake), and so does a library
# that links one it must never build on: <folder prefix>|<prefixes refused>.
set(VRK_FORBIDDEN_LAYERS
  "base|platform core design calc cost reports master shell programs tools"
  "platform|core design calc cost reports master shell programs tools"
  "core|design calc cost reports master shell programs tools"
  "calc|design shell programs"
  "cost|design shell programs"
  "reports|design shell programs"
  "design|shell programs"
  "master|shell programs")

function(vrk_layer_closure name out)
  get_property(libraries GLOBAL PROPERTY VRK_LIBRARIES)
  set(seen ${name})
  set(queue ${name})
  while(queue)
    list(POP_FRONT queue target)
    get_target_property(deps ${target} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      if(dep IN_LIST libraries AND NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(vrk_enforce_layers)
  get_property(libraries GLOBAL PROPERTY VRK_LIBRARIES)
  set(all_folders)
  foreach(library IN LISTS libraries)
    get_target_property(folder ${library} VRK_FOLDER)
    list(APPEND all_folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES all_folders)
  foreach(library IN LISTS libraries)
    vrk_layer_closure(${library} closure)
    get_target_property(own ${library} VRK_FOLDER)
    set(folders)
    foreach(target IN LISTS closure)
      get_target_property(folder ${target} VRK_FOLDER)
      list(APPEND folders ${folder})
      foreach(rule IN LISTS VRK_FORBIDDEN_LAYERS)
        string(REPLACE "|" ";" parts "${rule}")
        list(GET parts 0 layer)
        list(GET parts 1 refused)
        string(REPLACE " " ";" refused "${refused}")
        if(own STREQUAL layer OR own MATCHES "^${layer}/")
          foreach(prefix IN LISTS refused)
            if(folder STREQUAL prefix OR folder MATCHES "^${prefix}/")
              message(FATAL_ERROR "${library} (${own}/) builds on ${target} (${folder}/): ${layer}/ never builds on ${prefix}/")
            endif()
          endforeach()
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    get_target_property(files ${library} VRK_CHECKED_FILES)
    set(list_file ${CMAKE_BINARY_DIR}/layers/${library}.cmake)
    file(CONFIGURE OUTPUT ${list_file} CONTENT
      "set(LIBRARY ${library})\nset(ALLOWED \"${folders}\")\nset(LIBRARY_FOLDERS \"${all_folders}\")\nset(FILES \"${files}\")\n")
    set(stamp ${CMAKE_BINARY_DIR}/layers/${library}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp}
              -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
      DEPENDS ${files} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
      COMMENT "Checking the includes of ${library}"
      VERBATIM)
    add_custom_target(${library}_includes DEPENDS ${stamp})
    add_dependencies(${library} ${library}_includes)
  endforeach()
endfunction()
