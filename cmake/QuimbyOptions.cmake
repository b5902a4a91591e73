# Warnings and sanitizers shared by every target of the project.
add_library(quimby_options INTERFACE)
target_compile_options(quimby_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(QUIMBY_WERROR)
  target_compile_options(quimby_options INTERFACE -Werror)
endif()
if(QUIMBY_SANITIZE)
  target_compile_options(quimby_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quimby_options INTERFACE -fsanitize=address,undefined)
endif()
# quimby_sanitized_speed(TARGET): under the sanitizers the engine, the game and the fuzz
# targets are compiled -O1 on top of Debug (asserts stay on). Unoptimised, ASan and libFuzzer's
# coverage run the JSON readers tens of times slower, which starves the fuzz targets sharing
# this build and slows the tests that drive the game. The test sources stay unoptimised: they
# are half of the compile, and -O1 there would double it.
function(quimby_sanitized_speed target)
  if(QUIMBY_SANITIZE)
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# Line tables only: stack traces and sanitizer reports keep their file:line, while compiles and
# links get quicker and a build folder a fraction of the size (CI builds this way).
if(QUIMBY_LINE_TABLES)
  target_compile_options(quimby_options INTERFACE -g1)
endif()

# lld links the test executables, which each take in the whole game, several times faster than
# the default linker.
if(QUIMBY_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QUIMBY_HAVE_LLD)
  if(QUIMBY_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
