#!/usr/bin/python3
"""A visitor's journey heard through a screen reader.

Orca reads the real zarvel window; the journey presses keys only (xdotool),
as a blind user would, and checks what Orca said: every utterance reaches the
transcript, one a line. Each step waits for the words it expects (with
generous time limits, never fixed pauses) and a failure names the step and
shows what was heard since it began.
"""
import argparse
import os
import re
import subprocess
import sys
import time

from journey_common import JourneyFailed, check_app_alive, demo_account, fetch_json, wait_until

POLL_SECONDS = 0.2
START_SECONDS = 300
HEAR_SECONDS = 90
SEEK_SECONDS = 6  # after a key, what it moved to is spoken within this
QUIET_SECONDS = 0.8  # and once this passes without a word, it has all been said

# What Orca adds to a name for a role, in Arabic.
HEADING = "ترويس"
BUTTON = "زر ضغط"
PAGE_TAB = "لسان الصفحة"
SEARCH_QUERY = "مخزن"


def demo_visitor():
    return demo_account("visitor")


# Orca echoes a pressed Shift ("left shift") and, when the machine is busy, says it in
# the same utterance as the object the key moved to: that echo is not what was read.
SHIFT_ECHO = re.compile(r"^زر التغيير (?:اليساري|الأيمن)\s*")


