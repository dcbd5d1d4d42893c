# The browser edition's toolchain: Debian's clang 14 for wasm32-wasi with its wasm libc++ and
# wasi-libc. Used with -DCMAKE_TOOLCHAIN_FILE=cmake/Wasm32Wasi.cmake (make web does).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
# The compiler checks cannot run a wasm program.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(VARNOLT_WASM_CLANG_INCLUDE /usr/lib/llvm-14/lib/clang/14.0.6/include CACHE PATH "clang's own headers")
# Only the wasm headers: a host header found by accident would compile and then misbehave.
# No exceptions: Debian's wasm libc++abi has none. SIMD: every current browser runs it.
set(CMAKE_CXX_FLAGS_INIT
    "-nostdinc -nostdinc++ -isystem /usr/include/wasm32-wasi/c++/v1 -isystem ${VARNOLT_WASM_CLANG_INCLUDE} -isystem /usr/include/wasm32-wasi -fno-exceptions -msimd128")
# A reactor: the page calls into the module, which has no main. A PlayWorld alone is about
# 67 KB, so the stack is 1 MB and placed first, where an overflow traps instead of silently
# overwriting static data.
set(VARNOLT_WASM_STACK_BYTES 1048576 CACHE STRING "The module's stack")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-mexec-model=reactor -Wl,--stack-first -Wl,-z,stack-size=${VARNOLT_WASM_STACK_BYTES}")
# The link line leaves out the compile flags: with -O, clang would run wasm-opt itself without
# the feature flags, which breaks a SIMD build. The build runs wasm-opt afterwards instead.
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_CXX_COMPILER> --target=wasm32-wasi --sysroot=/usr <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")

set(VARNOLT_FILE_LAYER memory CACHE STRING "The core's file layer: posix or memory")
set(VARNOLT_BUILD_GUI OFF CACHE BOOL "")
set(VARNOLT_BUILD_TESTS OFF CACHE BOOL "")
set(VARNOLT_BUILD_WEB ON CACHE BOOL "")
