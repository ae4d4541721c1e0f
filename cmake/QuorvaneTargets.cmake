# Shared helpers for the project's targets: one warning set, one way to declare a
# subsystem library and its tests.

# The same warnings for every target, with QUORVANE_WERROR on or off (it is checked by
# the compiler launcher, not by -Werror, so that ccache hashes the same flags).
function(quorvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wshadow
    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
endfunction()

# quorvane_library(<name> [LIBS <deps...>] [EXCLUDE <files...>])
# Builds the static library quorvane_<name> from every source in the calling folder
# (and its subfolders, unless NO_RECURSE) but those EXCLUDE names (relative to the
# folder), with the alias Quorvane::<name>. A folder's interfaces are a subfolder with a
# CMakeLists.txt of its own (audio/intf, ...): a library below the rest of it.
function(quorvane_library name)
  cmake_parse_arguments(ARG "NO_RECURSE" "" "LIBS;EXCLUDE" ${ARGN})
  if(ARG_NO_RECURSE)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    # Nested folders with a CMakeLists.txt of their own are libraries of their own.
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list ${nested})
      get_filename_component(dir ${list} DIRECTORY)
      list(FILTER srcs EXCLUDE REGEX "^${dir}/")
    endforeach()
  endif()
  if(ARG_EXCLUDE)
    list(TRANSFORM ARG_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM srcs ${ARG_EXCLUDE})
  endif()
  add_library(quorvane_${name} STATIC ${srcs})
  add_library(Quorvane::${name} ALIAS quorvane_${name})
  set_property(GLOBAL APPEND PROPERTY QUORVANE_LIBRARIES quorvane_${name})
  quorvane_include_interface(quorvane_${name} PUBLIC ${name} ${srcs})
  target_link_libraries(quorvane_${name} PUBLIC ${ARG_LIBS})
  quorvane_warnings(quorvane_${name})
  quorvane_unity(quorvane_${name})
endfunction()

# quorvane_headers(<name> <folder> [LIBS <deps...>])
# A folder of src/ that holds interface headers only, so far (or nothing yet: a room
# prepared for a subsystem to come): the header-only library Quorvane::<name> of those
# headers, linking LIBS.
function(quorvane_headers name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${folder}/*.h)
  # Nested folders with a CMakeLists.txt of their own are libraries of their own.
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${folder}/*/CMakeLists.txt)
  foreach(list ${nested})
    get_filename_component(dir ${list} DIRECTORY)
    list(FILTER headers EXCLUDE REGEX "^${dir}/")
  endforeach()
  add_library(quorvane_${name} INTERFACE)
  add_library(Quorvane::${name} ALIAS quorvane_${name})
  set_property(GLOBAL APPEND PROPERTY QUORVANE_LIBRARIES quorvane_${name})
  quorvane_include_interface(quorvane_${name} INTERFACE ${name} ${headers})
  target_link_libraries(quorvane_${name} INTERFACE ${ARG_LIBS})
endfunction()

# quorvane_include_interface(<target> PUBLIC|INTERFACE <name> <files...>)
# A target's include interface holds its own headers only: a folder in the build tree
# with a link to each of them under its path below src/ ("core/Interface.h"). Its users
# (and the target itself) see those and the interfaces of what they link, so that an
# include of a subsystem that is not linked does not compile.
function(quorvane_include_interface target scope name)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  foreach(file ${ARGN})
    if(file MATCHES "\\.h$")
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${file})
      get_filename_component(folder ${root}/${relative} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${file} ${root}/${relative} SYMBOLIC)
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${root})
  target_include_directories(${target} ${scope} ${root})
endfunction()

