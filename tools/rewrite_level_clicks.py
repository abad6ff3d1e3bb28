#!/usr/bin/env python3
"""Writes the level clicks of a headless script again with level_script_bot.py, keeping the rest.

A script that plays levels among other things (a whole game, a town-map flow) holds each level's
clicks as one block of lines the bot wrote (clicks on the shop floor, the items, the first tool,
the challenges, and the bot's own comments). When a change of the data or the rules moves the
random draws, this tool plays each block again: the lines before it are the bot's prologue, the
bot's first look is the block's first moment, and the lines after it move by as much as the new
block is longer or shorter than the old.

  rewrite_level_clicks.py BUILD_DIR SCRIPT SEED [--blocks 1,3] [--user-files DIR] [--challenges ...]

--blocks picks the blocks to write again (counted from 1, in the script's order; all by default).
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
BOT_LINE = re.compile(r"at \d+ (clickw control_game_main/shop_(items|stations)/|click \d+ \d+$|clickw control_tools/tool_1$|"
                      r"clickw control_minigame_\w+/items/)")
BOT_COMMENT = re.compile(r"# The (bonus a special client left|in-level challenge: the thing the client asks for)\.$")
AT = re.compile(r"^at (\d+) ")


def blocks(lines):
    """(first, end) line ranges of the bot's blocks."""
    found, start = [], None
    for i, line in enumerate(lines + [""]):
        if BOT_LINE.match(line) or (start is not None and BOT_COMMENT.match(line)) or \
                (start is None and BOT_COMMENT.match(line) and i + 1 < len(lines) and BOT_LINE.match(lines[i + 1])):
            if start is None:
                start = i
        elif start is not None:
            found.append((start, i))
            start = None
    return found


def moment(line):
    m = AT.match(line)
    return int(m.group(1)) if m else None


def shifted(line, by):
    m = AT.match(line)
    return f"at {int(m.group(1)) + by} " + line[m.end():] if m else line


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("script", type=pathlib.Path)
    parser.add_argument("seed", type=int)
    parser.add_argument("--blocks", default="")
    parser.add_argument("--user-files", type=pathlib.Path)
    parser.add_argument("--challenges", default="")
    parser.add_argument("--minigame-items", default="seed_box")
    args = parser.parse_args()
    lines = args.script.read_text().splitlines()
    wanted = {int(n) for n in args.blocks.split(",") if n}
    count = len(blocks(lines))
    for number in range(1, count + 1):
        if wanted and number not in wanted:
            continue
        first, end = blocks(lines)[number - 1]
        start = next(moment(line) for line in lines[first:end] if moment(line) is not None)
        with tempfile.TemporaryDirectory() as work:
            prologue = pathlib.Path(work) / "prologue.script"
            prologue.write_text("\n".join(lines[:first]) + f"\nat {start} quit\n")
            out = pathlib.Path(work) / "out.script"
            command = [sys.executable, str(HERE / "level_script_bot.py"), str(args.build), "0", str(args.seed), str(out),
                       "--prologue", str(prologue), "--start", str(start), "--minigame-items", args.minigame_items]
            if args.user_files:
                command += ["--user-files", str(args.user_files)]
            if args.challenges:
                command += ["--challenges", args.challenges]
            subprocess.run(command, check=True)
            written = out.read_text().splitlines()
        clicks = written[first:]
        last_new = max((moment(line) for line in clicks if moment(line) is not None), default=start)
        tail = lines[end:]
        first_tail = next((moment(line) for line in tail if moment(line) is not None), None)
        by = 0 if first_tail is None else last_new + 600 - first_tail
        lines = lines[:first] + clicks + [shifted(line, by) for line in tail]
        print(f"block {number}: {end - first} lines -> {len(clicks)}, the rest moved by {by} ms")
    args.script.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
