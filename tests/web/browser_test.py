#!/usr/bin/python3
"""The game in a real browser, as a phone user meets it: headless Chromium at a phone's size
with touch emulation, driven over its debugging protocol. It starts a life by taps and typing
(accents and an emoji through the page's hidden input, a backspace), plays three days,
reloads the page, continues the life, and checks that the day and the bank are those of a
script run of the same seed (the desktop build's campus-days), before the reload and after.
On the way it types names in five scripts into a field and checks that each draws other
pixels than boxes do (the fallback fonts arrive when a letter needs them), and at the end a
screen reader's player begins a new life and plays a day through Chromium's accessibility
tree alone: buttons found by their names and pressed, the live log read.

    tests/web/browser_test.py --site build-web/site --game build/campus-days [--shots DIR]

Exit status 0 when every check held, 1 when one failed (what and why on standard error)."""
import argparse
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

import websocket  # Debian's python3-websocket

SEED = 8
FIRST_NAME = "José"
LAST_NAME = "Núñez 🎓"
# Enough days for a log taller than its view on the phone, so a drag has something to move.
DAYS = 7
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}
SIDEWAYS = dict(PHONE, width=844, height=390)  # the same phone turned


# Names in scripts the page's two fonts lack, each beside a name of as many letters that no
# font has (private use): drawn as boxes, the two would be the same pixels. (Cyrillic is in
# the whole DejaVu faces, beyond the package's cut ones.)
SCRIPTS = [("Cyrillic", "Анна"), ("Japanese", "山田花子"), ("Korean", "김민준"), ("Arabic", "مريم"),
           ("Hebrew", "דנה"), ("Devanagari", "किरण"), ("emoji", "🎓🎉")]
BOXES = "\U000F0001"


# Saves as earlier builds kept them (emscripten's IDBFS): a database named after the save
# folder, a record a file keyed by its path. Run in a page of the origin, with the files.
EARLIER_SAVES = """new Promise(function (resolve, reject) {
  var files = %s, folder = '/home/web_user/.local/share/campus-days';
  var req = indexedDB.open(folder, 21);
  req.onupgradeneeded = function () {
    req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
  };
  req.onerror = function () { reject(String(req.error)); };
  req.onsuccess = function () {
    var db = req.result, tx = db.transaction(['FILE_DATA'], 'readwrite'), now = new Date();
    Object.keys(files).forEach(function (name) {
      var raw = atob(files[name]), bytes = new Uint8Array(raw.length);
      for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
      tx.objectStore('FILE_DATA').put({ timestamp: now, mode: 33188, contents: bytes },
                                      folder + '/' + name);
    });
    tx.oncomplete = function () { db.close(); resolve(true); };
    tx.onerror = function () { reject(String(tx.error)); };
  };
})"""


class Failure(Exception):
    pass


class Tab:
    """One page of the browser over the debugging protocol."""

    def __init__(self, target):
        self.target_id = target["id"]
        self.ws = websocket.create_connection(
            target["webSocketDebuggerUrl"],
            timeout=float(os.environ.get("CAMPUS_CDP_TIMEOUT", "60")), suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.choosers = []  # file pickers the page opened (Page.setInterceptFileChooserDialog)

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == mine:
                if "error" in msg:
                    raise Failure(f"{method}: {msg['error'].get('message')}")
                return msg.get("result", {})
            self.event(msg)

    def send(self, method, **params):
        """Without waiting for the answer: headless Chromium sometimes answers a touch only
        at the next one. What the touch did is read from the page instead."""
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))

    def event(self, msg):
        method = msg.get("method")
        if method == "Page.fileChooserOpened":
            self.choosers.append(msg["params"])
        elif method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", "")))
                            for a in msg["params"].get("args", []))
            self.console.append(text)
        elif method == "Runtime.exceptionThrown":
            details = msg["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get(
                "description", details.get("text", "")))

    def js(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                      awaitPromise=True)
        if "exceptionDetails" in r:
            raise Failure(f"{expression}: {r['exceptionDetails'].get('text')}")
        return r.get("result", {}).get("value")

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


class Browser:
    """Chromium with its debugging port; its first page is `first`."""

    def __init__(self, chromium, profile):
        self.proc = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions", "--mute-audio",
             "--disable-dev-shm-usage",
             "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
             f"--user-data-dir={profile}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + 60
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.proc.poll() is not None or time.time() > deadline:
                raise Failure("Chromium did not start its debugging port")
            time.sleep(0.1)
        self.port = open(port_file).read().split()[0]
        deadline = time.time() + 30
        while True:
            try:
                targets = json.load(urllib.request.urlopen(
                    f"http://127.0.0.1:{self.port}/json/list"))
                page = next(t for t in targets if t.get("type") == "page")
                break
            except (OSError, StopIteration):
                if time.time() > deadline:
                    raise Failure("Chromium shows no page to drive")
                time.sleep(0.2)
        self.tabs = [Tab(page)]
        self.first = self.tabs[0]

    def new_tab(self, url):
        """Another tab of the same browser (the same storage and locks), opened at url."""
        request = urllib.request.Request(
            f"http://127.0.0.1:{self.port}/json/new?{urllib.parse.quote(url, safe='')}",
            method="PUT")
        tab = Tab(json.load(urllib.request.urlopen(request)))
        self.tabs.append(tab)
        return tab

    def close_tab(self, tab):
        tab.close()
        urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/close/{tab.target_id}").read()
        self.tabs.remove(tab)

    @property
    def console(self):
        return [line for tab in self.tabs for line in tab.console]

    def close(self):
        for tab in self.tabs:
            tab.close()
        # The browser and its helpers, which outlive a wrapper script.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.proc.pid, sig)
                self.proc.wait(10)
                break
            except ProcessLookupError:
                break
            except subprocess.TimeoutExpired:
                continue


