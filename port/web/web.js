// web.js - the page side of the web port.  emcc puts it in front of the
// program's own JavaScript (--pre-js), so it runs inside the program's module
// and reads the text page straight from the program's memory.
//
// What it keeps: the canvas (the element with id "screen", or Module.canvas),
// one ImageData of the whole screen, and for every cell what the canvas shows
// there (the cell, plus a bit for blinking text in its dark phase), so that a
// frame redraws only the cells whose look changed and puts only the rectangle
// around them on the canvas.  Frames are drawn at the browser's animation
// frames, when the port asks for one (the page changed) and when the blink
// clock ticks, which it does only while blinking text is on the screen.  The
// cursor is an element of its own over the canvas, which blinks by a CSS
// animation: the browser's compositor shows and hides it without the page's
// script, so a program waiting at a prompt costs next to nothing.
//
// The look of a cell: 8 x 16 pixels, the glyph from the port's font (the
// character generator's layout: the top line first, the leftmost pixel in
// bit 7), the foreground colour (attribute bits 0-3) on the background (bits
// 4-6), in the VGA's 16 colours.  Bit 7 blinks, as on the VGA: the glyph
// shows for 16 frames of a 70 Hz display and is hidden for 16 (the cell is
// then its background colour).  The cursor blinks twice as fast (8 frames
// shown, 8 hidden), in the cell's foreground colour, over the scan lines of
// its shape.
//
// Keys: each keydown becomes the bytes a terminal with xterm's and kitty's key
// reports would send for it (CSI 1;m A, CSI 15;m ~, CSI c;m u, a character in
// UTF-8, SS3 forms for the keypad), which the port's key decoder turns into
// keystroke words exactly as the terminal port does.  Ctrl-C and Ctrl-Break
// (Ctrl-Pause) send 0x03, the break.  Pasted text arrives as typed.
//
// The mouse, while the program has reporting on (io_mousemode): a press or
// release over the canvas (a release anywhere, so that none is lost), a wheel
// turn (a notch at a time: 100 pixels, 3 lines or a page) and, in the drag
// mode, a move to another cell with a button held become the SGR report
// CSI < b;x;y M (m for a release) that a terminal would send, with the cell
// under the pointer (the nearest on the canvas) and Shift, Alt and Ctrl;
// the decoder makes the events.  The browser's own menu of the right button
// and its scrolling by the wheel stay away from the canvas meanwhile.
//
// The program's arguments and files (docs/web.md): the page's address gives
// the arguments (arg=..., in order; else the canvas's data-args, words
// apart) and files fetched from beside the page before main (file=NAME;
// data-files), written into the program's working folder under their own
// names; with choose (or data-choose) the page asks the user for files
// first, which are written there too and whose names follow the arguments.
// A file that cannot be fetched is said on the page, and the program is
// not started.
//
// At rest: the cursor blinks while the page has the focus and for 10
// seconds after the last key, mouse event or change on the screen, then
// stays shown, so that a program waiting for a key costs the page nothing;
// when the program has ended, nothing blinks and no timer is left.  A page
// that could not load its program (from file://, where browsers load no
// .wasm beside it) says so on the page, and what to do.
//
// The page's API (globals): tarnquillScreen(), tarnquillCursor() and
// tarnquillStatus(); see docs/web.md.

