#!/bin/sh
# Shoots the store screenshots: plays level 1 headless from a fresh install to get the saves the
# shots start from, then replays each script in docs/screens/ from a copy of its save in a window
# under Xvfb, once at 540 x 960 and once at 1080 x 2340.
#   docs/screens/shoot.sh [OUT_DIR] [SHOT...]    (default OUT_DIR /tmp/arena-screens, all shots)
# Shots land in OUT_DIR/540x960/SHOT.png and OUT_DIR/1080x2340/SHOT.png; ARENA_SHOT_SIZES picks
# other window sizes ("540x960" alone for a quick look).
set -eu
cd "$(dirname "$0")/../.."
arena=./build/src/app/arena
out=${1:-/tmp/arena-screens}
[ $# -gt 0 ] && shift
shots=${*:-$(for script in docs/screens/*.jsonl; do basename "$script" .jsonl; done)}
sizes=${ARENA_SHOT_SIZES:-"540x960 1080x2340"}
mkdir -p "$out"

# A save the autoplay leaves after SECONDS of a fresh install, seed 1: the same on every machine.
# It appears whole or not at all, so a second run started meanwhile makes its own.
#   played  15 game minutes: the guide done, the first block bought and upgraded, the second
#           block's stop open
#   guide   55 game seconds: the guide at its last step, the bus stop's upgrade
played_save() {
  name=$1
  seconds=$2
  [ -d "$out/$name" ] && return
  work=$(mktemp -d "$out/$name.XXXXXX")
  "$arena" --headless --autoplay --seconds "$seconds" --seed 1 --save-dir "$work" --log-level error
  mv -T "$work" "$out/$name" 2>/dev/null || rm -rf "$work"
}

# Readies a copy of a save for one shot. The player stands on the level's start marker, without
# followers, wherever the autoplay left him, so every script starts from the same spot; he left
# just now (no offline bonus) unless the shot says how long ago; the level keeps the shot's money
# in its own record; named settings are taken out, as if never written.
#   prepare_save DB MONEY AWAY_SECONDS KEY...
prepare_save() {
  python3 - "$@" <<'PY'
import datetime, json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
money, away, unset = sys.argv[2], sys.argv[3], sys.argv[4:]
db.execute("delete from settings where key = 'UserData.EXIT_TIME'")
if away:
    left = datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(seconds=int(away))
    db.execute("insert into settings (key, value) values ('UserData.EXIT_TIME', ?)",
               (left.strftime("%d/%m/%Y %H:%M:%S"),))
(record,) = db.execute("select value from settings where key = 'LV_1'").fetchone()
level = json.loads(record)
level.pop("Player", None)
if money:
    level["Money"] = int(money)
db.execute("update settings set value = ? where key = 'LV_1'", (json.dumps(level),))
for key in unset:
    db.execute("delete from settings where key = ?", (key,))
db.commit()
PY
}

# A script's comment lines may ask for its run:
#   "# base NAME"       the save it starts from: played (default), guide, or fresh (a first launch)
#   "# seconds S"       when the shot is taken (game seconds since start; default 10)
#   "# money N"         the level's money at the start
#   "# away S"          the player left S seconds before the start
#   "# unset KEY"       a setting taken out of the save (one per line)
#   "# setting KEY=VALUE"  a setting written before the game starts, as --setting does
option() { sed -n "s/^# $1 \(.*\)$/\1/p" "docs/screens/$shot.jsonl"; }

for shot in $shots; do
  base=$(option base)
  base=${base:-played}
  case $base in
    played) played_save played 900 ;;
    guide) played_save guide 55 ;;
    fresh) ;;
    *) echo "$shot: unknown base '$base'" >&2; exit 1 ;;
  esac
  seconds=$(option seconds)
  money=$(option money)
  away=$(option away)
  unset_keys=$(option unset)
  settings=$(option setting | sed 's/^/--setting /')
  for size in $sizes; do
    save="$out/save_${shot}_$size"
    rm -rf "$save"
    if [ "$base" = fresh ]; then
      mkdir -p "$save"
    else
      cp -r "$out/$base" "$save"
      # shellcheck disable=SC2086
      prepare_save "$save/settings.db" "$money" "$away" $unset_keys
    fi
    mkdir -p "$out/$size"
    # shellcheck disable=SC2086
    xvfb-run -a -s "-screen 0 ${size}x24" "$arena" --window "$size" --seconds "${seconds:-10}" \
      --script "docs/screens/$shot.jsonl" --save-dir "$save" $settings --log-level error \
      --screenshot "$out/$size/$shot.png"
    echo "$out/$size/$shot.png"
  done
done
