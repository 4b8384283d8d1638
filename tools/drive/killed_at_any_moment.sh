#!/bin/sh
# Kills the game at random moments of a journey, and starts it again on the same data folder each time. The next
# start must reach the lobby with the ledger's balance on screen and the account it had, every stored file must
# read whole, and the ledger may hold no more entries of a kind than the whole journey makes: nothing is paid
# twice.
#
# Usage: killed_at_any_moment.sh DRIVE JOURNEY [KILLS [SEED]]
set -u
drive=$1
journey=$(realpath "$2")
kills=${3:-100}
seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The users of the backend, and whether each stored file reads whole.
inspect() {
  python3 - "$1" <<'PYTHON'
import json, pathlib, sqlite3, sys
folder = pathlib.Path(sys.argv[1])
problems = []
for path in list(folder.glob("*.json")) + list(folder.glob("*/*.json")):
    try:
        json.loads(path.read_text() or "null")
    except Exception as error:
        problems.append(f"{path.name} does not read: {error}")
# JSON lines end at "\n" alone: splitlines() would also cut a report at a U+2028 or U+0085 inside its texts.
reports = folder / "crash-reports.jsonl"
for line_number, line in enumerate(reports.read_text().split("\n") if reports.exists() else [], 1):
    if not line:
        continue
    try:
        json.loads(line)
    except Exception:
        problems.append(f"crash-reports.jsonl line {line_number} does not read")
users = 0
database = folder / "backend" / "backend.sqlite"
if database.exists():
    connection = sqlite3.connect(database)
    check = connection.execute("PRAGMA integrity_check").fetchone()[0]
    if check != "ok":
        problems.append(f"backend.sqlite: {check}")
    # A kill before the first table was made leaves an empty database.
    tables = connection.execute("SELECT count(*) FROM sqlite_master WHERE name = 'users'").fetchone()[0]
    users = connection.execute("SELECT count(*) FROM users").fetchone()[0] if tables else 0
print(users)
for problem in problems:
    print(problem)
PYTHON
}

start=$(date +%s.%N)
printf 'include %s\nledger\n' "$journey" | "$drive" --data-dir "$work/whole" - >"$work/whole.out" 2>&1 || {
  echo "The journey did not run without a kill:"
  cat "$work/whole.out"
  exit 1
}
grep '^ledger ' "$work/whole.out" >"$work/ledger"
span=$(awk -v from="$start" -v to="$(date +%s.%N)" 'BEGIN { print to - from }')

failed=0
i=1
while [ "$i" -le "$kills" ]; do
  folder="$work/run"
  rm -rf "$folder"
  mkdir "$folder"
  moment=$(awk -v seed="$seed$i" -v span="$span" 'BEGIN { srand(seed); printf "%.3f", rand() * span }')
  "$drive" --data-dir "$folder" "$journey" >/dev/null 2>&1 &
  game=$!
  sleep "$moment"
  kill -9 "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  before=$(inspect "$folder")
  usersBefore=$(echo "$before" | head -1)
  printf '%s\n' 'allow-error ""' 'patience 120' \
    'dismiss "ACCEPT" "PLAY AS GUEST" "OK" "Reconnect" "CloseButton" "Cancel" "NextPage" "YES" "LOBBY"' \
    'wait-state DASHBOARD' 'wait-balance' 'ledger' | "$drive" --data-dir "$folder" - >"$work/check.out" 2>&1
  status=$?
  twice=$(awk 'NR == FNR { count[$2 " " $3] = $4; next }
               $1 == "ledger" && $4 > count[$2 " " $3] + 0 { print "paid more often than in the whole journey: " $0 }' \
    "$work/ledger" "$work/check.out")
  after=$(inspect "$folder")
  usersAfter=$(echo "$after" | head -1)
  problems=$(printf '%s\n%s\n%s\n' "$(echo "$before" | tail -n +2)" "$(echo "$after" | tail -n +2)" "$twice" |
    grep -v '^$')
  if [ "$status" -ne 0 ] || [ -n "$problems" ] || { [ "$usersBefore" -ge 1 ] && [ "$usersAfter" -ne "$usersBefore" ]; }; then
    failed=$((failed + 1))
    echo "Killed after ${moment} s of ${span} s: users $usersBefore -> $usersAfter"
    [ -n "$problems" ] && echo "$problems" | sed 's/^/  /'
    [ "$status" -ne 0 ] && sed 's/^/  /' "$work/check.out"
  fi
  i=$((i + 1))
done
echo "$failed of $kills kills left the next start broken"
[ "$failed" -eq 0 ]
