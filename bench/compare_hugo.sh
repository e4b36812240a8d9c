#!/usr/bin/env bash
# Full generation of the grid site by our Synchronizer and by Hugo, on the same pages and in one
# go: prints ours, Hugo's and the ratio for each size, with our runs that find nothing changed
# and one page changed, the cost per page and the peak memory.
#
#   bench/compare_hugo.sh [build folder] [page counts...]     (defaults: build 1000)
#   BENCH_CPUS=2-7 pins both programs to those cores (the default).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1000)
cpus="${BENCH_CPUS:-2-7}"
bench="$build/bin/bench_synchronizer"

command -v hugo >/dev/null || { echo "hugo is missing: run scripts/setup.sh" >&2; exit 1; }
[ -x "$bench" ] || { echo "$bench is missing: build the target bench_synchronizer" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

seconds() { date +%s.%N; }

# Hugo's best of three, each into an empty folder.
hugo_time() {
  local site="$1" best=""
  for _ in 1 2 3; do
    rm -rf "$site/public"
    local start end t
    start=$(seconds)
    taskset -c "$cpus" hugo --quiet -s "$site" -d "$site/public" >/dev/null
    end=$(seconds)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  printf '%.3f' "$best"
}

printf '%-6s | %-9s | %-9s | %-6s | %-9s | %-13s | %-12s | %-8s\n' \
  pages ours hugo ratio "ms/page" "nothing chg." "one page" "peak MB"
for n in "${sizes[@]}"; do
  dir="$scratch/$n"
  mkdir -p "$dir"
  "$bench" build "$dir" "$n" 2>/dev/null
  out=$(taskset -c "$cpus" "$bench" run "$dir" 2>/dev/null)
  full=$(sed -n 's/^full: \([0-9.]*\) s.*/\1/p' <<<"$out")
  perpage=$(sed -n 's/^full: .*, \([0-9.]*\) ms a page/\1/p' <<<"$out")
  unchanged=$(sed -n 's/^nothing changed: \([0-9.]*\) s/\1/p' <<<"$out")
  one=$(sed -n 's/^one page changed: \([0-9.]*\) s/\1/p' <<<"$out")
  peak=$(sed -n 's/^peak memory: \([0-9.]*\) MB/\1/p' <<<"$out")
  hugo=$(hugo_time "$dir/hugo")
  ratio=$(awk -v a="$full" -v b="$hugo" 'BEGIN { printf "%.2f", a / b }')
  printf '%-6s | %-9s | %-9s | %-6s | %-9s | %-13s | %-12s | %-8s\n' \
    "$n" "$full s" "$hugo s" "$ratio" "$perpage" "$unchanged s" "$one s" "$peak"
  rm -rf "$dir"
done
