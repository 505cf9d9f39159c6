# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads, so std::thread works).
# The prefix holding the cross-built Qt, OpenSSL, FreeTDS, libxlsxwriter and GoogleTest comes from
# the environment because CMake reads this file again, without the cache, for every try_compile.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)

if(DEFINED ENV{BREVIO_MINGW_PREFIX})
  set(_prefix "$ENV{BREVIO_MINGW_PREFIX}")
else()
  set(_prefix "$ENV{HOME}/.cache/brevio-mingw")
endif()

set(CMAKE_FIND_ROOT_PATH "${_prefix}" /usr/${_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
