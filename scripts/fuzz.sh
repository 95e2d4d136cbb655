#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz) and runs each for a fixed time,
# FUZZ_SECONDS (30 unless set), from its committed seed corpus. A crash, a
# leak or a sanitizer report fails the script and leaves the input that
# caused it in build-fuzz/findings/<target>/: fix the fault, then commit the
# input to tests/fuzz/corpus/<target>/ so every later run tries it first.
# With target names as arguments, runs only those.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
seconds=${FUZZ_SECONDS:-30}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(names_file form_fields report_pipeline command_line psf_font atlas)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIMORA_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
for target in "${targets[@]}"; do
  findings=build-fuzz/findings/$target
  mkdir -p "$findings" "$work/$target"
  case $target in
    names_file | form_fields | report_pipeline) dictionary=(-dict=tests/fuzz/fields.dict) ;;
    command_line) dictionary=(-dict=tests/fuzz/command_line.dict) ;;
    *) dictionary=() ;;
  esac
  echo "== fuzz_$target for $seconds s"
  # New inputs go to the scratch corpus; the committed one is only read.
  if ! build-fuzz/tests/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$findings/" "${dictionary[@]}" \
      "$work/$target" "tests/fuzz/corpus/$target" 2>"$work/$target.log"; then
    failed+=("$target")
    tail -60 "$work/$target.log"
  fi
  grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|#[0-9]+[[:space:]]+DONE" "$work/$target.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in build-fuzz/findings/)"
  exit 1
fi
echo "every fuzzer ran $seconds s without a finding"
