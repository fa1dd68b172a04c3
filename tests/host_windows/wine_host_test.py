#!/usr/bin/env python3
"""zarvel.exe under Wine, with the stand-in engine DLL beside it.

One private Wine prefix and one Xvfb serve every case of a run. Each case sets
the registry (LogPixels, AppsUseLightTheme), starts the program with settings
for the stand-in engine, and checks the stand-in's log, the exit code and the
diagnostic output. Prints one line per check and a closing count.

Usage: wine_host_test.py --build-dir DIR --engine-header engine.h [-k CASE]
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "windows"))
from wine_prefix import WinePrefix, windows_path  # noqa: E402

RUN_TIMEOUT = 60
SERVICES = ["secure_storage", "geolocation", "permissions", "share", "url_launcher"]
PERSONALIZE = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize"
DESKTOP = r"HKCU\Control Panel\Desktop"


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, case, what, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok    {case}: {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL  {case}: {what}" + (f" ({detail})" if detail else ""), flush=True)
        return ok


class Log:
    """The stand-in's log: a list of (event, fields) in order."""

    def __init__(self, text):
        self.lines = []
        for raw in text.splitlines():
            words = raw.split()
            if not words:
                continue
            fields, event = {}, []
            for word in words:
                if "=" in word:
                    key, value = word.split("=", 1)
                    fields[key] = value
                else:
                    event.append(word)
            self.lines.append((" ".join(event), fields))
        self.text = text

    def all(self, event):
        return [fields for name, fields in self.lines if name == event]

    def first(self, event):
        found = self.all(event)
        return found[0] if found else None

    def index(self, event, **match):
        for i, (name, fields) in enumerate(self.lines):
            if name == event and all(fields.get(k) == v for k, v in match.items()):
                return i
        return -1


