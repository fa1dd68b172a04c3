#!/usr/bin/env python3
"""The Windows installer, read by msitools and then used as a Windows user would,
under Wine in a prefix of its own.

    msi_test.py MSI WINDOWS_BUILD_DIR SERVER_BIN ARTEFACT_DIR

1. msiinfo: the summary, the properties of "Apps & features", the upgrade code,
   the Start menu's shortcut, every file of the Windows folder under
   Program Files\\Zarvel, and the booking check's actions.
2. msiexec /i /qn in a fresh prefix: the files, the shortcut, the uninstall
   entry, the task with Task Scheduler; the installed zarvel.exe shows the main
   feed of the reference server (its screenshot in ARTEFACT_DIR).
3. A second installer of a higher version, from the same folder, installed over
   the first: one entry, the new version, the files and the task still there.
4. msiexec /x /qn: nothing left under Program Files\\Zarvel, no uninstall
   entry, no task.

Skipped with a line saying why (exit 0) when Wine or the Windows build is not
at hand. Ends with "N passed, M failed"."""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "windows"))
from wine_prefix import ReferenceServer, WinePrefix, windows_path  # noqa: E402
from wine_suite import APP_TIMEOUT, Results, png_size  # noqa: E402

UNINSTALL = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
TASK = "\\Zarvel\\BookingSync"
UPGRADE_VERSION = "2.0.1+0"


def table(msi, name):
    """An msiinfo export as a list of dicts (the first line names the columns;
    the second gives their types, the third the table's key)."""
    # A table with binary columns (Icon) has them written to files in the
    # working folder: a scratch one.
    with tempfile.TemporaryDirectory() as scratch:
        text = subprocess.run(["msiinfo", "export", os.path.abspath(msi), name], capture_output=True, text=True,
                              check=True, cwd=scratch).stdout
    lines = text.split("\r\n") if "\r\n" in text else text.split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def long_name(name):
    """The long part of a "SHORT|long" table name."""
    return name.split("|")[-1]


def installed_paths(msi):
    """Every file of the installer, as a path under INSTALLDIR with '/'."""
    directories = {row["Directory"]: row for row in table(msi, "Directory")}
    components = {row["Component"]: row["Directory_"] for row in table(msi, "Component")}

    def path_of(directory):
        if directory == "INSTALLDIR":
            return ""
        row = directories[directory]
        name = long_name(row["DefaultDir"].split(":")[-1])
        parent = path_of(row["Directory_Parent"])
        return f"{parent}/{name}" if parent else name

    paths = []
    for row in table(msi, "File"):
        folder = path_of(components[row["Component_"]])
        name = long_name(row["FileName"])
        paths.append(f"{folder}/{name}" if folder else name)
    return paths


def folder_files(folder):
    found = []
    for top, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(top, n), folder).replace(os.sep, "/") for n in names]
    return sorted(found)


