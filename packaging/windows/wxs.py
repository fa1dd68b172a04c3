#!/usr/bin/env python3
"""Writes what wixl packs the Windows installer from, out of product.json and the
Windows folder.

    wxs.py msi-version [VERSION]          the installer's ProductVersion
    wxs.py task OUT.xml                   the booking check's task for every user
    wxs.py source FOLDER ICON OUT.wxs [VERSION]
                                          the installer's source: every file of
                                          FOLDER under Program Files\\Zarvel

VERSION defaults to product.json's. scripts/package-msi.sh runs these.
"""
import hashlib
import os
import re
import sys
import uuid
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import render  # noqa: E402

TASK_NS = "http://schemas.microsoft.com/windows/2004/02/mit/task"
TASK_NAME = "\\Zarvel\\BookingSync"
# BUILTIN\Users: the task runs in the session of whoever of them is logged on.
USERS_SID = "S-1-5-32-545"


class WxsError(Exception):
    pass


def msi_version(version):
    """MAJOR.MINOR.PATCH+BUILD as Windows Installer's three numbers.

    Windows Installer compares only the first three fields (at most 255, 255 and
    65535), so the build number goes into the third: PATCH * 1000 + BUILD.
    2.0.0+3 is 2.0.3, 2.0.1 is 2.0.1000, 2.0.1+4 is 2.0.1004; the order of
    versions is kept while BUILD stays below 1000."""
    match = re.fullmatch(r"(\d+)\.(\d+)\.(\d+)(?:\+(\d+))?", version)
    if not match:
        raise WxsError(f'version "{version}" is not MAJOR.MINOR.PATCH or MAJOR.MINOR.PATCH+BUILD')
    major, minor, patch, build = (int(g or 0) for g in match.groups())
    if major > 255 or minor > 255 or build > 999 or patch * 1000 + build > 65535:
        raise WxsError(f'version "{version}" does not fit the installer\'s version '
                       "(major and minor up to 255, patch up to 65, build up to 999)")
    return f"{major}.{minor}.{patch * 1000 + build}"


def machine_task(shared_xml):
    """The task of packaging/windows for a machine-wide install.

    The shared file leaves out the account (register-booking-sync.ps1 puts in the
    user who runs it). The installer runs as the system, so here the principal is
    the Users group: each logged-on user's runs happen in that user's session,
    with that user's Credential Manager and notifications."""
    ET.register_namespace("", TASK_NS)
    root = ET.parse(shared_xml).getroot()
    ns = {"t": TASK_NS}
    principal = root.find("t:Principals/t:Principal", ns)
    if principal is None:
        raise WxsError(f"{shared_xml}: no principal")
    for logon in principal.findall("t:LogonType", ns):
        principal.remove(logon)
    group = ET.Element(f"{{{TASK_NS}}}GroupId")
    group.text = USERS_SID
    principal.insert(0, group)
    # Windows' own export form: UTF-16 with its byte order mark.
    return '<?xml version="1.0" encoding="UTF-16"?>\n' + ET.tostring(root, encoding="unicode")


def ident(prefix, relative):
    """A table key for a path: letters, digits and '_', at most 72 characters."""
    readable = re.sub(r"[^A-Za-z0-9_]", "_", relative)
    digest = hashlib.sha1(relative.encode()).hexdigest()[:8]
    return f"{prefix}_{readable[:72 - len(prefix) - 10]}_{digest}"


def component_guid(upgrade_code, relative):
    """The same GUID for the same installed path in every version."""
    return str(uuid.uuid5(uuid.UUID(upgrade_code), "component:" + relative)).upper()


def attrs(**values):
    return "".join(f" {key}={quoteattr(str(value))}" for key, value in values.items())


