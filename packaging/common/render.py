#!/usr/bin/env python3
"""Writes what describes Zarvel to a desktop, from product.json beside this file.

    render.py version                        the package version
    render.py desktop OUT                    the desktop entry
    render.py metainfo OUT SCREENSHOT_DIR    the AppStream metadata
    render.py icons OUT_DIR                  the icon as hicolor PNGs (OUT_DIR/NxN/apps/ID.png)
    render.py copyright OUT FONT_DIR NPM_DIR the machine-readable copyright file

Both installers use it: the Debian package for all of the above, the Windows
installer for the version, the names and the fonts' licences. The icon is the
program's own: the picture is drawn by the Windows host's icon script, so the
menu, the window and the installer show one drawing.
"""
import fnmatch
import importlib.util
import json
import os
import struct
import sys
import textwrap
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ICON_SCRIPT = os.path.join(ROOT, "src", "host", "windows", "resources", "make_icon.py")
# The sizes desktops look for in the hicolor theme.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
# The second language; the untranslated texts are English.
SECOND = "ar"


class RenderError(Exception):
    pass


def product():
    with open(os.path.join(HERE, "product.json"), encoding="utf-8") as f:
        return json.load(f)


def write(path, text):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# ---- desktop entry ---------------------------------------------------------


def desktop_entry(p):
    def localized(key, texts):
        return [f"{key}={texts['en']}", f"{key}[{SECOND}]={texts[SECOND]}"]

    def keywords(words):
        return "".join(w + ";" for w in words)

    lines = ["[Desktop Entry]", "Type=Application", "Version=1.4"]
    lines += localized("Name", p["name"])
    lines += localized("GenericName", p["generic_name"])
    lines += localized("Comment", p["comment"])
    lines += [f"Keywords={keywords(p['keywords']['en'])}",
              f"Keywords[{SECOND}]={keywords(p['keywords'][SECOND])}"]
    lines += [
        "Exec=zarvel",
        "TryExec=zarvel",
        f"Icon={p['id']}",
        "Terminal=false",
        "Categories=" + "".join(c + ";" for c in p["categories"]),
        # The window's class is the program's name.
        "StartupWMClass=zarvel",
    ]
    return "\n".join(lines) + "\n"


# ---- AppStream metadata ----------------------------------------------------


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise RenderError(f"{path} is not a PNG picture")
    return struct.unpack(">II", head[16:24])


def metainfo(p, screenshot_dir):
    def texts(parent, tag, values):
        for lang in ("en", SECOND):
            element = ET.SubElement(parent, tag)
            element.text = values[lang]
            if lang != "en":
                element.set(XML_LANG, lang)

    def paragraphs(parent, values):
        description = ET.SubElement(parent, "description")
        for lang in ("en", SECOND):
            items = values[lang] if isinstance(values[lang], list) else [values[lang]]
            for text in items:
                paragraph = ET.SubElement(description, "p")
                paragraph.text = text
                if lang != "en":
                    paragraph.set(XML_LANG, lang)

    component = ET.Element("component", type="desktop-application")
    ET.SubElement(component, "id").text = p["id"]
    ET.SubElement(component, "metadata_license").text = "CC0-1.0"
    ET.SubElement(component, "project_license").text = p["project_license"]
    texts(component, "name", p["name"])
    texts(component, "summary", p["summary"])
    paragraphs(component, p["description"])
    ET.SubElement(component, "developer_name").text = p["publisher"]
    ET.SubElement(component, "launchable", type="desktop-id").text = p["desktop_file"]
    ET.SubElement(component, "url", type="homepage").text = p["homepage"]
    provides = ET.SubElement(component, "provides")
    for program in p["programs"]:
        ET.SubElement(provides, "binary").text = program
    recommends = ET.SubElement(component, "recommends")
    for control in ("pointing", "keyboard"):
        ET.SubElement(recommends, "control").text = control
    screenshots = ET.SubElement(component, "screenshots")
    for index, shot in enumerate(p["screenshots"]):
        width, height = png_size(os.path.join(screenshot_dir, shot["file"]))
        screenshot = ET.SubElement(screenshots, "screenshot")
        if index == 0:
            screenshot.set("type", "default")
        texts(screenshot, "caption", shot["caption"])
        image = ET.SubElement(screenshot, "image", type="source",
                              width=str(width), height=str(height))
        image.text = p["screenshot_base"] + shot["file"]
    releases = ET.SubElement(component, "releases")
    release = ET.SubElement(releases, "release", version=p["version"], date=p["release_date"])
    paragraphs(release, p["release_notes"])
    rating = ET.SubElement(component, "content_rating", type="oars-1.1")
    for attribute, value in p["content_rating"].items():
        ET.SubElement(rating, "content_attribute", id=attribute).text = value
    ET.indent(component, space="  ")
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(
        component, encoding="unicode") + "\n"


# ---- icons -----------------------------------------------------------------


