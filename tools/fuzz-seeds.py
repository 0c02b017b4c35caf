#!/usr/bin/env python3
"""Seed inputs for the fuzz harnesses, from a generated data tree.

Usage: tools/fuzz-seeds.py DATA_DIR OUT_DIR

Writes OUT_DIR/<harness>/ files in each harness's input format (see the
comment at the top of each fuzz/*_fuzzer.cpp). Nothing here is minimised:
tools/fuzz.sh seed merges these into fuzz/corpus/ with libFuzzer's -merge=1,
which keeps only inputs that add coverage. No seed is over 64 KB.
"""
import base64
import json
import os
import re
import struct
import sys

LIMIT = 64 * 1024
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RECORD_FOLDERS = ("ValueData/PlayerAnimeData/", "ValueData.Dat/PlayerAnimeData/",
                  "ValueData.dat/PlayerAttackData/", "ValueData.dat/PlayerKeyFrameData/")


def write(out, harness, name, data):
    if len(data) > LIMIT:
        return
    folder = os.path.join(out, harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def files_under(data, suffix):
    for folder, _, names in sorted(os.walk(data)):
        for name in sorted(names):
            if name.endswith(suffix):
                yield os.path.join(folder, name)


def flat_name(data, path):
    return os.path.relpath(path, data).replace("/", "_")


# glTF: every external buffer made inline, as text (a data uri) and as .glb
# (the first buffer in the binary chunk, the others as data uris).
def inline_gltf(path):
    document = json.loads(read(path))
    folder = os.path.dirname(path)
    blobs = []
    for buffer in document.get("buffers", []):
        uri = buffer.get("uri", "")
        blob = base64.b64decode(uri.split(",", 1)[1]) if uri.startswith("data:") else read(os.path.join(folder, uri))
        blobs.append(blob)
    text = json.loads(json.dumps(document))
    for buffer, blob in zip(text.get("buffers", []), blobs):
        buffer["uri"] = "data:application/octet-stream;base64," + base64.b64encode(blob).decode()
    glb = None
    if blobs:
        binary = json.loads(json.dumps(text))
        del binary["buffers"][0]["uri"]
        chunk_json = json.dumps(binary, separators=(",", ":")).encode()
        chunk_json += b" " * (-len(chunk_json) % 4)
        chunk_bin = blobs[0] + b"\0" * (-len(blobs[0]) % 4)
        body = struct.pack("<II", len(chunk_json), 0x4E4F534A) + chunk_json + \
            struct.pack("<II", len(chunk_bin), 0x004E4942) + chunk_bin
        glb = struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body
    return json.dumps(text, separators=(",", ":")).encode(), glb


# WAV: the header and every chunk as they are, the sample data cut short.
def shorten_wav(wav, keep=512):
    if wav[:4] != b"RIFF" or wav[8:12] != b"WAVE":
        return wav[:keep]
    out = b""
    at = 12
    while at + 8 <= len(wav):
        cid, size = struct.unpack("<4sI", wav[at:at + 8])
        body = wav[at + 8:at + 8 + size]
        if cid == b"data":
            body = body[:keep]
        out += struct.pack("<4sI", cid, len(body)) + body + (b"\0" if len(body) % 2 else b"")
        at += 8 + size + (size % 2)
    return b"RIFF" + struct.pack("<I", 4 + len(out)) + b"WAVE" + out


def key_pose_records():
    """The key-pose record names in the order of their ids, then 1000 and 1001."""
    with open(os.path.join(ROOT, "src/framework/resource/DataLayout.h")) as f:
        layout = f.read()
    block = layout.split("namespace key_pose {", 1)[1].split("}", 1)[0]
    names = re.findall(r'inline constexpr char k(\w+)\[\] = "([^"]+)";', block)
    records = [path for _, path in names]
    by_name = dict(names)
    return records + [by_name["ReachOut90"], by_name["ReachOut"]]


def main():
    data, out = sys.argv[1], sys.argv[2]
    for path in files_under(data, ".gltf"):
        text, glb = inline_gltf(path)
        write(out, "gltf_text_fuzzer", flat_name(data, path), text)
        write(out, "model_ray_fuzzer", flat_name(data, path), text)
        if glb:
            write(out, "gltf_binary_fuzzer", flat_name(data, path) + ".glb", glb)
            write(out, "model_ray_fuzzer", flat_name(data, path) + ".glb", glb)
    for path in files_under(data, ".png"):
        write(out, "image_fuzzer", flat_name(data, path), read(path))
    for path in files_under(data, ".wav"):
        write(out, "wav_fuzzer", flat_name(data, path), shorten_wav(read(path)))

    # Every player record, numbered as fuzz/PlayerRecordFiles.h numbers them.
    records = {}
    for folder in RECORD_FOLDERS:
        for path in files_under(os.path.join(data, folder), ".txt"):
            records["Data/" + os.path.relpath(path, data)] = read(path)
    numbered = sorted(records)
    for index, record in enumerate(key_pose_records()):
        body = records.get("Data/ValueData.dat/PlayerKeyFrameData/" + record + ".txt")
        if body is not None:
            write(out, "key_pose_fuzzer", "pose%02d" % index, bytes([index]) + body)
    for path in numbered:
        if path.startswith("Data/ValueData/"):
            name = path[len("Data/ValueData/PlayerAnimeData/"):]
            write(out, "step_id_fuzzer", name.replace("/", "_"), records[path])
            step = records.get("Data/ValueData.Dat/PlayerAnimeData/" + name, b"")
            attack = records.get("Data/ValueData.dat/PlayerAttackData/" + name, b"")
            write(out, "step_record_fuzzer", name.replace("/", "_"),
                  bytes([len(step), len(attack)]) + step + attack + records[path])
    entries = b"".join(bytes([i, len(records[p])]) + records[p] for i, p in enumerate(numbered))
    clip_ids = [0, 1, 2, 3, 4, 5, 100, 101, 102, 103, 104, 105, 106, 7]
    for choice in range(len(clip_ids)):
        # The clip asked for first and kept; then the same clip again, a walk
        # and the knock-back, which interrupt it where they can.
        header = bytes([choice, choice, 1, 4, 3])
        write(out, "clip_fuzzer", "clip%03d" % clip_ids[choice], header + entries)


if __name__ == "__main__":
    main()
