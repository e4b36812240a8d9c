#!/usr/bin/env bash
# The program starts on a display, opens a project from its chooser (answered through
# SITELUNE_TEST_CHOOSER, which creates the project), shows its main window and quits cleanly
# (exit 0) when the session asks it to close. The program given is its scripted entry point,
# the only one that reads that variable.
set -u
program="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export SITELUNE_TEST_CHOOSER="Starting site"
settings="$XDG_CONFIG_HOME/Zarnovia/Sitelune"
log="$settings/sitelune.log"
# A web-font catalogue checked just now: the run reaches no outside server.
mkdir -p "$settings"
echo '{"items":[]}' > "$settings/google.json"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<AppSettings>\n    <last_googlefonts_checking val="%s"/>\n</AppSettings>\n' \
  "$(date +%Y-%m-%dT%H:%M:%S.000)" > "$settings/user_settings.xml"

if command -v xvfb-run >/dev/null 2>&1; then
  launcher=(xvfb-run -a)
  unset QT_QPA_PLATFORM
else
  echo "xvfb-run missing: using the offscreen platform" >&2
  launcher=()
  export QT_QPA_PLATFORM=offscreen
fi

"${launcher[@]}" "$program" &
pid=$!
# Wait for the main window (bounded), then request the close.
for _ in $(seq 1 300); do
  grep -q "main window shown" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "main window shown" "$log" 2>/dev/null; then
  echo "the main window was never shown" >&2
  kill -KILL "$pid" 2>/dev/null
  exit 1
fi
# xvfb-run forwards nothing: signal the program itself, the launcher's own child (other tests
# may run the same program at the same time).
target="$pid"
if [ ${#launcher[@]} -gt 0 ]; then
  target=$(pgrep -P "$pid" -f "^$program" || echo "$pid")
fi
kill -TERM "$target"
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
  echo "the program exited with $status" >&2
  exit 1
fi
grep -q "application quit 0" "$log" || { echo "no clean quit in the log" >&2; exit 1; }
if grep -q "Retrieve googlefont from the server" "$log"; then
  echo "the run tried to download the web-font catalogue" >&2
  exit 1
fi
# The log the user can open reads in English.
if grep -n -i -E "[àâçéèêîôûù]|\b(pas|serveur|dossier|fichier|doit|etre|vide|une|des|les|avec|pour|dans)\b|n'(existe|est)|osbsolete" "$log" >&2; then
  echo "French lines in the log" >&2
  exit 1
fi
echo "started and quit cleanly"