def icon_drawing():
    spec = importlib.util.spec_from_file_location("make_icon", ICON_SCRIPT)
    if spec is None or not os.path.isfile(ICON_SCRIPT):
        raise RenderError(f"the icon's drawing is missing: {ICON_SCRIPT}")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def icons(p, out_dir):
    drawing = icon_drawing()
    for size in ICON_SIZES:
        path = os.path.join(out_dir, f"{size}x{size}", "apps", p["id"] + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(drawing.png(size))


# ---- copyright -------------------------------------------------------------


def font_copyright(path):
    """The copyright notice (name 0) of a TrueType font, in its Windows form."""
    with open(path, "rb") as f:
        data = f.read()
    (count,) = struct.unpack(">H", data[4:6])
    for index in range(count):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * index:28 + 16 * index])
        if tag != b"name":
            continue
        _, records, strings = struct.unpack(">HHH", data[offset:offset + 6])
        for record in range(records):
            at = offset + 6 + 12 * record
            platform, _, _, name_id, length, start = struct.unpack(">6H", data[at:at + 12])
            if platform == 3 and name_id == 0:
                begin = offset + strings + start
                return data[begin:begin + length].decode("utf-16-be")
    return ""


def check_fonts(p, font_dir):
    """Every bundled font is listed once, and its own notice names the listed holder."""
    names = sorted(n for n in os.listdir(font_dir) if not n.startswith("."))
    if not names:
        raise RenderError(f"no fonts in {font_dir}")
    for name in names:
        entries = [f for f in p["fonts"] if fnmatch.fnmatch(name, f["files"])]
        if len(entries) != 1:
            raise RenderError(f"{name}: listed {len(entries)} times in product.json's fonts")
        notice = font_copyright(os.path.join(font_dir, name))
        if "Copyright " + entries[0]["copyright"] not in notice:
            raise RenderError(f"{name}: its notice {notice!r} does not name "
                              f"{entries[0]['copyright']!r}")
    for entry in p["fonts"]:
        if not any(fnmatch.fnmatch(n, entry["files"]) for n in names):
            raise RenderError(f"product.json lists {entry['files']}, which is not bundled")


def license_body(text):
    """A licence text as a paragraph's continuation lines."""
    lines = text.strip("\n").splitlines()
    return "\n".join(" " + line.rstrip() if line.strip() else " ." for line in lines)


def ofl_text(path):
    """The licence itself, without the holder's preamble in front of it."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.find("SIL OPEN FONT LICENSE Version 1.1")
    if start < 0:
        raise RenderError(f"{path} holds no SIL Open Font License 1.1")
    # Keep the ruler line above the title.
    return text[text.rfind("\n", 0, text.rfind("\n", 0, start)) + 1:]


def copyright_file(p, font_dir, npm_dir):
    check_fonts(p, font_dir)
    year = p["release_date"][:4]
    out = [
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
        f"Upstream-Name: {p['name']['en']}",
        f"Upstream-Contact: {p['publisher']} <{p['contact']}>",
        "",
        "Files: *",
        f"Copyright: {year} {p['publisher']}",
        "License: proprietary",
        "",
    ]
    for font in p["fonts"]:
        out += [
            f"Files: */fonts/{font['files']}",
            f"Copyright: {font['copyright']}",
            f"License: {font['license']}",
        ]
        comment = (f"{font['what']}; from the {font['source']}, fetched at build time"
                   " and checked against its SHA-256.")
        out += textwrap.wrap(comment, width=78, initial_indent="Comment: ",
                             subsequent_indent=" ", break_on_hyphens=False)
        out.append("")
    out += [
        "License: proprietary",
        f" Copyright {year} {p['publisher']}. All rights reserved.",
        "",
    ]
    licences = sorted({f["license"] for f in p["fonts"]})
    for licence in licences:
        font = next(f for f in p["fonts"] if f["license"] == licence)
        if licence == "Apache-2.0":
            # Debian carries this one; the copyright file points to it.
            out += ["License: Apache-2.0",
                    " Licensed under the Apache License, Version 2.0.",
                    " .",
                    " On Debian systems the full text of the Apache License, Version 2.0,",
                    " is in /usr/share/common-licenses/Apache-2.0.",
                    ""]
        elif licence == "OFL-1.1":
            text = ofl_text(os.path.join(npm_dir, font["license_text"]))
            out += ["License: OFL-1.1", license_body(text), ""]
        else:
            raise RenderError(f"no rule for the licence {licence}")
    return "\n".join(out).rstrip("\n") + "\n"


def main(argv):
    p = product()
    command, args = (argv[1], argv[2:]) if len(argv) > 1 else ("", [])
    if command == "version" and not args:
        print(p["version"])
    elif command == "desktop" and len(args) == 1:
        write(args[0], desktop_entry(p))
    elif command == "metainfo" and len(args) == 2:
        write(args[0], metainfo(p, args[1]))
    elif command == "icons" and len(args) == 1:
        icons(p, args[0])
    elif command == "copyright" and len(args) == 3:
        write(args[0], copyright_file(p, args[1], args[2]))
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return 0


def run(main_function, errors=(RenderError,)):
    """Runs a packaging script's main; a known error is one line on stderr and exit 1."""
    try:
        sys.exit(main_function(sys.argv))
    except errors as error:
        print(f"{os.path.basename(sys.argv[0])}: {error}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    run(main)