class Wine(WinePrefix):
    """The shared private prefix (tests/windows/wine_prefix.py) on a large screen,
    with the registry values the cases set."""

    def __init__(self, bin_dir):
        super().__init__(screen="2560x1600x24")
        self.bin_dir = bin_dir
        self.registry = {}

    def reg(self, key, value, data):
        """data: an int sets a REG_DWORD, None deletes the value."""
        if self.registry.get((key, value), "unknown") == data:
            return
        if data is None:
            command = ["wine", "reg", "delete", key, "/v", value, "/f"]
        else:
            command = ["wine", "reg", "add", key, "/v", value, "/t", "REG_DWORD", "/d", str(data), "/f"]
        # Deleting a value that is not there fails, which is the state wanted.
        subprocess.run(command, env=self.env, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=data is not None)
        self.registry[(key, value)] = data

    def reg_text(self, key, value, data):
        """Sets a REG_SZ; value None is the key's default value."""
        name = ["/ve"] if value is None else ["/v", value]
        subprocess.run(["wine", "reg", "add", key, *name, "/t", "REG_SZ", "/d", data, "/f"],
                       env=self.env, timeout=60, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def windows_path(self, path):
        return windows_path(path)

    def forget(self, key, value):
        self.registry.pop((key, value), None)

    def run(self, name, program_args, standin, launcher_hex=None):
        """Runs zarvel.exe; returns (exit code, stderr text, Log)."""
        log_path = os.path.join(self.temp, f"{name}.log")
        env = dict(self.env)
        env["ZARVEL_STANDIN_LOG"] = "Z:" + log_path.replace("/", "\\")
        env.update({f"ZARVEL_STANDIN_{k.upper()}": v for k, v in standin.items()})
        if launcher_hex is None:
            command = ["wine", "zarvel.exe"] + program_args
        else:
            command = ["wine", "launch_with_command_line.exe", "zarvel.exe", launcher_hex]
        process = subprocess.Popen(command, cwd=self.bin_dir, env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, errors="replace",
                                   start_new_session=True)
        try:
            _, err = process.communicate(timeout=RUN_TIMEOUT)
            code = process.returncode
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            _, err = process.communicate()
            code = "timeout"
        text = ""
        if os.path.exists(log_path):
            with open(log_path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        return code, err, Log(text)


def wait_for_text(path, text, timeout=30):
    """True once the file at `path` holds `text` (a program started by the shell writes it)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                if text in f.read():
                    return True
        time.sleep(0.2)
    return False


def rect_of(fields):
    return tuple(int(n) for n in fields["rect"].split(",")) if fields else None


def placement(fields):
    """(x, y, width, height) of a logged window rectangle."""
    r = rect_of(fields)
    return (r[0], r[1], r[2] - r[0], r[3] - r[1]) if r else None


def client_of(fields):
    return tuple(int(n) for n in fields["client"].split(",")) if fields else None


def dwm_values(log, after=-1):
    return [(f["attribute"], f["value"], f["size"])
            for i, (name, f) in enumerate(log.lines) if name == "dwm-set" and i > after]


# ---- cases ----

def case_start_and_close(wine, r):
    """96 dpi, theme value absent, two arguments, a script of messages, then close."""
    case = "start at 96 dpi"
    wine.reg(DESKTOP, "LogPixels", 96)
    wine.reg(PERSONALIZE, "AppsUseLightTheme", None)
    code, err, log = wine.run("start", ["a", "é"], {
        "script": "fontchange,dpichanged:100:120:1100:820,activate,close"})

    created = log.first("host at-create")
    r.check(case, "window created hidden at (10, 10), 1280 x 720",
            created and placement(created) == (10, 10, 1280, 720) and created["visible"] == "0",
            log.text if not created else created)
    controller = log.first("controller-create")
    r.check(case, "view controller made with the client area's size",
            controller and created and (int(controller["width"]), int(controller["height"])) == client_of(created),
            f"{controller} vs {created}")
    window = log.first("window") or {}
    r.check(case, "WS_OVERLAPPEDWINDOW, no extended style, titled zarvel",
            window.get("overlapped") == "1" and window.get("exstyle") == "0x0", window)
    r.check(case, "class: redraw on resize, icon, arrow cursor, no brush, no extra bytes",
            window.get("class-style") == "0x3" and window.get("icon") == "1"
            and window.get("arrow-cursor") == "1" and window.get("background") == "0"
            and window.get("class-extra") == "0" and window.get("window-extra") == "0", window)

    engine = log.first("engine-create") or {}
    r.check(case, "project: data\\app.so, assets in data, no Unicode data file, default entry point",
            engine.get("module") == "data\\app.so" and engine.get("entrypoint") == "default"
            and engine.get("reserved") == "0" and engine.get("assets") == "data"
            and engine.get("icu") == "(null)", engine)
    arguments = [f["hex"] for f in log.all("arg")]
    r.check(case, "arguments a and é reach the module as UTF-8, without the program path",
            engine.get("argc") == "2" and arguments == ["61", "c3a9"], arguments)

    order = [f["name"] for f in log.all("registrar")]
    published = [f["name"] for f in log.all("publish") if f["object"] == "1" and f["destroy"] == "1"]
    r.check(case, "services registered in order: " + ", ".join(SERVICES),
            order == SERVICES and published == SERVICES, order)

    callback = log.first("next-frame-callback-set") or {}
    r.check(case, "view embedded, filling the client area, focused, before the wait for a frame",
            callback.get("view-embedded") == "1" and callback.get("view-fills-client") == "1"
            and callback.get("view-focused") == "1", callback)
    r.check(case, "services registered, then callback set, then redraw forced",
            -1 < log.index("registrar", name="url_launcher") < log.index("next-frame-callback-set")
            < log.index("force-redraw"), log.text)

    before, after = log.first("frame before-callback"), log.first("frame after-callback")
    r.check(case, "not visible before the first frame, visible after it",
            before and after and before["visible"] == "0" and after["visible"] == "1", (before, after))
    r.check(case, "first-frame callback runs on the host's thread",
            (log.first("frame") or {}).get("thread") == "host", log.first("frame"))

    fonts = log.index("offered", message="fontchange")
    r.check(case, "WM_FONTCHANGE offered to the engine, then fonts reloaded",
            -1 < fonts < log.index("fonts-reloaded") < log.index("step fontchange"), log.text)
    moved = log.first("step dpichanged")
    view = log.first("view")
    r.check(case, "WM_DPICHANGED moves the window to the suggested rectangle",
            moved and rect_of(moved) == (100, 120, 1100, 820), moved)
    r.check(case, "the view follows the new client area",
            moved and view and view["size"] == moved["client"], (view, moved))

    activated = log.first("step activate") or {}
    r.check(case, "activation gives the view the keyboard focus",
            activated.get("view-focused") == "1", activated)
    r.check(case, "no title bar change without AppsUseLightTheme", dwm_values(log) == [], dwm_values(log))
    r.check(case, "COM single-threaded apartment on the main thread",
            (log.first("com") or {}).get("apartment") == "sta", log.first("com"))

    destroyed = log.index("controller-destroy")
    r.check(case, "close: WM_DESTROY destroys the view controller and its services",
            -1 < log.index("offered", message="destroy") < destroyed
            and len(log.all("service-freed")) == len(SERVICES), log.text)
    r.check(case, "exit code 0 after the window is closed", code == 0, f"exit {code}; {err.strip()}")
    case_resources(r, log)


def case_resources(r, log):
    case = "resources"
    r.check(case, "icon group 101 with ten images",
            (log.first("resource") or {}).get("images") == "10", log.first("resource"))
    version = {}
    for name, fields in log.lines:
        if name == "resource version":
            version.update(fields)
    expected = {"FileVersion": "2.0.0+3", "ProductVersion": "2.0.0+3", "ProductName": "zarvel",
                "FileDescription": "zarvel", "InternalName": "zarvel",
                "OriginalFilename": "zarvel.exe", "CompanyName": "com.zarvel"}
    r.check(case, "version block 2.0.0+3, zarvel, com.zarvel", version == expected, version)
    manifest = log.first("resource manifest") or {}
    r.check(case, "manifest: asInvoker, PerMonitorV2, Windows 10",
            manifest.get("asInvoker") == "1" and manifest.get("PerMonitorV2") == "1"
            and manifest.get("windows10") == "1", manifest)
    awareness = [name for name, _ in log.lines if name.startswith("dpi-awareness")]
    # Wine 8 maps PerMonitorV2 to plain per-monitor awareness.
    r.check(case, "process is per-monitor DPI aware from the manifest",
            awareness and awareness[0] in ("dpi-awareness per-monitor-v2", "dpi-awareness per-monitor"),
            awareness)


SCALED = [
    # dpi, AppsUseLightTheme, expected (x, y, width, height), expected dark flag
    (120, 0, (12, 12, 1600, 900), "1"),
    (144, 1, (15, 15, 1920, 1080), "0"),
]


def case_scaled(wine, r, dpi, light, expected, dark):
    case = f"start at {dpi} dpi, AppsUseLightTheme {light}"
    wine.reg(DESKTOP, "LogPixels", dpi)
    wine.reg(PERSONALIZE, "AppsUseLightTheme", light)
    # The theme switches while running: the other mode, then the value removed.
    other = 1 - light
    code, err, log = wine.run(f"dpi{dpi}", [], {
        "script": f"light:{other},light:absent,close"})
    wine.forget(PERSONALIZE, "AppsUseLightTheme")

    created = log.first("host at-create")
    r.check(case, f"window at ({expected[0]}, {expected[1]}), {expected[2]} x {expected[3]}",
            created and placement(created) == expected, created or log.text)
    r.check(case, "engine asked for the monitor's DPI",
            (log.first("dpi-for-monitor") or {}).get("dpi") == str(dpi), log.first("dpi-for-monitor"))
    at_open = dwm_values(log, after=-1)
    r.check(case, f"title bar {'dark' if dark == '1' else 'light'}: attribute 20 set to {dark}, 4 bytes",
            at_open[:1] == [("20", dark, "4")]
            and log.index("dwm-set") < log.index("controller-create"), at_open)
    switched = dwm_values(log, after=log.index("offered", message="colorizationchanged"))
    r.check(case, "colorisation change re-reads the setting; a removed value changes nothing",
            switched == [("20", "1" if other == 0 else "0", "4")], switched)
    r.check(case, "exit code 0", code == 0, f"exit {code}; {err.strip()}")


def case_unpaired_surrogate(wine, r):
    case = "arguments through CreateProcessW"
    wine.reg(DESKTOP, "LogPixels", 96)
    units = "0061 0020 D800 0020 0062 0020 DC00 0020 D83D DE00".split()
    code, err, log = wine.run("surrogate", [], {"script": "close"}, launcher_hex="".join(units))
    arguments = [f["hex"] for f in log.all("arg")]
    r.check(case, "an unpaired surrogate becomes an empty text in its place; pairs convert",
            arguments == ["61", "-", "62", "-", "f09f9880"], arguments)
    r.check(case, "exit code 0", code == 0, f"exit {code}; {err.strip()}")


def case_registration_failures(wine, r):
    case = "registrations refused"
    code, err, log = wine.run("refused", [], {"refuse": "geolocation,share", "script": "close"})
    asked = [f["name"] for name, f in log.lines if name in ("registrar", "registrar refused")]
    published = [f["name"] for f in log.all("publish")]
    r.check(case, "every service still asked for, in order", asked == SERVICES, asked)
    r.check(case, "the others still published",
            published == ["secure_storage", "permissions", "url_launcher"], published)
    reported = [line for line in err.splitlines() if line.startswith("zarvel:")]
    r.check(case, "each failure reported on standard error, naming the service",
            len(reported) == 2 and "geolocation" in reported[0] and "share" in reported[1], err)
    r.check(case, "the window still shows and closes with exit code 0",
            (log.first("frame after-callback") or {}).get("visible") == "1" and code == 0,
            f"exit {code}")


def case_services(wine, r):
    """The host's published services, used through their tables as the module would."""
    case = "host services"
    # A program for tel: links that writes down what it was given.
    opened_file = os.path.join(wine.temp, "opened-link.txt")
    wine.reg_text(r"HKCR\tel", "URL Protocol", "")
    wine.reg_text(r"HKCR\tel\shell\open\command", None,
                  f'cmd.exe /c echo %1> "{wine.windows_path(opened_file)}"')
    link = "tel:+201001234567"
    code, err, log = wine.run("services", [], {"script": "services,close", "open": link})
    published = {f["name"]: f for f in log.all("service")}
    r.check(case, "secure storage and URL launcher published as available, version 1",
            all(published.get(n, {}).get("available") == "1" and published[n].get("version") == "1"
                for n in ("secure_storage", "url_launcher")), published)
    r.check(case, "geolocation, permissions and share published as not available on this system",
            all(published.get(n, {}).get("available") == "0"
                and published[n].get("status") == "not_available_on_this_system"
                for n in ("geolocation", "permissions", "share")), published)

    steps = {f["step"]: f for f in log.all("secret")}
    def step(name, status, value=None):
        got = steps.get(name, {})
        return got.get("status") == status and (value is None or got.get("value") == value)
    first, second = "first-é".encode().hex(), "second".encode().hex()
    r.check(case, "a missing credential is reported as missing", step("missing", "not-found", "-"),
            steps.get("missing"))
    r.check(case, "written, then read back as written (UTF-8)",
            step("first", "ok") and steps.get("first", {}).get("op") == "read"
            and steps["first"].get("value") == first,
            (steps.get("first"), first))
    credential = log.first("credential") or {}
    r.check(case, "kept as a generic credential zarvel/<key>, on this machine, as UTF-8",
            credential.get("type") == "generic" and credential.get("persist") == "local-machine"
            and credential.get("bytes") == str(len("first-é".encode()))
            and credential.get("target", "").startswith("zarvel/probe-"), credential)
    r.check(case, "overwritten, and the new value read back",
            step("overwrite", "ok") and step("overwritten", "ok", second), steps.get("overwritten"))
    r.check(case, "deleted, then reported as missing; deleting again succeeds",
            step("delete", "ok") and step("deleted", "not-found", "-")
            and step("delete-again", "ok"), [steps.get(k) for k in ("delete", "deleted", "delete-again")])
    too_long = steps.get("too-long", {})
    r.check(case, "a value over the Credential Manager's limit fails with the reason, storing nothing",
            too_long.get("status") == "failed" and "too_long" in too_long.get("message", "")
            and step("after-too-long", "not-found"), too_long)

    opened = log.all("url")
    refused = [f for f in opened if f.get("op") == "open"]
    r.check(case, "file, ms-settings, javascript, a quote and a host-less web link are refused",
            len(refused) == 5 and all(f["status"] == "refused" for f in refused), refused)
    scheme = next((f for f in refused if f["url"].startswith("ms-settings")), {})
    r.check(case, "the refusal names the scheme and what is opened",
            "ms-settings" in scheme.get("message", "")
            and "only_http,_https,_mailto_and_tel" in scheme.get("message", ""), scheme)
    asked = next((f for f in opened if f.get("op") == "can-open"), {})
    r.check(case, "asking whether a refused link can be opened says refused too",
            asked.get("status") == "refused", asked)
    allowed = next((f for f in opened if f.get("op") == "open-allowed"), {})
    r.check(case, "an allowed tel: link is handed to the program registered for it",
            allowed.get("status") == "ok" and wait_for_text(opened_file, link), allowed)
    r.check(case, "exit code 0", code == 0, f"exit {code}; {err.strip()}")


def case_engine_claims_message(wine, r):
    case = "engine handles a message itself"
    code, err, log = wine.run("claimed", [], {"handle": "fontchange", "script": "fontchange,close"})
    sent = log.first("step fontchange") or {}
    r.check(case, "the engine's result is returned", sent.get("result") == "0x5a", sent)
    r.check(case, "the host does nothing else with it (no font reload)",
            log.index("offered", message="fontchange") > -1 and log.index("fonts-reloaded") == -1,
            log.text)
    r.check(case, "exit code 0", code == 0, f"exit {code}")


def case_creation_failures(wine, r):
    for failure, stderr_expected in (("engine", True), ("controller", True), ("view", False)):
        case = f"{failure} creation fails"
        code, err, log = wine.run(f"fail-{failure}", [], {"fail": failure, "script": "close"})
        r.check(case, "exit code 1", code == 1, f"exit {code}; {err.strip()}")
        r.check(case, "window never shown, no service registered",
                log.index("frame after-callback") == -1 and log.index("registrar") == -1, log.text)
        if stderr_expected:
            r.check(case, "the engine's reason reaches standard error", "stand-in engine:" in err, err)
        else:
            r.check(case, "the controller without a view is shut down",
                    log.index("controller-destroy") > -1, log.text)


def case_exports(r, bin_dir, header):
    case = "stand-in engine"
    with open(header, encoding="utf-8") as f:
        declared = set(re.findall(r"ZARVEL_ENGINE_API\s+[^;(]*?\b(Zarvel\w+)\s*\(", f.read()))
    objdump = shutil.which("x86_64-w64-mingw32-objdump")
    if not r.check(case, "x86_64-w64-mingw32-objdump available", objdump is not None):
        return
    dump = subprocess.run([objdump, "-p", os.path.join(bin_dir, "zarvel_engine.dll")],
                          capture_output=True, text=True, check=True).stdout
    table = dump.split("[Ordinal/Name Pointer] Table", 1)[-1].split("\n\n", 1)[0]
    exported = set(re.findall(r"\]\s+(\w+)", table))
    r.check(case, f"exports exactly the {len(declared)} functions of engine.h",
            declared and exported == declared, sorted(exported ^ declared))


def stop_on_signal(signum, frame):
    # CTest ends a test that runs too long with SIGTERM: clean up on the way out.
    raise SystemExit(f"stopped by signal {signum}")


def main():
    signal.signal(signal.SIGTERM, stop_on_signal)
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir")
    parser.add_argument("--engine-header")
    parser.add_argument("--not-built", action="store_true")
    parser.add_argument("-k", dest="only", help="run only cases whose name contains this")
    options = parser.parse_args()
    if options.not_built or not options.build_dir:
        print("The Windows host was not built: configure with -DZARVEL_WIN_BUILD_DIR=DIR after "
              "building it with zarvel_build_windows_host DIR (scripts/windows.sh).", file=sys.stderr)
        return 1
    bin_dir = os.path.join(options.build_dir, "bin")
    for needed in ("zarvel.exe", "zarvel_engine.dll", "launch_with_command_line.exe"):
        if not os.path.exists(os.path.join(bin_dir, needed)):
            print(f"{needed} is missing from {bin_dir}: build the Windows host first "
                  "(zarvel_build_windows_host in scripts/windows.sh).", file=sys.stderr)
            return 1
    for tool in ("wine", "wineboot", "wineserver", "Xvfb"):
        if not shutil.which(tool):
            print(f"{tool} is not installed (Debian packages wine, wine64, xvfb).", file=sys.stderr)
            return 1

    r = Results()
    if options.engine_header:
        case_exports(r, bin_dir, options.engine_header)

    wine = Wine(bin_dir)
    cases = [
        ("start", lambda: case_start_and_close(wine, r)),
        ("scaled", lambda: [case_scaled(wine, r, *row) for row in SCALED]),
        ("surrogate", lambda: case_unpaired_surrogate(wine, r)),
        ("refused", lambda: case_registration_failures(wine, r)),
        ("services", lambda: case_services(wine, r)),
        ("claimed", lambda: case_engine_claims_message(wine, r)),
        ("failures", lambda: case_creation_failures(wine, r)),
    ]
    try:
        wine.start()
        for name, run in cases:
            if options.only and options.only not in name:
                continue
            run()
    finally:
        wine.stop()
    print(f"{r.passed} passed, {r.failed} failed")
    return 0 if r.failed == 0 and r.passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
