#!/bin/sh
# Plays a journey again for each of its requests: with that request refused, answered 500, and answered 200 with
# garbage. The player must get past each fault, as a player would by closing or retrying what it shows, and end
# with the ledger's balance on screen. With "lost" among the faults the backend also carries the request out and
# its answer never arrives; then and always, a run that ends on the same screen as the journey without faults
# must have the same ledger, so that nothing is paid twice or lost.
#
# Usage: every_request_fails.sh [OPTIONS] DRIVE JOURNEY [EVERY [JOBS]]
# EVERY tries only every EVERY-th request, from the first; JOBS runs that many at once.
#   --after JOURNEY   leave alone the requests of this journey, which JOURNEY begins with
#   --kinds           try each kind of request once, at its first place (a kind is its method and its path,
#                     without ids and query)
#   --only REGEX      try only the requests whose kind matches this extended regular expression, each of them; for
#                     the requests of a game's features, such as "/slots/v1/games/"
#   --faults "LIST"   the faults to try, of refuse, 500, garbage and lost (refuse 500 garbage)
#   --keep FOLDER     keep the output of every run there
#   --dismiss "LIST"  what the player closes or retries, quoted as in a script, in place of the usual list; for a
#                     journey that reads a dialog with a close button
#   --back "LIST"     what the player taps on the way back to the lobby besides LOBBY and YES ("CloseButton"); for
#                     a dialog that comes back until its reward is collected
set -u
after=""
kinds=0
only=""
faults="refuse 500 garbage"
keep=""
dismissals='"OK" "Ok" "RETRY" "Retry" "Reconnect" "TRY AGAIN" "CloseButton" "Cancel" "PLAY AS GUEST"'
back='"CloseButton"'
while [ $# -gt 0 ]; do
  case $1 in
    --after) after=$(realpath "$2"); shift 2 ;;
    --kinds) kinds=1; shift ;;
    --only) only=$2; shift 2 ;;
    --faults) faults=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --dismiss) dismissals=$2; shift 2 ;;
    --back) back=$2; shift 2 ;;
    *) break ;;
  esac
done
drive=$1
journey=$(realpath "$2")
every=${3:-1}
jobs=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# A run of the journey: FAULT is "fail-request N HOW" or nothing. Past a fault the player closes or retries what it
# shows; where the journey can then not go on as it does without faults, the player goes back to the lobby, closing
# whatever stands in the way. Either way the lobby must be reached, with the ledger's balance on screen.
play() {
  printf "%s\n" "$1" "allow-error \"\"" "patience 120" \
    "dismiss $dismissals" \
    "try $journey" "dismiss $back" "until \"PLAY SLOTS\" tap \"LOBBY\" \"YES\"" "wait-state DASHBOARD" \
    "wait-balance" "requests" "ledger"
}

# The requests of a script, one a line: "METHOD PATH".
requests_of() {
  sed -n '/^[0-9]* requests$/,$p' "$1" | sed -n 's/^[ *] //p'
}

play "" | "$drive" - >"$work/plain.out" 2>&1 && ! grep -q '^Stopped at ' "$work/plain.out" || {
  echo "The journey did not run without faults:" >&2
  cat "$work/plain.out" >&2
  exit 1
}
requests_of "$work/plain.out" >"$work/requests"
grep '^ledger ' "$work/plain.out" >"$work/ledger"
count=$(wc -l <"$work/requests")
from=1
if [ -n "$after" ]; then
  printf 'include %s\nrequests\n' "$after" | "$drive" - >"$work/after.out" 2>&1
  from=$(($(requests_of "$work/after.out" | wc -l) + 1))
fi

# The kind of a request: ids of 32 hex digits and the query left out.
sed -E 's/[0-9a-f]{32}/ID/g; s/\?.*//' "$work/requests" | awk -v from="$from" -v every="$every" -v kinds="$kinds" -v only="$only" '
  NR < from { next }
  only != "" && $0 !~ only { next }
  kinds { if (!seen[$0]++) print NR, $0; next }
  (NR - from) % every == 0 { print NR, $0 }
