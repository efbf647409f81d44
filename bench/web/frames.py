#!/usr/bin/python3
"""The browser's frames while the life log scrolls: headless Chromium at a phone's size (as the
browser test drives it, with its Browser, Tab and Phone), a life of a few days begun by taps,
then the log rolled up and down by the wheel, a notch's part each frame, for a few seconds.
The WebGL context's drawArrays and drawElements are counted between one display frame
(requestAnimationFrame) and the next. It prints

    figure: scroll draw calls a frame: N      (the median of the frames that drew)
    figure: scroll draw calls, most in a frame: N
    figure: scroll frames a second: F         (display frames that drew, a second)
    figure: display frames a second: F        (requestAnimationFrame's own rate)
    figure: wasm memory after scrolling, MB: M

    bench/web/frames.py --site build-web/site --game build/campus-days [--seconds 4] [--scale 3]

The goal: at most 60 draw calls a frame, and the log scrolling at the display's rate.
Exit status 0 when measured, 1 when the page could not be driven (why on standard error)."""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import browser_test  # noqa: E402  (the browser test's driver: Browser, Tab, Phone)
from browser_test import Browser, Failure, Phone  # noqa: E402
from _page import add_chromium_option, begin_life, has_built_page, serve  # noqa: E402

# Enough days for a log a few screens tall, so the wheel always has lines to bring in.
DAYS = 12

# Installed before the page's own script: every WebGL context's draws are counted.
COUNT_DRAWS = """
(function () {
  var counts = window.campusDraws = {calls: 0};
  var make = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attrs) {
    var ctx = make.call(this, type, attrs);
    if (ctx && /webgl/.test(type) && !ctx.campusCounted) {
      ctx.campusCounted = true;
      ['drawArrays', 'drawElements'].forEach(function (name) {
        var draw = ctx[name];
        ctx[name] = function () { counts.calls++; return draw.apply(this, arguments); };
      });
    }
    return ctx;
  };
})();
"""

# The wheel rolled over the log at (x, y) (CSS pixels over the canvas) a part of a notch each
# display frame, earlier lines for `turn` frames, then later ones; the draws of each frame.
MEASURE = """
(function (x, y, seconds, turn) {
  return new Promise(function (done) {
    var canvas = document.getElementById('canvas');
    var r = canvas.getBoundingClientRect();
    var at = {clientX: r.left + x, clientY: r.top + y, bubbles: true, cancelable: true};
    canvas.dispatchEvent(new MouseEvent('mousemove', at));
    var counts = window.campusDraws, frames = [], start = null, last = 0, n = 0;
    function tick(t) {
      if (start === null) {
        start = t;
      } else {
        frames.push(counts.calls - last);
      }
      last = counts.calls;
      if (t - start >= seconds * 1000) {
        done({frames: frames, ms: t - start});
        return;
      }
      var away = Math.floor(n++ / turn) % 2 === 0;
      canvas.dispatchEvent(new WheelEvent('wheel', Object.assign(
          {deltaY: away ? -10 : 10, deltaMode: 0}, at)));
      requestAnimationFrame(tick);
    }
    requestAnimationFrame(tick);
  });
})
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True, help="the built page (scripts/web)")
    parser.add_argument("--game", required=True,
                        help="the desktop build's campus-days (the browser test's argument; "
                             "unused here)")
    parser.add_argument("--seconds", type=float, default=4)
    parser.add_argument("--scale", type=float, default=browser_test.PHONE["deviceScaleFactor"],
                        help="the screen's pixels a CSS pixel (the browser test's phone's: 2)")
    parser.add_argument("--turn", type=int, default=40,
                        help="frames the wheel rolls one way before it turns (6.4 units each)")
    add_chromium_option(parser)
    args = parser.parse_args()
    if not has_built_page(args.site, "frames"):
        return 1

    profile = tempfile.mkdtemp(prefix="campus-web-frames-")
    server = browser = None
    try:
        server, url = serve(args.site)
        browser = Browser(args.chromium, profile)
        b = browser.first
        for domain in ("Page", "Runtime"):
            b.call(domain + ".enable")
        phone_size = {**browser_test.PHONE, "deviceScaleFactor": args.scale}
        b.call("Emulation.setDeviceMetricsOverride", **phone_size)
        b.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_DRAWS)
        phone = Phone(b, tempfile.mkdtemp(prefix="shots-", dir=profile))
        b.call("Page.navigate", url=f"{url}/?seed={browser_test.SEED}")
        phone.wait("the title", lambda: phone.locate("New game") if phone.settled() else None,
                   120)
        renderer = b.js("campusPage.renderer")
        phone.touch_on()
        begin_life(phone)
        for day in range(DAYS):
            before = phone.screen()["state"]["dayCount"]
            phone.tap("daybutton")
            phone.wait(f"day {before + 1}", lambda: (lambda s: s if s and s["state"][
                "dayCount"] > before else None)(phone.settled()), 60)
        spot = phone.locate("daybutton")
        x, y = spot["x"] + spot["w"] / 2, spot["y"] - 250
        if b.js(f"campusPage.scrolled({x}, {y})") is None:
            raise Failure("no log above the day button to scroll")
        result = b.js(f"{MEASURE.strip()}({x}, {y}, {args.seconds}, {args.turn})")
        frames = result["frames"]
        drawn = [n for n in frames if n > 0]
        if not drawn:
            raise Failure("the page drew nothing while the log scrolled")
        seconds = result["ms"] / 1000
        print(f"  {renderer} at {phone_size['width']}x{phone_size['height']}"
              f" (x{args.scale:g}), {DAYS} days of log, "
              f"{len(frames)} display frames in {seconds:.1f} s, {len(drawn)} drew")
        print(f"figure: scroll draw calls a frame: {statistics.median(drawn):.0f}")
        print(f"figure: scroll draw calls, most in a frame: {max(drawn)}")
        print(f"figure: scroll frames a second: {len(drawn) / seconds:.1f}")
        print(f"figure: display frames a second: {len(frames) / seconds:.1f}")
        print(f"figure: wasm memory after scrolling, MB: "
              f"{b.js('Module.HEAP8.length') / (1 << 20):.0f}")
        return 0
    except Failure as e:
        print(f"frames: {e}", file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        if server:
            server.terminate()
            try:
                server.wait(10)
            except subprocess.TimeoutExpired:
                server.kill()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