class Phone:
    """What a player does on the page: looks, taps, types."""

    def __init__(self, browser, shots):
        self.b = browser
        self.shots = shots

    def wait(self, what, check, seconds=60):
        deadline = time.time() + seconds
        last = None
        while time.time() < deadline:
            try:
                last = check()
            except Failure as e:  # a page that is being replaced answers nothing sensible
                last = None
                print(f"  (while waiting for {what}: {e})")
            if last:
                return last
            time.sleep(0.1)
        raise Failure(f"waited {seconds} s for {what}; the screen: {self.screen()}")

    def screen(self):
        return self.b.js("typeof Module !== 'undefined' && Module.calledRun ? "
                         "campusPage.screen() : null")

    def locate(self, name):
        return self.b.js(f"campusPage.locate({json.dumps(name)})")

    def settled(self):
        s = self.screen()
        return s if s and not s.get("busy") else None

    def touch_on(self):
        # Set once the page is there: a navigation started before it loses it here.
        self.b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def tap(self, name):
        spot = self.wait(f'"{name}" within reach',
                         lambda: (lambda r: r if r and r["reachable"] else None)(
                             self.settled() and self.locate(name)))
        box = self.b.js("(function(){var r=document.getElementById('canvas')"
                        ".getBoundingClientRect();return [r.left, r.top];})()")
        x = box[0] + spot["x"] + spot["w"] / 2
        y = box[1] + spot["y"] + spot["h"] / 2
        point = [{"x": x, "y": y}]
        self.b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(0.05)
        self.b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.05)

    def drag(self, x, y, dy):
        """A finger put down at (x, y), moved by dy in steps, and lifted."""
        for i in range(11):
            kind = "touchStart" if i == 0 else "touchMove"
            self.b.send("Input.dispatchTouchEvent", type=kind,
                        touchPoints=[{"x": x, "y": y + dy * i / 10}])
            time.sleep(0.03)
        self.b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.05)

    def type_into(self, field, text):
        """Taps the field, waits for the phone's keyboard (the page's hidden input), types."""
        self.tap(field)
        self.wait("the keyboard for " + field,
                  lambda: self.b.js("document.activeElement && "
                                    "document.activeElement.id === 'keyboard'"), 20)
        self.b.call("Input.insertText", text=text)
        self.wait(f'"{text}" in {field}',
                  lambda: self.screen().get("fields", {}).get(field) == text, 20)

    def backspace(self, field, expect):
        for kind in ("rawKeyDown", "keyUp"):
            self.b.call("Input.dispatchKeyEvent", type=kind, key="Backspace", code="Backspace",
                        windowsVirtualKeyCode=8, nativeVirtualKeyCode=8)
        self.wait(f'"{expect}" in {field} after a backspace',
                  lambda: self.screen().get("fields", {}).get(field) == expect, 20)

    def shot(self, name):
        data = self.b.call("Page.captureScreenshot", format="png")["data"]
        path = os.path.join(self.shots, name)
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        print(f"  screenshot {path}")

    def field_pixels(self, field, text):
        """The field's pixels (as a PNG) once it holds `text`, typed on the phone's keyboard."""
        self.b.js("(function(){var k=document.getElementById('keyboard');k.value='';"
                  "k.dispatchEvent(new Event('input'));})()")
        self.wait(f"{field} emptied", lambda: self.screen().get("fields", {}).get(field) == "",
                  20)
        if text:
            self.b.call("Input.insertText", text=text)
            self.wait(f'"{text}" in {field}',
                      lambda: self.screen().get("fields", {}).get(field) == text, 20)
        self.wait("the field drawn", self.settled, 20)
        time.sleep(0.3)  # a frame or two for the drawing
        spot = self.locate(field)
        box = self.b.js("(function(){var r=document.getElementById('canvas')"
                        ".getBoundingClientRect();return [r.left, r.top];})()")
        clip = {"x": box[0] + spot["x"], "y": box[1] + spot["y"], "width": spot["w"],
                "height": spot["h"], "scale": 1}
        return self.b.call("Page.captureScreenshot", format="png", clip=clip)["data"]

    def saves(self):
        return self.b.js("window.campusPage ? [campusPage.syncs, campusPage.syncing, "
                         "campusPage.syncError] : [0, true, '']")


