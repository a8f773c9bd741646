# SPDX-License-Identifier: Zlib
# Included into freeglut's own CMake project (CMAKE_PROJECT_INCLUDE) by
# windows/buildFreeglut.sh: the DLL is named freeglut.dll, the name the
# programs import, rather than mingw's default libfreeglut.dll.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
