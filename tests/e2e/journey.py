#!/usr/bin/python3
"""A visitor's and an administrator's journey through the real zarvel window.

Drives the program only through the accessibility interface (AT-SPI): finds
objects by role and name, presses them and fills text fields. Each step waits for
what the user would wait for (with generous time limits, never fixed pauses),
saves a screenshot of the display, and a failure names the step, with the
accessibility tree of the window kept beside the screenshots.

The reference server's public catalogue is read once to choose a unit that takes
bookings; the demo accounts come from the same settings the server reads.
"""
import argparse
import datetime
import json
import os
import re
import subprocess
import sys
import time

import dbus
import dbus.bus
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from journey_common import (  # noqa: E402
    JourneyFailed, check_app_alive, demo_account, fetch_json, wait_until)

POLL_SECONDS = 0.25
APP_START_SECONDS = 300
SCREEN_SECONDS = 180

ROLE_BUTTON = "push button"
ROLE_PAGE_TAB = "page tab"
# A tab of a tab strip may be announced as a page tab or as a toggling or radio button.
TAB_ROLES = (ROLE_PAGE_TAB, ROLE_BUTTON, "toggle button", "radio button")


# ---- the accessibility tree ------------------------------------------------


def safe(call, default=None):
    """Objects vanish while screens change; a vanished object reads as `default`."""
    try:
        return call()
    except Exception:  # noqa: BLE001 - any D-Bus failure means the object is gone
        return default


# The AT-SPI protocol spoken directly on the accessibility bus. An object is the
# pair (bus name, object path). A child list is read with one GetChildren call,
# so it is taken at one moment in the program: asking for children one index at
# a time races with the program changing them, and the toolkit's scroll areas do
# not check the index they are given.
ACCESSIBLE = "org.a11y.atspi.Accessible"
STATE_SELECTED, STATE_SHOWING, STATE_VISIBLE = 23, 25, 30
STATE_CHECKED, STATE_FOCUSED = 4, 12
WINDOW_COORDS = 1
CALL_SECONDS = 60


class Bus:
    def __init__(self):
        session = dbus.SessionBus()
        launcher = session.get_object("org.a11y.Bus", "/org/a11y/bus", introspect=False)
        address = launcher.GetAddress(dbus_interface="org.a11y.Bus")
        self.connection = dbus.bus.BusConnection(str(address))

    def call(self, node, interface, method, *args):
        target = self.connection.get_object(node[0], node[1], introspect=False)
        return target.get_dbus_method(method, interface)(*args, timeout=CALL_SECONDS)

    def prop(self, node, interface, name):
        return self.call(node, "org.freedesktop.DBus.Properties", "Get", interface, name)

    def pid_of(self, bus_name):
        return int(self.connection.call_blocking(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "GetConnectionUnixProcessID", "s", (bus_name,), timeout=CALL_SECONDS))

    def applications(self):
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        return [(str(b), str(p)) for b, p in self.call(root, ACCESSIBLE, "GetChildren")]


BUS = None
TEXT_EVENTS = None


