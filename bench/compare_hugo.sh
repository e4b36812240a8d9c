#!/usr/bin/env bash
# Full generation of the grid site (text components, two languages) by our Synchronizer and by
# Hugo, each as a whole process on the same cores: runs alternate ours / Hugo's, each from an
# empty output (the old output and our generation log removed, untimed, before each run), and
# the medians and their ratio are printed for each size. Also printed: our run that finds nothing
# changed, as a process (median), the in-process figures of `bench_synchronizer run` (best of a
# few runs inside one process, with its peak memory), and the cost per page.
#
#   bench/compare_hugo.sh [build folder] [page counts...]     (defaults: build 1000)
#   BENCH_CPUS=0-1   the cores both programs are pinned to (taskset -c), 0-1 by default
#   BENCH_RUNS=5     runs of each side per size
#
# Times are wall-clock seconds of each process, from its start to its exit; the cpu columns give
# the processor seconds (user and system) of the same processes.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1000)
cpus="${BENCH_CPUS:-0-1}"
runs="${BENCH_RUNS:-5}"
bench="$build/bin/bench_synchronizer"

command -v hugo >/dev/null || { echo "hugo is missing: run scripts/setup.sh" >&2; exit 1; }
command -v taskset >/dev/null || { echo "taskset is missing (util-linux)" >&2; exit 1; }
[ -x "$bench" ] || { echo "$bench is missing: build the target bench_synchronizer" >&2; exit 1; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "BENCH_RUNS must be a positive number" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Runs the command given on the chosen cores, its output dropped, and sets $wall to the seconds
# it took and $cpu to the processor seconds (user and system) it used.
timed() {
  local TIMEFORMAT='%3R %3U %3S' t
  t=$( { time taskset -c "$cpus" "$@" >/dev/null 2>"$scratch/stderr"; } 2>&1 ) \
    || { cat "$scratch/stderr" >&2; exit 1; }
  read -r wall user sys <<<"$t"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "cores: $cpus (BENCH_CPUS), $runs runs of each side (BENCH_RUNS), whole processes, medians in seconds"
echo "(cpu: processor seconds of the process, user and system, which the machine's other work disturbs less)"
printf '%-6s | %-8s | %-8s | %-6s | %-8s | %-8s | %-9s | %-8s | %-8s | %-13s | %-12s | %-13s | %-12s | %-7s\n' \
  pages ours hugo ratio "ours/pg" "hugo/pg" "ours cpu" "hugo cpu" "cpu ratio" "nothing chg." "in-process" \
  "in-proc. noch" "one page" "peak MB"
for n in "${sizes[@]}"; do
  dir="$scratch/$n"
  mkdir -p "$dir"
  "$bench" build "$dir" "$n" 2>/dev/null || { echo "cannot build the sites of $n pages" >&2; exit 1; }

  ours=() hugo=() ours_cpu=() hugo_cpu=()
  for _ in $(seq "$runs"); do
    "$bench" clean "$dir" 2>"$scratch/stderr" || { cat "$scratch/stderr" >&2; exit 1; }
    timed "$bench" generate "$dir"
    ours+=("$wall") ours_cpu+=("$cpu")
    rm -rf "$dir/hugo/public"
    timed hugo --quiet -s "$dir/hugo" -d "$dir/hugo/public"
    hugo+=("$wall") hugo_cpu+=("$cpu")
  done
  # Our output of the last run is in place: the runs that follow find nothing changed.
  unchanged=()
  for _ in $(seq "$runs"); do
    timed "$bench" generate "$dir"
    unchanged+=("$wall")
  done

  out=$(taskset -c "$cpus" "$bench" run "$dir" 2>/dev/null)
  inproc=$(sed -n 's/^full: \([0-9.]*\) s.*/\1/p' <<<"$out")
  inproc_unchanged=$(sed -n 's/^nothing changed: \([0-9.]*\) s/\1/p' <<<"$out")
  one=$(sed -n 's/^one page changed: \([0-9.]*\) s/\1/p' <<<"$out")
  peak=$(sed -n 's/^peak memory: \([0-9.]*\) MB/\1/p' <<<"$out")

  m_ours=$(median "${ours[@]}")
  m_hugo=$(median "${hugo[@]}")
  m_unchanged=$(median "${unchanged[@]}")
  m_ours_cpu=$(median "${ours_cpu[@]}")
  m_hugo_cpu=$(median "${hugo_cpu[@]}")
  ratio=$(awk -v a="$m_ours" -v b="$m_hugo" 'BEGIN { printf "%.2f", a / b }')
  cpu_ratio=$(awk -v a="$m_ours_cpu" -v b="$m_hugo_cpu" 'BEGIN { printf "%.2f", a / b }')
  ours_page=$(awk -v a="$m_ours" -v n="$n" 'BEGIN { printf "%.2f ms", a * 1000 / n }')
  hugo_page=$(awk -v a="$m_hugo" -v n="$n" 'BEGIN { printf "%.2f ms", a * 1000 / n }')
  printf '%-6s | %-8s | %-8s | %-6s | %-8s | %-8s | %-9s | %-8s | %-8s | %-13s | %-12s | %-13s | %-12s | %-7s\n' \
    "$n" "$m_ours s" "$m_hugo s" "$ratio" "$ours_page" "$hugo_page" "$m_ours_cpu s" "$m_hugo_cpu s" "$cpu_ratio" \
    "$m_unchanged s" "$inproc s" "$inproc_unchanged s" "$one s" "$peak"
  echo "        ours: ${ours[*]}   hugo: ${hugo[*]}   nothing changed: ${unchanged[*]}"
  echo "        ours cpu: ${ours_cpu[*]}   hugo cpu: ${hugo_cpu[*]}"
  "$bench" clean "$dir" 2>/dev/null || true
  rm -rf "$dir"
done