' >"$work/chosen"
# A lost answer to a request for a head is the same to the game as a refusal.
while read -r n method path; do
  for fault in $faults; do
    [ "$fault" = lost ] && [ "$method" = HEAD ] && continue
    echo "$n $fault"
  done
done <"$work/chosen" >"$work/cases"

while read -r n fault; do
  play "fail-request $n $fault" >"$work/$n-$fault.script"
done <"$work/cases"
# Errors are what a fault brings; the run fails on a wait that runs out or on a crash.
xargs -P "$jobs" -L 1 sh -c '"$1" - <"$2/$3-$4.script" >"$2/$3-$4.out" 2>&1 || echo "$3 $4" >>"$2/failed"' \
  run "$drive" "$work" <"$work/cases"

# Whether the journey got through or went back to the lobby early, the ledger may hold no more entries of a kind
# than the run without faults: nothing is paid twice. Fewer in a journey that got through are printed, to be looked
# at: a request that is lost may rightly take its payment with it, as a spin's contribution to the level does.
# A jackpot spin whose claim fails is taken back and replaced by the backend, its prize with it when the claim's
# answer was lost: that taking back pays nothing, so it is printed in the same way.
touch "$work/failed" "$work/stopped" "$work/fewer"
while read -r n fault; do
  out="$work/$n-$fault.out"
  grep -qx "$n $fault" "$work/failed" && continue
  grep -q '^Stopped at ' "$out" && echo "$n $fault" >>"$work/stopped"
  awk 'NR == FNR { count[$2 " " $3] = $4; next } $1 == "ledger" { seen[$2 " " $3] = $4 }
       END { for (kind in seen) if (seen[kind] > count[kind] + 0)
               print (kind ~ /^token slotWinTakenBack:$/ ? "replaced" : "more"), kind, count[kind] + 0, seen[kind]
             for (kind in count) if (seen[kind] + 0 < count[kind]) print "fewer", kind, count[kind], seen[kind] + 0 }' \
    "$work/ledger" "$out" >"$work/$n-$fault.diff"
  grep -qx "$n $fault" "$work/stopped" ||
    grep '^fewer' "$work/$n-$fault.diff" | sed "s/^fewer /$n $fault: /" >>"$work/fewer"
  grep '^replaced' "$work/$n-$fault.diff" | sed "s/^replaced /$n $fault: /" >>"$work/fewer"
  grep -q '^more' "$work/$n-$fault.diff" || continue
  echo "$n $fault" >>"$work/failed"
  { echo "The ledger has more entries of a kind than the run without faults (kind, without, with):"
    grep '^more' "$work/$n-$fault.diff"; } >>"$out"
done <"$work/cases"

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work/requests" "$work/cases" "$work/ledger" "$work/plain.out" "$keep/"
  cat "$work/failed" "$work/stopped" | while read -r n fault; do cp "$work/$n-$fault.out" "$keep/"; done
fi
total=$(wc -l <"$work/cases")
echo "$count requests, $(wc -l <"$work/chosen") spoiled from request $from, $total faulted runs"
# A journey that stopped is no fault in itself: the player has gone back to the lobby. Which ones did is printed,
# to be looked at.
sort -n "$work/stopped" | while read -r n fault; do
  echo "Request $n ($(sed -n "${n}p" "$work/requests")), $fault: back to the lobby after $(sed -n 's/^Stopped at //p' "$work/$n-$fault.out" | sed 's/.*journeys\///')"
done
sort -n "$work/fewer" | sed 's/^\([0-9]*\) \([a-z0-9]*\): \(.*\) \([0-9]*\) \([0-9]*\)$/Request \1, \2: \3 entered \5 times, not \4/'
if [ ! -s "$work/failed" ]; then
  echo "Every one of $total faulted runs reached the lobby with the ledger's balance, $(wc -l <"$work/stopped") of them before the journey's end"
  exit 0
fi
sort -n "$work/failed" | while read -r n fault; do
  echo "Request $n ($(sed -n "${n}p" "$work/requests")), $fault:"
  grep -v '^[ *] [A-Z]* /' "$work/$n-$fault.out" | tail -40 | sed 's/^/  /'
done
echo "$(wc -l <"$work/failed") of $total faulted runs failed"
exit 1
