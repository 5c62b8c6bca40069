#!/bin/sh
# Remakes tone_stereo.ogg, the Ogg Vorbis sample of the decoder tests: 0.5 s at
# 22050 Hz, a 440 Hz sine on the left and a 660 Hz sine on the right, at half
# scale. Needs python3 and oggenc (Debian package vorbis-tools); the tests only
# read the committed file.
set -e
cd "$(dirname "$0")"
python3 - <<'PY'
import math, struct, wave
rate, seconds = 22050, 0.5
with wave.open("tone_stereo.wav", "wb") as out:
    out.setnchannels(2)
    out.setsampwidth(2)
    out.setframerate(rate)
    frames = bytearray()
    for i in range(int(rate * seconds)):
        t = i / rate
        left = int(16000 * math.sin(2 * math.pi * 440 * t))
        right = int(16000 * math.sin(2 * math.pi * 660 * t))
        frames += struct.pack("<hh", left, right)
    out.writeframes(bytes(frames))
PY
oggenc --quiet --quality 4 --serial 1 --output tone_stereo.ogg tone_stereo.wav
rm tone_stereo.wav
