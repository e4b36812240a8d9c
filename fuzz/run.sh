#!/usr/bin/env bash
# Runs one fuzz target: fuzz/run.sh <target> [libFuzzer options...], e.g.
#   fuzz/run.sh fuzz_listingline -max_total_time=600
# The corpus grows in <build>/corpus/<target>, seeded each run from fuzz/seeds/<target>/ and
# the fixtures listed in fuzz/seeds/<target>.list; inputs that fail land in
# <build>/findings/<target>/. The build folder is build-fuzz unless SITELUNE_FUZZ_BUILD says.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${SITELUNE_FUZZ_BUILD:-$root/build-fuzz}
target=${1:?usage: fuzz/run.sh <target> [libFuzzer options...]}
shift
name=${target#fuzz_}

declare -A dictionaries=(
  [xmldocument]=xml [listingline]=listing [messages]=messages [page]=model [project]=model
  [synchrolog]=synchrolog [oldtext]=oldformat [oldsite]=oldformat [zipimport]=zip
  [previewserver]=http)
dictionary=${dictionaries[$name]:?unknown target $target}

corpus=$build/corpus/$name
findings=$build/findings/$name
seeds=$build/seeds/$name
mkdir -p "$corpus" "$findings"
rm -rf "$seeds"
mkdir -p "$seeds"
if [ -d "$root/fuzz/seeds/$name" ]; then
  cp "$root/fuzz/seeds/$name/"* "$seeds/"
fi
if [ -f "$root/fuzz/seeds/$name.list" ]; then
  grep -v '^#' "$root/fuzz/seeds/$name.list" | while IFS= read -r fixture; do
    [ -n "$fixture" ] && cp "$root/$fixture" "$seeds/$(printf '%s' "$fixture" | tr '/' '_')"
  done
fi

# Qt keeps caches for the life of the process, which the leak checker would report. The
# driver links the C++ library ahead of the sanitizers' shared runtime, which still intercepts
# every allocation: its order check is off.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1:verify_asan_link_order=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/bin/$target" -dict="$root/fuzz/dict/$dictionary.dict" -artifact_prefix="$findings/" \
  "$@" "$corpus" "$seeds"
