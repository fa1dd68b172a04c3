#!/usr/bin/env python3
"""Wall time, CPU time and peak memory of one zarvel-booking-sync run against the reference
server on loopback HTTPS, next to curl sending the same POST (the floor).

usage: sync_run.py BIN_DIR [RUNS]

Runs itself on a private D-Bus session with an unlocked keyring and the test
notification service (tests/app/sync/with-notifications.sh). The visitor's token
is seeded in the keyring as the app stores it at sign-in; the first, unmeasured
run stores "booking_last_check", so the measured runs are the steady state: one
poll, no change, nothing to show."""
import json, os, ssl, statistics, subprocess, sys, tempfile, time, urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
WRAPPER = os.path.join(ROOT, "tests", "app", "sync", "with-notifications.sh")
EMAIL, PASSWORD = "visitor@zarvel.test", "bench-visitor-pass"


def measure(cmd, env, stdin=None):
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL if stdin is None else subprocess.PIPE,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if stdin is not None:
        proc.stdin.write(stdin.encode())
        proc.stdin.close()
    err = proc.stderr.read().decode(errors="replace")
    _, status, usage = os.wait4(proc.pid, 0)
    ms = (time.monotonic_ns() - start) / 1e6
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise SystemExit(f"{cmd[0]} exited {code}: {err.strip()}")
    return ms, usage.ru_maxrss / 1024.0, (usage.ru_utime + usage.ru_stime) * 1000.0


def start_server(bin_dir, work):
    tls = os.path.join(work, "tls")
    subprocess.run([os.path.join(ROOT, "scripts", "make-certs.sh"), tls], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, ZARVEL_DEMO_USER_EMAIL=EMAIL, ZARVEL_DEMO_USER_PASSWORD=PASSWORD)
    server = subprocess.Popen([os.path.join(bin_dir, "zarvel-server"), "--data", os.path.join(work, "data"),
                               "--listen", "127.0.0.1:0", "--tls-cert", os.path.join(tls, "server.pem"),
                               "--tls-key", os.path.join(tls, "server.key"), "--demo"],
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = server.stdout.readline().strip()
    if not line.startswith("listening on "):
        server.kill()
        raise SystemExit(f"zarvel-server did not start: {line!r}")
    return server, line.split()[-1], os.path.join(tls, "ca.pem")


def main():
    if not os.environ.get("ZARVEL_TEST_NOTIFY_LOG"):
        os.execv(WRAPPER, [WRAPPER, sys.executable, os.path.abspath(__file__)] + sys.argv[1:])
    bin_dir = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    with tempfile.TemporaryDirectory() as work:
        server, root, ca = start_server(bin_dir, work)
        try:
            api = root + "/api/v1"
            tls = ssl.create_default_context(cafile=ca)
            login = urllib.request.Request(api + "/auth/login", method="POST",
                                           data=json.dumps({"email": EMAIL, "password": PASSWORD}).encode(),
                                           headers={"Content-Type": "application/json"})
            token = json.load(urllib.request.urlopen(login, context=tls))["token"]
            measure([os.path.join(bin_dir, "bench-sync-store-key"), "auth_token"], dict(os.environ), stdin=token)

            env = dict(os.environ, ZARVEL_API_BASE_URL=api, ZARVEL_SITE_ROOT=root + "/", ZARVEL_CA_FILE=ca)
            runner = [os.path.join(bin_dir, "zarvel-booking-sync")]
            headers = os.path.join(work, "headers")
            with open(os.open(headers, os.O_WRONLY | os.O_CREAT, 0o600), "w") as out:
                out.write(f"Authorization: Bearer {token}\nContent-Type: application/json\n")
            since = time.strftime("%Y-%m-%dT%H:%M:%S.000", time.localtime(time.time() - 1200))
            curl = ["curl", "-sS", "-o", "/dev/null", "--fail", "--cacert", ca, "-H", "@" + headers,
                    "--data", json.dumps({"since": since}), api + "/push/booking-updates"]

            results = {}
            for name, cmd in (("curl, same POST (floor)", curl), ("zarvel-booking-sync", runner)):
                measure(cmd, env)  # warm caches; the runner's first run stores the poll time
                samples = [measure(cmd, env) for _ in range(runs)]
                results[name] = (statistics.median(s[0] for s in samples),
                                 min(s[0] for s in samples), statistics.median(s[1] for s in samples),
                                 statistics.median(s[2] for s in samples))
        finally:
            server.terminate()
            server.wait()
    print(f"{runs} runs each, medians (min wall time in brackets)")
    print(f"{'':26} {'wall ms':>16} {'CPU ms':>8} {'peak RSS MiB':>13}")
    for name, (ms, best, mib, cpu) in results.items():
        print(f"{name:26} {ms:8.1f} ({best:5.1f}) {cpu:8.1f} {mib:13.1f}")
    floor, ours = results["curl, same POST (floor)"], results["zarvel-booking-sync"]
    print(f"ratio: {ours[0] / floor[0]:.1f}x wall time, {ours[3] / floor[3]:.1f}x CPU time, "
          f"{ours[2] / floor[2]:.1f}x memory")


if __name__ == "__main__":
    main()
