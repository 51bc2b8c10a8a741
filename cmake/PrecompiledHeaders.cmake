# Precompiled headers shared by the test programs: GoogleTest and the standard headers nearly every
# test file includes are parsed once a build instead of once a file. The first program that asks
# makes the header with its flags; every later one reuses it, which holds because they all build
# with yy_common_flags and differ only in macros these headers never read.
function(yy_use_test_headers name)
    # Read from a precompiled header, libstdc++'s code no longer counts as a system header for
    # GCC 12, whose known false alarms on inlined std::string copies at -O2 then show (and fail
    # the build) in test files that are quiet when the same headers are read as text.
    target_compile_options(${name} PRIVATE
                           $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow>)
    get_property(owner GLOBAL PROPERTY YY_TEST_HEADERS_OWNER)
    if(owner)
        target_precompile_headers(${name} REUSE_FROM ${owner})
        return()
    endif()
    target_precompile_headers(${name} PRIVATE
        <gtest/gtest.h> <algorithm> <atomic> <chrono> <filesystem> <fstream> <functional> <map>
        <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string> <string_view> <thread>
        <variant> <vector>)
    set_property(GLOBAL PROPERTY YY_TEST_HEADERS_OWNER ${name})
endfunction()
