# quimby_module(NAME DEPS dep...): a static engine library from the .cpp files of the
# calling folder. Components register themselves from static initialisers, so whoever
# links a module links it whole (quimby_link_whole) to keep those registrations.
function(quimby_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(platform_${name} STATIC ${sources})
  target_include_directories(platform_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(platform_${name} PUBLIC quimby_options ${ARG_PUBLIC_LIBS})
  quimby_sanitized_speed(platform_${name})
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(platform_${name} PUBLIC $<LINK_LIBRARY:WHOLE_ARCHIVE,platform_${dep}>)
  endforeach()
endfunction()

# Links libraries whole, so that self-registering components survive the link.
function(quimby_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>)
  endforeach()
endfunction()

# quimby_script_test(NAME [TIMEOUT seconds] COMMAND command...): a script that drives the real
# executables, registered with ctest, without a sound card or a window (default timeout 300 s).
function(quimby_script_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "COMMAND" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy"
                       TIMEOUT ${ARG_TIMEOUT})
endfunction()

# quimby_test(NAME LIBS lib... SOURCES file...): one GoogleTest executable registered with ctest.
function(quimby_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE quimby_options GTest::gtest GTest::gtest_main)
  quimby_link_whole(${name} ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE QUIMBY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Small helpers every test may use (tests/support).
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  include(GoogleTest)
  # NO_PRETTY_VALUES: ctest takes the case names the tests give (tests/support/case_names.h);
  # otherwise it appends each parameter's printed bytes to them.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()
