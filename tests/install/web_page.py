#!/usr/bin/env python3
"""A page of one's own built against the installed package, in headless Chromium
(tests/web/browser.py): served from its folder, it must end with status 0 and show the
expected text at the start of its first row.

    web_page.py FOLDER ADDRESS TEXT

ADDRESS is the page with its query (page.html?arg=...&file=...).  Prints one line; exits 1
when the page does not show it."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from browser import Browser, Server  # noqa: E402

FOLDER, ADDRESS, TEXT = sys.argv[1:4]
ENDED = ("tarnquillStatus().state !== 'loading' && tarnquillStatus().state !== 'running' && "
         "tarnquillStatus()")
with Server(FOLDER) as server, Browser() as browser:
    page = browser.open(server.url(ADDRESS))
    status = page.wait_for(ENDED, 30, "the page's program to end")
    row = page.evaluate("tarnquillScreen().length ? tarnquillScreen()[0].map(c => "
                        "String.fromCharCode(c & 255)).join('') : ''")
    said = page.evaluate("(document.getElementById('status') || {}).textContent")
if status != {"state": "ended", "exitStatus": 0} or not row.startswith(TEXT):
    print("not ok - %s: %s, first row %r (wanted %r); the page says %r"
          % (ADDRESS, status, row.rstrip(), TEXT, said))
    sys.exit(1)
print("ok - %s shows %r" % (ADDRESS, TEXT))
