# How the test programs are compiled.
#
# Their own code only drives the libraries, which are built as the preset says, so it is not
# optimised: -O2 on GoogleTest's and QtTest's macros took most of the time of building them.
#
# GoogleTest or QtTest with Qt Widgets, and the standard headers nearly every test file includes,
# come from a precompiled header parsed once a build instead of once a file. In each family the
# first program makes the header with its flags and every later one reuses it. GCC takes a
# precompiled header only where every macro it was made with is defined alike, so the first
# program of a family must not have macros of its own (the test programs all build with
# yy_common_flags; macros the later ones add are not read by these headers).
set(YY_STANDARD_TEST_HEADERS
    <algorithm> <atomic> <chrono> <filesystem> <fstream> <functional> <map> <memory> <mutex>
    <optional> <set> <sstream> <stdexcept> <string> <string_view> <thread> <variant> <vector>)

function(yy_test_program name family)
    target_compile_options(${name} PRIVATE -O0)
    # Read from a precompiled header, libstdc++'s code no longer counts as a system header for
    # GCC 12, whose known false alarms on inlined std::string copies at -O2 then show (and fail
    # the build) in test files that are quiet when the same headers are read as text.
    set(false_alarms -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
    target_compile_options(${name} PRIVATE "$<$<CXX_COMPILER_ID:GNU>:${false_alarms}>")
    get_property(owner GLOBAL PROPERTY YY_PRECOMPILED_HEADERS_OF_${family})
    if(owner)
        target_precompile_headers(${name} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${name} PRIVATE ${ARGN})
        set_property(GLOBAL PROPERTY YY_PRECOMPILED_HEADERS_OF_${family} ${name})
    endif()
endfunction()

# GoogleTest programs: the unit tests and the process tests in tests/gui.
function(yy_gtest_program name)
    yy_test_program(${name} gtest <gtest/gtest.h> ${YY_STANDARD_TEST_HEADERS})
endfunction()

# QtTest programs of windows, linked with yy_ui.
function(yy_qtest_program name)
    yy_test_program(${name} qtest <QtTest> <QtWidgets> ${YY_STANDARD_TEST_HEADERS})
endfunction()
