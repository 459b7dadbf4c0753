// check.js - how the page must look, for the web port's tests (put in front of
// the test programs with --pre-js, after the port's web.js).
//
// tqCheck(pixels) compares the page with the emulated screen of the test
// program (model_cell, model_cursor, model_cursor_visible): the cells that
// tarnquillScreen() gives, tarnquillCursor(), the cursor's element, and with
// pixels set every pixel of the canvas, in the next phase of the blink clock.
// A cell looks like this: 8 x 16 pixels of its glyph in the VGA colour of
// attribute bits 0-3 on that of bits 4-6; with bit 7 set the glyph is hidden
// while the blink clock's tick is odd.  The cursor, while visible, is an
// element over the canvas that blinks by an animation and covers the scan
// lines of its shape (those of an 8-line cell doubled when the end line is
// below 8) in the foreground colour of the cell under it.
// Differences go to tqFaults (the first 20 of them).
(function () {
    "use strict";
    const VGA = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
                 "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"];
    // As the canvas's bytes R, G, B, A read as one little-endian 32-bit word.
    const WORD = VGA.map(h => (0xFF000000 | parseInt(h.slice(4, 6), 16) << 16 |
                               parseInt(h.slice(2, 4), 16) << 8 | parseInt(h.slice(0, 2), 16)) >>> 0);
    let checks = 0;
    globalThis.tqFaults = [];
    globalThis.tqResult = null;

    function fault(text) {
        if (tqFaults.length < 20) tqFaults.push(text);
        return 1;
    }

    function hex(r, g, b) {
        return [r, g, b].map(v => v.toString(16).padStart(2, "0")).join("");
    }

    function cursorLines(shape) {
        const start = shape >> 8, end = shape & 0xFF;
        if (start & 0x20 || (start & 0x1F) > (end & 0x1F)) return null;
        const s = start & 0x1F, e = end & 0x1F;
        return e < 8 ? [2 * s, 2 * e + 1] : [Math.min(s, 15), Math.min(e, 15)];
    }

    function checkCursor(screen, cursor) {
        const canvas = document.getElementById("screen"), box = tarnquillInternals.cursorBox();
        const lines = cursor.visible ? cursorLines(Module._web_cursor_shape()) : null;
        const onPage = cursor.row < screen.length && cursor.col < screen[0].length;
        const shown = getComputedStyle(box).display !== "none";
        if (!lines || !onPage)
            return shown ? fault("the cursor's element shows for a hidden cursor") : 0;
        if (!shown) return fault("the cursor's element is hidden for " + JSON.stringify(cursor));
        const k = canvas.getBoundingClientRect().width / canvas.width;
        const c = canvas.getBoundingClientRect(), b = box.getBoundingClientRect();
        const got = [(b.left - c.left) / k, (b.top - c.top) / k, b.width / k, b.height / k];
        const want = [cursor.col * 8, cursor.row * 16 + lines[0], 8, lines[1] - lines[0] + 1];
        const colour = "#" + VGA[screen[cursor.row][cursor.col] >> 8 & 0x0F];
        const rgb = getComputedStyle(box).backgroundColor.match(/\d+/g).map(Number);
        let faults = 0;
        if (got.some((v, i) => Math.abs(v - want[i]) > 0.01))
            faults += fault("the cursor's element covers " + got + ", want " + want);
        if ("#" + hex(...rgb) !== colour)
            faults += fault("the cursor's colour #" + hex(...rgb) + ", want " + colour);
        if (box.getAnimations().length !== 1) faults += fault("the cursor does not blink");
        return faults;
    }

    function checkPixels(screen, tick) {
        const canvas = document.getElementById("screen");
        const rows = screen.length, cols = screen[0].length;
        if (canvas.width !== cols * 8 || canvas.height !== rows * 16)
            return fault("canvas " + canvas.width + "x" + canvas.height);
        const data = canvas.getContext("2d").getImageData(0, 0, cols * 8, rows * 16).data;
        const words = new Uint32Array(data.buffer);
        const font = HEAPU8.subarray(Module._web_font(), Module._web_font() + 4096);
        let faults = 0;
        for (let r = 0; r < rows; r++) {
            for (let c = 0; c < cols; c++) {
                const cell = screen[r][c], attr = cell >> 8;
                const dark = attr & 0x80 && tick & 1;
                for (let y = 0; y < 16; y++) {
                    for (let x = 0; x < 8; x++) {
                        const on = !dark && font[(cell & 0xFF) * 16 + y] & 0x80 >> x;
                        const colour = on ? attr & 0x0F : attr >> 4 & 7;
                        const i = (r * 16 + y) * cols * 8 + c * 8 + x;
                        if (words[i] !== WORD[colour]) {
                            const got = hex(data[4 * i], data[4 * i + 1], data[4 * i + 2]);
                            const want = VGA[colour];
                            faults += fault("tick " + tick + ": cell (" + r + "," + c +
                                            ") pixel (" + x + "," + y + ") " + got + ", want " +
                                            want + " (cell " + cell.toString(16) + ")");
                            y = 16;
                            break;
                        }
                    }
                }
            }
        }
        return faults;
    }

    globalThis.tqCheck = function (pixels) {
        tarnquillInternals.draw();
        const screen = tarnquillScreen(), cursor = tarnquillCursor();
        let faults = 0;
        for (let r = 0; r < screen.length; r++)
            for (let c = 0; c < screen[r].length; c++)
                if (screen[r][c] !== Module._model_cell(r, c))
                    faults += fault("cell (" + r + "," + c + ") " + screen[r][c].toString(16) +
                                    ", want " + Module._model_cell(r, c).toString(16));
        const at = Module._model_cursor();
        const want = {row: at >> 8, col: at & 0xFF, visible: !!Module._model_cursor_visible()};
        if (JSON.stringify(cursor) !== JSON.stringify(want))
            faults += fault("cursor " + JSON.stringify(cursor) + ", want " + JSON.stringify(want));
        if (!faults) faults += checkCursor(screen, cursor);
        if (pixels && !faults) {
            // Each check in the next phase of the blink clock.
            const tick = checks++ % 2;
            tarnquillInternals.setTick(tick);
            faults += checkPixels(screen, tick);
        }
        return faults;
    };

    globalThis.tqDone = function (runs, faults) {
        tqResult = {runs: runs, faults: faults, messages: tqFaults};
    };
})();
