#!/usr/bin/python3
"""What a day press puts into the browser's storage: headless Chromium plays a new life to
day 10, then restores a long life (a backup made by build/web_life, DAYS days) and plays on,
and counts the bytes of every IndexedDB put the page makes (IDBObjectStore.put wrapped: a typed
array by the whole buffer it carries, anything else by its JSON) for each day press, from the
press until the browser says it kept the copy.

    bench/web/saves.py --site build-web/site --game build/campus-days [--days 10000]

Prints `figure: NAME: VALUE` lines: the mean and the largest press at day 10 and at the long
life's day, the stored files' size there, and the puts a press makes. Exit status 0 when it
measured, 1 when the game did not do what it was asked (what on standard error)."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from browser_test import PHONE, SEED, Browser, Failure, Phone  # noqa: E402
from _page import add_chromium_option, begin_life, has_built_page, serve  # noqa: E402

# Counts what the page puts, from the page's first line on (again after a reload).
COUNT_PUTS = """
window.campusPuts = { bytes: 0, puts: 0 };
(function () {
  var put = IDBObjectStore.prototype.put;
  function size(v) {
    if (v instanceof ArrayBuffer) return v.byteLength;
    if (ArrayBuffer.isView(v)) return v.buffer.byteLength;
    // A whole file as earlier builds kept it: its bytes and its time and mode.
    if (v && ArrayBuffer.isView(v.contents)) return v.contents.buffer.byteLength + 32;
    try { return JSON.stringify(v).length; } catch (e) { return 0; }
  }
  IDBObjectStore.prototype.put = function (value, key) {
    var r = put.apply(this, arguments);
    window.campusPuts.bytes += size(value) + (key === undefined ? 0 : size(key));
    window.campusPuts.puts++;
    return r;
  };
})();
"""


class Player(Phone):
    """The browser test's player, reading only what the benchmark needs of the screen: the
    whole state of a 10,000-day life (its log) is a megabyte each time it looks."""

    def screen(self):
        return self.b.js("typeof Module !== 'undefined' && Module.calledRun ? (function () {"
                         " var s = campusPage.screen(); return { busy: s.busy, labels: s.labels, fields: s.fields,"
                         " state: { dayCount: s.state ? s.state.dayCount : 0 } }; })() : null")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True, help="the built page (scripts/web)")
    parser.add_argument("--game", required=True, help="the desktop build's campus-days")
    parser.add_argument("--life", help="the long life's maker (default: web_life beside GAME)")
    parser.add_argument("--days", type=int, default=10000, help="the long life's length")
    parser.add_argument("--presses", type=int, default=130, help="day presses measured at each")
    add_chromium_option(parser)
    args = parser.parse_args()
    if not has_built_page(args.site, "saves.py"):
        return 1
    maker = args.life or os.path.join(os.path.dirname(os.path.abspath(args.game)), "web_life")
    if not os.access(maker, os.X_OK):
        print(f"saves.py: no {maker} (a build with -DCAMPUS_BENCH=ON makes it)", file=sys.stderr)
        return 1
    if args.presses < 1 or args.days < 20:
        print("saves.py: --presses must be 1 or more and --days 20 or more", file=sys.stderr)
        return 2

    work = tempfile.mkdtemp(prefix="campus-web-saves-")
    backup = os.path.join(work, "long-life.db")
    server = browser = None
    try:
        made = subprocess.run([maker, backup, str(args.days)], capture_output=True, text=True,
                              timeout=600)
        if made.returncode != 0 or not os.path.exists(backup):
            raise Failure(f"{maker} did not make the long life: {made.stderr.strip()}")
        server, url = serve(args.site)
        browser = Browser(args.chromium, work)
        b = browser.first
        for domain in ("Page", "Runtime"):
            b.call(domain + ".enable")
        b.call("Emulation.setDeviceMetricsOverride", **PHONE)
        b.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_PUTS)
        phone = Player(b, work)
        b.call("Page.navigate", url=f"{url}/?seed={SEED}")
        phone.wait("the title", lambda: phone.locate("New game") if phone.settled() else None,
                   120)
        phone.touch_on()

        def uncover():
            """Closes what a day may bring up over the day button (a notice, the forty days)."""
            for name in ("closePopUp", "Back to my life"):
                spot = phone.settled() and phone.locate(name)
                if spot and spot.get("reachable"):
                    phone.tap(name)
                    phone.wait("the day button uncovered", lambda: phone.settled() and (
                        phone.locate("daybutton") or {}).get("reachable"), 20)

        def press():
            """One day press: the bytes and puts until its copy is kept."""
            uncover()
            before = phone.saves()[0]
            put = b.js("[campusPuts.bytes, campusPuts.puts]")
            day = phone.screen()["state"]["dayCount"]
            phone.tap("daybutton")
            phone.wait(f"day {day}'s save kept", lambda: (lambda s: s[0] > before and not s[1])(
                phone.saves()), 60)
            phone.wait("the day's end", lambda: (lambda s: s and s["state"]["dayCount"] > day and
                                                 phone.locate("daybutton"))(phone.settled()))
            if phone.saves()[2]:
                raise Failure("the browser did not keep a copy: " + phone.saves()[2])
            now = b.js("[campusPuts.bytes, campusPuts.puts]")
            return now[0] - put[0], now[1] - put[1]

        def measure(at):
            got = [press() for _ in range(args.presses)]
            sizes = [g[0] for g in got]
            largest = sorted(range(len(sizes)), key=lambda i: -sizes[i])[:3]
            print(f"  the largest presses from day {at}: " + ", ".join(
                f"press {i + 1}: {sizes[i] / 1024:.1f} KB" for i in largest))
            print(f"figure: web save, bytes put a day press from day {at} (mean of {len(got)}): "
                  f"{sum(sizes) / len(sizes) / 1024:.1f} KB")
            print(f"figure: web save, bytes put a day press from day {at} (largest): "
                  f"{max(sizes) / 1024:.1f} KB")
            print(f"figure: web save, puts a day press from day {at} (mean): "
                  f"{sum(g[1] for g in got) / len(got):.1f}")
            stored = b.js("(function(){var n=0,d='/home/web_user/.local/share/campus-days';"
                          "FS.readdir(d).forEach(function(f){var s=FS.stat(d+'/'+f);"
                          "if(FS.isFile(s.mode))n+=s.size;});return n;})()")
            print(f"figure: web save, the save folder at day {at}: {stored / 1048576:.2f} MB")

        begin_life(phone)
        while phone.screen()["state"]["dayCount"] < 10:
            press()
        measure(10)

        # The long life, restored as a player restores a backup: through the file picker.
        phone.tap("quitButton")
        phone.tap("onQuitYesButtonClicked")
        phone.wait("the title", lambda: phone.locate("Continue") if phone.settled() else None, 30)
        b.call("Page.setInterceptFileChooserDialog", enabled=True)
        phone.tap("showSettings")
        phone.tap("onRestore")
        phone.tap("confirmRestore")
        kept = phone.saves()[0]
        phone.wait("the file picker", lambda: b.js("!!campusPage.choosing") and b.choosers, 20)
        b.call("DOM.setFileInputFiles", files=[backup],
               backendNodeId=b.choosers.pop()["backendNodeId"])
        phone.wait("the restored life on the title", lambda: (lambda st: st and any(
            line.startswith("Restored:") for line in st["labels"]) and phone.locate("Continue"))(
            phone.settled()), 120)
        phone.wait("the restored life kept", lambda: (lambda s: s[0] > kept and not s[1])(
            phone.saves()), 120)
        phone.tap("Continue")
        phone.wait("the long life's next day", lambda: (lambda st: st and st["state"][
            "dayCount"] > args.days and phone.locate("daybutton"))(phone.settled()), 120)
        phone.wait("its save kept", lambda: not phone.saves()[1], 60)
        measure(phone.screen()["state"]["dayCount"])
        return 0
    except Failure as e:
        print(f"saves.py: {e}", file=sys.stderr)
        if browser and browser.console:
            print("the page's console:\n  " + "\n  ".join(browser.console[-20:]), file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