class TextEvents:
    """What the app's text fields announce as their text changes, as a reader
    hears it: the text each text-changed event carries, by the field's role."""

    def __init__(self):
        self.seen = []  # (role, name, detail, text)
        self.listener = Atspi.EventListener.new(self._heard)
        self.listener.register("object:text-changed")

    def _heard(self, event):
        source = event.source
        self.seen.append((safe(lambda: source.get_role_name(), ""),
                          safe(lambda: source.get_name(), ""),
                          event.type, str(event.any_data or "")))

    def drain(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return self.seen

    def of(self, role, name):
        return [e for e in self.drain() if e[0] == role and e[1] == name]


def children_of(node):
    return [(str(b), str(p)) for b, p in safe(lambda: BUS.call(node, ACCESSIBLE, "GetChildren"), [])
            if str(p) != "/org/a11y/atspi/null"]


def states_of(node):
    words = safe(lambda: BUS.call(node, ACCESSIBLE, "GetState"))
    if words is None:
        return None
    return {i * 32 + bit for i, word in enumerate(words) for bit in range(32) if int(word) >> bit & 1}


def has_state(node, state):
    states = states_of(node)
    return states is not None and state in states


def is_shown(node):
    states = states_of(node)
    return states is not None and STATE_VISIBLE in states and STATE_SHOWING in states


def extents(node):
    box = BUS.call(node, "org.a11y.atspi.Component", "GetExtents", dbus.UInt32(WINDOW_COORDS))
    return tuple(int(v) for v in box)


def parent_of(node):
    ref = safe(lambda: BUS.prop(node, ACCESSIBLE, "Parent"))
    return (str(ref[0]), str(ref[1])) if ref is not None else None


def is_on_screen(node):
    """Whether the object lies within its window (a pager keeps its other pages
    laid out beside the one shown)."""
    box = safe(lambda: extents(node))
    if box is None or box[2] <= 0 or box[3] <= 0:
        return False
    window = node
    while True:
        parent = parent_of(window)
        if parent is None or role_of(parent) == "application":
            break
        window = parent
    frame = safe(lambda: extents(window))
    if frame is None:
        return False
    return box[0] >= 0 and box[1] >= 0 and box[0] + box[2] <= frame[2] + 1 \
        and box[1] + box[3] <= frame[3] + 1


def walk(root, shown_only=True):
    """Every object under `root`, depth first, leaving out hidden subtrees."""
    stack = [root]
    while stack:
        node = stack.pop()
        if shown_only and node != root and not is_shown(node):
            continue
        yield node
        stack.extend(reversed(children_of(node)))


def role_of(node):
    # The standard role names (the program's own GetRoleName differs between
    # toolkits: it calls a password field "text").
    role = safe(lambda: BUS.call(node, ACCESSIBLE, "GetRole"))
    return Atspi.role_get_name(Atspi.Role(int(role))) if role is not None else ""


def name_of(node):
    return str(safe(lambda: BUS.prop(node, ACCESSIBLE, "Name"), "") or "")


def describe(node):
    return "%s %r" % (role_of(node), name_of(node))


def dump_tree(root, out):
    def write(node, depth):
        if depth > 60:
            return
        shown = "" if is_shown(node) else " (hidden)"
        out.write("%s%s%s\n" % ("  " * depth, describe(node), shown))
        for child in children_of(node):
            write(child, depth + 1)

    write(root, 0)


def press(node):
    """Runs the object's press (or click) action, as a screen reader would."""
    # A failed call (the object went away) propagates, so a caller may look again.
    actions = BUS.call(node, "org.a11y.atspi.Action", "GetActions")
    names = [str(a[0]) for a in actions]
    for wanted in ("press", "click", "activate", "toggle"):
        for i, name in enumerate(names):
            if name.lower() == wanted:
                BUS.call(node, "org.a11y.atspi.Action", "DoAction", dbus.Int32(i))
                return
    raise JourneyFailed("%s has no press action (it offers %s)" % (describe(node), names))


def set_text(node, text):
    safe(lambda: BUS.call(node, "org.a11y.atspi.Component", "GrabFocus"))
    if not BUS.call(node, "org.a11y.atspi.EditableText", "SetTextContents", text):
        raise JourneyFailed("%s refused the text" % describe(node))


# ---- the journey -----------------------------------------------------------


class Journey:
    def __init__(self, args):
        self.bin = args.bin
        self.artefacts = args.artefacts
        self.app_pid = args.app_pid
        self.notify_log = args.notify_log
        self.step_number = 0
        self.step_name = ""
        self.app = None
        self.started = time.monotonic()

    # Steps, screenshots and failure reports.

    def step(self, name):
        self.step_number += 1
        self.step_name = name
        print("[%6.1f s] step %d: %s" % (time.monotonic() - self.started, self.step_number, name),
              flush=True)

    def screenshot(self, label):
        path = os.path.join(self.artefacts, "%02d-%s.png" % (self.step_number, label))
        # The grabber is a test tool: what the display libraries keep until exit
        # is not the product's leak.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        result = subprocess.run([os.path.join(self.bin, "zarvel-e2e-grab"), path],
                                capture_output=True, text=True, timeout=120, env=env)
        if result.returncode != 0:
            raise JourneyFailed("no screenshot: %s" % result.stderr.strip())
        print("           screenshot %s" % path, flush=True)

    def report_failure(self, error):
        print("JOURNEY FAILED at step %d (%s): %s" % (self.step_number, self.step_name, error),
              file=sys.stderr, flush=True)
        safe(lambda: self.screenshot("failed"))
        if self.app is not None:
            path = os.path.join(self.artefacts, "%02d-failed-tree.txt" % self.step_number)
            with open(path, "w", encoding="utf-8") as out:
                safe(lambda: dump_tree(self.app, out))
            print("accessibility tree at the failure: %s" % path, file=sys.stderr)

    # Waiting on the window.

    def check_app_alive(self):
        check_app_alive(self.app_pid)

    def wait_until(self, condition, what, seconds=SCREEN_SECONDS):
        return wait_until(self.app_pid, condition, what, seconds, POLL_SECONDS)

    def find_app(self):
        for app in safe(BUS.applications, []):
            if safe(lambda app=app: BUS.pid_of(app[0])) == self.app_pid:
                return app
        return None

    def find(self, predicate, root=None):
        for acc in walk(root or self.app):
            if safe(lambda acc=acc: predicate(acc), False):
                return acc
        return None

    def wait_for(self, predicate, what, root=None, seconds=SCREEN_SECONDS):
        return self.wait_until(lambda: self.find(predicate, root), what, seconds)

    def wait_for_named(self, role, name, root=None, seconds=SCREEN_SECONDS):
        return self.wait_for(lambda a: role_of(a) == role and name_of(a) == name,
                             "%s %r" % (role, name), root, seconds)

    def wait_for_tab(self, name, root=None):
        return self.wait_for(lambda a: role_of(a) in TAB_ROLES and name_of(a) == name,
                             "the tab %r" % name, root)

    def tap(self, predicate, what, root=None):
        """Finds an object and presses it; an object that vanishes first (a list
        rebuilt by a refresh) is looked up again."""
        def attempt():
            acc = self.find(predicate, root)
            if acc is None:
                return False
            try:
                press(acc)
            except JourneyFailed:
                raise
            except Exception:  # noqa: BLE001 - gone between finding and pressing
                return False
            return True

        self.wait_until(attempt, what)

    def tap_named(self, role, name, root=None):
        self.tap(lambda a: role_of(a) == role and name_of(a) == name, "%s %r" % (role, name),
                 root)

    def tap_tab(self, name, root=None):
        self.tap(lambda a: role_of(a) in TAB_ROLES and name_of(a) == name, "the tab %r" % name,
                 root)

    def wait_gone(self, role, name):
        self.wait_until(lambda: self.find(lambda a: role_of(a) == role and name_of(a) == name)
                        is None, "%s %r to go" % (role, name))

    # What the user does.

    def open_tab(self, label):
        bar = self.wait_for(lambda a: name_of(a) == "التنقل", "the tab bar")
        self.tap_tab(label, root=bar)

    def sign_in(self, kind):
        email, password = demo_account(kind)
        self.open_tab("الملف")
        self.tap_named(ROLE_BUTTON, "تسجيل الدخول")
        # The navigation puts the focus on the new screen's title, a heading.
        self.wait_for(lambda a: role_of(a) == "heading" and name_of(a) == "تسجيل الدخول"
                      and has_state(a, STATE_FOCUSED), "the sign-in screen's title, focused")
        email_field = self.wait_for(
            lambda a: role_of(a) == "text" and name_of(a) == "البريد الإلكتروني",
            "the e-mail field")
        password_field = self.wait_for_named("password text", "كلمة المرور")
        set_text(email_field, email)
        set_text(password_field, password)
        self.check_no_secret_heard(email, password)
        self.tap_named(ROLE_BUTTON, "تسجيل الدخول")
        # A signed-in user lands on the feed, and the profile tab offers signing out.
        self.wait_gone("password text", "كلمة المرور")
        self.open_tab("الملف")
        self.wait_for_named(ROLE_BUTTON, "تسجيل الخروج")

    def check_no_secret_heard(self, email, password):
        # The e-mail field's events carry its text (the listener hears the
        # fields); the password field's carry masks only.
        self.wait_until(lambda: any(email in e[3] for e in TEXT_EVENTS.of("text", "البريد الإلكتروني")),
                        "the e-mail field's text-changed event")
        heard = self.wait_until(lambda: TEXT_EVENTS.of("password text", "كلمة المرور"),
                                "the password field's text-changed events")
        told = [e[3] for e in heard if any(c in e[3] for c in password)]
        if told:
            raise JourneyFailed("the password field's events carried its characters: %d of %d"
                                % (len(told), len(heard)))
        print("           password field: %d text-changed event(s), masks only" % len(heard),
              flush=True)

    def sign_out(self):
        self.open_tab("الملف")
        self.tap_named(ROLE_BUTTON, "تسجيل الخروج")
        self.wait_gone(ROLE_BUTTON, "تسجيل الخروج")
        self.open_tab("الملف")
        self.wait_for_named(ROLE_BUTTON, "تسجيل الدخول")

    # The journey itself.

    def run(self):
        self.step("wait for the window on the accessibility bus")
        self.app = self.wait_until(self.find_app, "zarvel on the accessibility bus",
                                   APP_START_SECONDS)
        windows = self.wait_until(lambda: children_of(self.app), "the window", APP_START_SECONDS)
        if [role_of(w) for w in windows] != ["frame"]:
            raise JourneyFailed("the program's windows are %s, not one frame"
                                % [describe(w) for w in windows])

        self.step("wait for the feed")
        bookable = [u for u in fetch_json("public/app-properties?type=all&limit=60")["data"]
                    if u.get("status") in ("available", "reserved") and not u.get("blocked")]
        titles = [u["title"] for u in bookable]

        def spoken_start(title):
            # A card's name begins with its title (a dash in it said as a
            # pause) and goes on with its price, station and the rest.
            return title.replace(" - ", "، ") + "،"

        def is_card_of(title):
            return lambda a: role_of(a) == ROLE_BUTTON and name_of(a).startswith(
                spoken_start(title))

        def bookable_card():
            names = [name_of(a) for a in walk(self.app) if role_of(a) == ROLE_BUTTON]
            starts = [spoken_start(t) for t in titles]
            for title, start in zip(titles, starts):
                # One card, and no other unit's title that its own could begin.
                if (sum(n.startswith(start) for n in names) == 1
                        and sum(s.startswith(start) for s in starts) == 1):
                    return title
            return None

        unit_title = self.wait_until(bookable_card, "a card of a unit that takes bookings",
                                     APP_START_SECONDS)
        self.screenshot("feed")

        self.step("sign in as the visitor from the profile tab")
        self.sign_in("visitor")
        self.screenshot("visitor-signed-in")

        self.step("open the unit %r from the feed" % unit_title)
        self.open_tab("الرئيسية")
        self.tap(is_card_of(unit_title), "the card of %r" % unit_title)
        self.wait_for_named(ROLE_BUTTON, "احجز زيارة")
        self.screenshot("unit")

        self.step("book a visit")
        self.tap_named(ROLE_BUTTON, "احجز زيارة")
        self.wait_for_named(ROLE_BUTTON, "تأكيد الحجز")
        self.screenshot("booking-form")
        self.tap_named(ROLE_BUTTON, "تأكيد الحجز")
        self.wait_for_named(ROLE_BUTTON, "عرض حجوزاتي")
        self.screenshot("booked")

        self.step("see the booking under \"قيد الانتظار\"")
        self.tap_named(ROLE_BUTTON, "عرض حجوزاتي")
        pending_tab = self.wait_for_tab("قيد الانتظار")
        day = (datetime.date.today() + datetime.timedelta(days=1)).isoformat()
        row_prefix = "%s، %s • 10:00" % (unit_title, day)
        self.wait_for(lambda a: name_of(a).startswith(row_prefix)
                      and name_of(a).endswith("، قيد الانتظار") and is_on_screen(a),
                      "the row %r on the pending page" % row_prefix)
        if not (has_state(pending_tab, STATE_SELECTED) or has_state(pending_tab, STATE_CHECKED)):
            raise JourneyFailed("the tab \"قيد الانتظار\" is not the selected one")
        self.screenshot("pending")

        self.step("sign out")
        self.sign_out()
        self.screenshot("signed-out")

        self.step("sign in as the administrator from the profile tab")
        self.sign_in("admin")
        self.screenshot("admin-signed-in")

        self.step("confirm the booking in \"لوحة التطبيق\"")
        self.tap_named(ROLE_BUTTON, "لوحة التطبيق")
        sections = self.wait_for(lambda a: name_of(a) == "أقسام لوحة التطبيق", "the admin tabs")
        self.tap_tab("الحجوزات", root=sections)
        reference = self.confirm_in_admin(unit_title, day)
        self.screenshot("confirmed")

        self.step("as the visitor again, see it under \"المؤكدة\"; run zarvel-booking-sync")
        # The sync announces the signed-in user's own bookings, so the visitor's
        # token must be the one in the keyring when it runs.
        self.tap_named(ROLE_BUTTON, "رجوع")
        self.wait_for(lambda a: name_of(a) == "التنقل", "the tab bar")
        self.sign_out()
        self.sign_in("visitor")
        self.open_tab("الحجوزات")
        self.tap_tab("المؤكدة")
        self.wait_for(lambda a: name_of(a).startswith(row_prefix)
                      and name_of(a).endswith("، مؤكد") and is_on_screen(a),
                      "the row %r on the confirmed page" % row_prefix)
        self.screenshot("visitor-confirmed")
        self.run_sync_and_see(reference, day)

        self.step("sign out")
        self.sign_out()
        self.screenshot("signed-out-at-the-end")
        print("journey done in %.1f s" % (time.monotonic() - self.started), flush=True)

    def confirm_in_admin(self, unit_title, day):
        """Presses "تأكيد" on the visitor's new booking; returns its reference."""
        pending_name = unit_title + "، معلق"

        def our_row():
            for row in walk(self.app):
                if name_of(row) != pending_name:
                    continue
                texts = [name_of(a) for a in walk(row)]
                line = next((t for t in texts if day in t and "10:00" in t), None)
                match = re.search(r"مرجع:\s*(\S+)", line or "")
                if match:
                    return row, match.group(1)
            return None

        row, reference = self.wait_until(our_row, "the pending booking %r of %s in the list" %
                                         (pending_name, day))
        self.tap_named(ROLE_BUTTON, "تأكيد", root=row)
        confirmed_name = unit_title + "، مؤكد"

        def confirmed():
            for row in walk(self.app):
                if name_of(row) == confirmed_name and any(reference in name_of(a)
                                                          for a in walk(row)):
                    return row
            return None

        self.wait_until(confirmed, "booking %s to show \"مؤكد\"" % reference)
        print("           confirmed booking %s" % reference, flush=True)
        return reference

    def run_sync_and_see(self, reference, day):
        sync = subprocess.run([os.path.join(self.bin, "zarvel-booking-sync")],
                              capture_output=True, text=True, timeout=300)
        if sync.returncode != 0:
            raise JourneyFailed("zarvel-booking-sync ended with %d: %s" %
                                (sync.returncode, sync.stderr.strip()))
        expected_body = "حجز %s • موعد المعاينة %s 10:00" % (reference, day)
        with open(self.notify_log, encoding="utf-8") as log:
            shown = [json.loads(line) for line in log if line.strip()]
        ours = [n for n in shown if n.get("summary") == "✅ تم تأكيد حجزك"
                and n.get("body") == expected_body]
        if len(ours) != 1:
            raise JourneyFailed("expected one notification %r, the service got %s" %
                                (expected_body, json.dumps(shown, ensure_ascii=False)))
        with open(os.path.join(self.artefacts, "notifications.json"), "w",
                  encoding="utf-8") as out:
            json.dump(shown, out, ensure_ascii=False, indent=2)
        print("           notification: %s / %s" % (ours[0]["summary"], ours[0]["body"]),
              flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--app-pid", type=int, required=True)
    parser.add_argument("--notify-log", required=True)
    journey = Journey(parser.parse_args())
    global BUS, TEXT_EVENTS
    try:
        BUS = Bus()
        TEXT_EVENTS = TextEvents()
        journey.run()
    except Exception as error:  # noqa: BLE001 - every failure names its step
        journey.report_failure(error)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
