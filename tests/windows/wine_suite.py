#!/usr/bin/env python3
"""The Windows build under Wine, against the reference server on loopback HTTPS.

    wine_suite.py programs --windows-build DIR --server ZARVEL_SERVER [--artefacts DIR]
    wine_suite.py app      --windows-build DIR --server ZARVEL_SERVER [--artefacts DIR]

programs: the Windows test programs (DIR/tests/*.exe, GoogleTest), with Qt and
the MinGW runtime from the Windows build's Qt prefix.

app: the installable folder (DIR/Zarvel) as a user has it: zarvel.exe shows the
main feed with the demo units (its own screenshot); a visitor signs in with the
keyboard (xdotool typing into the window), the token lands in Wine's Credential
Manager (read back and checked against the backend), Alt+F4 closes the app, and
at the next start, signed in again from the Credential Manager, the bookings tab
lists the visitor's bookings (screenshot); after staff confirm a booking, one run of
zarvel-booking-sync.exe files the confirmation in the inbox and reaches the
shell's notification call; the next run announces nothing.

Screenshots go to the artefacts folder. Tokens and passwords are never printed.
Ends with one line "N passed, M failed"."""
import argparse
import datetime
import glob
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_prefix import ReferenceServer, WinePrefix, windows_path  # noqa: E402


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, what, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok   {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL {what}" + (f": {detail}" if detail else ""), flush=True)
        return ok


def qt_prefix_of(build):
    """The Qt for Windows prefix the build was configured with (its CMake cache)."""
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("ZARVEL_WINDOWS_QT_PREFIX:"):
                return line.split("=", 1)[1].strip()
    raise RuntimeError("the Windows build names no Qt prefix (configure it with scripts/windows.sh)")


def mingw_runtime_dirs():
    gcc = sorted(glob.glob("/usr/lib/gcc/x86_64-w64-mingw32/*-posix"))
    return gcc[-1:] + ["/usr/x86_64-w64-mingw32/lib"]


# ---- the test programs -------------------------------------------------------------------

def part_programs(options, r):
    build = options.windows_build
    programs = sorted(glob.glob(os.path.join(build, "tests", "windows_*_test.exe")))
    r.check("the Windows test programs are built", len(programs) >= 3, f"found {programs}")
    qt = qt_prefix_of(build)
    # Qt's DLLs, Qt Test among them, and its plugins from the prefix; the runtime
    # from MinGW. The product folder is left to the app part.
    search = ";".join(windows_path(p) for p in [os.path.join(qt, "bin"), *mingw_runtime_dirs()])
    with WinePrefix() as wine, ReferenceServer(options.server) as server:
        env = {"WINEPATH": search, "ZARVEL_TEST_API_BASE_URL": server.api,
               "ZARVEL_TEST_CA_FILE": windows_path(server.ca_file), **server.accounts}
        for program in programs:
            name = os.path.basename(program)
            started = time.monotonic()
            code, out, err = wine.run(windows_path(program), ["--gtest_color=no"], env, timeout=300)
            seconds = time.monotonic() - started
            passed = re.search(r"\[  PASSED  \] (\d+) test", out)
            failed = re.findall(r"^\[  FAILED  \] (\w+\.\w+)", out, re.M)
            count = int(passed.group(1)) if passed else 0
            print(f"# {name}: {count} passed, {len(set(failed))} failed in {seconds:.1f} s",
                  flush=True)
            if not r.check(f"{name} under Wine", code == 0 and count > 0 and not failed,
                           f"exit {code}"):
                print(out[-6000:], err[-3000:], sep="\n")


# ---- the product -------------------------------------------------------------------------

def png_size(path):
    with open(path, "rb") as image:
        head = image.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


# How long one start of the app may take to reach and settle its screen. Under
# Wine, Qt's timers and posted events run late beneath the host's own message loop
# (about 20 s to a settled feed here, several times that on a loaded machine).
APP_TIMEOUT = 360


def run_app(wine, folder, settings, extra, timeout=APP_TIMEOUT):
    env = dict(settings, ZARVEL_ANIMATIONS="0", **extra)
    try:
        return wine.run(windows_path(os.path.join(folder, "zarvel.exe")), [], env, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, "", f"the program had not ended after {timeout} s"


def screenshot_check(r, what, path, code, err):
    saved = os.path.exists(path) and png_size(path) is not None
    ok = code == 0 and saved
    r.check(what, ok, f"exit {code}; screenshot {'saved' if saved else 'missing'}; "
                      f"{err.strip()[-800:]}")
    if ok:
        width, height = png_size(path)
        print(f"# {os.path.basename(path)}: {width} x {height}, {os.path.getsize(path)} bytes")
    return ok


def xdotool(wine, *args):
    return subprocess.run(["xdotool", *args], env=wine.env, capture_output=True, text=True,
                          timeout=30)


def window_of(wine, title, timeout=APP_TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = xdotool(wine, "search", "--onlyvisible", "--name", f"^{title}$")
        if found.returncode == 0 and found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.3)
    return None


def display_image(wine):
    return subprocess.run(["xwd", "-root", "-silent"], env=wine.env, capture_output=True,
                          timeout=30).stdout


def settled_image(wine, seconds=10):
    """The display once two looks 0.4 s apart agree (a loaded machine draws
    late), or the last look when it never settles (a caret blinking)."""
    image = display_image(wine)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        time.sleep(0.4)
        again = display_image(wine)
        if again == image:
            return image
        image = again
    return image


def tab_to_text_field(wine, limit=12):
    """Presses Tab until the focus is on a text field: one where a typed
    character changes what the display shows; the character is taken back.
    Buttons and the screen's title take no text."""
    settled_image(wine)
    for _ in range(limit):
        xdotool(wine, "key", "Tab")
        before = settled_image(wine)
        xdotool(wine, "type", "x")
        time.sleep(0.5)
        if settled_image(wine, seconds=2) != before:
            xdotool(wine, "key", "BackSpace")
            settled_image(wine, seconds=2)
            return True
    return False


def read_credential(wine, tool, key, search):
    """The app's credential under `key` from Wine's Credential Manager, or None."""
    code, out, _ = wine.run(windows_path(tool), [key], {"WINEPATH": search}, timeout=60)
    return out if code == 0 and out else None


def inbox_entries(wine):
    """Every entry of the inbox files the background check keeps for the app."""
    entries = []
    # The generic data folder: the user's local application data. (Not a search
    # of the whole user folder: its links lead back into the prefix.)
    pattern = os.path.join(wine.user_folder(), "AppData", "*", "zarvel", "notifications", "*.json")
    for path in glob.glob(pattern):
        if os.path.basename(path) == "session.json":
            continue
        with open(path, encoding="utf-8") as inbox:
            try:
                data = json.load(inbox)
            except ValueError:
                continue
        items = data.get("entries", data) if isinstance(data, dict) else data
        if isinstance(items, list):
            entries.extend(item for item in items if isinstance(item, dict))
    return entries


def part_app(options, r):
    build = options.windows_build
    folder = os.path.join(build, "Zarvel")
    tool = os.path.join(build, "tests", "windows_credential_tool.exe")
    for needed in ("zarvel.exe", "zarvel-booking-sync.exe", "zarvel_engine.dll",
                   os.path.join("data", "app.so"), os.path.join("data", "app_background.so")):
        if not r.check(f"{needed} is in the Windows folder",
                       os.path.exists(os.path.join(folder, needed))):
            return
    artefacts = options.artefacts
    os.makedirs(artefacts, exist_ok=True)
    qt = qt_prefix_of(build)
    tool_env = ";".join(windows_path(p) for p in [os.path.join(qt, "bin"), *mingw_runtime_dirs()])

    with WinePrefix() as wine, ReferenceServer(options.server) as server:
        settings = server.wine_settings()

        # 1. The main feed, as a user's first start shows it.
        feed = os.path.join(artefacts, "windows-feed.png")
        started = time.monotonic()
        code, _, err = run_app(wine, folder, settings, {
            "ZARVEL_SCREENSHOT": windows_path(feed), "ZARVEL_SCREENSHOT_ROUTE": "/home/main"})
        print(f"# start to the settled feed under Wine: {time.monotonic() - started:.1f} s")
        screenshot_check(r, "zarvel.exe shows the main feed (its own screenshot)", feed, code, err)
        status, units = server.call("GET", "public/app-properties")
        r.check("the feed's units come from the reference server", status == 200 and units,
                f"status {status}")

        # 2. The bookings tab before anyone signed in: the sign-in prompt.
        signed_out = os.path.join(artefacts, "windows-bookings-signed-out.png")
        code, _, err = run_app(wine, folder, settings, {
            "ZARVEL_START_PATH": "/home/bookings", "ZARVEL_SCREENSHOT": windows_path(signed_out),
            "ZARVEL_SCREENSHOT_ROUTE": "/home/bookings"})
        screenshot_check(r, "the bookings tab signed out", signed_out, code, err)

        # 3. A visitor signs in with the keyboard, and closes the app (Alt+F4).
        app = wine.popen(windows_path(os.path.join(folder, "zarvel.exe")), extra_env=dict(
            settings, ZARVEL_ANIMATIONS="0", ZARVEL_START_PATH="/auth/login"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        token = None
        try:
            window = window_of(wine, "zarvel")
            if not r.check("the sign-in window is shown", window is not None):
                return
            time.sleep(1.5)  # the screen's first layout
            xdotool(wine, "windowfocus", "--sync", window)
            # Tab from nothing focused to the first text field, the e-mail; Tab
            # again to the password.
            if not r.check("Tab reaches the e-mail field", tab_to_text_field(wine)):
                return
            xdotool(wine, "type", "--delay", "40", server.accounts["ZARVEL_DEMO_USER_EMAIL"])
            xdotool(wine, "key", "Tab")
            xdotool(wine, "type", "--delay", "40", server.accounts["ZARVEL_DEMO_USER_PASSWORD"])
            xdotool(wine, "key", "Return")
            deadline = time.monotonic() + 60
            while token is None and time.monotonic() < deadline and app.poll() is None:
                token = read_credential(wine, tool, "auth_token", tool_env)
                if token is None:
                    time.sleep(0.5)
            r.check("the token is in Wine's Credential Manager after the sign-in", token is not None)
            if token:
                status, me = server.call("GET", "auth/me", token=token)
                user = (me or {}).get("data") or (me or {}).get("user") or me or {}
                r.check("the stored token is the visitor's (auth/me)",
                        status == 200 and user.get("email") ==
                        server.accounts["ZARVEL_DEMO_USER_EMAIL"], f"status {status}")
            time.sleep(2)  # the main tab after the sign-in
            xdotool(wine, "windowfocus", "--sync", window)
            xdotool(wine, "key", "alt+F4")
            r.check("Alt+F4 closes the app with exit code 0", app.wait(timeout=30) == 0)
        except subprocess.TimeoutExpired:
            r.check("Alt+F4 closes the app", False, "still running")
        finally:
            if app.poll() is None:
                app.kill()

        # 4. The next start restores the sign-in from the Credential Manager; a click
        # on the bookings tab shows the visitor's bookings.
        bookings = os.path.join(artefacts, "windows-bookings.png")
        app = wine.popen(windows_path(os.path.join(folder, "zarvel.exe")), extra_env=dict(
            settings, ZARVEL_ANIMATIONS="0", ZARVEL_SCREENSHOT=windows_path(bookings),
            ZARVEL_SCREENSHOT_ROUTE="/home/bookings"),
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        code, err = None, "the window did not reach the bookings tab"
        try:
            window = window_of(wine, "zarvel")
            geometry = xdotool(wine, "getwindowgeometry", "--shell", window or "").stdout
            values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
            x, y = int(values.get("X", 10)), int(values.get("Y", 10))
            width, height = int(values.get("WIDTH", 1280)), int(values.get("HEIGHT", 720))
            # The tab bar floats at the bottom; right to left, the bookings tab is the
            # fourth of five (main, map, stations, bookings, profile). Clicked until
            # the app has shown it and taken its screenshot: on the splash, before
            # the main tab, nothing is there to click.
            deadline = time.monotonic() + APP_TIMEOUT
            while time.monotonic() < deadline:
                time.sleep(3)
                xdotool(wine, "mousemove", "--sync", str(x + bookings_tab_x(width)),
                        str(y + height - BOOKINGS_TAB_FROM_BOTTOM))
                xdotool(wine, "click", "1")
                try:
                    code = app.wait(timeout=12)
                    err = app.stderr.read().decode("utf-8", "replace")
                    break
                except subprocess.TimeoutExpired:
                    continue
        finally:
            if app.poll() is None:
                app.kill()
        if screenshot_check(r, "the bookings tab after the sign-in (screenshot)", bookings, code,
                            err) and os.path.exists(signed_out):
            with open(bookings, "rb") as a, open(signed_out, "rb") as b:
                r.check("the bookings tab no longer shows the sign-in prompt", a.read() != b.read())
        if token:
            status, listed = server.call("GET", "bookings", token=token)
            items = listed.get("data", listed) if isinstance(listed, dict) else listed
            r.check("the visitor has bookings to list", status == 200 and bool(items),
                    f"status {status}")

        # 5. Staff confirm a new booking; one run of the background check files it and
        # reaches the shell's notification call; the next run has nothing to say.
        if not token:
            return
        unit = units[0] if isinstance(units, list) else (units.get("data") or [{}])[0]
        tomorrow = (datetime.date.today() + datetime.timedelta(days=1)).isoformat()
        status, created = server.call("POST", "bookings", {
            "property_id": str(unit.get("id")), "date": tomorrow, "time": "11:00"}, token=token)
        booking = (created or {}).get("data") or created or {}
        r.check("the visitor books a unit (API)", status in (200, 201) and booking.get("id"),
                f"status {status}")
        status, _ = server.call("POST", f"bookings/{booking.get('id')}/confirm", {},
                                token=server.sign_in("ADMIN"))
        r.check("staff confirm the booking (API)", status == 200, f"status {status}")

        runner = windows_path(os.path.join(folder, "zarvel-booking-sync.exe"))
        before = len(inbox_entries(wine))
        trace = dict(settings, ZARVEL_STARTUP_TRACE="1")
        started = time.monotonic()
        code, out, err = wine.run(runner, [], trace, timeout=180)
        print(f"# one background check under Wine: {time.monotonic() - started:.1f} s")
        # The run's phases (the start-up trace: times and phase names only).
        for line in err.splitlines():
            if line.startswith("startup"):
                print("#   " + line)
        r.check("zarvel-booking-sync.exe ends with 0", code == 0, err.strip()[-1500:])
        r.check("the run reached Shell_NotifyIconW, which answered ok",
                "notifications: Shell_NotifyIconW ok" in err, err.strip()[-1500:])
        filed = [e for e in inbox_entries(wine) if "✅ تم تأكيد حجزك" in json.dumps(e, ensure_ascii=False)
                 and str(booking.get("reference", "?")) in json.dumps(e, ensure_ascii=False)]
        r.check("the confirmation is filed in the inbox", len(filed) == 1,
                f"{len(inbox_entries(wine)) - before} new entries")
        after = len(inbox_entries(wine))
        code, out, err = wine.run(runner, [], trace, timeout=180)
        r.check("the next run ends with 0 and announces nothing",
                code == 0 and "Shell_NotifyIconW" not in err and len(inbox_entries(wine)) == after,
                err.strip()[-1500:])


# Where the bookings tab sits in the window. The tab bar is a dock centred in the
# content column (at most COLUMN wide, the dock DOCK_INSET in from its edges); the
# bookings tab's middle is BOOKINGS_TAB_AT of the dock's width from its left end,
# BOOKINGS_TAB_FROM_BOTTOM pixels above the window's bottom edge.
COLUMN = 840
DOCK_INSET = 16
BOOKINGS_TAB_AT = 0.3
BOOKINGS_TAB_FROM_BOTTOM = 46


def bookings_tab_x(window_width):
    dock = min(window_width, COLUMN) - 2 * DOCK_INSET
    return int((window_width - dock) / 2 + dock * BOOKINGS_TAB_AT)


def stop_on_signal(signum, frame):
    # CTest ends a test that runs too long with SIGTERM: clean up on the way out.
    raise SystemExit(f"stopped by signal {signum}")


def main():
    signal.signal(signal.SIGTERM, stop_on_signal)
    parser = argparse.ArgumentParser()
    parser.add_argument("part", choices=("programs", "app"))
    parser.add_argument("--windows-build", default="")
    parser.add_argument("--server", required=True)
    parser.add_argument("--artefacts", default="windows-artefacts")
    options = parser.parse_args()
    if not options.windows_build or not os.path.exists(
            os.path.join(options.windows_build, "CMakeCache.txt")):
        print("The Windows build is missing: make it with scripts/windows.sh (zarvel_build_windows "
              "DIR) and configure this build with -DZARVEL_WINDOWS_BUILD_DIR=DIR.", file=sys.stderr)
        return 1
    for tool in ("wine", "wineboot", "wineserver", "Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"{tool} is not installed (Debian packages wine, wine64, xvfb, xdotool).",
                  file=sys.stderr)
            return 1
    r = Results()
    started = time.monotonic()
    (part_programs if options.part == "programs" else part_app)(options, r)
    print(f"# {options.part} under Wine in {time.monotonic() - started:.1f} s")
    print(f"{r.passed} passed, {r.failed} failed")
    return 0 if r.failed == 0 and r.passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