# quorvane_tests(<name> LIBS <deps...>)
# In a tests folder: *Test.cpp become the unit executable <name>_tests (label unit),
# *ITest.cpp the integration executable <name>_itests (label integration) and
# *GuiTest.cpp the widget executable <name>_guitests (label gui).
function(quorvane_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  foreach(kind unit integration gui)
    if(kind STREQUAL unit)
      set(pattern "*Test.cpp")
      set(exe ${name}_tests)
    elseif(kind STREQUAL integration)
      set(pattern "*ITest.cpp")
      set(exe ${name}_itests)
    else()
      set(pattern "*GuiTest.cpp")
      set(exe ${name}_guitests)
    endif()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    if(kind STREQUAL unit)
      list(FILTER files EXCLUDE REGEX "(ITest|GuiTest)\\.cpp$")
    endif()
    # Nested test folders with a CMakeLists.txt of their own make their own executables.
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list ${nested})
      get_filename_component(dir ${list} DIRECTORY)
      list(FILTER files EXCLUDE REGEX "^${dir}/")
    endforeach()
    if(NOT files)
      continue()
    endif()
    add_executable(${exe} ${files})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} quorvane_testsupport GTest::gmock GTest::gtest_main)
    if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/(platform|lumetra)(/|$)")
      target_link_libraries(${exe} PRIVATE quorvane_instancestub)
    endif()
    quorvane_warnings(${exe})
    quorvane_unity(${exe})
    # Test code is half of what the build compiles, and its own loops are not what the
    # tests measure: it is compiled with the lighter optimization (the code under test
    # keeps the build's).
    if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
      target_compile_options(${exe} PRIVATE -O1)
    endif()
    # A test's own data files live in data/ beside it; the path is relative to the
    # executable's folder, so that it is the same in every clone (ccache hits).
    file(RELATIVE_PATH data_dir ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/data)
    # The fixtures' scripts (servers on loopback), named the same way.
    file(RELATIVE_PATH fixtures_dir ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/tests/fixtures)
    target_compile_definitions(${exe} PRIVATE QUORVANE_TEST_DATA_DIR="${data_dir}"
      QUORVANE_FIXTURES_DIR="${fixtures_dir}")
    set(env "QUORVANE_TEST=1")
    if(kind STREQUAL gui)
      set(env "QT_QPA_PLATFORM=offscreen")
    endif()
    gtest_discover_tests(${exe}
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${kind} ENVIRONMENT "${env}")
  endforeach()
endfunction()

# quorvane_unity(<target>)
# With QUORVANE_UNITY, the target's C++ sources are compiled in batches of
# QUORVANE_UNITY_BATCH (sixteen: each batch parses the headers once for all its sources,
# and a cold build on two cores is mostly that parsing): at the
# end of the calling folder (after any target_sources and source properties there),
# each batch becomes a file in the build tree that includes its sources by paths
# relative to itself. CMake's own unity build names them by absolute paths, which
# differ from clone to clone and would defeat ccache across folders. Sources with
# compile options, definitions or include folders of their own, or marked
# SKIP_UNITY_BUILD_INCLUSION, are compiled alone.
function(quorvane_unity target)
  if(QUORVANE_UNITY)
    # A deferred call reads its arguments' variables when it runs: the name goes in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _quorvane_unity_batches [[${target}]])")
  endif()
endfunction()

