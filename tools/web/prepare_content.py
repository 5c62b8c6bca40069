#!/usr/bin/python3
"""Makes the web edition's content folder from content/: what the game reads
at run time and nothing else, small enough for a phone to download.

    tools/web/prepare_content.py OUTPUT_DIR [CHARS_FILE]

  *.wav           encoded as Ogg Vorbis (oggenc, Debian's vorbis-tools); the
                  sound loader prefers .ogg
  fonts/*.ttf     cut down to the characters of the game's own texts: every
                  string of the layouts and every string literal of the game's
                  code, plus printable ASCII
  ui/             copied, except the layouts only the engine's tests use
  *.json          written compact: no comment lines, no indentation (about a
                  quarter fewer bytes gzipped); copied as they are when they do
                  not parse, so the game reports them as it would
  *.png           recompressed losslessly (zopflipng, Debian's zopfli): the
                  same pixels in about a fifth fewer bytes; copied as they are
                  when zopflipng is missing
  anything else   copied

The content's tools and notes (*.py, *.md) stay out. CHARS_FILE, when given,
receives the characters the cut font has (UTF-8, one line): the page fetches
the full font only for a text of its own with a character outside them. Files are
only rewritten when their source is newer, so a second run is quick. Run with
Debian's python (fonttools is a Debian package).
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
CONTENT = REPO / "content"
# Layouts of the engine's own tests and demos, never loaded by the game.
TEST_LAYOUTS = {"DemoHud.json", "DemoPanel.json"}
# The content's own tools and notes.
SOURCE_SUFFIXES = {".py", ".md"}
# Vorbis quality (-1 .. 10) per sound; the music can take a little more.
MUSIC = {"BGM.wav"}
MUSIC_QUALITY = "1"
MUSIC_RATE = "16000"  # Hz: a quarter fewer samples to decode at start-up; loses only what lies above 8 kHz
EFFECT_QUALITY = "0"
# Folders whose code strings the game can show.
CODE_FOLDERS = ["game", "app"]
CODE_SUFFIXES = {".cpp", ".h"}
STRING_LITERAL = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"')


def up_to_date(target, sources):
    return target.exists() and all(target.stat().st_mtime >= s.stat().st_mtime for s in sources)


def layout_texts(layouts):
    """Every string of the layouts, read as JSON string literals (comments and all)."""
    for path in layouts:
        for literal in STRING_LITERAL.findall(path.read_text(encoding="utf-8")):
            try:
                yield json.loads('"' + literal + '"')
            except json.JSONDecodeError:
                yield literal


def code_texts():
    for folder in CODE_FOLDERS:
        for path in sorted((REPO / folder).rglob("*")):
            if path.is_file() and path.suffix in CODE_SUFFIXES:
                yield from STRING_LITERAL.findall(path.read_text(encoding="utf-8", errors="ignore"))


def wanted_characters(layouts):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for text in list(layout_texts(layouts)) + list(code_texts()):
        chars.update(ch for ch in text if ord(ch) >= 0x20)
    return chars


def copy(source, target):
    if not up_to_date(target, [source]):
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source, target)


def recompress_picture(source, target):
    if up_to_date(target, [source, pathlib.Path(__file__)]):
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    zopflipng = shutil.which("zopflipng")
    if not zopflipng:
        shutil.copy2(source, target)
        return
    # Lossless only: transparent pixels keep their colour (filtering at sprite edges reads it).
    subprocess.run([zopflipng, "-y", "--iterations=5", str(source), str(target)], check=True,
                   stdout=subprocess.DEVNULL)
    if target.stat().st_size >= source.stat().st_size:
        shutil.copy2(source, target)


def encode_sound(source, target):
    if up_to_date(target, [source]):
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    if source.name in MUSIC:
        settings = ["-q", MUSIC_QUALITY, "--resample", MUSIC_RATE]
    else:
        settings = ["-q", EFFECT_QUALITY]
    subprocess.run(["oggenc", "--quiet", *settings, "-o", str(target), str(source)], check=True)


def compact_json(source, target):
    if up_to_date(target, [source, pathlib.Path(__file__)]):
        return
    text = source.read_text(encoding="utf-8")
    body = "\n".join(line for line in text.split("\n") if not line.lstrip().startswith("//"))
    try:
        document = json.loads(body)
    except json.JSONDecodeError:
        copy(source, target)
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(json.dumps(document, ensure_ascii=False, separators=(",", ":")), encoding="utf-8")


def write_font_characters(font_file, chars_file):
    from fontTools.ttLib import TTFont

    cmap = TTFont(str(font_file)).getBestCmap()
    text = "".join(chr(c) for c in sorted(cmap) if c >= 0x20)
    chars_file.parent.mkdir(parents=True, exist_ok=True)
    chars_file.write_text(text + "\n", encoding="utf-8")


def subset_font(source, target, layouts):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    sources = [source, *layouts, pathlib.Path(__file__)]
    if up_to_date(target, sources):
        return
    font = TTFont(str(source))
    cmap = font.getBestCmap()
    chars = wanted_characters(layouts)
    options = subset.Options()
    options.hinting = False  # stb_truetype ignores hints
    options.desubroutinize = True
    options.notdef_outline = True
    options.name_IDs = ["*"]  # keep the licence and copyright records
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars if ord(c) in cmap))
    subsetter.subset(font)
    target.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(target))
    missing = sorted(c for c in chars if ord(c) not in cmap and not c.isspace())
    if missing:
        print(f"prepare_content: the font has no glyph for {''.join(missing)!r}", file=sys.stderr)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1]).resolve()
    layouts = sorted(p for p in (CONTENT / "ui").glob("*.json") if p.name not in TEST_LAYOUTS)
    expected = set()
    for path in sorted(CONTENT.rglob("*")):
        relative = path.relative_to(CONTENT)
        if not path.is_file() or path.suffix in SOURCE_SUFFIXES:
            continue
        if relative.parts[0] == "ui" and path.name in TEST_LAYOUTS:
            continue
        if path.suffix == ".wav":
            target = out / relative.with_suffix(".ogg")
            encode_sound(path, target)
        elif path.suffix == ".png":
            target = out / relative
            recompress_picture(path, target)
        elif path.suffix == ".json":
            target = out / relative
            compact_json(path, target)
        elif relative.parts[0] == "fonts" and path.suffix == ".ttf":
            target = out / relative
            subset_font(path, target, layouts)
        else:
            target = out / relative
            copy(path, target)
        expected.add(target)
    # Whatever an earlier run left that content/ no longer has goes.
    for path in sorted(out.rglob("*"), reverse=True):
        if path.is_file() and path not in expected:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    if len(sys.argv) == 3:
        fonts = sorted(p for p in expected if p.suffix == ".ttf")
        if fonts:
            write_font_characters(fonts[0], pathlib.Path(sys.argv[2]).resolve())
    total = sum(p.stat().st_size for p in expected)
    print(f"prepare_content: {len(expected)} files, {total} bytes in {out}")


if __name__ == "__main__":
    main()
