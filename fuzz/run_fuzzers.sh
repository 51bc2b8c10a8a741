#!/bin/sh
# Runs every fuzz target for SECONDS each, two at a time at the lowest priority, on its kept
# corpus (build-fuzz/fuzz/corpus/<target>) and the seeds made from the fixtures. Inputs that
# break a target are written to build-fuzz/fuzz/crashes/<target>/.
# Usage: run_fuzzers.sh BUILD_DIR SOURCE_DIR SECONDS [TARGET...]
set -u
build=$1 source=$2 seconds=$3
shift 3
targets=${*:-"extract_posts decode_page cookies post_time regex qr mail version_page hotkey
    custom_definition custom_extract web_request"}
work=$build/fuzz
/usr/bin/python3 "$source/fuzz/make_seeds.py" "$source/tests/fixtures" "$work/seeds"
run_one() {
    mkdir -p "$work/corpus/$1" "$work/crashes/$1"
    nice -n 19 "$work/fuzz_$1" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$work/crashes/$1/" \
        "$work/corpus/$1" "$work/seeds/$1" >"$work/$1.log" 2>&1
    echo "fuzz_$1: exit $? $(grep -E 'stat::number_of_executed_units|stat::new_units_added' \
        "$work/$1.log" | tr -s ' \n' ' ')"
}
set -- $targets
while [ $# -gt 0 ]; do
    run_one "$1" &
    if [ $# -gt 1 ]; then
        run_one "$2" &
        shift
    fi
    shift
    wait
done
