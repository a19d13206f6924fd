"""Runs the real Jovilabe program on a private Xvfb display and drives it like a user.

The end-to-end tests and scripts/screenshot.sh share this module. It needs Xvfb, xdotool,
xprop and ImageMagick's import and convert (scripts/setup.sh installs them). No window manager
runs on the display, so a top-level window's position is its client area's position and its
size is the client size.
"""

import argparse
import contextlib
import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

MAIN_TITLE = "목성의 위성"
CHART_TITLE = "Jupiter's moons — chart"
EVENTS_TITLE = "Jupiter's moons — events"
DIALOG_TITLE = "Set Current data & time"
MESSAGE_TITLE = "알림"

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768

TOOLS = ("Xvfb", "xdotool", "xprop", "xwininfo", "import", "convert")

# Colours of the four moons' markers, Io to Callisto.
MOON_COLOURS = ((0xFF, 0x80, 0x40), (0xFF, 0xFF, 0x80), (0x00, 0xFF, 0x00), (0x00, 0x80, 0xC0))
MOON_NAMES = ("Io", "Europa", "Ganymede", "Callisto")
# The program's zone in every session (its TZ), a zone of the system's tz database.
SESSION_ZONE = "Asia/Seoul"


class Failure(Exception):
    """A check of the running program failed."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def poll(probe, timeout, what, interval=0.05):
    """Calls probe until it returns something other than None or False; fails after timeout s."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result is not None and result is not False:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Image:
    """An RGB picture read from a binary PPM."""

    def __init__(self, ppm):
        magic, width, height, depth, pixels = _parse_ppm(ppm)
        if magic != b"P6" or depth != 255:
            raise ValueError("expected an 8-bit binary PPM")
        self.width = width
        self.height = height
        self.pixels = pixels
        self.ppm = ppm

    @classmethod
    def from_file(cls, path):
        ppm = subprocess.run(
            ["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True
        ).stdout
        return cls(ppm)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i : i + 3])

    def crop(self, left, top, width, height):
        check(
            0 <= left and 0 <= top and left + width <= self.width and top + height <= self.height,
            f"crop {width}x{height}+{left}+{top} leaves the {self.width}x{self.height} picture",
        )
        rows = []
        for y in range(top, top + height):
            start = (y * self.width + left) * 3
            rows.append(self.pixels[start : start + width * 3])
        header = b"P6\n%d %d\n255\n" % (width, height)
        return Image(header + b"".join(rows))

    def mirrored(self):
        """The picture mirrored left to right."""
        rows = []
        for y in range(self.height):
            row = self.pixels[y * self.width * 3 : (y + 1) * self.width * 3]
            rows.append(b"".join(row[x * 3 : x * 3 + 3] for x in reversed(range(self.width))))
        header = b"P6\n%d %d\n255\n" % (self.width, self.height)
        return Image(header + b"".join(rows))

    def save_png(self, path):
        subprocess.run(["convert", "ppm:-", "-strip", "png:" + path], input=self.ppm, check=True)


def _parse_ppm(data):
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1  # the single blank after the maximum value
    return fields[0], int(fields[1]), int(fields[2]), int(fields[3]), data[pos:]


def _die_with_parent():
    # Children go down with the test even if it is killed outright (a CTest time-out).
    libc = ctypes.CDLL(None, use_errno=True)
    pr_set_pdeathsig = 1
    libc.prctl(pr_set_pdeathsig, signal.SIGTERM)