class Reader:
    """A screen reader's player: reads Chromium's accessibility tree, presses what it finds."""

    def __init__(self, browser, phone):
        self.b = browser
        self.phone = phone

    def nodes(self):
        return [n for n in self.b.call("Accessibility.getFullAXTree")["nodes"]
                if not n.get("ignored")]

    @staticmethod
    def value(node, key):
        return (node.get(key) or {}).get("value", "")

    def buttons(self):
        return [self.value(n, "name") for n in self.nodes() if self.value(n, "role") == "button"]

    def press(self, name):
        def find():
            for n in self.nodes():
                if self.value(n, "role") == "button" and self.value(n, "name") == name:
                    return n
            return None
        node = self.phone.wait(f'a button named "{name}" in the accessibility tree', find, 30)
        obj = self.b.call("DOM.resolveNode", backendNodeId=node["backendDOMNodeId"])["object"]
        self.b.call("Runtime.callFunctionOn", objectId=obj["objectId"],
                    functionDeclaration="function(){this.focus();this.click();}")

    def live_log(self):
        """The texts in the live log, in order."""
        nodes = self.nodes()
        by_id = {n["nodeId"]: n for n in nodes}
        log = next((n for n in nodes if self.value(n, "role") == "log"), None)
        if not log:
            return []
        out, stack = [], list(reversed(log.get("childIds", [])))
        while stack:
            n = by_id.get(stack.pop())
            if not n:
                continue
            if self.value(n, "role") == "StaticText":
                out.append(self.value(n, "name"))
            stack.extend(reversed(n.get("childIds", [])))
        return out


def script_run(game, data_dir, lines):
    """The same presses through the script driver of the desktop build; its `state` at the end."""
    r = subprocess.run([game, "--data-dir", data_dir, "--seed", str(SEED), "--script", "-"],
                       input="\n".join(lines + ["state"]) + "\n", capture_output=True,
                       text=True, timeout=120)
    if r.returncode != 0:
        raise Failure(f"the script run failed ({r.returncode}): {r.stderr.strip()}")
    state = json.loads(r.stdout[r.stdout.index("{"):])
    return state["dayCount"], state["Bank"]


