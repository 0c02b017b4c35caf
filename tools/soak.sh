#!/usr/bin/env bash
# The soak, outside CI: the release build's scripted player offscreen for an
# hour of game time (216,000 frames), games back to back, clear and failure
# alternating, every fourth game first played for a stretch by random
# inputs. Writes a CSV of resident memory, live counts and voices every
# 3,600 frames and at every return to the title, then checks it: no effect
# or enemy alive at any title, and from the first title after one won and
# one lost game on, resident memory within 1 MB and the counts equal at
# every title.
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
if len(titles) < 3:
    sys.exit("fewer than three returns to the title")
keys = ["effects", "enemies", "sound_buffers", "gpu_objects", "models", "textures", "sounds"]
# The caches keep what they load and a lost game shows pictures a won one
# does not, so the reference is the first title after one game of each kind
# (the second: won and lost games alternate).
ref = titles[1]
ok = True
for t in titles:
    if t["effects"] != "0" or t["enemies"] != "0":
        ok = False
        print(f"frame {t['frame']}: effects or enemies alive at the title")
for t in titles[2:]:
    diff = {k: (ref[k], t[k]) for k in keys if ref[k] != t[k]}
    if diff:
        ok = False
        print(f"frame {t['frame']}: counts differ from the second title: {diff}")
def spread(start):
    kb = [int(r["rss_kb"]) for r in rows if int(r["frame"]) >= int(start["frame"])]
    return min(kb), max(kb)
lo1, hi1 = spread(titles[0])
lo2, hi2 = spread(ref)
print(f"{len(rows)} rows, {len(titles)} titles; resident memory from the first title {lo1} ... {hi1} kB "
      f"({hi1 - lo1} kB), from the second {lo2} ... {hi2} kB ({hi2 - lo2} kB); "
      f"voices up to {max(int(r['voices']) for r in rows)}")
if hi2 - lo2 > 1024:
    ok = False
    print("resident memory moved by more than 1 MB")
sys.exit(0 if ok else 1)
PY
