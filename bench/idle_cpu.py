#!/usr/bin/env python3
"""What the real game window costs the machine while the picture stands still or barely moves.

Runs BUILD/game/kestrelle in a window on a virtual X display (Xvfb) and prints the process's own
processor time (user + system, all its threads) over a span of wall time, as a share of one core:

  splash 1x   the loading splash's finished state ("Ready! Click to continue"), 800 x 600 window
  splash 3x   the same on a display large enough for the 2400 x 1800 window
  menu 1x     the main menu (its sun turning, a cloud and a bird drifting), 800 x 600 window

The player is made first by the headless runner (a name typed on the new-player screen), so that
the splash's button leads straight to the main menu. The click on the button is a real pointer
click given to the X server (XTest). Next to the figures it prints the engine frame costs of
frame_bench (built with -DKESTRELLE_BENCH=ON), which run on the headless devices without any
window: what a frame costs the engine itself.

  bench/idle_cpu.py [BUILD] [--seconds 10] [--only splash1,splash3,menu1] [--no-frame-bench]
                    [--shots DIR] [--nice N]

--nice runs the virtual display and the game at that niceness (a negative one needs root): on a
busy machine the game would otherwise wait for a processor and show less than it asks for.
--shots writes a picture of the window at the end of each case (DIR/CASE.png), to see what was
measured.

Without Xvfb (scripts/install-deps installs it) the window cases are skipped with the reason.
"""
import argparse
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import struct
import time
import zlib

CLK_TCK = os.sysconf("SC_CLK_TCK")
NICENESS = 0


def at_niceness():
    os.setpriority(os.PRIO_PROCESS, 0, NICENESS)

# The splash's continue button, in picture coordinates (its middle).
CONTINUE_BUTTON = (400, 463)
# After the window has its size: the logos (two steps of 1.5 s), then the loading; the finished
# state comes well within this.
SPLASH_READY_SECONDS = 7.0
# How long the game may take to open its window at its size (a busy machine is slow).
WINDOW_SECONDS = 90.0
# The menu's show effect and the welcome ribbon.
MENU_SETTLE_SECONDS = 2.0

PLAYER_SCRIPT = """\
at 0 waitw button_continue 10000
at 100 clickw button_continue
at 200 waitw edit_name 5000
at 700 char Ann
at 800 clickw button_ok
at 900 waitw button_start 5000
at 1000 quit
"""


def cpu_seconds(pid):
    """User plus system time of the whole process (every thread), in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # Fields after the command name: state is [0], utime [11], stime [12].
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


class VirtualDisplay:
    def __init__(self, width, height):
        self.fbdir = tempfile.mkdtemp(prefix="idle-cpu-fb-")
        # Xvfb picks a free display number itself and writes it to the pipe: other programs of
        # the machine may be running displays of their own.
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
             "-fbdir", self.fbdir],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=at_niceness, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number or self.process.poll() is not None:
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"

    def close(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.fbdir, ignore_errors=True)

    def save_png(self, path, x, y, w, h):
        """The screen's rectangle as a PNG, from the frame buffer Xvfb keeps in a file (XWD)."""
        with open(os.path.join(self.fbdir, "Xvfb_screen0"), "rb") as f:
            data = f.read()
        header = struct.unpack(">25I", data[:100])
        bytes_per_line, colours = header[12], header[19]
        start = header[0] + colours * 12
        rows = []
        for row in range(y, y + h):
            line = data[start + row * bytes_per_line + x * 4:start + row * bytes_per_line + (x + w) * 4]
            pixels = bytearray(b"\0")
            for i in range(0, len(line), 4):
                pixels += bytes((line[i + 2], line[i + 1], line[i]))
            rows.append(bytes(pixels))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def window_geometry(display, title="Kestrelle"):
    """The window's top left corner on the screen and its size, from xwininfo."""
    out = subprocess.run(["xwininfo", "-display", display, "-name", title], capture_output=True, text=True).stdout
    x = y = w = h = None
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("Absolute upper-left X:"):
            x = int(line.split(":")[1])
        elif line.startswith("Absolute upper-left Y:"):
            y = int(line.split(":")[1])
        elif line.startswith("Width:"):
            w = int(line.split(":")[1])
        elif line.startswith("Height:"):
            h = int(line.split(":")[1])
    return x, y, w, h


def wait_for_window(display, width, game):
    """Waits until the window has the given width (the game has set its mode)."""
    deadline = time.time() + WINDOW_SECONDS
    while time.time() < deadline:
        if game.poll() is not None:
            raise RuntimeError("the game ended before its window opened")
        x, y, w, h = window_geometry(display)
        if w == width:
            return x, y, w, h
        time.sleep(0.25)
    raise RuntimeError(f"the game window did not reach {width} pixels of width")


