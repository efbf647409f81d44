"""What the browser benchmarks share: the Chromium option, the check for a built page and the
page's server (web/serve.py on a free port). Not a benchmark itself (scripts/figures runs only
the files of bench/web whose names do not begin with "_")."""
import os
import shutil
import subprocess
import sys

from browser_test import Failure

HERE = os.path.dirname(os.path.abspath(__file__))


def add_chromium_option(parser):
    real = "/usr/lib/chromium/chromium"
    parser.add_argument("--chromium", default=real if os.access(real, os.X_OK)
                        else shutil.which("chromium") or "chromium")


def has_built_page(site, who):
    """Whether `site` holds a built page; if not, says so on standard error for `who`."""
    if os.path.isfile(os.path.join(site, "index.html")):
        return True
    print(f"{who}: no built page in {site} (scripts/web --build-only makes it)", file=sys.stderr)
    return False


def serve(site):
    """The page's server, quiet, and its address (raises Failure when it does not start)."""
    server = subprocess.Popen(
        [sys.executable, os.path.join(HERE, "..", "..", "web", "serve.py"), "--port", "0", site],
        stdout=subprocess.PIPE, text=True, env={**os.environ, "CAMPUS_WEB_QUIET": "1"})
    url = server.stdout.readline().strip().rstrip("/")
    if not url.startswith("http://127.0.0.1:"):
        server.kill()
        raise Failure("the page server did not start")
    return server, url


def begin_life(phone):
    """A new life begun by taps on the title, as a player begins one, up to its day button."""
    phone.tap("New game")
    phone.type_into("nameInputField", "Ana")
    phone.type_into("lastNameInputField", "Okafor")
    phone.tap("femaleButton")
    phone.tap("startButton")
    phone.wait("the day button", lambda: phone.locate("daybutton"))
