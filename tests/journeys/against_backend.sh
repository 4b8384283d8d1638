#!/bin/sh
# Plays a journey against a backend in a process of its own. Usage: against_backend.sh BACKEND DRIVER JOURNEY
set -eu
folder=$(mktemp -d)
"$1" --data-dir "$folder" &
backend=$!
trap 'kill $backend; wait $backend || true; rm -rf "$folder"' EXIT
until [ -s "$folder/environment.json" ]; do
  kill -0 $backend
  sleep 0.1
done
"$2" --environment "$folder/environment.json" "$3"