class Transcript:
    """What Orca said, one utterance a line, read as it grows."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                lines = [SHIFT_ECHO.sub("", line.strip()) for line in f]
                return [line for line in lines if line]
        except OSError:
            return []

    def mark(self):
        return len(self.lines())

    def since(self, mark):
        return self.lines()[mark:]


class Journey:
    def __init__(self, args):
        self.app_pid = args.app_pid
        self.bin = args.bin
        self.artefacts = args.artefacts
        self.heard = Transcript(args.transcript)
        self.started = time.monotonic()
        self.step_number = 0
        self.step_name = ""
        self.step_mark = 0
        self.window = None
        self.email_letters = set()
        self.typing_mark = 0

    def step(self, name):
        self.step_number += 1
        self.step_name = name
        self.step_mark = self.heard.mark()
        print("[%6.1f s] step %d: %s" % (time.monotonic() - self.started, self.step_number, name),
              flush=True)

    def check_app_alive(self):
        check_app_alive(self.app_pid)

    def wait_until(self, condition, what, seconds=HEAR_SECONDS):
        return wait_until(self.app_pid, condition, what, seconds, POLL_SECONDS)

    def hear(self, test, what, since=None, seconds=HEAR_SECONDS):
        """Waits for an utterance (since the mark) that passes `test`; returns it."""
        mark = self.step_mark if since is None else since

        def find():
            return next((line for line in self.heard.since(mark) if test(line)), None)

        line = self.wait_until(find, "Orca to say %s" % what, seconds)
        print("           heard: %s" % line, flush=True)
        return line

    def settle(self, mark, what, quiet=2.0):
        """Waits until something was said since `mark` and then nothing for
        `quiet` seconds: what a key stroke set off has all been said. Key echoes
        are not counted one by one: when the machine is busy, Orca misses the
        keys the window forwards to it late (the window still gets them)."""
        state = {"count": -1, "since": time.monotonic()}

        def quiet_now():
            count = len(self.heard.since(mark))
            if count != state["count"]:
                state["count"], state["since"] = count, time.monotonic()
                return None
            return count > 0 and time.monotonic() - state["since"] >= quiet or None

        self.wait_until(quiet_now, what)

    def hear_all(self, words, what, since=None, seconds=HEAR_SECONDS):
        return self.hear(lambda line: all(w in line for w in words), what, since, seconds)

    # Keys.

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True, timeout=60)

    def key(self, *names):
        mark = self.heard.mark()
        for name in names:
            self.xdotool("key", "--clearmodifiers", name)
        return mark

    def type(self, text):
        mark = self.heard.mark()
        self.xdotool("type", "--delay", "120", text)
        return mark

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app_pid)],
                               capture_output=True, text=True, timeout=60)
        ids = found.stdout.split()
        return ids[0] if ids else None

    def report_failure(self, error):
        print("JOURNEY FAILED at step %d (%s): %s" % (self.step_number, self.step_name, error),
              file=sys.stderr, flush=True)
        print("heard in this step:", file=sys.stderr)
        for line in self.heard.since(self.step_mark):
            print("    %s" % line, file=sys.stderr)

    def seek(self, key, test, what, limit=40):
        """Presses `key` until Orca says something that passes `test` (at most
        `limit` times), as a user moves through a screen; returns what was said.
        After each press it waits for Orca to present what the key moved to
        (the echo of the key, then the object), then goes on."""
        for _ in range(limit):
            mark = self.key(key)
            deadline = time.monotonic() + SEEK_SECONDS
            quiet_since, count = time.monotonic(), 0
            while time.monotonic() < deadline:
                self.check_app_alive()
                said = self.heard.since(mark)
                found = next((line for line in said if test(line)), None)
                if found:
                    print("           heard: %s" % found, flush=True)
                    return found
                if len(said) != count:
                    quiet_since, count = time.monotonic(), len(said)
                elif count >= 2 and time.monotonic() - quiet_since > QUIET_SECONDS:
                    break
                time.sleep(POLL_SECONDS / 2)
        raise JourneyFailed("%d presses of %s and Orca never said %s" % (limit, key, what))

    def check_password_unheard(self, password):
        said = "\n".join(self.heard.lines())
        # Every run of four characters of the password (but those the e-mail,
        # which is heard, has too), and its letters echoed one by one.
        email = demo_visitor()[0]
        for start in range(len(password) - 3):
            run = password[start:start + 4]
            if run not in email and run in said:
                raise JourneyFailed("Orca said part of the password: %r" % run)
        letters = [line for line in self.heard.since(self.typing_mark)
                   if len(line) == 1 and line in password and line not in self.email_letters]
        if letters:
            raise JourneyFailed("Orca echoed characters of the password: %s" % " ".join(letters))

    def run(self):
        self.step("wait for the window and give it the keyboard")
        self.window = self.wait_until(self.find_window, "the zarvel window", START_SECONDS)
        self.xdotool("windowfocus", "--sync", self.window)
        if os.environ.get("ORCA_EXPLORE"):
            open(os.environ["ORCA_EXPLORE"], "w").write(os.environ["DISPLAY"])
            time.sleep(3000)
        units = fetch_json("public/app-properties?type=all&limit=100")["data"]
        by_title = {u["title"].replace(" - ", "، "): u for u in units}

        def a_card(line):
            return next((u for t, u in by_title.items() if line.startswith(t + "،")), None)

        self.step("the feed's first card, heard with its price and station")
        # The feed loads after the window shows: Tab moves through the header,
        # the banners and the category chips to the first card.
        self.wait_until(lambda: self.heard.mark() > 0, "Orca to start speaking", START_SECONDS)
        first = self.seek("Tab", lambda line: a_card(line) is not None, "a unit's card", 60)
        unit = a_card(first)
        station = unit.get("station_name") or (unit.get("station") or {}).get("name") or ""
        price = float(unit.get("price") or 0)
        if station and station not in first:
            raise JourneyFailed("the card does not say its station %r" % station)
        if price > 0:
            if "{:,}".format(int(round(price))) not in first:
                raise JourneyFailed("the card does not say its price %s" % price)
        elif "السعر عند التواصل" not in first:
            raise JourneyFailed("the card does not say its price is on request")
        title = first.split("،")[0]

        self.step("open the unit: its title is heard")
        mark = self.key("Return")
        # The reader says the title as it is written, a dash in it included.
        words = unit["title"].replace(" - ", " ").split()
        self.hear(lambda line: all(w in line for w in words) and line.endswith(HEADING + "."),
                  "the unit's title as a heading", since=mark)

        self.step("Tab reaches the unit's price, heard with its period")
        amount = "{:,}".format(int(round(price)))
        price_unit = str(unit.get("price_unit") or "EGP/month").upper()
        if price <= 0:
            spoken_price = "السعر عند التواصل"
        elif price_unit.startswith("EGP/Y"):
            spoken_price = amount + " جنيه سنوياً"
        elif price_unit.startswith("EGP"):
            spoken_price = amount + " جنيه شهرياً"
        else:
            spoken_price = amount
        self.seek("Tab", lambda line: spoken_price in line, "the price %r" % spoken_price,
                  limit=8)

        self.step("Escape returns to the card, and it is heard again")
        mark = self.key("Escape")
        self.hear(lambda line: line == first, "the card again", since=mark)

        self.step("the profile tab, and its sign-in")
        # Back through the feed (all its cards, when the first is not first in
        # the grid's order) to the tab bar at the end of the window's order.
        self.seek("shift+Tab", lambda line: line.startswith("الملف " + PAGE_TAB), "the profile tab",
                  limit=200)
        mark = self.key("Return")
        self.hear_all(["الملف الشخصي"], "the profile screen's name", since=mark)
        self.seek("Tab", lambda line: line.startswith("تسجيل الدخول " + BUTTON), "the sign-in button")
        mark = self.key("Return")
        self.hear(lambda line: line.startswith("تسجيل الدخول " + HEADING),
                  "the sign-in screen's title", since=mark)

        self.step("an empty submit: the first error is heard, on its field")
        self.seek("Tab", lambda line: line.startswith("تسجيل الدخول " + BUTTON), "the submit button")
        mark = self.key("Return")
        self.hear(lambda line: line.startswith("البريد الإلكتروني"), "the e-mail field", since=mark)
        self.hear_all(["البريد الإلكتروني مطلوب"], "the e-mail field's error", since=mark)

        self.step("the visitor's e-mail and password typed; the sign-in confirmed")
        email, password = demo_visitor()
        self.email_letters = set(email)
        self.typing_mark = self.type(email)
        self.settle(self.typing_mark, "the e-mail's keys echoed")
        mark = self.key("Tab")
        self.hear(lambda line: line.startswith("كلمة المرور"), "the password field", since=mark)
        self.typing_mark = self.type(password)
        self.settle(self.typing_mark, "the password's keys echoed (as masks)")
        mark = self.key("Return")
        self.hear_all(["تم تسجيل الدخول"], "the sign-in confirmed", since=mark)
        self.check_password_unheard(password)

        self.step("search: the result count is heard")
        # The sign-in lands on the top of the feed; the tab bar ends the window's order.
        self.seek("shift+Tab", lambda line: line.startswith("المحطات " + PAGE_TAB),
                  "the stations tab")
        self.key("Return")
        self.seek("Tab", lambda line: line.startswith("بحث " + BUTTON), "the search button")
        mark = self.key("Return")
        self.hear(lambda line: True, "the search field", since=mark)
        mark = self.type(SEARCH_QUERY)
        said = self.hear(lambda line: re.search(r"\d+ نتيجة", line), "the result count", since=mark)
        count = int(re.search(r"(\d+) نتيجة", said).group(1))
        expected = [u for u in units if SEARCH_QUERY in u["title"]]
        if count < len(expected):
            raise JourneyFailed("%d results said, but %d units have %r in their title"
                                % (count, len(expected), SEARCH_QUERY))
        self.check_password_unheard(password)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app-pid", type=int, required=True)
    parser.add_argument("--transcript", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--bin", required=True)
    journey = Journey(parser.parse_args())
    try:
        journey.run()
    except Exception as error:  # noqa: BLE001 - every failure names its step
        journey.report_failure(error)
        return 1
    print("the Orca journey done in %.1f s; transcript: %s"
          % (time.monotonic() - journey.started, journey.heard.path), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
