#!/bin/sh
# Shoots the store screenshots: plays level 1 headless for 15 game minutes to get a level with
# its first facilities bought and upgraded, then replays each script in docs/screens/ from a copy
# of that save in a 540 x 960 window under Xvfb.
#   docs/screens/shoot.sh [OUT_DIR] [SHOT...]    (default OUT_DIR /tmp/arena-screens, all shots)
set -eu
cd "$(dirname "$0")/../.."
arena=./build/src/app/arena
out=${1:-/tmp/arena-screens}
[ $# -gt 0 ] && shift
shots=${*:-"upgrade_panel level_up rewarded_ad bus_stop dorm game_room"}
mkdir -p "$out"

# The base save appears whole or not at all, so a second run started meanwhile makes its own.
if [ ! -d "$out/base" ]; then
  work=$(mktemp -d "$out/base.XXXXXX")
  "$arena" --headless --autoplay --seconds 900 --seed 1 \
    --save-dir "$work" --log-level error
  mv -T "$work" "$out/base" 2>/dev/null || rm -rf "$work"
fi

# Each shot starts from a copy of the save that the player left just now (no offline bonus) and,
# when the shot asks for it, with a set amount of money, which the level keeps in its own record.
prepare_save() {
  python3 - "$1/settings.db" "$2" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("delete from settings where key = 'UserData.EXIT_TIME'")
if sys.argv[2]:
    (record,) = db.execute("select value from settings where key = 'LV_1'").fetchone()
    level = json.loads(record)
    level["Money"] = int(sys.argv[2])
    db.execute("update settings set value = ? where key = 'LV_1'", (json.dumps(level),))
db.commit()
PY
}

for shot in $shots; do
  save="$out/save_$shot"
  rm -rf "$save" && cp -r "$out/base" "$save"
  # A script's comment lines may ask for its run: "# seconds S" (when the shot is taken),
  # "# money N" (the level's money), "# setting KEY=VALUE" (one per line).
  seconds=$(sed -n 's/^# seconds \([0-9.]*\)$/\1/p' "docs/screens/$shot.jsonl")
  money=$(sed -n 's/^# money \([0-9]*\)$/\1/p' "docs/screens/$shot.jsonl")
  settings=$(sed -n 's/^# setting \(.*\)$/--setting \1/p' "docs/screens/$shot.jsonl")
  prepare_save "$save" "$money"
  # shellcheck disable=SC2086
  xvfb-run -a -s "-screen 0 540x960x24" "$arena" --window 540x960 --seconds "${seconds:-10}" \
    --script "docs/screens/$shot.jsonl" --save-dir "$save" $settings --log-level error \
    --screenshot "$out/$shot.png"
  echo "$out/$shot.png"
done
