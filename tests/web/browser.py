"""Headless Chromium for the web tests and measurements, driven through the
DevTools protocol over a pipe (--remote-debugging-pipe: JSON messages ended
by a NUL byte on file descriptors 3 and 4), with nothing but Python's own
library; and a static file server on 127.0.0.1 at a free port.

    with Server(folder) as server, Browser() as browser:
        page = browser.open(server.url("index.html"))
        page.evaluate("tarnquillStatus().state")

Everything started here is stopped on leaving the with-blocks: the browser's
process and its fresh profile folder, the server's thread.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-extensions", "--mute-audio", "--hide-scrollbars"]


def chromium_path():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Server:
    """Serves a folder on 127.0.0.1 at a port the system chooses."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join(5)

    def url(self, path):
        return "http://127.0.0.1:%d/%s" % (self.httpd.server_address[1], path)


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class BrowserError(Exception):
    pass


class Browser:
    """One headless Chromium with a fresh profile."""

    def __init__(self, width=800, height=600):
        path = chromium_path()
        if not path:
            raise BrowserError("no chromium on the PATH")
        self.profile = tempfile.mkdtemp(prefix="tq-web-profile-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [path, *FLAGS, "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
                "--window-size=%d,%d" % (width, height), "about:blank"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium's sandbox refuses to run as root

        def pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=pipes,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._targets = []
        self._replies = {}
        self._events = []
        self._lock = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read(self):
        buf = b""
        while True:
            try:
                chunk = os.read(self._from_browser, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                with self._lock:
                    self._replies[None] = "closed"
                    self._lock.notify_all()
                return
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                message = json.loads(raw)
                with self._lock:
                    if "id" in message:
                        self._replies[message["id"]] = message
                    else:
                        self._events.append(message)
                    self._lock.notify_all()

    def send(self, method, params=None, session=None, timeout=30):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        end = time.time() + timeout
        with self._lock:
            while ident not in self._replies:
                if None in self._replies:
                    raise BrowserError("the browser went away during %s" % method)
                left = end - time.time()
                if left <= 0:
                    raise BrowserError("no answer to %s in %gs" % (method, timeout))
                self._lock.wait(left)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise BrowserError("%s: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def open(self, url, width=800, height=600, before=None):
        """A new tab showing url; returns it once its document has loaded.
        before: JavaScript run in the page before any of its own."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        self._targets.append(target)
        session = self.send("Target.attachToTarget",
                            {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session)
        page.send("Page.enable")
        page.send("Runtime.enable")
        if before:
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": before})
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        page.send("Page.navigate", {"url": url})
        page.wait_for("document.readyState === 'complete'", 30)
        page.send("Page.bringToFront")
        return page

    def close_pages(self):
        """Closes every tab that open() made."""
        for target in self._targets:
            try:
                self.send("Target.closeTarget", {"targetId": target}, timeout=10)
            except BrowserError:
                pass
        self._targets = []

    def events(self, method):
        with self._lock:
            return [e for e in self._events if e.get("method") == method]


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, params, self.session, timeout)

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression (awaited when a promise)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError("%s: %s" % (expression[:60], text))
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what=None):
        """Polls until the expression is true; returns its value."""
        end = time.time() + timeout
        while True:
            value = self.evaluate("(() => { try { return %s; } catch (e) { return false; } })()"
                                  % expression)
            if value:
                return value
            if time.time() > end:
                raise BrowserError("timed out after %gs waiting for %s" % (timeout,
                                                                          what or expression))
            time.sleep(0.02)

    def key(self, key, code=None, text=None, vk=0, modifiers=0):
        """Presses and releases one key, as a keyboard would (modifiers: Alt 1,
        Ctrl 2, Meta 4, Shift 8)."""
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code or key,
                "windowsVirtualKeyCode": vk, "modifiers": modifiers}
        if text:
            down["text"] = down["unmodifiedText"] = text
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code or key,
                                             "windowsVirtualKeyCode": vk,
                                             "modifiers": modifiers})

    def type_text(self, text):
        for ch in text:
            code = "Key" + ch.upper() if ch.isalpha() else None
            self.key(ch, code, ch, ord(ch.upper()) if ch.isalnum() else 0)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