def files_of(folder):
    """Every file under folder, as paths relative to it with '/', sorted."""
    found = []
    for top, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            found.append(os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/"))
    if "zarvel.exe" not in found or "zarvel-booking-sync.exe" not in found:
        raise WxsError(f"{folder} is not the Windows folder: zarvel.exe or "
                       "zarvel-booking-sync.exe is missing")
    return found


def source(p, folder, icon, version, base):
    """The .wxs; its sources are named relative to base, its folder, where wixl
    looks for them."""
    upgrade_code = p["windows_upgrade_code"]
    files = files_of(folder)
    icon = os.path.relpath(icon, base)
    out = []
    emit = out.append

    emit('<?xml version="1.0" encoding="utf-8"?>')
    emit('<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">')
    emit("  <Product" + attrs(Id="*", Name=p["name"]["en"], Language="1033",
                              Version=msi_version(version), Manufacturer=p["publisher"],
                              UpgradeCode=upgrade_code) + ">")
    emit("    <Package" + attrs(InstallerVersion="500", Compressed="yes", InstallScope="perMachine",
                                Manufacturer=p["publisher"],
                                Description=f'{p["name"]["en"]} {version}',
                                Comments=p["summary"]["en"]) + "/>")
    emit("    <MajorUpgrade" + attrs(
        DowngradeErrorMessage=f'A newer version of {p["name"]["en"]} is already installed.') + "/>")
    emit('    <Media Id="1" Cabinet="zarvel.cab" EmbedCab="yes"/>')
    emit("    <Icon" + attrs(Id="zarvel.ico", SourceFile=icon) + "/>")
    # What "Apps & features" shows beside the name, the publisher and the version.
    for key, value in (("ARPPRODUCTICON", "zarvel.ico"), ("ARPURLINFOABOUT", p.get("homepage")),
                       ("ARPCONTACT", p.get("contact")), ("ARPCOMMENTS", p["summary"]["en"]),
                       ("ARPNOREPAIR", "1")):
        if value:
            emit("    <Property" + attrs(Id=key, Value=value) + "/>")

    # The folders: Program Files\Zarvel and the ones below it.
    folders = sorted({os.path.dirname(f) for f in files} - {""})
    children = {}
    for d in folders:
        parts = d.split("/")
        for depth in range(1, len(parts) + 1):
            sub = "/".join(parts[:depth])
            children.setdefault("/".join(parts[:depth - 1]), set()).add(sub)

    def directory(relative, indent):
        for sub in sorted(children.get(relative, ())):
            emit(" " * indent + "<Directory" + attrs(Id=ident("dir", sub),
                                                     Name=os.path.basename(sub)) + ">")
            directory(sub, indent + 2)
            emit(" " * indent + "</Directory>")

    emit('    <Directory Id="TARGETDIR" Name="SourceDir">')
    emit('      <Directory Id="ProgramFiles64Folder">')
    emit("        <Directory" + attrs(Id="INSTALLDIR", Name=p["name"]["en"]) + ">")
    directory("", 10)
    emit("        </Directory>")
    emit("      </Directory>")
    emit('      <Directory Id="ProgramMenuFolder"/>')
    emit("    </Directory>")

    # One component a file, each its own key path.
    ids = []
    for relative in files:
        parent = os.path.dirname(relative)
        cid = ident("cmp", relative)
        ids.append(cid)
        emit("    <DirectoryRef" + attrs(Id=ident("dir", parent) if parent else "INSTALLDIR") + ">")
        emit("      <Component" + attrs(Id=cid, Guid=component_guid(upgrade_code, relative),
                                        Win64="yes") + ">")
        emit("        <File" + attrs(Id=ident("file", relative), Name=os.path.basename(relative),
                                     Source=os.path.relpath(os.path.join(folder, relative), base),
                                     KeyPath="yes") + "/>")
        emit("      </Component>")
        emit("    </DirectoryRef>")

    # The Start menu's entry, kept by a value under the machine's key.
    emit('    <DirectoryRef Id="ProgramMenuFolder">')
    emit("      <Component" + attrs(Id="cmp_start_menu",
                                    Guid=component_guid(upgrade_code, "start-menu"),
                                    Win64="yes") + ">")
    emit("        <Shortcut" + attrs(Id="start_menu_zarvel", Name=p["name"]["en"],
                                     Description=p["summary"]["en"],
                                     Target="[INSTALLDIR]zarvel.exe",
                                     WorkingDirectory="INSTALLDIR") + "/>")
    emit("        <RegistryValue" + attrs(Root="HKLM", Key=f'Software\\{p["publisher"]}\\{p["name"]["en"]}',
                                          Name="StartMenuShortcut", Type="integer", Value="1",
                                          KeyPath="yes") + "/>")
    emit("      </Component>")
    emit("    </DirectoryRef>")

    emit('    <Feature Id="Complete" Level="1">')
    for cid in ids + ["cmp_start_menu"]:
        emit("      <ComponentRef" + attrs(Id=cid) + "/>")
    emit("    </Feature>")

    # The booking check with Task Scheduler: registered once the files are in
    # place, removed before they go. Both run as the system (the installer's
    # elevated part). Neither failure stops the installer: the app works without
    # its background check (the log of msiexec /l*v says what schtasks
    # answered), and a task already gone must not block an uninstall.
    # wixl has no action type for a program in a folder: the program is named
    # by a property, set first.
    emit('    <CustomAction Id="SetSchtasks" Property="SCHTASKS" Value="[System64Folder]schtasks.exe"/>')
    emit("    <CustomAction" + attrs(
        Id="RegisterBookingCheck", Property="SCHTASKS", Execute="deferred", Impersonate="no",
        Return="ignore",
        ExeCommand=f'/Create /F /TN "{TASK_NAME}" /XML "[INSTALLDIR]zarvel-booking-sync.xml"')
        + "/>")
    emit("    <CustomAction" + attrs(
        Id="RemoveBookingCheck", Property="SCHTASKS", Execute="deferred", Impersonate="no",
        Return="ignore", ExeCommand=f'/Delete /F /TN "{TASK_NAME}"') + "/>")
    # Numbered by hand (wixl places Before/After poorly): the path of schtasks is
    # set before the script starts (1500 is InstallInitialize), the task removed
    # before the files (RemoveFiles is 3500) and registered once the files are in
    # place and an older version, with its task, is gone. That older version is
    # removed first of all, right after InstallInitialize, so every file of the
    # new one is copied whatever its version block says.
    emit("    <InstallExecuteSequence>")
    emit('      <RemoveExistingProducts Sequence="1501"/>')
    emit('      <Custom Action="SetSchtasks" Sequence="1450"/>')
    emit('      <Custom Action="RemoveBookingCheck" Sequence="3450">REMOVE="ALL"</Custom>')
    emit('      <Custom Action="RegisterBookingCheck" Sequence="4010">NOT REMOVE="ALL"</Custom>')
    emit("    </InstallExecuteSequence>")
    emit("  </Product>")
    emit("</Wix>")
    return "\n".join(out) + "\n"


def main(argv):
    p = render.product()
    command, args = (argv[1], argv[2:]) if len(argv) > 1 else ("", [])
    if command == "msi-version" and len(args) <= 1:
        print(msi_version(args[0] if args else p["version"]))
    elif command == "task" and len(args) == 1:
        text = machine_task(os.path.join(HERE, "zarvel-booking-sync.xml"))
        os.makedirs(os.path.dirname(os.path.abspath(args[0])), exist_ok=True)
        with open(args[0], "w", encoding="utf-16", newline="\r\n") as f:
            f.write(text)
    elif command == "source" and len(args) in (3, 4):
        folder, icon, out = args[:3]
        version = args[3] if len(args) == 4 else p["version"]
        render.write(out, source(p, os.path.abspath(folder), os.path.abspath(icon), version,
                                 os.path.dirname(os.path.abspath(out))))
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    render.run(main, (WxsError, render.RenderError))
