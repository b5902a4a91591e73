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