class Session:
    """An Xvfb display with one running Jupiter program on it."""

    def __init__(self, program, artifacts_dir=None, config=None):
        """config: the text of the program's configuration file; none by default (the user's
        own is never read)."""
        self.program = program
        self.artifacts_dir = artifacts_dir or os.getcwd()
        self.config = config
        self.xvfb = None
        self.app = None
        self.display = None
        self.window = None
        self.origin = None
        self.workdir = None
        self.app_log = None
        self._logs = []

    # Start and stop

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        missing = [tool for tool in TOOLS if shutil.which(tool) is None]
        check(not missing, f"missing tools {missing}; scripts/setup.sh installs them")
        check(os.access(self.program, os.X_OK), f"no program at {self.program}")
        self.workdir = tempfile.mkdtemp(prefix="jovilabe-e2e-")
        os.chmod(self.workdir, 0o700)
        os.makedirs(os.path.join(self.workdir, "config", "jovilabe"))
        if self.config is not None:
            with open(self.config_file(), "w", encoding="utf-8") as config:
                config.write(self.config)
        self._start_xvfb()
        self._start_program()

    def _log_file(self, name):
        log = open(os.path.join(self.workdir, name), "wb")  # closed by close()
        self._logs.append(log)
        return log

    def _start_xvfb(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(write_fd),
                "-screen",
                "0",
                f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24",
                "-nolisten",
                "tcp",
                "-noreset",
            ],
            pass_fds=(write_fd,),
            stdout=subprocess.DEVNULL,
            stderr=self._log_file("xvfb.log"),
            preexec_fn=_die_with_parent,
        )
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 15
        try:
            while not number.endswith(b"\n"):
                remaining = deadline - time.monotonic()
                running = remaining > 0 and self.xvfb.poll() is None
                check(running, "Xvfb did not start: " + self._xvfb_log())
                ready, _, _ = select.select([read_fd], [], [], remaining)
                if ready:
                    chunk = os.read(read_fd, 16)
                    check(chunk, "Xvfb closed its display pipe: " + self._xvfb_log())
                    number += chunk
        finally:
            os.close(read_fd)
        self.display = ":" + number.decode().strip()

    def _xvfb_log(self):
        with open(os.path.join(self.workdir, "xvfb.log"), "rb") as log:
            return log.read().decode(errors="replace")[-2000:]

    def _environment(self):
        env = dict(os.environ)
        for name in (
            "WAYLAND_DISPLAY",
            "QT_SCALE_FACTOR",
            "QT_SCREEN_SCALE_FACTORS",
            "QT_AUTO_SCREEN_SCALE_FACTOR",
            "QT_FONT_DPI",
            "XAUTHORITY",
        ):
            env.pop(name, None)
        env.update(
            DISPLAY=self.display,
            QT_QPA_PLATFORM="xcb",
            TZ=SESSION_ZONE,
            LANG="C.UTF-8",
            LC_ALL="C.UTF-8",
            XDG_RUNTIME_DIR=self.workdir,
            # The program's configurations of this session alone, none at its start but
            # what the test gives.
            XDG_CONFIG_HOME=os.path.join(self.workdir, "config"),
        )
        return env

    def config_file(self):
        return os.path.join(self.workdir, "config", "jovilabe", "jovilabe.ini")

    def command_line(self, *args):
        """What `jovilabe ARGS...` prints in the session's surroundings (zone, configuration)."""
        result = self._run([self.program, *args])
        return result.stdout

    def _start_program(self):
        self.xdotool("mousemove", "0", "0")  # no hint pops up under a resting pointer
        self.app_log = os.path.join(self.workdir, "jovilabe.log")
        self.app = subprocess.Popen(
            [self.program],
            env=self._environment(),
            stdin=subprocess.DEVNULL,
            stdout=self._log_file("jovilabe.log"),
            stderr=subprocess.STDOUT,
            preexec_fn=_die_with_parent,
        )
        self.window = self.wait_for_window(MAIN_TITLE, 20)
        self.origin = self.window_origin(self.window)

    def restart_program(self):
        """Closes the program as its user would and starts it again on the same display, with
        the settings it kept."""
        self.app.terminate()
        self.app.wait(10)
        self.wait_until_gone(MAIN_TITLE)
        self._start_program()

    def close(self):
        for process in (self.app, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.app = self.xvfb = None
        for log in self._logs:
            log.close()
        self._logs = []
        if self.workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)
            self.workdir = None

    def program_log(self):
        if self.app_log and os.path.exists(self.app_log):
            with open(self.app_log, "rb") as log:
                return log.read().decode(errors="replace")[-4000:]
        return ""

    # X11 queries and input

    def _run(self, args, check_result=True):
        result = subprocess.run(
            args, env=self._environment(), capture_output=True, text=True, timeout=30
        )
        if check_result and result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result

    def xdotool(self, *args):
        return self._run(["xdotool", *args]).stdout

    def program_running(self):
        code = self.app.poll()
        check(code is None, f"the program exited with {code}:\n{self.program_log()}")

    def visible_windows(self, title):
        """Ids of the mapped windows whose whole title is the given text."""
        pattern = "^" + "".join("\\" + c if c in ".^$*+?()[]{}|\\" else c for c in title) + "$"
        search = ["xdotool", "search", "--onlyvisible", "--name", pattern]
        return [int(line) for line in self._run(search, check_result=False).stdout.split()]

    def wait_for_window(self, title, timeout=10):
        def probe():
            self.program_running()
            windows = self.visible_windows(title)
            return windows[0] if len(windows) == 1 else None

        return poll(probe, timeout, f'the window "{title}"')

    def wait_until_gone(self, title, timeout=10):
        poll(lambda: not self.visible_windows(title), timeout, f'the window "{title}" to close')

    def window_origin(self, window):
        x, y, _, _ = self.window_geometry(window)
        return x, y

    def window_geometry(self, window):
        shell = self.xdotool("getwindowgeometry", "--shell", str(window))
        values = dict(line.split("=", 1) for line in shell.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def transient_for(self, window):
        """The id of the window that owns the given one, or None."""
        out = self._run(["xprop", "-id", str(window), "WM_TRANSIENT_FOR"]).stdout
        if "window id #" not in out:
            return None
        return int(out.rsplit("#", 1)[1].split()[0], 16)

    def focused_window(self):
        return int(self.xdotool("getwindowfocus").strip())

    def click(self, x, y, button):
        """Clicks at window client coordinates (x, y) of the main window."""
        left, top = self.origin
        self.xdotool("mousemove", str(left + x), str(top + y), "click", str(button))

    def park_pointer(self):
        self.xdotool("mousemove", "0", "0")

    def key(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "30", text)

    # Pictures

    def screenshot(self):
        ppm = self._run_bytes(["import", "-window", "root", "-depth", "8", "ppm:-"])
        return Image(ppm)

    def window_shot(self):
        """The main window's client area, 430 x 104."""
        shot = self.screenshot()
        return shot.crop(self.origin[0], self.origin[1], 430, 104)

    def wait_for_shot(self, faults_of, timeout, what):
        """Takes pictures of the window until faults_of finds nothing wrong in one, and returns
        that picture; on a time-out, says what was still wrong."""
        last = []

        def probe():
            shot = self.window_shot()
            last[:] = faults_of(shot)
            return None if last else shot

        try:
            return poll(probe, timeout, what)
        except Failure as failure:
            raise Failure(f"{failure}: {'; '.join(last)}") from None

    def _run_bytes(self, args):
        result = subprocess.run(args, env=self._environment(), capture_output=True, timeout=30)
        if result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout

    def save_artifact(self, name):
        """Keeps a picture of the whole screen next to the test for a look after a failure."""
        with contextlib.suppress(Exception):
            path = os.path.join(self.artifacts_dir, name)
            self.screenshot().save_png(path)
            return path
        return None

    # The program's commands

    def open_menu(self, x, y):
        """Right-clicks at window client coordinates (x, y) and returns the context menu's id."""
        self.click(x, y, 3)
        return poll(self.popup_menu, 10, f"the context menu from a right-click at {x}, {y}")

    def close_menu(self, menu):
        self.key("Escape")
        poll(lambda: not self.window_mapped(menu), 10, "the context menu to close")

    def open_date_dialog(self):
        """Right-clicks the sky view and picks the date command by its accelerator key. A key
        pressed in the moment between the menu's mapping and its keyboard grab goes to the
        window under the pointer, so a lost "c" is pressed again (and said so)."""
        for attempt in range(3):
            menu = self.open_menu(5, 60)
            self.key("c")
            try:
                dialog = self.wait_for_window(DIALOG_TITLE, 3)
                break
            except Failure:
                if attempt == 2:
                    raise
                print('note: the menu did not take "c"; trying again', file=sys.stderr)
                if self.window_mapped(menu):
                    self.close_menu(menu)
        poll(lambda: not self.window_mapped(menu), 10, "the context menu to close")
        poll(lambda: self.focused_window() == dialog, 10, "the dialog to take the keyboard focus")
        return dialog

    def open_events_window(self):
        """Right-clicks the sky view and picks the events list by its accelerator key, as
        open_date_dialog does; returns the events window once it has the keyboard focus."""
        for attempt in range(3):
            menu = self.open_menu(5, 60)
            self.key("e")
            try:
                window = self.wait_for_window(EVENTS_TITLE, 5)
                break
            except Failure:
                if attempt == 2:
                    raise
                print('note: the menu did not take "e"; trying again', file=sys.stderr)
                if self.window_mapped(menu):
                    self.close_menu(menu)
        poll(lambda: not self.window_mapped(menu), 10, "the context menu to close")
        poll(lambda: self.focused_window() == window, 10, "the events window to take the focus")
        return window

    def open_chart_window(self):
        """Right-clicks the sky view and picks the chart by its accelerator key, as
        open_events_window does; returns the chart window once it has the keyboard focus."""
        for attempt in range(3):
            menu = self.open_menu(5, 60)
            self.key("g")
            try:
                window = self.wait_for_window(CHART_TITLE, 10)
                break
            except Failure:
                if attempt == 2:
                    raise
                print('note: the menu did not take "g"; trying again', file=sys.stderr)
                if self.window_mapped(menu):
                    self.close_menu(menu)
        poll(lambda: not self.window_mapped(menu), 10, "the context menu to close")
        poll(lambda: self.focused_window() == window, 10, "the chart window to take the focus")
        return window

    def choose_view(self, key):
        """Picks an orientation from the menu's eyepiece submenu ("v") by its key: "n" the sky,
        "m" mirrored, "r" turned. A lost key is pressed again, as for the date dialog."""
        for attempt in range(3):
            menu = self.open_menu(5, 60)
            self.key("v")
            time.sleep(0.3)  # the submenu opens
            self.key(key)
            try:
                poll(lambda: not self.window_mapped(menu), 3, "the context menu to close")
                return
            except Failure:
                if attempt == 2:
                    raise
                print(f'note: the menu did not take "v {key}"; trying again', file=sys.stderr)
                self.key("Escape", "Escape")
                poll(lambda: not self.window_mapped(menu), 10, "the context menu to close")

    def popup_menu(self):
        # While the menu is open it is the program's only mapped window besides the main one
        # (no dialog is open and hints do not show over an open menu).
        search = ["xdotool", "search", "--onlyvisible", "--class", "jovilabe"]
        windows = [int(w) for w in self._run(search, check_result=False).stdout.split()]
        others = [w for w in windows if w != self.window]
        return others[0] if len(others) == 1 else None

    def window_mapped(self, window):
        out = self._run(["xwininfo", "-id", str(window)], check_result=False).stdout
        return "IsViewable" in out

    def fill_fields(self, year, month, day, hour, minute):
        """Types the dialog's five fields from the year on, which has the focus when it opens:
        each field is selected whole, typed over, and Tab moves to the next."""
        for index, value in enumerate((year, month, day, hour, minute)):
            if index:
                self.key("Tab")
            self.key("ctrl+a")
            self.type_text(str(value))

    def fill_date_dialog(self, year, month, day, hour, minute):
        """Fills the fields and presses OK from the keyboard: Tab to the button and space."""
        self.fill_fields(year, month, day, hour, minute)
        self.key("Tab", "space")

    def set_date(self, year, month, day, hour, minute):
        self.open_date_dialog()
        self.fill_date_dialog(year, month, day, hour, minute)


def run_test(name, body, config=None):
    """Runs body(session, args) on a fresh session of the program given by --program; reports
    a failed check with a screenshot of the display and the program's output."""
    parser = argparse.ArgumentParser(description=name)
    parser.add_argument("--program", required=True, help="the built jovilabe executable")
    parser.add_argument("--picture", help="Jupiter's picture from the program's resources")
    args = parser.parse_args()
    # A termination request still stops the program and Xvfb on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    session = Session(args.program, config=config)
    try:
        with session:
            try:
                body(session, args)
            except Failure:
                shot = session.save_artifact(f"{name}-failure.png")
                if shot:
                    print(f"screen at the failure: {shot}", file=sys.stderr)
                log = session.program_log()
                if log:
                    print(f"program output:\n{log}", file=sys.stderr)
                raise
    except Failure as failure:
        print(f"FAIL {name}: {failure}", file=sys.stderr)
        sys.exit(1)
    print(f"PASS {name}")


VIEW_KEYS = {"sky": "n", "mirrored": "m", "turned": "r"}


def main_screenshot(argv):
    """scripts/screenshot.sh: PROGRAM OUTPUT.png [VIEW]. Sets 2010-06-29 08:17 UTC through the
    dialog, when Io stands just right of the disk, picks the view (sky, mirrored or turned) and
    saves the window's client area once it shows it."""
    if len(argv) not in (2, 3) or (len(argv) == 3 and argv[2] not in VIEW_KEYS):
        sys.exit("usage: x11_session.py screenshot PROGRAM OUTPUT.png [sky|mirrored|turned]")
    program, output = argv[:2]
    view = argv[2] if len(argv) == 3 else "sky"
    import scene  # here, not at the top: scene imports this module

    with Session(program) as session:
        session.set_date(*scene.MOONS_CLOCK)
        session.wait_until_gone(DIALOG_TITLE)
        if view != "sky":
            session.choose_view(VIEW_KEYS[view])
        session.park_pointer()
        shot = session.wait_for_shot(
            lambda shot: scene.moon_mismatches(shot, scene.MOONS_AT_MOMENT, view=view),
            10,
            f"the moons of {scene.MOONS_CLOCK_TEXT}",
        )
        shot.save_png(output)
    print(f"screenshot: wrote {output} ({shot.width} x {shot.height})")


EVENTS_SHOT_CONFIG = "lat = 37.57\nlon = 126.98\nelevation = 38\ngrs-longitude = 70\ntz = Asia/Seoul\n"


def main_events_screenshot(argv):
    """scripts/screenshot.sh: PROGRAM OUTPUT.png. From Seoul with the Red Spot at 70°, sets
    2026-12-24 17:00 through the dialog, opens the events list, keeps the observable rows, selects
    the first (Ganymede's eclipse of Io), so that the details pane shows it with its light curve,
    and saves the events window, 680 pixels high (it fits a 768-pixel screen) and as wide as it
    opens (960, or what its row of filters needs)."""
    if len(argv) != 2:
        sys.exit("usage: x11_session.py events-screenshot PROGRAM OUTPUT.png")
    program, output = argv
    width, height = 960, 680
    with Session(program, config=EVENTS_SHOT_CONFIG) as session:
        session.set_date(2026, 12, 24, 17, 0)
        session.wait_until_gone(DIALOG_TITLE)
        window = session.open_events_window()
        width = max(width, session.window_geometry(window)[2])
        session.key("alt+o")  # "Observable only"
        session.xdotool("windowmove", "--sync", str(window), "0", "0")
        session.xdotool("windowsize", "--sync", str(window), str(width), str(height))
        session.park_pointer()

        def settled():
            left, top, w, h = session.window_geometry(window)
            if (left, top, w, h) != (0, 0, width, height):
                return None
            first = session.screenshot().crop(0, 0, width, height)
            time.sleep(0.5)
            second = session.screenshot().crop(0, 0, width, height)
            return second if second.pixels == first.pixels else None

        shot = poll(settled, 10, "the events window at its size")
        shot.save_png(output)
    print(f"screenshot: wrote {output} ({shot.width} x {shot.height})")


def main_chart_screenshot(argv):
    """scripts/screenshot.sh: PROGRAM OUTPUT.png. From Seoul with the Red Spot at 70°, sets
    2026-12-24 17:00 through the dialog, opens the chart on its week and saves the chart window
    at 900 x 760 (the display is 1024 x 768)."""
    if len(argv) != 2:
        sys.exit("usage: x11_session.py chart-screenshot PROGRAM OUTPUT.png")
    program, output = argv
    width, height = 900, 760
    with Session(program, config=EVENTS_SHOT_CONFIG) as session:
        session.set_date(2026, 12, 24, 17, 0)
        session.wait_until_gone(DIALOG_TITLE)
        window = session.open_chart_window()
        session.xdotool("windowmove", "--sync", str(window), "0", "0")
        session.xdotool("windowsize", "--sync", str(window), str(width), str(height))
        session.park_pointer()

        def settled():
            left, top, w, h = session.window_geometry(window)
            if (left, top, w, h) != (0, 0, width, height):
                return None
            first = session.screenshot().crop(0, 0, width, height)
            time.sleep(0.5)
            second = session.screenshot().crop(0, 0, width, height)
            return second if second.pixels == first.pixels else None

        shot = poll(settled, 10, "the chart window at its size")
        shot.save_png(output)
    print(f"screenshot: wrote {output} ({shot.width} x {shot.height})")


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "screenshot":
        main_screenshot(sys.argv[2:])
    elif len(sys.argv) >= 2 and sys.argv[1] == "events-screenshot":
        main_events_screenshot(sys.argv[2:])
    elif len(sys.argv) >= 2 and sys.argv[1] == "chart-screenshot":
        main_chart_screenshot(sys.argv[2:])
    else:
        sys.exit(
            "usage: x11_session.py screenshot PROGRAM OUTPUT.png [sky|mirrored|turned]"
            " | events-screenshot PROGRAM OUTPUT.png | chart-screenshot PROGRAM OUTPUT.png"
        )