def check_tables(r, msi, folder, version):
    summary = subprocess.run(["msiinfo", "suminfo", msi], capture_output=True, text=True).stdout
    print("# msiinfo suminfo:\n" + "\n".join("#   " + line for line in summary.splitlines()))
    r.check("the summary: x64, English, Zarvel as author, Windows Installer 5",
            "Template: x64;1033" in summary and "Author: Zarvel" in summary
            and re.search(r"^Version: 500\b", summary, re.M), summary)
    props = {row["Property"]: row["Value"] for row in table(msi, "Property")}
    expected = {"ProductName": "Zarvel", "Manufacturer": "Zarvel", "ProductVersion": version,
                "UpgradeCode": "{66C31A65-6F02-44E3-8C6B-6FC9BBA5004C}", "ALLUSERS": "1",
                "ARPPRODUCTICON": "zarvel.ico", "ARPURLINFOABOUT": "https://zarvel.example/"}
    wrong = {k: props.get(k) for k, v in expected.items() if props.get(k) != v}
    r.check("the properties: name, publisher, version, upgrade code, per machine, icon, "
            "web page", not wrong, f"differ: {wrong}")
    r.check("a product code", re.fullmatch(r"\{[0-9A-F-]{36}\}", props.get("ProductCode", "")),
            props.get("ProductCode"))
    icons = [row["Name"] for row in table(msi, "Icon")]
    r.check("the icon of \"Apps & features\" is in the installer", icons == ["zarvel.ico"], icons)

    shortcuts = table(msi, "Shortcut")
    r.check("one Start menu shortcut to zarvel.exe, started in its folder",
            len(shortcuts) == 1 and shortcuts[0]["Directory_"] == "ProgramMenuFolder"
            and long_name(shortcuts[0]["Name"]) == "Zarvel"
            and shortcuts[0]["Target"] == "[INSTALLDIR]zarvel.exe"
            and shortcuts[0]["WkDir"] == "INSTALLDIR", shortcuts)

    paths = installed_paths(msi)
    wanted = folder_files(folder)
    missing = sorted(set(wanted) - set(paths))
    extra = sorted(set(paths) - set(wanted))
    r.check(f"every file of the Windows folder ({len(wanted)}) is in the installer",
            not missing, f"missing {missing[:10]}")
    r.check("and besides them only the task and the licences",
            extra == ["copyright.txt", "zarvel-booking-sync.xml"], extra)
    r.check("one component a file", len(table(msi, "Component")) == len(paths) + 1)
    directories = {row["Directory"]: row for row in table(msi, "Directory")}
    install_dir = directories.get("INSTALLDIR", {})
    r.check("installed under ProgramFiles64Folder\\Zarvel",
            install_dir.get("Directory_Parent") == "ProgramFiles64Folder"
            and long_name(install_dir.get("DefaultDir", "")) == "Zarvel", install_dir)

    actions = {row["Action"]: row for row in table(msi, "CustomAction")}
    register, remove = actions.get("RegisterBookingCheck"), actions.get("RemoveBookingCheck")
    deferred_system = 0x400 | 0x800  # msidbCustomActionTypeInScript | NoImpersonate
    r.check("the task is registered from the installed XML and removed by name, "
            "both deferred as the system",
            register and remove
            and all(int(a["Type"]) & deferred_system == deferred_system for a in (register, remove))
            and "/Create" in register["Target"] and "[INSTALLDIR]zarvel-booking-sync.xml"
            in register["Target"] and "/Delete" in remove["Target"]
            and TASK in remove["Target"], actions)
    sequence = {row["Action"]: row for row in table(msi, "InstallExecuteSequence")}

    def at(name):
        return int(sequence[name]["Sequence"])
    r.check("in order: older version removed, files in, task registered; task removed "
            "before the files go",
            at("InstallInitialize") < at("RemoveExistingProducts") < at("InstallFiles")
            < at("RegisterBookingCheck") < at("InstallFinalize")
            and at("InstallInitialize") < at("RemoveBookingCheck") < at("RemoveFiles"),
            {k: v["Sequence"] for k, v in sequence.items()})
    return props["ProductCode"]


def msiexec(wine, args, log):
    if os.path.exists(log):
        os.remove(log)
    started = time.monotonic()
    code, _, err = wine.run("msiexec", [*args, "/qn", "/l*v", windows_path(log)], timeout=600)
    # Under Wine msiexec now and then ends at once with 1 and writes no log at all:
    # that is a start that failed, not the installer's answer, so it gets one more go.
    if code != 0 and time.monotonic() - started < 2 and not os.path.exists(log):
        print(f"# msiexec {args[0]} ended at once with {code} and no log: started once more")
        time.sleep(3)
        started = time.monotonic()
        code, _, err = wine.run("msiexec", [*args, "/qn", "/l*v", windows_path(log)],
                                timeout=600)
    return code, time.monotonic() - started, err


def registry(wine, key):
    """The values under a key (reg query), or None when there is no such key."""
    code, out, _ = wine.run("reg", ["query", key], timeout=60)
    if code != 0:
        return None
    values = {}
    for line in out.splitlines():
        match = re.match(r"^\s+(\S.*?)\s+(REG_\w+)\s+(.*)$", line)
        if match:
            values[match.group(1)] = match.group(3).strip()
    return values


def zarvel_entries(wine):
    """The uninstall entries whose display name is Zarvel."""
    code, out, _ = wine.run("reg", ["query", UNINSTALL], timeout=60)
    found = []
    for key in out.splitlines():
        key = key.strip()
        if key.lower().startswith("hkey_local_machine") and key.lower() != UNINSTALL.lower():
            values = registry(wine, key) or {}
            if values.get("DisplayName") == "Zarvel":
                found.append(key)
    return found


