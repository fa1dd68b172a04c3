"""What both journeys share: their failure, the reference server's catalogue,
the demo accounts, and waiting on the running program."""
import json
import os
import ssl
import time
import urllib.request


class JourneyFailed(Exception):
    pass


def demo_account(kind):
    """The demo account of the given kind, as scripts/server.sh exports it."""
    prefix = {"visitor": "ZARVEL_DEMO_USER", "admin": "ZARVEL_DEMO_ADMIN"}[kind]
    email = os.environ.get(prefix + "_EMAIL")
    password = os.environ.get(prefix + "_PASSWORD")
    if not email or not password:
        raise JourneyFailed("the demo account settings %s_EMAIL/_PASSWORD are not set" % prefix)
    return email, password


def fetch_json(path):
    """GET on the reference server, trusting only its own authority."""
    base = os.environ["ZARVEL_API_BASE_URL"].rstrip("/")
    context = ssl.create_default_context(cafile=os.environ.get("ZARVEL_CA_FILE"))
    with urllib.request.urlopen(base + "/" + path, context=context, timeout=60) as reply:
        return json.loads(reply.read().decode("utf-8"))


def check_app_alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            state = stat.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        state = "gone"
    if state in ("Z", "X", "gone"):
        raise JourneyFailed("zarvel is no longer running")


def wait_until(pid, condition, what, seconds, poll_seconds):
    """Polls `condition` until it gives a true value (returned), while the
    program `pid` runs, for at most `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        check_app_alive(pid)
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise JourneyFailed("waited %d s for %s" % (seconds, what))
        time.sleep(poll_seconds)
