#!/usr/bin/python3
"""How long the browser build takes to load on a slow phone's network: headless Chromium at a
phone's size, its network held to a phone's (the debugging protocol's
Network.emulateNetworkConditions), opens the page with an empty cache and waits until the
title's New game can be pressed; then opens it again once the service worker keeps the files
(a warm start). It prints one line a figure, as the other benchmarks do:

    figure: cold title at 1.6 Mbit/s, 150 ms: 5.2 s
    figure: bytes over the wire, cold: 1.04 MB

    bench/web/load.py --site build-web/site [--game build/campus-days] [--runs 3]

Each figure is the median of --runs visits, each cold one in a browser of its own (a fresh
profile: nothing cached, no worker). --game is taken as the browser test takes it, and not
needed here."""
import argparse
import os
import shutil
import signal
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from browser_test import PHONE, Browser, Failure, Phone  # noqa: E402
from _page import add_chromium_option, has_built_page, serve  # noqa: E402

LATENCY_MS = 150
# (name, megabits a second down, up): a slow phone's network, and a better one.
NETWORKS = [("1.6 Mbit/s", 1.6, 0.75), ("4 Mbit/s", 4.0, 1.5)]


def throttle(tab, down, up):
    tab.call("Network.enable")
    tab.call("Network.emulateNetworkConditions", offline=False, latency=LATENCY_MS,
             downloadThroughput=down * 1e6 / 8, uploadThroughput=up * 1e6 / 8)


class Visit:
    """One tab's visits to the page: how long until the title can be pressed, and the bytes
    the network carried for it (each response's own, headers included)."""

    def __init__(self, browser, down, up):
        self.tab = browser.first
        for domain in ("Page", "Runtime"):
            self.tab.call(domain + ".enable")
        self.tab.call("Emulation.setDeviceMetricsOverride", **PHONE)
        throttle(self.tab, down, up)
        self.phone = Phone(self.tab, None)
        self.bytes = 0
        self.from_worker = 0
        seen = self.tab.event

        def event(msg):
            method = msg.get("method")
            if method == "Network.loadingFinished":
                self.bytes += int(msg["params"].get("encodedDataLength", 0))
            elif method == "Network.responseReceived":
                if msg["params"]["response"].get("fromServiceWorker"):
                    self.from_worker += 1
            seen(msg)
        self.tab.event = event

    def title(self, url):
        self.bytes = self.from_worker = 0
        self.tab.js("window.campusBeforeLoad = true")
        started = time.monotonic()
        self.tab.call("Page.navigate", url=url)
        self.phone.wait("the title", lambda: not self.tab.js("window.campusBeforeLoad") and (
            self.phone.locate("New game") if self.phone.settled() else None), 180)
        return time.monotonic() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True, help="the built page (scripts/web)")
    parser.add_argument("--game", help="the desktop build's campus-days (not needed)")
    parser.add_argument("--runs", type=int, default=3, help="visits a figure (the median)")
    add_chromium_option(parser)
    args = parser.parse_args()
    if not has_built_page(args.site, "bench/web/load.py"):
        return 2
    runs = max(1, args.runs)

    server = None
    profiles = []
    try:
        server, url = serve(args.site)
        url += "/?seed=8"
        figures = []
        cold_bytes = []
        for name, down, up in NETWORKS:
            times = []
            for _ in range(runs):
                profile = tempfile.mkdtemp(prefix="campus-web-load-")
                profiles.append(profile)
                browser = Browser(args.chromium, profile)
                try:
                    visit = Visit(browser, down, up)
                    times.append(visit.title(url))
                    cold_bytes.append(visit.bytes)
                    if name == NETWORKS[0][0] and len(times) == 1:
                        # The second visit of the first browser: the worker keeps the files.
                        visit.phone.wait("the files kept by the worker", lambda: visit.tab.js(
                            "campusPage.worker ? campusPage.worker : false"), 120)
                        warm = [visit.title(url) for _ in range(runs)]
                        if visit.from_worker == 0:
                            raise Failure("the second visit took nothing from the worker")
                        warm_bytes = visit.bytes
                finally:
                    browser.close()
            figures.append((f"cold title at {name}, {LATENCY_MS} ms", times))
        figures.append((f"warm title at {NETWORKS[0][0]} (the worker's files)", warm))
        for what, times in figures:
            print(f"figure: {what}: {statistics.median(times):.2f} s"
                  f"  (runs: {', '.join(f'{t:.2f}' for t in times)})")
        print(f"figure: bytes over the wire, cold: {statistics.median(cold_bytes) / 1e6:.2f} MB")
        print(f"figure: bytes over the wire, warm: {warm_bytes / 1e3:.1f} KB")
        for f in ("campus-days.wasm", "campus-days.data", "campus-days.js"):
            path = os.path.join(args.site, f)
            sizes = [f"{os.path.getsize(path) / 1e6:.2f} MB"]
            for packed in (".br", ".gz"):
                if os.path.exists(path + packed):
                    sizes.append(f"{os.path.getsize(path + packed) / 1e6:.2f} MB {packed[1:]}")
            print(f"figure: {f}: {', '.join(sizes)}")
        return 0
    except Failure as e:
        print(f"bench/web/load.py: {e}", file=sys.stderr)
        return 1
    finally:
        if server:
            server.terminate()
            server.wait()
        for p in profiles:
            shutil.rmtree(p, ignore_errors=True)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(124))
    sys.exit(main())