def start_menu_shortcuts(wine):
    """Zarvel.lnk in the machine's Start menu, or in the user's: Wine 8 puts a
    per-machine installer's ProgramMenuFolder into the user's roaming profile."""
    places = [os.path.join(wine.env["WINEPREFIX"], "drive_c", "ProgramData"),
              os.path.join(wine.user_folder(), "AppData", "Roaming")]
    found = []
    for place in places:
        path = os.path.join(place, "Microsoft", "Windows", "Start Menu", "Programs", "Zarvel.lnk")
        if os.path.isfile(path):
            found.append(path)
    return found


def task_file(wine):
    return os.path.join(wine.env["WINEPREFIX"], "drive_c", "windows", "system32", "Tasks",
                        "Zarvel", "BookingSync")


def action_result(log, action):
    """The return value msiexec's log gives for an action, or None."""
    try:
        with open(log, "rb") as f:
            raw = f.read()
    except OSError:
        return None
    text = raw.decode("utf-16" if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else "utf-8", "replace")
    values = re.findall(rf"Action ended [0-9:]+: {action}\. Return value (\d+)", text)
    return values[-1] if values else None


def scheduler_runs(wine):
    """Whether Task Scheduler's service runs in the prefix (Wine 8 cannot start it)."""
    code, out, _ = wine.run("sc", ["query", "Schedule"], timeout=60)
    return code == 0 and "RUNNING" in out


def check_task(r, wine, what, log, action, present):
    """The booking check's action ran in the installer's script; where Task
    Scheduler runs, its task file is there after an install and gone after an
    uninstall."""
    r.check(f"{what}: the action ran in the install script",
            action_result(log, action) is not None, f"no result for {action} in {log}")
    if scheduler_runs(wine):
        r.check(f"{what}: the task's file", os.path.isfile(task_file(wine)) == present,
                task_file(wine))
    else:
        print(f"# {what}: Task Scheduler's service does not run under this Wine "
              "(schtasks answers 0x80041315), so the task itself is not checked")


def part_install(r, wine, msi, product_code, version, artefacts, server, folder):
    program_files = os.path.join(wine.env["WINEPREFIX"], "drive_c", "Program Files", "Zarvel")
    log = os.path.join(artefacts, "install.log")
    code, seconds, err = msiexec(wine, ["/i", windows_path(msi)], log)
    print(f"# msiexec /i under Wine: {seconds:.1f} s")
    if not r.check("msiexec /i /qn ends 0", code == 0, f"exit {code}; {err.strip()[-600:]}"):
        return False
    missing = [f for f in folder_files(folder)
               if not os.path.isfile(os.path.join(program_files, *f.split("/")))]
    r.check("Program Files\\Zarvel holds zarvel.exe, its data folder and every other file",
            not missing, f"missing {missing[:10]}")
    shortcuts = start_menu_shortcuts(wine)
    r.check("the Start menu shortcut is there", len(shortcuts) == 1, shortcuts)
    entry = registry(wine, f"{UNINSTALL}\\{product_code}") or {}
    expected = {"DisplayName": "Zarvel", "Publisher": "Zarvel", "DisplayVersion": version}
    r.check("the uninstall entry names Zarvel, its publisher and version",
            all(entry.get(k) == v for k, v in expected.items()), entry)
    check_task(r, wine, "the task's registration", log, "RegisterBookingCheck", True)

    # The installed program, started the way the Start menu starts it.
    feed = os.path.join(artefacts, "installed-feed.png")
    started = time.monotonic()
    env = dict(server.wine_settings(), ZARVEL_ANIMATIONS="0",
               ZARVEL_SCREENSHOT=windows_path(feed), ZARVEL_SCREENSHOT_ROUTE="/home/main")
    try:
        code, _, err = wine.run("C:\\Program Files\\Zarvel\\zarvel.exe", [], env,
                                timeout=APP_TIMEOUT)
    except subprocess.TimeoutExpired:
        code, err = None, f"not ended after {APP_TIMEOUT} s"
    size = png_size(feed) if os.path.exists(feed) else None
    print(f"# installed zarvel.exe to the settled feed: {time.monotonic() - started:.1f} s")
    if r.check("the installed zarvel.exe shows the main feed (its screenshot)",
               code == 0 and size, f"exit {code}; {err.strip()[-600:]}"):
        print(f"# {feed}: {size[0]} x {size[1]}, {os.path.getsize(feed)} bytes")
    return True


