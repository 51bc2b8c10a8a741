# One INTERFACE target carries the flags every target of ours builds with.
add_library(yy_common_flags INTERFACE)
target_compile_features(yy_common_flags INTERFACE cxx_std_20)
target_compile_options(yy_common_flags INTERFACE -Wall -Wextra)
if(YY_WARNINGS_AS_ERRORS)
    target_compile_options(yy_common_flags INTERFACE -Werror)
endif()
target_compile_definitions(yy_common_flags INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT)
if(YY_BUILD_FUZZ)
    # Coverage for libFuzzer in every library; the fuzz targets link the fuzzer's main.
    target_compile_options(yy_common_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(YY_SANITIZE)
    target_compile_options(yy_common_flags INTERFACE -fsanitize=address,undefined
                                                     -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(yy_common_flags INTERFACE -fsanitize=address,undefined)
endif()
# lld links the many test programs several times faster than the GNU linker.
find_program(YY_LLD ld.lld)
if(YY_LLD)
    target_link_options(yy_common_flags INTERFACE -fuse-ld=lld)
endif()