def click(display, x, y):
    """A left click at a screen point, through the XTest extension."""
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open the display for the click")
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeMotionEvent(dpy, -1, x, y, 0)
    x11.XFlush(dpy)
    time.sleep(0.1)
    xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
    xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def make_player(build, user_dir):
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as f:
        f.write(PLAYER_SCRIPT)
        script = f.name
    try:
        subprocess.run([os.path.join(build, "bin", "kestrelle-headless"), "--app-dir", os.path.join(build, "game"),
                        "--user-dir", user_dir, "--seed", "7", "--script", script],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        os.unlink(script)


def measure(build, player_dir, screen, scale, to_menu, seconds, shot):
    display = VirtualDisplay(*screen)
    user_dir = tempfile.mkdtemp(prefix="idle-cpu-user-")
    game = None
    try:
        shutil.copytree(player_dir, user_dir, dirs_exist_ok=True)
        env = dict(os.environ, DISPLAY=display.name, KESTRELLE_USER_DIR=user_dir, SDL_AUDIODRIVER="dummy")
        game = subprocess.Popen([os.path.join(build, "game", "kestrelle")], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, preexec_fn=at_niceness)
        x, y, w, h = wait_for_window(display.name, 800 * scale, game)
        time.sleep(SPLASH_READY_SECONDS)
        if to_menu:
            click(display.name, x + CONTINUE_BUTTON[0] * scale, y + CONTINUE_BUTTON[1] * scale)
            time.sleep(MENU_SETTLE_SECONDS)
        if game.poll() is not None:
            raise RuntimeError("the game ended early")
        start_cpu = cpu_seconds(game.pid)
        start_wall = time.monotonic()
        time.sleep(seconds)
        used = cpu_seconds(game.pid) - start_cpu
        wall = time.monotonic() - start_wall
        if shot:
            display.save_png(shot, x, y, w, h)
        return 100.0 * used / wall
    finally:
        if game is not None:
            game.terminate()
            try:
                game.wait(5)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
        display.close()
        shutil.rmtree(user_dir, ignore_errors=True)


CASES = {
    # name: (what, screen size, window scale, click through to the menu)
    "splash1": ("still splash, 1x (800x600)", (1024, 768), 1, False),
    "splash3": ("still splash, 3x (2400x1800)", (2560, 1920), 3, False),
    "menu1": ("animated main menu, 1x", (1024, 768), 1, True),
}


def run_frame_bench(build):
    bench = os.path.join(build, "bin", "frame_bench")
    if not os.path.exists(bench):
        print("frame_bench: skipped (not built; configure with -DKESTRELLE_BENCH=ON and build target frame_bench)")
        return
    print("frame_bench (engine frames on the headless devices, no window):")
    out = subprocess.run([bench, "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
                         capture_output=True, text=True)
    for line in out.stdout.splitlines():
        if "median" in line or "ratio" in line.lower() or line.startswith(("Benchmark", "-")):
            print("  " + line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--only", default=",".join(CASES))
    parser.add_argument("--no-frame-bench", action="store_true")
    parser.add_argument("--shots", help="folder for a picture of each case's window")
    parser.add_argument("--nice", type=int, default=0, help="niceness of the display and the game")
    args = parser.parse_args()
    global NICENESS
    NICENESS = args.nice
    build = os.path.abspath(args.build)
    if not os.path.exists(os.path.join(build, "game", "kestrelle")):
        print(f"idle_cpu: {build}/game/kestrelle is not built")
        return 1
    missing = [tool for tool in ("Xvfb", "xwininfo") if shutil.which(tool) is None]
    if missing:
        print(f"idle_cpu: window cases skipped: {', '.join(missing)} not installed (scripts/install-deps)")
    else:
        player_dir = tempfile.mkdtemp(prefix="idle-cpu-player-")
        try:
            make_player(build, player_dir)
            print(f"process CPU share over {args.seconds:g} s of wall time (100% = one core):")
            for name in args.only.split(","):
                what, screen, scale, to_menu = CASES[name]
                shot = None
                if args.shots:
                    os.makedirs(args.shots, exist_ok=True)
                    shot = os.path.join(args.shots, name + ".png")
                share = measure(build, player_dir, screen, scale, to_menu, args.seconds, shot)
                print(f"  {what:34s} {share:6.1f} %")
                sys.stdout.flush()
        finally:
            shutil.rmtree(player_dir, ignore_errors=True)
    if not args.no_frame_bench:
        run_frame_bench(build)
    return 0


if __name__ == "__main__":
    sys.exit(main())
