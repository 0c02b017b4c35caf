#!/usr/bin/env bash
# The soak, outside CI: the release build's scripted player offscreen for an
# hour of game time (216,000 frames), games back to back, clear and failure
# alternating, every fourth game first played for a stretch by random
# inputs. Writes a CSV of resident memory, live counts and voices every
# 3,600 frames and at every return to the title, then checks it: no effect
# or enemy alive at any title, and from the first title after every kind of
# game (won, lost, begun by random play) on, the counts equal at every title
# (the sound cache may still take a sound random play brings first)
# and resident memory at the titles within 1 MB.
#   tools/soak.sh [frames] [csv]
#   tools/soak.sh --check csv      (checks a CSV written earlier)
set -euo pipefail
[ "${1:-}" = --check ] && check_csv=$(realpath "$2")
cd "$(dirname "$0")/.."
if [ "${1:-}" = --check ]; then
  csv=$check_csv
else
  frames=${1:-216000}
  csv=$(realpath -m "${2:-build/release/soak.csv}")
  cmake --preset release >/dev/null
  cmake --build --preset release -j5 --target tolvaren_soak
  SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null LP_NUM_THREADS=${LP_NUM_THREADS:-8} \
    build/release/bench/tolvaren_soak --frames "$frames" --csv "$csv"
fi
python3 - "$csv" "$(pwd)/build/release/run/Data/SoundData" <<'PY'
import csv, glob, sys
sound_folder = sys.argv[2]
rows = list(csv.DictReader(open(sys.argv[1])))
titles = [r for r in rows if r["event"] == "title"]
keys = ["effects", "enemies", "sound_buffers", "gpu_objects", "models", "textures", "sounds"]
# The caches keep what they load, and a lost game or a stretch of random
# play reaches pictures and sounds a won game does not. So the reference is
# the first title after one game of each kind: the fourth game is the first
# begun by random play (won and lost games alternate, and every fourth
# starts with random play).
after_every_kind = [t for t in titles if int(t["game"]) >= 4]
if not after_every_kind:
    sys.exit("no return to the title after every kind of game")
ref = after_every_kind[0]
ok = True
for t in titles:
    if t["effects"] != "0" or t["enemies"] != "0":
        ok = False
        print(f"frame {t['frame']}: effects or enemies alive at the title")
# A stretch of random play can still bring a sound no game has played: the
# sound cache loads it once and keeps it with its buffer. So the cached
# sounds may grow, never past the sound files there are, and never shrink;
# every other count, and the sound buffers outside the cache, stay equal.
fixed = ["gpu_objects", "models", "textures"]
def outside_cache(r):
    return int(r["sound_buffers"]) - int(r["sounds"])
sound_files = len(glob.glob(sound_folder + "/*.wav"))
last = ref
for t in after_every_kind[1:]:
    diff = {k: (ref[k], t[k]) for k in fixed if ref[k] != t[k]}
    if outside_cache(t) != outside_cache(ref):
        diff["sound buffers outside the cache"] = (outside_cache(ref), outside_cache(t))
    if int(t["sounds"]) < int(last["sounds"]) or int(t["sounds"]) > sound_files:
        diff["sounds"] = (last["sounds"], t["sounds"])
    if diff:
        ok = False
        print(f"frame {t['frame']} (after game {t['game']}): counts differ from the title after game "
              f"{ref['game']}: {diff}")
    if t["sounds"] != last["sounds"]:
        print(f"after game {t['game']}: a first load in the sound cache, {last['sounds']} -> {t['sounds']} "
              f"of {sound_files} sound files")
    last = t
for t in titles:
    held = f" (malloc {t['heap_kb']} kB)" if "heap_kb" in t else ""
    print(f"title after game {t['game']:>3} at frame {t['frame']:>7}: {t['rss_kb']} kB{held}, "
          + ", ".join(f"{k} {t[k]}" for k in keys))
title_kb = [int(t["rss_kb"]) for t in after_every_kind]
all_kb = [int(r["rss_kb"]) for r in rows if int(r["frame"]) >= int(ref["frame"])]
first_kb = int(titles[0]["rss_kb"])
print(f"{len(rows)} rows, {len(titles)} titles, last frame {rows[-1]['frame']}; "
      f"resident memory at the titles from the one after game {ref['game']}: {min(title_kb)} ... {max(title_kb)} kB "
      f"({max(title_kb) - min(title_kb)} kB); in every row from there {min(all_kb)} ... {max(all_kb)} kB; "
      f"first title {first_kb} kB; voices up to {max(int(r['voices']) for r in rows)}")
if "heap_kb" in ref:
    heap = [int(t["heap_kb"]) for t in after_every_kind]
    print(f"held by malloc at the same titles: {min(heap)} ... {max(heap)} kB ({max(heap) - min(heap)} kB)")
if max(title_kb) - min(title_kb) > 1024:
    ok = False
    print("resident memory at the titles moved by more than 1 MB")
sys.exit(0 if ok else 1)
PY