def script_runs(game):
    """Day and bank after the first days, and after Continue in a fresh start (which, as in
    the browser, begins with the seed again); and the save folder's files between the two."""
    folder = tempfile.mkdtemp(prefix="campus-web-script-")
    try:
        first = ["wait 0.6", "press New game", "wait 0.6",
                 f"type nameInputField {FIRST_NAME}", f"type lastNameInputField {LAST_NAME}",
                 "press femaleButton", "press startButton", "wait 1"]
        first += ["press daybutton", "wait 0.7"] * DAYS
        played = script_run(game, folder, first)
        files = {}
        for name in os.listdir(folder):
            if os.path.isfile(os.path.join(folder, name)):
                with open(os.path.join(folder, name), "rb") as f:
                    files[name] = f.read()
        return played, script_run(game, folder, ["wait 0.6", "press Continue", "wait 2"]), files
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True, help="the built page (scripts/web)")
    parser.add_argument("--game", required=True, help="the desktop build's campus-days")
    parser.add_argument("--shots", help="where the screenshots go (default: beside the site)")
    # Debian's chromium is a wrapper script; the browser itself is run directly.
    real = "/usr/lib/chromium/chromium"
    parser.add_argument("--chromium", default=real if os.access(real, os.X_OK)
                        else shutil.which("chromium") or "chromium")
    args = parser.parse_args()
    shots = args.shots or os.path.join(os.path.dirname(os.path.abspath(args.site)), "shots")
    os.makedirs(shots, exist_ok=True)
    started = time.time()

    (want_day, want_bank), (then_day, then_bank), script_files = script_runs(args.game)
    print(f"  the script runs of seed {SEED}: day {want_day}, bank {want_bank}; after "
          f"Continue day {then_day}, bank {then_bank}")

    here = os.path.dirname(os.path.abspath(__file__))

    def serve(port=0):
        return subprocess.Popen(
            [sys.executable, os.path.join(here, "..", "..", "web", "serve.py"), "--port",
             str(port), args.site], stdout=subprocess.PIPE, text=True,
            env={**os.environ, "CAMPUS_WEB_QUIET": "1"})

    # A copy of the site, which the update check changes as a new build would.
    profile = tempfile.mkdtemp(prefix="campus-web-test-")
    site = os.path.join(profile, "site")
    shutil.copytree(args.site, site)
    args.site = site
    server = serve()
    browser = None
    try:
        url = server.stdout.readline().strip()
        if not url.startswith("http://127.0.0.1:"):
            raise Failure("the page server did not start")
        url = url.rstrip("/")
        browser = Browser(args.chromium, profile)
        b = browser.first
        for domain in ("Page", "Runtime"):
            b.call(domain + ".enable")
        b.call("Emulation.setDeviceMetricsOverride", **PHONE)
        phone = Phone(b, shots)

        b.call("Page.navigate", url=f"{url}/?seed={SEED}")
        phone.wait("the title", lambda: phone.locate("New game") if phone.settled() else None,
                   120)
        print(f"  the title after {time.time() - started:.1f} s")
        # The package's cut faces have every letter the title shows: no whole face is fetched.
        early = b.js("performance.getEntriesByType('resource').map(function(e){return e.name})"
                     ".filter(function(n){return n.indexOf('/fonts/')>=0})")
        if early:
            raise Failure(f"the title needed fonts beyond the package's: {early}")
        if not phone.screen().get("breakRules"):
            raise Failure("the page breaks lines without ICU's rules (its rule tables did not load)")
        phone.touch_on()
        phone.shot("web-title.png")

        phone.tap("New game")
        phone.type_into("nameInputField", "A")
        failures = []
        blank = phone.field_pixels("nameInputField", "")
        for script, name in SCRIPTS:
            drawn = phone.field_pixels("nameInputField", name)
            boxes = phone.field_pixels("nameInputField", BOXES * len(name))
            if drawn == boxes or drawn == blank:
                failures.append(f"the {script} name {name!r} is drawn as "
                                f"{'boxes' if drawn == boxes else 'nothing'}")
        print(f"  names in {len(SCRIPTS)} scripts drawn: "
              f"{'ok' if not failures else '; '.join(failures)}")
        fonts = b.js("performance.getEntriesByType('resource').map(function(e){return e.name})"
                     ".filter(function(n){return n.indexOf('/fonts/')>=0})"
                     ".map(function(n){return n.split('/').pop()})")
        print(f"  fallback fonts fetched as letters needed them: {', '.join(sorted(fonts))}")
        phone.field_pixels("nameInputField", "")
        b.call("Input.insertText", text=FIRST_NAME)
        phone.wait(f'"{FIRST_NAME}" in nameInputField',
                   lambda: phone.screen().get("fields", {}).get("nameInputField") == FIRST_NAME, 20)
        # A Backspace takes a letter made of several code points whole.
        phone.type_into("lastNameInputField", LAST_NAME + "👩\u200d🎓")
        phone.backspace("lastNameInputField", LAST_NAME)
        phone.tap("femaleButton")
        phone.shot("web-new-life.png")
        phone.tap("startButton")
        phone.wait("the day button", lambda: phone.locate("daybutton"))

        for day in range(DAYS):
            before = phone.saves()[0]
            phone.tap("daybutton")
            phone.wait(f"day {day + 1}'s save kept by the browser",
                       lambda: (lambda s: s[0] > before and not s[1])(phone.saves()), 60)
            phone.wait("the day's end", phone.settled)
        state = phone.screen()["state"]
        day, bank = state["dayCount"], state["Bank"]
        print(f"  in the browser after {DAYS} days: day {day}, bank {bank}")
        phone.shot("web-day.png")
        # A drag down the life log brings the earlier days back; it presses nothing.
        spot = phone.locate("daybutton")
        x, y = spot["x"] + spot["w"] / 2, spot["y"] - 250
        top = b.js(f"campusPage.scrolled({x}, {y})")
        phone.drag(x, y, 200)
        phone.wait("the log to come to rest", phone.settled, 20)
        moved = b.js(f"campusPage.scrolled({x}, {y})")
        print(f"  a drag of 200 px moved the log from {top} to {moved}")
        if top is None or moved is None or not moved < top - 100:
            failures.append(f"a drag down the log moved it from {top} to {moved}")
        if phone.screen()["state"]["dayCount"] != day:
            failures.append("the drag pressed the day button")
        # Turned sideways, the page lays the main screen out anew: the log down the left, the
        # day button at the foot of the right-hand column, a finger's size; turned back, the
        # day button is at the left again. Nothing is pressed or lost.
        b.call("Emulation.setDeviceMetricsOverride", **SIDEWAYS)
        turned = phone.wait("the main screen held sideways", lambda: (lambda d: d if d and d[
            "x"] > SIDEWAYS["width"] / 2 else None)(phone.settled() and phone.locate("daybutton")),
                            30)
        log_left = b.js(f"campusPage.scrolled({SIDEWAYS['width'] / 4}, {SIDEWAYS['height'] / 2})")
        print(f"  held sideways: the day button at {turned}, the log at the left: {log_left}")
        phone.shot("web-sideways.png")
        if log_left is None:
            failures.append("held sideways, no log at the screen's left")
        if min(turned["w"], turned["h"]) < 44 or turned["y"] + turned["h"] > SIDEWAYS["height"]:
            failures.append(f"held sideways, the day button stands at {turned}")
        b.call("Emulation.setDeviceMetricsOverride", **PHONE)
        phone.wait("the main screen upright again", lambda: (lambda d: d if d and d["x"] < PHONE[
            "width"] / 4 else None)(phone.settled() and phone.locate("daybutton")), 30)
        if phone.screen()["state"]["dayCount"] != day:
            failures.append("turning the phone changed the day")
        if (day, bank) != (want_day, want_bank):
            failures.append(f"after {DAYS} days the browser shows day {day}, bank {bank}; "
                            f"the script run day {want_day}, bank {want_bank}")
        if state["name"] != FIRST_NAME or state["secondName"] != LAST_NAME:
            failures.append(f"the life is named {state['name']!r} {state['secondName']!r}")
        if phone.saves()[2]:
            failures.append("the browser did not keep a save: " + phone.saves()[2])
        # The copy the browser keeps, put together from its blocks, is the files byte for byte.
        differs = b.js("campusPage.storedDiffers()")
        if differs:
            failures.append(f"after {DAYS} days the stored copy differs: {'; '.join(differs)}")
        stored = b.js("campusPage.storedFiles()")
        print(f"  the stored copy after {DAYS} days: {stored}")

        b.js("window.campusBeforeReload = true")
        b.call("Page.reload", ignoreCache=False)
        phone.wait("the page to load again", lambda: b.js("!window.campusBeforeReload"), 60)
        phone.wait("the title with Continue after the reload",
                   lambda: phone.locate("Continue") if phone.settled() else None, 120)
        phone.touch_on()
        # Read back whole: the files the page put together are those it kept before.
        differs = b.js("campusPage.storedDiffers()")
        if differs or b.js("campusPage.storedFiles()") != stored:
            failures.append(f"after the reload the files are not the stored copy: {differs}")
        phone.shot("web-continue.png")
        phone.tap("Continue")
        # Continuing plays on at once: the next day begins, and ends with a save.
        phone.wait("the continued day's save", lambda: (lambda s: s[0] > 0 and not s[1])(
            phone.saves()), 60)
        phone.wait("the continued day", lambda: (lambda s: s if s and phone.locate(
            "daybutton") else None)(phone.settled()))
        state = phone.screen()["state"]
        print(f"  continued after the reload: day {state['dayCount']}, bank {state['Bank']}")
        phone.shot("web-continued.png")
        if (state["dayCount"], state["Bank"]) != (then_day, then_bank):
            failures.append(f"continued after the reload, the life is at day "
                            f"{state['dayCount']}, bank {state['Bank']}; the script run's at "
                            f"day {then_day}, bank {then_bank}")

        # A screen reader's player: a new life and a day, by the accessibility tree alone.
        b.call("DOM.enable")
        b.call("Accessibility.enable")
        reader = Reader(b, phone)
        phone.wait("the choices beside the canvas", lambda: "Next day" in reader.buttons(), 30)
        reader.press("New life")
        reader.press("Yes, start anew")
        reader.press("New game")
        if "Yes, start anew" in phone.wait("the form or its question", lambda: (lambda n: n if (
                "Surprise me" in n or "Yes, start anew" in n) else None)(reader.buttons()), 30):
            reader.press("Yes, start anew")
        reader.press("Surprise me")
        reader.press("Start my life")
        phone.wait("the new life's first day", lambda: (lambda s: s and s["state"]["dayCount"]
                                                        == 1)(phone.settled()), 30)
        # The last life's story is told first; Back closes it.
        if "Next day" not in phone.wait("the new life read", lambda: (lambda n: n if (
                "Next day" in n or "Back" in n) else None)(reader.buttons()), 30):
            reader.press("Back")
        phone.wait("the new life's choices", lambda: "Next day" in reader.buttons(), 30)
        heard = len(reader.live_log())
        reader.press("Next day")
        said = phone.wait("the day's lines in the live log",
                          lambda: (lambda l: l[heard:] if any(t.startswith("I slept for")
                                                              for t in l[heard:]) else None)(
                              reader.live_log()), 30)
        state = phone.screen()["state"]
        print(f"  the live log said: {' / '.join(said)}")
        if state["dayCount"] != 2:
            failures.append(f"the screen reader's day press left the life at day "
                            f"{state['dayCount']}")
        else:
            print("screen reader plays a day: ok")
        phone.shot("web-reader-day.png")
        if failures:
            raise Failure("; ".join(failures))

        def check(name, problems):
            if problems:
                failures.append(f"{name}: " + "; ".join(problems))
                print(f"{name}: FAILED: " + "; ".join(problems)[:2000])
            else:
                print(f"{name}: ok")

        # --- Installable: the manifest, its icons and the worker that keeps the files.
        kept = b.js("campusPage.worker ? campusPage.worker : false")
        errors = b.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
        manifest = b.call("Page.getAppManifest")
        problems = []
        if not kept:
            problems.append("the worker that keeps the files did not start")
        if errors:
            problems.append("Chromium says: " + ", ".join(e.get("errorId", "?") for e in errors))
        if manifest.get("errors"):
            problems.append(f"the manifest: {manifest['errors']}")
        # Installed, the game turns with the phone as the page does.
        held = json.loads(manifest.get("data") or "{}").get("orientation", "any")
        if held != "any":
            problems.append(f"the manifest holds the installed game {held}")
        check("installable", problems)

        # --- A second tab only looks at the life the first one plays.
        tab = browser.new_tab(f"{url}/?seed={SEED}")
        for domain in ("Page", "Runtime"):
            tab.call(domain + ".enable")
        tab.call("Emulation.setDeviceMetricsOverride", **PHONE)
        other = Phone(tab, shots)
        other.wait("the second tab's title",
                   lambda: other.locate("Continue") if other.settled() else None, 120)
        other.touch_on()
        problems = []
        said = " ".join(other.screen()["labels"])
        if "open in another tab" not in said:
            problems.append(f"the second tab's title says {said!r}")
        if tab.js("campusPage.holdsLife"):
            problems.append("the second tab holds the life too")
        other.tap("Continue")
        other.wait("the read-only notice",
                   lambda: "Read-only" in " ".join(other.screen()["labels"]), 60)
        other.shot("web-second-tab.png")
        other.tap("closePopUp")
        other.tap("daybutton")
        other.wait("the second tab's day", lambda: other.settled() and other.locate("daybutton"))
        time.sleep(0.5)
        if other.saves()[0] != 0:
            problems.append(f"the second tab kept {other.saves()[0]} copies of the life")
        if "Not saved" in other.screen()["labels"]:
            problems.append("the second tab says Not saved")
        # The first tab goes; the next start of the other holds the life.
        browser.close_tab(b)
        tab.js("window.campusBeforeReload = true")
        tab.call("Page.reload", ignoreCache=False)
        other.wait("the second tab to load again", lambda: tab.js("!window.campusBeforeReload"))
        other.wait("the second tab's title, its own now",
                   lambda: other.locate("Continue") if other.settled() else None, 120)
        other.touch_on()
        if not tab.js("campusPage.holdsLife"):
            problems.append("after the first tab closed, the next start does not hold the life")
        if "open in another tab" in " ".join(other.screen()["labels"]):
            problems.append("after the first tab closed, the title still says it is open there")
        check("second tab read-only", problems)
        b, phone = tab, other

        # --- With the server gone, the page starts from the files the browser keeps.
        b.js("campusPage.worker")
        port = url.rsplit(":", 1)[1]
        server.terminate()
        server.wait()
        b.js("window.campusBeforeReload = true")
        b.call("Page.reload", ignoreCache=False)
        problems = []
        try:
            phone.wait("the page to load without the server",
                       lambda: b.js("!window.campusBeforeReload"), 60)
            phone.wait("the title without the server, with Continue",
                       lambda: phone.locate("Continue") if phone.settled() else None, 60)
            phone.touch_on()
            phone.shot("web-offline.png")
        except Failure as e:
            problems.append(str(e))
        server = serve(int(port))
        server.stdout.readline()
        check("offline start", problems)

        # --- A new build on the server takes effect at the next start, and whole: the start
        # that finds it still plays the build it has.
        with open(os.path.join(site, "page.js"), "a", encoding="utf-8") as f:
            f.write("\nwindow.campusBuildMark = 2;\n")
        worker = os.path.join(site, "sw.js")
        with open(worker, encoding="utf-8") as f:
            text = f.read()
        with open(worker, "w", encoding="utf-8") as f:
            f.write(text.replace("var VERSION = '", "var VERSION = 'next-"))
        problems = []

        def start_again(what):
            b.js("window.campusBeforeReload = true")
            b.call("Page.reload", ignoreCache=False)
            phone.wait(what, lambda: b.js("!window.campusBeforeReload") and (
                phone.locate("Continue") if phone.settled() else None), 120)

        try:
            start_again("the start that finds the new build")
            if b.js("window.campusBuildMark === 2"):
                problems.append("the new build took effect in the start that found it")
            phone.wait("the new build kept and waiting", lambda: b.js(
                "navigator.serviceWorker.getRegistration().then("
                "function (r) { return !!(r && r.waiting); })"), 60)
            start_again("the next start")
            if not b.js("window.campusBuildMark === 2"):
                problems.append("the next start does not play the new build")
            phone.touch_on()
        except Failure as e:
            problems.append(str(e))
        check("update at the next start", problems)

        # --- A copy IndexedDB refuses shows as on the desktop: the badge and the pop-up.
        phone.tap("Continue")
        phone.wait("the continued day's save", lambda: (lambda s: s[0] > 0 and not s[1])(
            phone.saves()), 60)
        phone.wait("the continued day", lambda: phone.settled() and phone.locate("daybutton"))
        # A file of 12 KB and a bit beside the save, kept; one of its blocks is written
        # over in place (its size stays) on the day the copies are refused, as a checkpoint
        # writes the save file's pages.
        probe = "'/home/web_user/.local/share/campus-days/test-probe'"
        kept_before = phone.saves()[0]
        b.js(f"FS.writeFile({probe}, new Uint8Array(3 * 4096 + 100).fill(1));"
             "Module.campusKeepSavedFiles(); true")
        phone.wait("the probe kept", lambda: (lambda s: s[0] > kept_before and not s[1])(
            phone.saves()), 60)
        b.js(f"var probe = FS.open({probe}, 'r+');"
             "FS.write(probe, new Uint8Array(10).fill(2), 0, 10, 4096 + 5); FS.close(probe); true")
        # The first put of the copy goes through, the next is refused: the copy is torn off
        # midway, and what the browser keeps is still the copy before it, whole.
        before_refusal = b.js("campusPage.storedFiles()")
        b.js("window.campusPut = IDBObjectStore.prototype.put; window.campusPutsSeen = 0;"
             "IDBObjectStore.prototype.put = function () {"
             "  if (window.campusPutsSeen++ === 0) return window.campusPut.apply(this, arguments);"
             "  throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); }")
        phone.tap("daybutton")
        problems = []
        try:
            phone.wait("the Not saved pop-up and badge", lambda: (lambda said: (
                "Not saved" in said and "QuotaExceededError" in " ".join(said)))(
                phone.screen()["labels"]), 60)
            phone.shot("web-not-saved.png")
        except Failure as e:
            problems.append(str(e))
        phone.tap("closePopUp")
        phone.wait("the pop-up to close", lambda: phone.settled() and phone.locate("daybutton"))
        if "Not saved" not in phone.screen()["labels"]:
            problems.append("no Not saved badge while the copies fail")
        if not b.js("window.campusPutsSeen > 1"):
            problems.append("the refused copy put nothing before its refusal")
        if b.js("campusPage.storedFiles()") != before_refusal:
            problems.append("a copy refused midway changed what the browser keeps")
        b.js("IDBObjectStore.prototype.put = window.campusPut; true")
        before = phone.saves()[0]
        phone.tap("daybutton")
        phone.wait("a copy kept again", lambda: (lambda s: s[0] > before and not s[1])(
            phone.saves()), 60)
        phone.wait("the day's end", phone.settled)
        if "Not saved" in phone.screen()["labels"]:
            problems.append("the badge stays once a copy is kept again")
        # The kept copy holds the refused day's writes too, the probe's block written in place
        # among them; and once the probe is gone, so are its blocks.
        differs = b.js("campusPage.storedDiffers()")
        if differs:
            problems.append(f"once kept again the stored copy differs: {'; '.join(differs)}")
        kept_before = phone.saves()[0]
        b.js(f"FS.unlink({probe}); Module.campusKeepSavedFiles(); true")
        phone.wait("the copy without the probe", lambda: (lambda s: s[0] > kept_before and not
                                                          s[1])(phone.saves()), 60)
        if "/test-probe" in b.js("campusPage.storedFiles()"):
            problems.append("a file removed from the save folder is still stored")
        check("failed save shown", problems)

        # --- Quit goes back to the title, whose settings speak of the browser.
        phone.tap("quitButton")
        phone.tap("onQuitYesButtonClicked")
        problems = []
        try:
            phone.wait("the title after quitting",
                       lambda: phone.locate("Continue") if phone.settled() else None, 30)
        except Failure as e:
            problems.append(str(e))
        check("quit returns to the title", problems)
        phone.tap("showSettings")
        phone.wait("the settings", lambda: any(
            "seed is" in line for line in phone.screen()["labels"]), 20)
        said = phone.screen()["labels"]
        seed_line = next(line for line in said if "seed is" in line)
        phone.shot("web-settings.png")
        check("seed line", [] if "?seed=" in seed_line and "--seed" not in seed_line
              else [f"the settings say {seed_line!r}"])
        persisted = b.js("navigator.storage.persisted()")
        want = "for good" if persisted else "may clear your lives"
        check("storage told", [] if any(want in line for line in said)
              else [f"the browser's persisted() is {persisted}; the settings say {said}"])

        # --- Back up: the whole save as a download; restored through the file picker, over
        # the life played on since, which the hall keeps.
        downloads = os.path.join(profile, "downloads")
        os.makedirs(downloads, exist_ok=True)
        b.call("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        # The browser's file picker, answered as a player would: with one file.
        b.call("Page.setInterceptFileChooserDialog", enabled=True)

        def pick(path):
            phone.wait("the file picker", lambda: b.js("!!campusPage.choosing") and b.choosers,
                       20)
            chooser = b.choosers.pop()
            b.call("DOM.setFileInputFiles", files=[path], backendNodeId=chooser["backendNodeId"])
        backup = os.path.join(downloads, "campus-days-backup.db")
        problems = []
        phone.tap("onBackup")
        try:
            phone.wait("the backup's download", lambda: os.path.exists(backup) and
                       os.path.getsize(backup) > 0 and not any(
                           f.endswith(".crdownload") for f in os.listdir(downloads)), 30)
        except Failure as e:
            problems.append(str(e))
        backed_day = b.js("campusPage.screen().state.dayCount")
        phone.tap("settingsPanel Back")
        phone.tap("Continue")
        phone.wait("the day after the backup", lambda: (lambda st: st and st["state"][
            "dayCount"] > backed_day and phone.locate("daybutton"))(phone.settled()), 60)
        before = phone.saves()[0]
        phone.tap("daybutton")
        phone.wait("that day's save", lambda: (lambda s: s[0] > before and not s[1])(
            phone.saves()), 60)
        phone.wait("the day's end", phone.settled)
        played_to = phone.screen()["state"]["dayCount"]
        phone.tap("quitButton")
        phone.tap("onQuitYesButtonClicked")
        phone.wait("the title", lambda: phone.locate("Continue") if phone.settled() else None, 30)
        phone.tap("showSettings")
        phone.tap("onRestore")
        phone.tap("confirmRestore")
        pick(backup)
        try:
            said = phone.wait("the restored life on the title", lambda: (lambda st: next((
                line for line in st["labels"] if line.startswith("Restored:")), None) if st and
                phone.locate("Continue") else None)(phone.settled()), 30)
            print(f"  {said}")
            phone.shot("web-restored.png")
            phone.tap("Continue")
            phone.wait("the restored life's next day", lambda: (lambda st: st and phone.locate(
                "daybutton") and st)(phone.settled()), 60)
            day = phone.screen()["state"]["dayCount"]
            if day >= played_to:
                problems.append(f"continued at day {day}, the life played to {played_to} "
                                f"after the backup of day {backed_day}")
            hall = b.js("campusPage.screen().state.dayCount")
            if hall is None:
                problems.append("no life after the restore")
        except Failure as e:
            problems.append(str(e))
        check("backup restored", problems)

        # --- The hall's CSV: a download, and the file picker to import it.
        problems = []
        csv = os.path.join(downloads, "campus-days-lives.csv")
        phone.tap("onProfileButtonClick")
        phone.tap("showHall")
        phone.tap("onHallExport")
        try:
            phone.wait("the hall's download", lambda: os.path.exists(csv) and
                       os.path.getsize(csv) > 0, 30)
            with open(csv, encoding="utf-8") as f:
                text = f.read()
            if not text.startswith("name,days,") or "José Núñez 🎓" not in text:
                problems.append(f"the downloaded hall reads {text[:200]!r}")
            phone.tap("onHallImport")
            pick(csv)
            phone.wait("the import's word", lambda: any(
                "campus-days-lives.csv" in line and "import" in line.lower()
                for line in phone.screen()["labels"]) or any(
                line.startswith("0 ") for line in phone.screen()["labels"]), 20)
        except Failure as e:
            problems.append(str(e))
        check("hall file", problems)

        # --- A browser that keeps nothing past the page (here: no IndexedDB at all) has the
        # title say so. The tab that held the life goes first, so this one holds it.
        browser.close_tab(b)
        tab = browser.new_tab("about:blank")
        for domain in ("Page", "Runtime"):
            tab.call(domain + ".enable")
        tab.call("Emulation.setDeviceMetricsOverride", **PHONE)
        tab.call("Page.addScriptToEvaluateOnNewDocument", source=(
            "Object.defineProperty(window, 'indexedDB', "
            "{ get: function () { return undefined; }, configurable: true });"))
        tab.call("Page.navigate", url=f"{url}/?seed={SEED}")
        passing = Phone(tab, shots)
        problems = []
        try:
            passing.wait("the title of a browser that keeps nothing",
                         lambda: passing.locate("New game") if passing.settled() else None, 120)
            said = " ".join(passing.screen()["labels"])
            if "will not keep your lives here" not in said:
                problems.append(f"the title says {said!r}")
            if tab.js("campusPage.lasting"):
                problems.append("the page takes its storage for lasting")
            passing.shot("web-keeps-nothing.png")
        except Failure as e:
            problems.append(str(e))
        check("storage that will not last told", problems)

        # --- Saves kept by an earlier build (emscripten's IDBFS: one record a file, in a
        # database named after the folder) load, are kept in blocks and then let go. The life
        # is the script run's, at another address (localhost: another origin, whose storage
        # holds only these).
        earlier_url = url.replace("127.0.0.1", "localhost")
        tab = browser.new_tab(f"{earlier_url}/manifest.webmanifest")
        for domain in ("Page", "Runtime"):
            tab.call(domain + ".enable")
        tab.call("Emulation.setDeviceMetricsOverride", **PHONE)
        earlier = Phone(tab, shots)
        problems = []
        try:
            earlier.wait("a page of the other origin", lambda: tab.js(
                "location.hostname === 'localhost' && document.readyState === 'complete'"), 30)
            tab.js(EARLIER_SAVES % json.dumps(
                {name: base64.b64encode(data).decode() for name, data in script_files.items()}))
            tab.call("Page.navigate", url=f"{earlier_url}/?seed={SEED}")
            earlier.wait("the title with the earlier build's life", lambda: earlier.locate(
                "Continue") if earlier.settled() else None, 120)
            earlier.touch_on()
            earlier.tap("Continue")
            earlier.wait("the continued day's save", lambda: (lambda s: s[0] > 0 and not s[1])(
                earlier.saves()), 60)
            earlier.wait("the continued day", lambda: earlier.settled() and earlier.locate(
                "daybutton"))
            st = earlier.screen()["state"]
            if (st["dayCount"], st["Bank"]) != (then_day, then_bank):
                problems.append(f"continued at day {st['dayCount']}, bank {st['Bank']}; the "
                                f"script run's at day {then_day}, bank {then_bank}")
            differs = tab.js("campusPage.storedDiffers()")
            if differs:
                problems.append(f"the stored copy differs: {'; '.join(differs)}")
            earlier.wait("the earlier copy let go", lambda: not tab.js(
                "indexedDB.databases().then(function (all) { return all.some(function (d) {"
                " return d.name === '/home/web_user/.local/share/campus-days'; }); })"), 20)
        except Failure as e:
            problems.append(str(e))
        check("earlier saves converted", problems)

        if failures:
            raise Failure("; ".join(failures))
        print(f"browser test: passed in {time.time() - started:.1f} s")
        return 0
    except Failure as e:
        print(f"browser test: FAILED: {e}", file=sys.stderr)
        if browser and browser.console:
            print("the page's console:\n  " + "\n  ".join(browser.console[-40:]), file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    # Stopped from outside (a time limit): still close the browser and the server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(124))
    sys.exit(main())
