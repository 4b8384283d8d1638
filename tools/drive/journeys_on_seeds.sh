#!/bin/sh
# Plays every journey on fresh random seeds, to find the journeys that pass only on the seeds they were written
# with. Each failure is printed with its journey and seed, so that `brightwell-drive JOURNEY --seed SEED` repeats
# it, and its output is kept.
#
# Usage: journeys_on_seeds.sh [OPTIONS] BUILD [N [JOBS]]
# BUILD is a build folder with brightwell-drive and content built (build/dev); every journey runs N times (3), JOBS at once
# (the number of processors).
#   --only REGEX   play only the journeys whose name (without .journey) matches this extended regular expression
#   --monkeys      play the random player's journeys too, which are left out otherwise
#   --keep FOLDER  keep the output of the failed runs there (a new folder under /tmp otherwise)
#   --timeout S    end a run after S seconds of wall time and count it as failed (900, as the tests do)
set -u
only=""
monkeys=0
keep=""
timeout=900
while [ $# -gt 0 ]; do
  case $1 in
    --only) only=$2; shift 2 ;;
    --monkeys) monkeys=1; shift ;;
    --keep) keep=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ]; then
  sed -n '2,/^set -u/p' "$0" | sed -e '/^set -u/d' -e 's/^# \{0,1\}//'
  exit 2
fi
build=$(realpath "$1")
runs=${2:-3}
jobs=${3:-$(nproc)}
journeys=$(realpath "$(dirname "$0")/../../tests/journeys")
drive=$build/bin/brightwell-drive
[ -x "$drive" ] || { echo "No $drive: build the targets brightwell-drive and content first" >&2; exit 2; }
[ -n "$keep" ] || keep=$(mktemp -d /tmp/journeys-on-seeds.XXXXXX)
mkdir -p "$keep"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# One line a run: "NAME SEED".
for journey in "$journeys"/*.journey; do
  name=$(basename "$journey" .journey)
  case $name in *monkey*) [ $monkeys -eq 1 ] || continue ;; esac
  if [ -n "$only" ] && ! printf '%s\n' "$name" | grep -Eq -- "$only"; then continue; fi
  i=0
  while [ $i -lt "$runs" ]; do
    seed=$(($(od -An -N4 -tu4 /dev/urandom) % 2147483647 + 1))
    echo "$name $seed"
    i=$((i + 1))
  done
done > "$work/runs"

total=$(wc -l < "$work/runs")
echo "Playing $total runs, $jobs at once; failures are kept in $keep"

# Each run plays from the build folder, as the tests do, and leaves "pass" or "FAIL" in its own file.
export drive journeys build keep timeout work
xargs -P "$jobs" -L 1 sh -c '
  name=$1 seed=$2
  out=$work/$name.$seed
  if (cd "$build" && timeout "$timeout" "$drive" "$journeys/$name.journey" --seed "$seed") > "$out.log" 2>&1; then
    echo "pass $name $seed" > "$out.result"
  else
    echo "FAIL $name $seed" > "$out.result"
    cp "$out.log" "$keep/$name.$seed.log"
    echo "FAIL $name --seed $seed: $(grep -m 1 -E "^[^ ].*:[0-9]+: " "$out.log" || tail -n 1 "$out.log")"
  fi
' sh < "$work/runs"

passed=$(cat "$work"/*.result 2>/dev/null | grep -c '^pass')
failed=$(cat "$work"/*.result 2>/dev/null | grep -c '^FAIL')
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
