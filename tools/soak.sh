#!/usr/bin/env bash
# The soak, outside CI: the release build's scripted player offscreen for an
# hour of game time (216,000 frames), games back to back, clear and failure
# alternating, every fourth game first played for a stretch by random
# inputs. Writes a CSV of resident memory, live counts and voices every
# 3,600 frames and at every return to the title, then checks it: after the
# first game, resident memory within 1 MB and the counts equal at every
# title.
#   tools/soak.sh [frames] [csv]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-216000}
csv=$(realpath -m "${2:-build/release/soak.csv}")
cmake --preset release >/dev/null
cmake --build --preset release -j5 --target tolvaren_soak
SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null LP_NUM_THREADS=${LP_NUM_THREADS:-8} \
  build/release/bench/tolvaren_soak --frames "$frames" --csv "$csv"
python3 - "$csv" <<'PY'
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
titles = [r for r in rows if r["event"] == "title"]
if len(titles) < 2:
    sys.exit("fewer than two returns to the title")
keys = ["effects", "enemies", "sound_buffers", "gpu_objects", "models", "textures", "sounds"]
first = titles[0]
ok = True
for t in titles[1:]:
    diff = {k: (first[k], t[k]) for k in keys if first[k] != t[k]}
    if diff:
        ok = False
        print(f"frame {t['frame']}: counts differ from the first title: {diff}")
after = [int(r["rss_kb"]) for r in rows if int(r["frame"]) >= int(first["frame"])]
spread = max(after) - min(after)
print(f"{len(rows)} rows, {len(titles)} titles, resident memory after the first game "
      f"{min(after)} ... {max(after)} kB (spread {spread} kB), voices up to {max(int(r['voices']) for r in rows)}")
if spread > 1024:
    ok = False
    print("resident memory moved by more than 1 MB")
sys.exit(0 if ok else 1)
PY
