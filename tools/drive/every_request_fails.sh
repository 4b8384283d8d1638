#!/bin/sh
# Plays a journey again for each of its requests: with that request refused, answered 500, and answered 200 with
# garbage. The player must get past each fault, as a player would by closing or retrying what it shows, and end
# with the ledger's balance on screen.
#
# Usage: every_request_fails.sh DRIVE JOURNEY [EVERY [JOBS]]
# EVERY tries only every EVERY-th request, from the first; JOBS runs that many at once.
set -u
drive=$1
journey=$(realpath "$2")
every=${3:-1}
jobs=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count=$(printf 'include %s\nrequests\n' "$journey" | "$drive" - | sed -n 's/^\([0-9]*\) requests$/\1/p')
if [ -z "$count" ]; then
  echo "The journey did not run without faults" >&2
  exit 1
fi

n=1
while [ "$n" -le "$count" ]; do
  for fault in refuse 500 garbage; do
    echo "$n $fault"
  done
  n=$((n + every))
done >"$work/cases"

# Errors are what a fault brings; the run fails on a wait that runs out or on a crash.
xargs -P "$jobs" -L 1 sh -c '
  printf "%s\n" "fail-request $4 $5" "allow-error \"\"" "patience 120" \
    "dismiss \"OK\" \"RETRY\" \"Retry\" \"Reconnect\" \"TRY AGAIN\" \"CloseButton\" \"Cancel\" \"PLAY AS GUEST\"" "include $2" "wait-balance" |
    "$1" - >"$3/$4-$5.out" 2>&1 || echo "$4 $5" >>"$3/failed"
' run "$drive" "$journey" "$work" <"$work/cases"

total=$(wc -l <"$work/cases")
if [ ! -s "$work/failed" ]; then
  echo "Every one of $total faulted runs got through"
  exit 0
fi
sort -n "$work/failed" | while read -r n fault; do
  echo "Request $n, $fault:"
  sed 's/^/  /' "$work/$n-$fault.out"
done
echo "$(wc -l <"$work/failed") of $total faulted runs failed"
exit 1