function(_quorvane_unity_batches target)
  set(batch_size ${QUORVANE_UNITY_BATCH})
  get_target_property(sources ${target} SOURCES)
  set(batched)
  set(rest)
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$")
      list(APPEND rest ${source})
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE)
    set(own FALSE)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS
        COMPILE_FLAGS INCLUDE_DIRECTORIES GENERATED HEADER_FILE_ONLY)
      get_source_file_property(value ${source} ${property})
      if(value)
        set(own TRUE)
      endif()
    endforeach()
    if(own)
      list(APPEND rest ${source})
    else()
      list(APPEND batched ${path})
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  # The includers of the hub headers (QUORVANE_UNITY_HUBS) are grouped by the set of hubs
  # they reach, the groups in Gray-code order (none, the first, the first and the second,
  # the second, ...: each next to one that differs in one hub), and the batches cut from
  # that order: a group begins a batch of its own unless the batch before holds fewer than
  # three eighths of a batch, which then takes the group's first sources in. Touching a hub
  # recompiles the batches of its includers and a few at the edges of their run, and the
  # target keeps about as many batches as without the groups.
  get_property(hub_count GLOBAL PROPERTY QUORVANE_UNITY_HUB_COUNT)
  set(groups plain)
  set(group_plain ${batched})
  if(hub_count)
    math(EXPR last_step "(1 << ${hub_count}) - 1")
    foreach(step RANGE 1 ${last_step})
      math(EXPR hub_set "${step} ^ (${step} >> 1)")
      get_property(reaching GLOBAL PROPERTY QUORVANE_UNITY_HUB_SOURCES_${hub_set})
      if(reaching)
        # The set's sources that the target compiles.
        set(outside ${reaching})
        list(REMOVE_ITEM outside ${batched})
        set(group ${reaching})
        if(outside)
          list(REMOVE_ITEM group ${outside})
        endif()
        if(group)
          list(APPEND groups ${hub_set})
          set(group_${hub_set} ${group})
          list(REMOVE_ITEM group_plain ${group})
        endif()
      endif()
    endforeach()
  endif()
  math(EXPR least "${batch_size} * 3 / 8")
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(index 0)
  set(units)
  set(content)
  set(in_batch 0)
  foreach(group ${groups})
    set(group_begins TRUE)
    foreach(path ${group_${group}})
      if(in_batch EQUAL batch_size OR (group_begins AND in_batch GREATER_EQUAL least))
        _quorvane_unity_write(${folder}/unity_${index}.cpp "${content}")
        list(APPEND units ${folder}/unity_${index}.cpp)
        math(EXPR index "${index} + 1")
        set(content)
        set(in_batch 0)
      endif()
      set(group_begins FALSE)
      file(RELATIVE_PATH relative ${folder} ${path})
      string(APPEND content "#include \"${relative}\"\n")
      math(EXPR in_batch "${in_batch} + 1")
    endforeach()
  endforeach()
  if(in_batch GREATER 0)
    _quorvane_unity_write(${folder}/unity_${index}.cpp "${content}")
    list(APPEND units ${folder}/unity_${index}.cpp)
  endif()
  # The batched sources leave the target's own list (a source property would reach the
  # other targets of the folder that compile the same file).
  set_property(TARGET ${target} PROPERTY SOURCES ${rest} ${units})
  # GCC takes every source after the first of a batch as a header and warns of fixtures
  # in anonymous namespaces there, which is how the tests are written.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-Wno-subobject-linkage>)
endfunction()

# Writes the file only when its content changes, so that a new configuration does not
# rebuild the batches.
function(_quorvane_unity_write file content)
  set(header "// Made by the build: compiles these sources as one translation unit.\n")
  set(old)
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL "${header}${content}")
    file(WRITE ${file} "${header}${content}")
  endif()
endfunction()

# quorvane_check_link_cycles(<targets...>)
# Fails the configuration when the links between the given library targets (their
# LINK_LIBRARIES, or INTERFACE_LINK_LIBRARIES for header-only ones; aliases resolved, other
# libraries ignored) close a circle, and names the two targets whose link closes it and
# the way back between them.
function(quorvane_check_link_cycles)
  set(targets ${ARGN})
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    set(edges)
    foreach(link ${links})
      if(NOT link OR NOT TARGET ${link})
        continue()
      endif()
      get_target_property(aliased ${link} ALIASED_TARGET)
      if(aliased)
        set(link ${aliased})
      endif()
      if(link IN_LIST targets AND NOT link IN_LIST edges)
        list(APPEND edges ${link})
      endif()
    endforeach()
    set(_links_${target} ${edges})
  endforeach()
  # Depth first, without recursion: a stack of open targets and, per target, the index of
  # the next link to follow.
  set(done)
  foreach(start ${targets})
    if(start IN_LIST done)
      continue()
    endif()
    set(stack ${start})
    set(_next_${start} 0)
    while(stack)
      list(GET stack -1 node)
      list(LENGTH _links_${node} count)
      if(_next_${node} LESS count)
        list(GET _links_${node} ${_next_${node}} link)
        math(EXPR _next_${node} "${_next_${node}} + 1")
        if(link IN_LIST stack)
          list(FIND stack ${link} at)
          list(SUBLIST stack ${at} -1 path)
          list(APPEND path ${link})
          list(JOIN path " -> " way)
          message(FATAL_ERROR "The library targets link in a circle: ${node} links ${link}, "
            "which links back to ${node} (${way}). Move the code the lower one uses into it "
            "or give it a seam (a creator or service it is handed) instead of the link.")
        endif()
        if(NOT link IN_LIST done)
          list(APPEND stack ${link})
          set(_next_${link} 0)
        endif()
      else()
        list(POP_BACK stack)
        list(APPEND done ${node})
      endif()
    endwhile()
  endforeach()
endfunction()