def part_upgrade(r, wine, folder, build, artefacts, old_code):
    out = os.path.join(artefacts, "upgrade")
    made = subprocess.run([os.path.join(ROOT, "scripts", "package-msi.sh"), "--version",
                           UPGRADE_VERSION, "--out", out, build], capture_output=True, text=True)
    if not r.check(f"a second installer, version {UPGRADE_VERSION}", made.returncode == 0,
                   made.stderr[-800:]):
        return None
    msi = made.stdout.strip().splitlines()[-1]
    props = {row["Property"]: row["Value"] for row in table(msi, "Property")}
    log = os.path.join(artefacts, "upgrade.log")
    code, seconds, err = msiexec(wine, ["/i", windows_path(msi)], log)
    print(f"# msiexec /i of the upgrade under Wine: {seconds:.1f} s")
    r.check("installed over the first: msiexec ends 0", code == 0, f"exit {code}; {err[-600:]}")
    entries = zarvel_entries(wine)
    r.check("one entry in \"Apps & features\", the new version's",
            [e.rsplit("\\", 1)[-1].upper() for e in entries] == [props["ProductCode"]]
            and props["ProductCode"] != old_code, entries)
    entry = registry(wine, f"{UNINSTALL}\\{props['ProductCode']}") or {}
    r.check("its version is the new one", entry.get("DisplayVersion") == props["ProductVersion"],
            entry)
    program_files = os.path.join(wine.env["WINEPREFIX"], "drive_c", "Program Files", "Zarvel")
    missing = [f for f in folder_files(folder)
               if not os.path.isfile(os.path.join(program_files, *f.split("/")))]
    r.check("every file is in place after the upgrade", not missing, f"missing {missing[:10]}")
    check_task(r, wine, "the task after the upgrade", log, "RegisterBookingCheck", True)
    return msi


def part_uninstall(r, wine, msi, product_code, artefacts):
    log = os.path.join(artefacts, "uninstall.log")
    code, seconds, err = msiexec(wine, ["/x", windows_path(msi)], log)
    print(f"# msiexec /x under Wine: {seconds:.1f} s")
    r.check("msiexec /x /qn ends 0", code == 0, f"exit {code}; {err.strip()[-600:]}")
    program_files = os.path.join(wine.env["WINEPREFIX"], "drive_c", "Program Files", "Zarvel")
    left = folder_files(program_files) if os.path.isdir(program_files) else []
    r.check("nothing is left under Program Files\\Zarvel", not left, left[:10])
    r.check("the uninstall entry is gone",
            registry(wine, f"{UNINSTALL}\\{product_code}") is None and not zarvel_entries(wine))
    r.check("the Start menu shortcut is gone", not start_menu_shortcuts(wine))
    check_task(r, wine, "the task's removal", log, "RemoveBookingCheck", False)


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    msi, build, server_bin, artefacts = (os.path.abspath(a) for a in argv[1:])
    folder = os.path.join(build, "Zarvel")
    for tool in ("wine", "wineboot", "wineserver", "Xvfb"):
        if not shutil.which(tool):
            print(f"SKIPPED: the Windows installer's test needs {tool} (Debian packages wine, "
                  "wine64, xvfb)")
            return 0
    if not os.path.isfile(os.path.join(folder, "zarvel.exe")):
        print(f"SKIPPED: the Windows build is missing ({folder}; scripts/windows.sh makes it)")
        return 0
    shutil.rmtree(artefacts, ignore_errors=True)
    os.makedirs(artefacts)
    r = Results()
    started = time.monotonic()
    print(f"# {os.path.basename(msi)}: {os.path.getsize(msi)} bytes")
    version = subprocess.run([sys.executable, os.path.join(ROOT, "packaging", "windows", "wxs.py"),
                              "msi-version"], capture_output=True, text=True, check=True)
    product_code = check_tables(r, msi, folder, version.stdout.strip())
    with WinePrefix() as wine, ReferenceServer(server_bin) as server:
        if part_install(r, wine, msi, product_code, version.stdout.strip(), artefacts, server,
                        folder):
            upgraded = part_upgrade(r, wine, folder, build, artefacts, product_code)
            if upgraded:
                code = {row["Property"]: row["Value"] for row in table(upgraded, "Property")}
                part_uninstall(r, wine, upgraded, code["ProductCode"], artefacts)
            else:
                part_uninstall(r, wine, msi, product_code, artefacts)
    print(f"# the installer under Wine in {time.monotonic() - started:.1f} s")
    print(f"{r.passed} passed, {r.failed} failed")
    return 0 if r.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