(function () {
    "use strict";

    const VGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];
    // As ImageData's bytes R, G, B, A read as one little-endian 32-bit word.
    const PIXEL = VGA.map(rgb => (0xFF000000 | (rgb & 0xFF) << 16 | (rgb & 0xFF00) |
                                  rgb >> 16) >>> 0);
    const HEX = VGA.map(rgb => "#" + rgb.toString(16).padStart(6, "0"));
    const TICK_MS = 16000 / 70; // blinking text's half period: 16 frames at 70 Hz
    const DARK = 0x10000;
    const CURSOR_BLINK = "tarnquill-cursor " + TICK_MS + "ms step-end infinite";
    const REST_MS = 10000; // the cursor blinks this long after the last key or change
    // The program's name: its script's, as argv[0] and in what the page says.
    const programName = (typeof document == "object" && document.currentScript &&
                         document.currentScript.src.split("/").pop().replace(/\.js$/, "")) ||
                        "program";

    const query = new URLSearchParams(typeof location == "object" ? location.search : "");
    let canvas = null, context = null, image = null, pixels = null, shown = null;
    let rows = 0, cols = 0, font = null;
    // The program's page: PAGE_SIDE cells of 32 bits a row; a cell's low 16 bits (the first
    // two bytes) are the attribute byte, high, and the character.
    // The program's functions may not be called once it has ended, so the
    // page keeps where the cells and the font are (they never move) and the
    // cursor as the program last asked for a frame.
    const PAGE_SIDE = 256;
    let cellsBase = 0, cursorWord = 0, shapeWord = 0x0607;
    function cellAt(row, col) {
        return HEAPU16[cellsBase + (row * PAGE_SIDE + col) * 2];
    }
    function noteCursor() {
        cursorWord = Module._web_cursor();
        shapeWord = Module._web_cursor_shape();
    }
    let frameAsked = false, tick = 0, ticker = null, frames = 0;
    let cursorBox = null, cursorShown = "";
    let blinkOn = true, restTimer = null, focused = true;
    let state = "loading", exitStatus = null;
    let waiter = null, waitTimer = null, typedAhead = "";
    let mouseMode = 0, mouseCell = null, wheel = 0;
    const channel = new MessageChannel();

    function side(name, fallback) {
        const v = parseInt(query.get(name) || (canvas && canvas.dataset[name]) || "", 10);
        return v >= 1 && v <= 255 ? v : fallback;
    }

    // --- The program's side -----------------------------------------------

    Module.tarnquillSize = function () {
        canvas = Module.canvas || document.getElementById("screen");
        rows = side("rows", 25);
        cols = side("cols", 80);
        canvas.width = cols * 8;
        canvas.height = rows * 16;
        context = canvas.getContext("2d", {alpha: false});
        image = context.createImageData(cols * 8, rows * 16);
        pixels = new Uint32Array(image.data.buffer);
        shown = new Int32Array(rows * cols).fill(-1);
        makeCursor();
        fit();
        if (typeof window == "object") window.addEventListener("resize", fit);
        return rows << 8 | cols;
    };

    // The canvas at the largest whole multiple of its size that the window
    // holds, so that every pixel of the font stays square and sharp.
    // The cursor's element: beside the canvas in a box of its own, so that it
    // can be placed over it.
    function makeCursor() {
        const style = document.createElement("style");
        style.textContent = "@keyframes tarnquill-cursor { 0% { opacity: 1 } 50% { opacity: 0 } }";
        document.head.appendChild(style);
        const box = document.createElement("span");
        box.style.cssText = "position: relative; display: inline-block; line-height: 0";
        canvas.parentNode.insertBefore(box, canvas);
        box.appendChild(canvas);
        cursorBox = document.createElement("span");
        cursorBox.style.cssText = "position: absolute; display: none; pointer-events: none; " +
            "animation: " + CURSOR_BLINK;
        box.appendChild(cursorBox);
    }

    // The cursor's blink: on while the program runs, the page has the focus
    // and something happened in the last REST_MS; else the cursor is shown
    // steadily, and the compositor has nothing to do.
    function setBlink(on) {
        if (!cursorBox || on === blinkOn) return;
        blinkOn = on;
        cursorBox.style.animation = on ? CURSOR_BLINK : "none";
    }

    function stirred() {
        if (state !== "running") return;
        if (restTimer !== null) clearTimeout(restTimer);
        restTimer = setTimeout(() => {
            restTimer = null;
            setBlink(false);
        }, REST_MS);
        setBlink(focused);
    }

    // The program has ended: nothing blinks, no timer is left.
    function rest() {
        if (restTimer !== null) clearTimeout(restTimer);
        restTimer = null;
        setBlink(false);
        if (ticker !== null) clearInterval(ticker);
        ticker = null;
        tick = 0;
    }

    if (typeof window == "object") {
        window.addEventListener("blur", () => {
            focused = false;
            setBlink(false);
        });
        window.addEventListener("focus", () => {
            focused = true;
            stirred();
        });
    }

    // Puts the cursor's element where the cursor is, in its shape and colour.
    function placeCursor() {
        const at = cursorWord, row = at >> 8, col = at & 0xFF;
        const lines = cursorLines(shapeWord);
        const k = parseFloat(canvas.style.width) / canvas.width || 1;
        let look = "none";
        if (lines && row < rows && col < cols) {
            const attr = cellAt(row, col) >> 8;
            look = [col * 8 * k, (row * 16 + lines[0]) * k, 8 * k, (lines[1] - lines[0] + 1) * k,
                    HEX[attr & 0x0F]].join(" ");
        }
        if (look === cursorShown) return false;
        cursorShown = look;
        if (look === "none") {
            cursorBox.style.display = "none";
            return true;
        }
        const [x, y, w, h, colour] = look.split(" ");
        Object.assign(cursorBox.style, {display: "block", left: x + "px", top: y + "px",
                                        width: w + "px", height: h + "px", background: colour});
        return true;
    }

    function fit() {
        const k = Math.max(1, Math.floor(Math.min((window.innerWidth - 32) / canvas.width,
                                                  (window.innerHeight - 96) / canvas.height)));
        canvas.style.width = canvas.width * k + "px";
        canvas.style.height = canvas.height * k + "px";
        if (pixels) placeCursor();
    }

    Module.tarnquillTaken = function () {
        state = "running";
        cellsBase = Module._web_cells() >> 1;
        font = HEAPU8.subarray(Module._web_font(), Module._web_font() + 4096);
        noteCursor();
        stirred();
        const text = typedAhead;
        typedAhead = "";
        feed(text);
    };

    Module.tarnquillFrame = function () {
        if (state === "running") noteCursor();
        if (!frameAsked) {
            frameAsked = true;
            requestAnimationFrame(() => {
                frameAsked = false;
                draw();
            });
        }
    };

    function wake() {
        if (waitTimer !== null) clearTimeout(waitTimer);
        waitTimer = null;
        const resolve = waiter;
        waiter = null;
        if (resolve) resolve();
    }
    channel.port1.onmessage = wake;

    // The PC speaker's beep: 1/8 s of a square wave near 800 Hz, where the
    // browser lets the page play sound (after a key, say).
    let audio = null;
    Module.tarnquillBell = function () {
        try {
            audio = audio || new AudioContext();
            const tone = audio.createOscillator(), volume = audio.createGain();
            tone.type = "square";
            tone.frequency.value = 800;
            volume.gain.value = 0.05;
            tone.connect(volume).connect(audio.destination);
            tone.start();
            tone.stop(audio.currentTime + 0.125);
        } catch (e) {
            // no sound here
        }
    };

    Module.tarnquillWait = function (ms) {
        return new Promise(resolve => {
            waiter = resolve;
            pump(); // what waits for room first: it may end the wait at once
            if (waiter !== resolve) return;
            if (ms === 0) channel.port2.postMessage(0);
            else if (ms > 0) waitTimer = setTimeout(wake, ms);
        });
    };

    // --- Drawing ------------------------------------------------------------

    function cursorLines(shape) {
        let start = shape >> 8 & 0xFF, end = shape & 0xFF;
        if (start & 0x20 || (start & 0x1F) > (end & 0x1F)) return null;
        start &= 0x1F;
        end &= 0x1F;
        // Shapes given in the 8-line cell of the CGA (the BIOS's defaults,
        // 0x0607 among them) are scaled to the 16-line cell, as the VGA
        // BIOS's cursor emulation does; larger ones are taken as they are.
        if (end < 8) return [start * 2, end * 2 + 1];
        return [Math.min(start, 15), Math.min(end, 15)];
    }

    function drawCell(index, look) {
        const cell = look & 0xFFFF, attr = cell >> 8;
        const fg = PIXEL[attr & 0x0F], bg = PIXEL[attr >> 4 & 0x07];
        const glyph = (cell & 0xFF) * 16, dark = look & DARK;
        const x0 = (index % cols) * 8, y0 = Math.floor(index / cols) * 16, stride = cols * 8;
        for (let y = 0; y < 16; y++) {
            let bits = dark ? 0 : font[glyph + y];
            let p = (y0 + y) * stride + x0;
            for (let m = 0x80; m; m >>= 1) pixels[p++] = bits & m ? fg : bg;
        }
    }

    // Draws every cell whose look changed since it was last drawn.
    function draw() {
        if (!pixels) return;
        if (state === "running") noteCursor();
        const base = cellsBase;
        const running = state === "running" || state === "loading";
        const blinkDark = running && tick & 1;
        let blinking = false, changed = false;
        let top = rows, bottom = -1, left = cols, right = -1;
        for (let r = 0, i = 0; r < rows; r++) {
            for (let c = 0, at = base + r * PAGE_SIDE * 2; c < cols; c++, i++, at += 2) {
                let look = HEAPU16[at];
                if (look & 0x8000) {
                    blinking = true;
                    if (blinkDark) look |= DARK;
                }
                if (look === shown[i]) continue;
                if ((look ^ shown[i]) & 0xFFFF) changed = true; // not the blink alone
                shown[i] = look;
                drawCell(i, look);
                if (r < top) top = r;
                if (r > bottom) bottom = r;
                if (c < left) left = c;
                if (c > right) right = c;
            }
        }
        if (bottom >= 0) frames++;
        if (bottom >= 0)
            context.putImageData(image, 0, 0, left * 8, top * 16, (right - left + 1) * 8,
                                 (bottom - top + 1) * 16);
        if (placeCursor() || changed) stirred();
        // The blink clock runs only while blinking text is on the screen, and
        // the program runs.
        if (!running) {
            if (ticker !== null) clearInterval(ticker);
            ticker = null;
        } else if (blinking && ticker === null) {
            ticker = setInterval(() => {
                tick++;
                draw();
            }, TICK_MS);
        } else if (!blinking && ticker !== null) {
            clearInterval(ticker);
            ticker = null;
        }
    }

    // --- Keys ---------------------------------------------------------------

    const LETTER = {ArrowUp: "A", ArrowDown: "B", ArrowRight: "C", ArrowLeft: "D", Clear: "E",
                    Home: "H", End: "F", F1: "P", F2: "Q", F3: "R", F4: "S"};
    const TILDE = {Insert: 2, Delete: 3, PageUp: 5, PageDown: 6, F5: 15, F6: 17, F7: 18, F8: 19,
                   F9: 20, F10: 21, F11: 23, F12: 24};
    const CODE = {Enter: 13, Tab: 9, Backspace: 127, Escape: 27};
    const KEYPAD = {NumpadEnter: "M", NumpadMultiply: "j", NumpadAdd: "k", NumpadSubtract: "m",
                    NumpadDecimal: "n", NumpadDivide: "o"};
    // The US keyboard's characters by key position, for Alt with a key whose
    // character the layout (or macOS's Option) changed.
    const POSITION = {Minus: "-", Equal: "=", BracketLeft: "[", BracketRight: "]",
                      Semicolon: ";", Quote: "'", Backquote: "`", Backslash: "\\", Comma: ",",
                      Period: ".", Slash: "/", Space: " "};

    function usCharacter(code) {
        if (/^Key[A-Z]$/.test(code)) return code.charAt(3).toLowerCase();
        if (/^Digit[0-9]$/.test(code)) return code.charAt(5);
        return POSITION[code] || null;
    }

    // The terminal's bytes for a keydown, or null for a key left to the browser.
    function sequence(e) {
        if (e.metaKey || e.isComposing) return null;
        const altGr = e.getModifierState && e.getModifierState("AltGraph");
        const ctrl = e.ctrlKey && !altGr, alt = e.altKey && !altGr;
        const m = 1 + (e.shiftKey ? 1 : 0) + (alt ? 2 : 0) + (ctrl ? 4 : 0);
        const mod = m > 1 ? ";" + m : "";
        const key = e.key;
        if (key === "Cancel" || (key === "Pause" && ctrl)) return "\x03";
        if (LETTER[key]) return "\x1b[" + (mod ? "1" + mod : "") + LETTER[key];
        if (TILDE[key]) return "\x1b[" + TILDE[key] + mod + "~";
        if (CODE[key] && !(KEYPAD[e.code] && m === 1))
            return "\x1b[" + CODE[key] + mod + "u";
        if (KEYPAD[e.code] && m === 1) return "\x1bO" + KEYPAD[e.code];
        if (/^Numpad[0-9]$/.test(e.code) && /^[0-9]$/.test(key) && m === 1)
            return "\x1bO" + String.fromCharCode(0x70 + (key.charCodeAt(0) - 48));
        if ([...key].length !== 1) return null; // Shift, Dead, Unidentified and the like
        if (!ctrl && !alt) return key;
        let c = key;
        if (alt && (c.codePointAt(0) >= 0x80 || c === " ")) c = usCharacter(e.code) || c;
        return "\x1b[" + c.codePointAt(0) + mod + "u";
    }

    // Input the program's key queue has no room for yet, oldest first, in pieces of at most
    // 256 bytes (one event's sequence, or part of a paste).  It goes into the decoder as the
    // program takes keys (the port asks at every keyboard operation, and the page before a
    // wait), a piece only when the queue has room for all its keys: so nothing typed, pasted
    // or clicked is lost, however long the program takes none, as a terminal keeps what a
    // program has not read.
    const backlog = [];

    function pump() {
        if (state !== "running") return;
        let came = false;
        while (backlog.length && Module._web_room() >= backlog[0].length) {
            const part = backlog.shift();
            HEAPU8.set(part, Module._web_input_buffer());
            if (Module._web_input(part.length)) came = true;
        }
        if (came && waiter) wake();
    }
    Module.tarnquillPump = pump;

    // Keys typed before the program took the page wait for it, as typeahead.
    function feed(text) {
        if (state === "loading") typedAhead += text;
        if (state !== "running") return;
        stirred();
        const bytes = new TextEncoder().encode(text);
        for (let i = 0; i < bytes.length; i += 256) backlog.push(bytes.subarray(i, i + 256));
        pump();
    }

    function onKeyDown(e) {
        if (state === "ended") return;
        const bytes = sequence(e);
        if (bytes === null) return;
        e.preventDefault();
        feed(bytes);
    }

    function onPaste(e) {
        if (state === "ended") return;
        const text = (e.clipboardData && e.clipboardData.getData("text/plain")) || "";
        e.preventDefault();
        // Line ends as the Enter key, other control codes dropped.
        feed(text.replace(/\r\n?|\n/g, "\r").replace(/[\x00-\x08\x0a-\x0c\x0e-\x1f\x7f]/g, ""));
    }

    if (typeof document == "object") {
        document.addEventListener("keydown", onKeyDown);
        document.addEventListener("paste", onPaste);
    }

    // --- The mouse ----------------------------------------------------------

    Module.tarnquillMouse = function (mode) {
        mouseMode = mode;
        mouseCell = null;
        wheel = 0;
    };

    // The 1-based cell under the pointer, "x;y", the nearest when it is off the canvas.
    function cellOf(e) {
        const r = canvas.getBoundingClientRect();
        const at = (v, from, size, n) =>
            1 + Math.min(n - 1, Math.max(0, Math.floor((v - from) / size * n)));
        return at(e.clientX, r.left, r.width, cols) + ";" + at(e.clientY, r.top, r.height, rows);
    }

    function report(code, e, final) {
        const mods = (e.shiftKey ? 4 : 0) + (e.altKey ? 8 : 0) + (e.ctrlKey ? 16 : 0);
        feed("\x1b[<" + (code + mods) + ";" + cellOf(e) + final);
    }

    const BUTTON = [0, 1, 2]; // left, middle, right: the report's button codes
    const onCanvas = e => canvas && mouseMode && state === "running" && e.target === canvas;

    function onMouseDown(e) {
        if (!onCanvas(e) || BUTTON[e.button] === undefined) return;
        e.preventDefault();
        canvas.focus();
        mouseCell = cellOf(e);
        report(BUTTON[e.button], e, "M");
    }

    function onMouseUp(e) {
        if (!canvas || !mouseMode || state !== "running" || BUTTON[e.button] === undefined)
            return;
        mouseCell = null;
        report(BUTTON[e.button], e, "m");
    }

    // Motion to another cell with a button held (e.buttons: 1 left, 4 middle, 2 right).
    function onMouseMove(e) {
        if (mouseMode !== 2 || !canvas || state !== "running" || !(e.buttons & 7)) return;
        const cell = cellOf(e);
        if (cell === mouseCell) return;
        mouseCell = cell;
        report(32 + (e.buttons & 1 ? 0 : e.buttons & 4 ? 1 : 2), e, "M");
    }

    function onWheel(e) {
        if (!onCanvas(e)) return;
        e.preventDefault();
        wheel += e.deltaMode === 0 ? e.deltaY / 100 : e.deltaMode === 1 ? e.deltaY / 3 : e.deltaY;
        for (; wheel >= 1; wheel--) report(65, e, "M");
        for (; wheel <= -1; wheel++) report(64, e, "M");
    }

    if (typeof document == "object") {
        document.addEventListener("mousedown", onMouseDown);
        document.addEventListener("mouseup", onMouseUp);
        document.addEventListener("mousemove", onMouseMove);
        document.addEventListener("wheel", onWheel, {passive: false});
        document.addEventListener("contextmenu", e => { if (onCanvas(e)) e.preventDefault(); });
    }

    // --- The program's start and end --------------------------------------

    // What the page says of the program's start, in the page's status line
    // (the element with id "status"), or in a line of its own under the
    // canvas on a page without one.
    function notice(text) {
        if (typeof document != "object") return;
        let line = document.getElementById("status");
        if (!line) {
            const screen = Module.canvas || document.getElementById("screen");
            line = document.createElement("p");
            line.className = "tarnquill-notice";
            if (screen && screen.parentNode) screen.parentNode.appendChild(line);
            else document.body.appendChild(line);
        }
        line.textContent = text;
    }

    // The words of a data- attribute of the canvas, or of the address's
    // parameter.
    function words(name) {
        const given = query.getAll(name);
        if (given.length) return given;
        const screen = Module.canvas || document.getElementById("screen");
        const list = screen && screen.dataset[name + "s"];
        return list ? list.trim().split(/\s+/).filter(w => w) : [];
    }

    // The name a file gets in the program's working folder: its own, without
    // the path it was fetched from.
    function baseName(path) {
        return decodeURIComponent(path.split(/[?#]/)[0].split("/").pop()) || "file";
    }

    // Asks the user for files, with a file chooser under the canvas; resolves
    // with the files chosen.
    function chooseFiles() {
        const status = document.getElementById("status"), before = status && status.textContent;
        notice("Choose the files for " + programName + " (it starts when you have chosen):");
        const input = document.createElement("input");
        input.type = "file";
        input.multiple = true;
        input.id = "tarnquill-files";
        const screen = Module.canvas || document.getElementById("screen");
        const line = document.getElementById("status");
        (line || screen).insertAdjacentElement("afterend", input);
        return new Promise(resolve => {
            input.addEventListener("change", () => {
                if (!input.files.length) return;
                const files = Array.from(input.files);
                input.remove();
                if (status) status.textContent = before;
                resolve(files);
            });
        });
    }

    // The arguments, with the files written into the program's working
    // folder; rejects with what to say when a file cannot be had.
    async function prepare() {
        const args = words("arg"), fetched = words("file");
        const choose = query.has("choose") ||
            !!((Module.canvas || document.getElementById("screen")).dataset.choose !== undefined);
        if ((fetched.length || choose) && typeof FS == "undefined")
            throw new Error(programName + " reads no files: it was built without the file " +
                            "system, so the page cannot give it any");
        for (const path of fetched) {
            let response;
            try {
                response = await fetch(path);
            } catch (e) {
                throw new Error("could not fetch " + path + " (" + e.message + ")");
            }
            if (!response.ok)
                throw new Error("could not fetch " + path + " (" + response.status + " " +
                                response.statusText + ")");
            FS.writeFile(baseName(path), new Uint8Array(await response.arrayBuffer()));
        }
        if (choose) {
            for (const file of await chooseFiles()) {
                FS.writeFile(file.name, new Uint8Array(await file.arrayBuffer()));
                args.push(file.name);
            }
        }
        return args;
    }

    // argv in the program's memory, for as long as it runs.
    function argvOf(args) {
        const all = [programName].concat(args);
        const argv = Module._malloc(4 * (all.length + 1));
        all.forEach((arg, i) => {
            const n = lengthBytesUTF8(arg) + 1, text = Module._malloc(n);
            stringToUTF8(arg, text, n);
            HEAPU32[(argv >> 2) + i] = text;
        });
        HEAPU32[(argv >> 2) + all.length] = 0;
        return [all.length, argv];
    }

    // The page starts main itself: a main that waited (and so was suspended
    // and resumed by Asyncify) returns its status to whoever resumed it, not
    // to emscripten's own start, which would never learn it.
    Module.noInitialRun = true;
    const onInitialized = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
        if (onInitialized) onInitialized();
        prepare().then(start, e => {
            state = "crashed";
            notice("The program was not started: " + e.message + ".");
        });
    };

    function start(args) {
        let status;
        try {
            status = Module._main(...argvOf(args));
        } catch (e) {
            return ended(e);
        }
        if (Asyncify.currData) Asyncify.whenDone().then(finish, ended);
        else finish(status);
    }

    function finish(status) {
        try {
            exit(status);
        } catch (e) {
            ended(e);
        }
    }

    // exit() ends the program by throwing ExitStatus through its callers.
    function ended(e) {
        if (!(e instanceof ExitStatus)) throw e;
    }

    const onExit = Module.onExit;
    Module.onExit = function (status) {
        state = "ended";
        exitStatus = status;
        rest();
        Module.tarnquillFrame();
        if (onExit) onExit(status);
    };

    // A program that could not be loaded says so on the page: from a file,
    // browsers do not load the .wasm beside the page.
    function loadFailed(what) {
        state = "crashed";
        rest();
        if (typeof location == "object" && location.protocol === "file:")
            notice("This page cannot run from a file: the browser does not load " +
                   programName + ".wasm from file://. Serve this folder over HTTP, for " +
                   "instance with \"python3 -m http.server\" in it, and open " +
                   "http://127.0.0.1:8000/" + location.pathname.split("/").pop() + ".");
        else
            notice("The program could not be loaded (" + what + ").");
    }

    const onAbort = Module.onAbort;
    Module.onAbort = function (what) {
        if (state === "loading") loadFailed(what);
        state = "crashed";
        rest();
        if (onAbort) onAbort(what);
    };

    // The program's WebAssembly, loaded as emscripten would (wasmBinaryFile is
    // its name for it: the .wasm beside the script, or the data: URL of a
    // single-file build), but with the failure caught: emscripten's own loader
    // leaves a failed fetch unhandled (and from file:// the page never sees
    // it), so the page would say "Loading..." for ever.  Compiled while it
    // downloads where the server says it is WebAssembly.
    Module.instantiateWasm = function (imports, receive) {
        fetch(wasmBinaryFile, {credentials: "same-origin"}).then(response => {
            if (!response.ok)
                throw new Error(response.status + " " + response.statusText + " for " +
                                response.url);
            const type = response.headers.get("Content-Type") || "";
            if (WebAssembly.instantiateStreaming && type.startsWith("application/wasm"))
                return WebAssembly.instantiateStreaming(response, imports);
            return response.arrayBuffer().then(bytes => WebAssembly.instantiate(bytes, imports));
        }).then(result => receive(result.instance, result.module),
                e => loadFailed(e && e.message || String(e)));
        return {};
    };

    // --- The page's API -------------------------------------------------------

    // The text page: rows arrays of cols cells, attribute byte high.
    globalThis.tarnquillScreen = function () {
        if (!pixels) return [];
        const screen = [];
        for (let r = 0; r < rows; r++) {
            const line = [];
            for (let c = 0; c < cols; c++) line.push(cellAt(r, c));
            screen.push(line);
        }
        return screen;
    };

    globalThis.tarnquillCursor = function () {
        if (!pixels) return {row: 0, col: 0, visible: false};
        if (state === "running") noteCursor();
        return {row: cursorWord >> 8, col: cursorWord & 0xFF,
                visible: cursorLines(shapeWord) !== null};
    };

    // "loading" until the program's first port operation, "running", then
    // "ended" with the program's exit status ("crashed" when it trapped).
    globalThis.tarnquillStatus = function () {
        return {state: state, exitStatus: exitStatus};
    };

    // For the project's own tests and measurements: draw now; the blink clock
    // (its tick count; odd: blinking text hidden); the cursor's element; type
    // text; the number of frames that changed the canvas.
    globalThis.tarnquillInternals = {
        draw: draw,
        tick: () => tick,
        setTick: t => { tick = t; draw(); },
        cursorBox: () => cursorBox,
        feed: feed,
        frames: () => frames,
    };
})();
