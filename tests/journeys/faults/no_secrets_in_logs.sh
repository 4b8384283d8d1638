#!/bin/sh
# Plays journeys with every log line printed, and looks in that output and in the game's own log and crash
# files for the backend's secrets, a session token, a login's identifier or proof, or a stored sealed value.
# Tokens and proofs are known to the backend only by their digests, so every word of the logs is hashed.
#
# Usage: no_secrets_in_logs.sh DRIVE JOURNEY...
set -u
drive=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for journey in "$@"; do
  name=$(basename "$journey" .journey)
  "$drive" --log --data-dir "$work/$name" "$journey" >"$work/$name.out" 2>&1 || {
    echo "$name did not run:"
    tail -20 "$work/$name.out"
    failed=$((failed + 1))
    continue
  }
  python3 - "$work/$name" "$work/$name.out" <<'PYTHON' || failed=$((failed + 1))
import hashlib, json, pathlib, re, sqlite3, sys
folder, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
secrets = {value: name for name, value in json.loads((folder / "backend/secrets.json").read_text()).items()}
stored = json.loads((folder / "SharedPreferences/QorSharedPreferences.json").read_text())
for key in ("plugin.sessionToken", "plugin.guestModeSeed"):
    if stored.get(key):
        secrets[stored[key]] = "sealed " + key
digests = {}
database = sqlite3.connect(folder / "backend/backend.sqlite")
for (digest,) in database.execute("SELECT digest FROM sessions"):
    digests[digest] = "session token"
for kind, digest, proof in database.execute("SELECT kind, digest, proof FROM identities"):
    # A silent login is the device's identifier, which the log names by design; the others are secrets.
    if kind != "silent":
        digests[digest] = kind + " identifier"
    digests[proof] = kind + " proof"
digests.pop(hashlib.sha256(b"").hexdigest(), None)
logs = [output] + [path for path in folder.rglob("*") if path.is_file() and path.suffix in (".log", ".jsonl")]
leaks = []
for log in logs:
    text = log.read_text(errors="replace")
    leaks += [f"{log.name}: the {name}" for value, name in secrets.items() if value in text]
    for word in set(re.findall(r"[A-Za-z0-9+/=_.@:-]{6,}", text)):
        for candidate in {word, word.strip(".:=")}:
            found = digests.get(hashlib.sha256(candidate.encode()).hexdigest())
            if found:
                leaks.append(f"{log.name}: a {found}")
for leak in sorted(set(leaks)):
    print(f"{folder.name}: {leak}")
sys.exit(1 if leaks else 0)
PYTHON
done
echo "$failed of $# journeys left a secret in a log"
[ "$failed" -eq 0 ]
