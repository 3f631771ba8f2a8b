# Warning and sanitizer flags shared by every target of the project.
add_library(korv_options INTERFACE)
add_library(korv::options ALIAS korv_options)

if(MSVC)
  target_compile_options(korv_options INTERFACE /W4 /permissive- /utf-8)
  if(KORV_WERROR)
    target_compile_options(korv_options INTERFACE /WX)
  endif()
else()
  target_compile_options(korv_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
    -Wformat=2 -Wimplicit-fallthrough)
  if(KORV_WERROR)
    target_compile_options(korv_options INTERFACE -Werror)
  endif()
  if(KORV_SANITIZE)
    target_compile_options(korv_options INTERFACE
      -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(korv_options INTERFACE -fsanitize=address,undefined)
  endif()
endif()
target_compile_definitions(korv_options INTERFACE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
