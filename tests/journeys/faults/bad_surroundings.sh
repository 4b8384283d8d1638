#!/bin/sh
# Plays a journey, then spoils the data folder in one way at a time and starts the game again. Each start must
# heal and reach the lobby with the same player and the ledger's balance on screen, or stop with a clear
# message and come back whole once the folder is usable again.
#
# Usage: bad_surroundings.sh DRIVE JOURNEY
set -u
drive=$1
journey=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Also for the user namespace below.
cat >"$work/functions" <<'FUNCTIONS'
player() {
  grep -o '"plugin.userId":"[0-9a-f]*"' "$1/SharedPreferences/QorSharedPreferences.json" 2>/dev/null
}

# Starts the game on the folder, with any further options of the driver, and waits for the lobby; the output
# is in $work/start.out.
start() {
  folder=$1
  shift
  printf '%s\n' 'allow-error ""' 'patience 120' \
    'dismiss "ACCEPT" "PLAY AS GUEST" "OK" "Reconnect" "CloseButton" "Cancel" "NextPage" "YES" "LOBBY"' \
    'wait-state DASHBOARD' 'wait-balance' | "$drive" --data-dir "$folder" "$@" - >"$work/start.out" 2>&1
}

fail() {
  failed=$((failed + 1))
  echo "$1"
  sed 's/^/  /' "$work/start.out"
}

# The game comes back to the lobby with the player it had.
comes_back() {
  name=$1
  shift
  if ! start "$@"; then
    fail "$name: the game did not reach the lobby"
  elif [ "$(player "$1")" != "$player" ]; then
    fail "$name: the player changed from $player to $(player "$1")"
  fi
}

# The game stops at once and says why.
stops_saying() {
  if start "$2"; then
    fail "$1: the game started"
  elif ! grep -q "$3" "$work/start.out"; then
    fail "$1: the game did not say \"$3\""
  fi
}
FUNCTIONS
. "$work/functions"

"$drive" --data-dir "$work/base" "$journey" >"$work/start.out" 2>&1 || fail "The journey did not run"
player=$(player "$work/base")

# Each case: a name, and what it does to the folder $case.
while IFS='|' read -r name damage; do
  case=$work/case
  rm -rf "$case"
  cp -r "$work/base" "$case"
  (cd "$case" && eval "$damage")
  comes_back "$name" "$case"
done <<'CASES'
damaged preferences|printf '{"LEGAL' >preferences.json
empty preferences|: >preferences.json
damaged device record|printf '{"device' >platform.json
damaged stored login|printf '{"plugin' >SharedPreferences/QorSharedPreferences.json
short key file|printf 'key' >secret.key
damaged bundle record|printf '{"coreui' >DownloadedBundles.json
cut-off cached bundle|truncate -s 1000 AssetBundles/coreuiassets/*
garbled cached bundle|head -c 4096 /dev/urandom >AssetBundles/casino_environment/*
left-over partial download|mkdir -p AssetBundles/__Temp/game_icons && head -c 99 /dev/urandom >AssetBundles/__Temp/game_icons/0123
CASES

# The journey ran on the driver's own clock, which starts on the first of January 2026; the machine's clock is
# months or years away. The game goes to it and back.
rm -rf "$work/case"
cp -r "$work/base" "$work/case"
comes_back "clock ahead" "$work/case" --real-time
comes_back "clock back again" "$work/case"

# A full and a read-only folder need a file system of their own, which a user namespace gives without root.
if unshare -rm true 2>/dev/null; then
  export drive work player
  unshare -rm sh -c '
    . "$0"
    failed=0
    mkdir "$work/small"
    mount -t tmpfs -o size=$(( $(du -sk "$work/base" | cut -f1) + 4096 ))k tmpfs "$work/small"
    cp -r "$work/base" "$work/small/data"
    dd if=/dev/zero of="$work/small/filler" bs=64k 2>/dev/null
    stops_saying "full folder" "$work/small/data" "it is full"
    rm "$work/small/filler"
    comes_back "full folder, once there is room" "$work/small/data"
    mount -o remount,ro "$work/small"
    stops_saying "read-only folder" "$work/small/data" "it is read-only"
    mount -o remount,rw "$work/small"
    comes_back "read-only folder, once it can be written" "$work/small/data"
    exit $failed
  ' "$work/functions" || failed=$((failed + $?))
else
  echo "No user namespaces here: the full and the read-only folder were not tried"
fi

echo "$failed of the bad surroundings left the game broken"
[ "$failed" -eq 0 ]
