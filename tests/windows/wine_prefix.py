"""What the Wine suites and the Wine start-up benchmark share: a private Wine
prefix with its own X server, and the reference server on loopback HTTPS.

    with WinePrefix() as wine, ReferenceServer(server_bin) as server:
        wine.run(["Z:\\...\\zarvel.exe"], env=server.wine_settings(wine))
"""
import json
import os
import shutil
import ssl
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))


def windows_path(path):
    """The Z: form Wine gives a Linux path."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WinePrefix:
    """A fresh prefix, a wineserver that lasts the run and an Xvfb display."""

    def __init__(self, screen="1300x740x24"):
        self.temp = tempfile.mkdtemp(prefix="zarvel-wine-")
        self.screen = screen
        self.xvfb = None
        self.env = dict(os.environ)
        self.env.update({
            "WINEPREFIX": os.path.join(self.temp, "prefix"),
            "WINEDEBUG": "-all",
            # No Mono or Gecko download prompts (there is no network for them),
            # and no menu entries written for the prefix.
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
            "LC_ALL": "C.UTF-8",
            # Wine links its user folders into HOME: keep them in the run's folder.
            "HOME": self.temp,
        })
        for key in list(self.env):
            if key.startswith("ZARVEL_") or key.startswith("QT_"):
                del self.env[key]
        self.boot_seconds = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen, "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display
        started = time.monotonic()
        os.makedirs(self.env["WINEPREFIX"])
        # One server for the whole run keeps each start of a program quick. It
        # lingers a little after the last program, then goes by itself even if
        # this run is cut short.
        subprocess.run(["wineserver", "-p30"], env=self.env, check=True, timeout=30)
        subprocess.run(["wineboot", "-i"], env=self.env, check=True, timeout=300,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.boot_seconds = time.monotonic() - started
        print(f"# Wine prefix ready in {self.boot_seconds:.1f} s (display {self.env['DISPLAY']})",
              flush=True)

    def stop(self):
        try:
            subprocess.run(["wineserver", "-k"], env=self.env, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except (OSError, subprocess.SubprocessError):
            pass
        if self.xvfb:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
        shutil.rmtree(self.temp, ignore_errors=True)

    def environment(self, extra=None):
        env = dict(self.env)
        env.update(extra or {})
        return env

    def popen(self, program, args=(), extra_env=None, **kwargs):
        return subprocess.Popen(["wine", program, *args], env=self.environment(extra_env), **kwargs)

    def run(self, program, args=(), extra_env=None, timeout=120):
        """Runs a Windows program to its end: (exit code, stdout, stderr) as text."""
        done = subprocess.run(["wine", program, *args], env=self.environment(extra_env),
                              capture_output=True, timeout=timeout)
        return (done.returncode, done.stdout.decode("utf-8", "replace"),
                done.stderr.decode("utf-8", "replace"))

    def user_folder(self):
        """The prefix's folder of the Windows user (C:\\users\\NAME)."""
        users = os.path.join(self.env["WINEPREFIX"], "drive_c", "users")
        for name in sorted(os.listdir(users)):
            if name.lower() != "public":
                return os.path.join(users, name)
        raise RuntimeError("the prefix has no user folder")


class ReferenceServer:
    """zarvel-server with demo data on a free loopback port over HTTPS, with a
    local authority of its own (scripts/make-certs.sh)."""

    DEMO = {
        "ZARVEL_DEMO_ADMIN_EMAIL": "admin@zarvel.test",
        "ZARVEL_DEMO_ADMIN_PASSWORD": "zarvel-admin-2026",
        "ZARVEL_DEMO_USER_EMAIL": "visitor@zarvel.test",
        "ZARVEL_DEMO_USER_PASSWORD": "zarvel-visitor-2026",
    }

    def __init__(self, server_bin):
        self.server_bin = server_bin
        self.data = tempfile.mkdtemp(prefix="zarvel-wine-server-")
        self.process = None
        self.address = None
        self.accounts = {key: os.environ.get(key, value) for key, value in self.DEMO.items()}

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        tls = os.path.join(self.data, "tls")
        subprocess.run([os.path.join(SOURCE_DIR, "scripts", "make-certs.sh"), tls], check=True,
                       timeout=120)
        env = dict(os.environ, **self.accounts)
        out = open(os.path.join(self.data, "server.out"), "w+")
        self.process = subprocess.Popen(
            [self.server_bin, "--data", os.path.join(self.data, "db"), "--listen", "127.0.0.1:0",
             "--tls-cert", os.path.join(tls, "server.pem"), "--tls-key",
             os.path.join(tls, "server.key"), "--demo"],
            env=env, stdout=out, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            out.seek(0)
            for line in out.read().splitlines():
                if line.startswith("listening on "):
                    self.address = line[len("listening on "):].strip()
                    return
            if self.process.poll() is not None:
                break
            time.sleep(0.1)
        raise RuntimeError("the reference server did not start")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
        shutil.rmtree(self.data, ignore_errors=True)

    @property
    def ca_file(self):
        return os.path.join(self.data, "tls", "ca.pem")

    @property
    def api(self):
        return self.address + "/api/v1"

    def wine_settings(self):
        """The app's settings for a Windows program of the prefix."""
        return {
            "ZARVEL_API_BASE_URL": self.api,
            "ZARVEL_SITE_ROOT": self.address + "/",
            "ZARVEL_CA_FILE": windows_path(self.ca_file),
        }

    def call(self, method, path, body=None, token=None):
        """One request to the API (from Linux): (status, decoded JSON)."""
        context = ssl.create_default_context(cafile=self.ca_file)
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.api + "/" + path, data=data, method=method)
        request.add_header("Content-Type", "application/json")
        request.add_header("Accept", "application/json")
        if token:
            request.add_header("Authorization", "Bearer " + token)
        try:
            with urllib.request.urlopen(request, context=context, timeout=30) as reply:
                return reply.status, json.loads(reply.read() or b"null")
        except urllib.error.HTTPError as error:
            return error.code, json.loads(error.read() or b"null")

    def sign_in(self, who):
        """The token of a demo account ("USER" or "ADMIN")."""
        status, reply = self.call("POST", "auth/login", {
            "email": self.accounts[f"ZARVEL_DEMO_{who}_EMAIL"],
            "password": self.accounts[f"ZARVEL_DEMO_{who}_PASSWORD"]})
        if status != 200:
            raise RuntimeError(f"demo sign-in of {who.lower()} answered {status}")
        return reply["token"]
