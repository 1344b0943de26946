// The page around the program: it fills the program's folders (the skin, the rules page and the
// stored files), starts it, feeds it pointer events, keys and frames, draws its picture on the
// canvas, keeps the storage folder in the browser's database and offers the page's services
// (text, pictures, boxes, the rules page) that the program calls.
'use strict';

var SolvennaPage = SolvennaPage || {};

(function (page) {
  const kStorageFolder = '/data';
  const kSaveFolder = '/data/saves';
  const kSkinFolder = '/skin';
  const kHelpFolder = '/help';
  const kDatabase = 'solvenna';
  const kStore = 'files';
  const kPointer = { down: 0, move: 1, up: 2, cancel: 3 };
  // The suffix of the pictures of each display scale; the ones without a suffix are scale 1.
  const kScaleSuffix = ['', '-VGA', '-S3', '-S4'];
  const kFrameSamples = 240;
  const kStorageFailureText =
    'This browser does not keep the settings and saved games of this page: they will be lost when it closes.';

  const canvas = document.getElementById('table');
  const context = canvas.getContext('2d', { alpha: false });
  const pictures = new Map(); // file system path -> ImageData
  const loadedScales = new Set();
  let skinFiles = [];
  let started = false;
  let framePending = false;
  let queue = Promise.resolve();
  let database = null;
  const persisted = new Map(); // path -> the bytes the database holds
  const stamps = new Map(); // path -> what its last check saw: node, time and size
  let canvasSize = { width: 0, height: 0 };

  // When the first table was drawn (milliseconds since the page was asked for) and what the last
  // frames cost: the program's drawing and the canvas update.
  page.timing = { firstFrame: null, frames: [] };

  // --- Calls into the program, one at a time ------------------------------------------------
  // (The few calls that never wait and may come at any time, even while a dialog is open, go
  // straight to the program's functions: its call helper would take them for the waiting one.)
  // A dialog or a box keeps its call open until the player answers; everything else waits behind
  // it, as behind a modal window.
  let frameCost = 0;
  // The last calls into the program, for a report when something goes wrong.
  const kTrailLength = 60;
  page.trail = [];
  function call(name, returnType, types, args) {
    page.trail.push(Math.round(performance.now()) + ' ' + name + ' ' + (args || []).join(' '));
    if (page.trail.length > kTrailLength) page.trail.shift();
    const result = queue.then(() => {
      const begin = performance.now();
      const done = Module.ccall(name, returnType, types, args, { async: true });
      if (name === 'web_frame') frameCost = performance.now() - begin;
      return done;
    });
    queue = result.catch((error) => console.error(error)).then(persist);
    return result;
  }
  page.call = call;

  // --- The storage folder in the database -----------------------------------------------------
  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  async function openDatabase() {
    const open = indexedDB.open(kDatabase, 1);
    open.onupgradeneeded = () => open.result.createObjectStore(kStore);
    return request(open);
  }

  function makeFolders(path) {
    let at = '';
    for (const part of path.split('/').filter((p) => p)) {
      at += '/' + part;
      try {
        FS.mkdir(at);
      } catch (e) {
        // already there
      }
    }
  }

  // The stored files, read while the program is still being compiled.
  // The player hears once that nothing is kept, rather than finding it out on the next visit.
  let told = false;
  function tellStorageFailure(error) {
    console.error('Solvenna: the browser does not keep the settings and saved games', error);
    if (told) return;
    told = true;
    const say = () => {
      if (box.hidden) page.messageBox('Solvenna', kStorageFailureText, false);
    };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', say);
    else say();
  }

  async function readStorage() {
    try {
      database = await openDatabase();
    } catch (error) {
      tellStorageFailure(error);
      return [];
    }
    const store = database.transaction(kStore, 'readonly').objectStore(kStore);
    const [keys, values] = await Promise.all([
      request(store.getAllKeys()),
      request(store.getAll()),
    ]);
    return keys
      .map((path, i) => [path, values[i]])
      .filter(
        ([path, bytes]) =>
          typeof path === 'string' &&
          path.startsWith(kStorageFolder + '/') &&
          bytes instanceof Uint8Array,
      );
  }

  function restoreStorage(files) {
    makeFolders(kSaveFolder);
    for (const [path, bytes] of files) {
      makeFolders(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes);
      persisted.set(path, bytes);
    }
  }

  // Files fetched before the program's file system exists wait here.
  const unplaced = new Map();
  let placing = false;
  function place(path, bytes) {
    if (!placing) {
      unplaced.set(path, bytes);
      return;
    }
    makeFolders(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes);
  }
  function placeWaiting() {
    placing = true;
    for (const [path, bytes] of unplaced) place(path, bytes);
    unplaced.clear();
  }

  function listFiles(folder, out) {
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      const mode = FS.stat(path).mode;
      if (FS.isDir(mode)) listFiles(path, out);
      else if (FS.isFile(mode)) out.push(path);
    }
    return out;
  }

  function sameBytes(a, b) {
    if (a === b) return true;
    if (!a || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Every file of the storage folder that changed goes to the database whole, in one
  // transaction; files the program removed (or renamed) go from it.
  function persist() {
    if (!database || !started) return;
    const now = new Map();
    for (const path of listFiles(kStorageFolder, [])) {
      // A temporary exists only inside a write of the program, which is over here.
      if (path.includes('.tmp-')) continue;
      // The program replaces a file by renaming a new one over it, so a write is a new node.
      const st = FS.stat(path);
      const stamp = st.ino + ':' + st.mtime.getTime() + ':' + st.size;
      now.set(path, stamps.get(path) === stamp ? persisted.get(path) : FS.readFile(path));
      stamps.set(path, stamp);
    }
    for (const path of [...stamps.keys()]) if (!now.has(path)) stamps.delete(path);
    const changed = [];
    for (const [path, bytes] of now) if (!sameBytes(persisted.get(path), bytes)) changed.push(path);
    const gone = [...persisted.keys()].filter((path) => !now.has(path));
    if (changed.length === 0 && gone.length === 0) return;
    const transaction = database.transaction(kStore, 'readwrite', { durability: 'strict' });
    const store = transaction.objectStore(kStore);
    for (const path of changed) {
      store.put(now.get(path), path);
      persisted.set(path, now.get(path));
    }
    for (const path of gone) {
      store.delete(path);
      persisted.delete(path);
    }
    transaction.onerror = () => tellStorageFailure(transaction.error);
    transaction.onabort = () => tellStorageFailure(transaction.error);
    // Written now, not when the page's task ends: the page may be on its way out.
    if (transaction.commit) transaction.commit();
  }

  // --- The skin -------------------------------------------------------------------------------
  // Whether display scale `scale` reads `file` of the skin: the pictures with its suffix, the card
  // backs of its resolution (the settings name the plain and the double-size ones) and what every
  // scale shares.
  function neededAt(file, scale) {
    const slash = file.indexOf('/');
    if (slash >= 0) {
      const folder = file.substring(0, slash);
      if (folder === 'builtin' || folder === 'Background') return true;
      return folder === (scale === 1 ? 'Deck' : 'Deck-VGA');
    }
    const name = file.replace(/\.png$/, '');
    const suffix = kScaleSuffix.slice(1).find((x) => name.endsWith(x)) || '';
    return suffix === kScaleSuffix[scale - 1];
  }

  async function decode(blob) {
    const bitmap = await createImageBitmap(blob, {
      premultiplyAlpha: 'none',
      colorSpaceConversion: 'none',
    });
    const surface = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = surface.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    bitmap.close();
    return g.getImageData(0, 0, surface.width, surface.height);
  }

  async function loadPicture(file) {
    const path = kSkinFolder + '/' + file;
    if (pictures.has(path)) return;
    const response = await fetch('skin/' + file);
    if (!response.ok) return;
    const blob = await response.blob();
    place(path, new Uint8Array(await blob.arrayBuffer()));
    try {
      pictures.set(path, await decode(blob));
    } catch (error) {
      console.warn('Solvenna: picture ' + file + ' cannot be decoded', error);
    }
  }

  // The pictures a display scale needs, and the ones every scale shares.
  async function loadScale(scale) {
    const files = skinFiles.filter((f) => neededAt(f, scale));
    await Promise.all(files.map(loadPicture));
    loadedScales.add(scale);
  }

  page.picture = (path) => pictures.get(path) || null;
  // The picture as the program's pixels: 0xAARRGGBB words.
  page.copyPicture = (path, pointer) => {
    const picture = pictures.get(path);
    if (!picture) return;
    const words = Module.HEAPU32;
    const data = picture.data;
    let at = pointer >> 2;
    for (let i = 0; i < data.length; i += 4, ++at) {
      words[at] = ((data[i + 3] << 24) | (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]) >>> 0;
    }
  };

  // --- Text -----------------------------------------------------------------------------------
  const textSurface = new OffscreenCanvas(64, 64);
  const text = textSurface.getContext('2d', { willReadFrequently: true });
  const kSingleLine = 0x20;
  const kCentre = 0x1;
  const kRight = 0x2;
  const kVCentre = 0x4;

  function font(pixels) {
    return pixels + 'px sans-serif';
  }

  function lineHeight(pixels) {
    text.font = font(pixels);
    const m = text.measureText('Hg');
    const h = (m.fontBoundingBoxAscent || 0) + (m.fontBoundingBoxDescent || 0);
    return Math.ceil(h > 0 ? h : pixels * 1.2);
  }

  page.measureText = (s, pixels) => {
    text.font = font(pixels);
    const lines = s.split('\n');
    const width = Math.max(...lines.map((l) => text.measureText(l).width));
    return { width: Math.ceil(width), height: lineHeight(pixels) * lines.length };
  };

  // Draws `s` into the rectangle of the program's bitmap, laid over what is there by coverage.
  page.drawText = (pointer, width, height, left, top, right, bottom, s, colour, flags, pixels) => {
    const w = right - left;
    const h = bottom - top;
    const x0 = Math.max(left, 0);
    const y0 = Math.max(top, 0);
    const x1 = Math.min(right, width);
    const y1 = Math.min(bottom, height);
    if (w <= 0 || h <= 0 || x1 <= x0 || y1 <= y0) return;
    if (textSurface.width < w || textSurface.height < h) {
      textSurface.width = Math.max(textSurface.width, w);
      textSurface.height = Math.max(textSurface.height, h);
    }
    const line = lineHeight(pixels);
    text.clearRect(0, 0, w, h);
    text.font = font(pixels);
    text.fillStyle = '#fff';
    text.textBaseline = 'top';
    text.textAlign = flags & kCentre ? 'center' : flags & kRight ? 'right' : 'left';
    const lines = flags & kSingleLine ? [s.replace(/\n/g, ' ')] : s.split('\n');
    const x = flags & kCentre ? w / 2 : flags & kRight ? w : 0;
    let y = flags & kVCentre ? Math.round((h - line * lines.length) / 2) : 0;
    text.save();
    text.beginPath();
    text.rect(0, 0, w, h);
    text.clip();
    for (const l of lines) {
      text.fillText(l, x, y);
      y += line;
    }
    text.restore();
    const cover = text.getImageData(x0 - left, y0 - top, x1 - x0, y1 - y0).data;
    const words = Module.HEAPU32;
    const r = (colour >>> 16) & 0xff;
    const g = (colour >>> 8) & 0xff;
    const b = colour & 0xff;
    let i = 3;
    for (let yy = y0; yy < y1; ++yy) {
      let at = (pointer >> 2) + yy * width + x0;
      for (let xx = x0; xx < x1; ++xx, ++at, i += 4) {
        const a = cover[i];
        if (a === 0) continue;
        const d = words[at];
        const k = 255 - a;
        const nr = (r * a + ((d >>> 16) & 0xff) * k + 127) / 255;
        const ng = (g * a + ((d >>> 8) & 0xff) * k + 127) / 255;
        const nb = (b * a + (d & 0xff) * k + 127) / 255;
        words[at] = ((d & 0xff000000) | (nr << 16) | (ng << 8) | nb) >>> 0;
      }
    }
  };

  // --- Boxes, the rules page, the frame's requests --------------------------------------------
  const box = document.getElementById('box');
  page.messageBox = (caption, message, question) =>
    new Promise((resolve) => {
      box.replaceChildren();
      const panel = document.createElement('div');
      panel.className = 'box';
      panel.setAttribute('aria-label', caption);
      const p = document.createElement('p');
      p.textContent = message;
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      const answer = (value) => {
        box.hidden = true;
        box.replaceChildren();
        resolve(value);
      };
      const add = (label, value) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.addEventListener('click', () => answer(value));
        buttons.append(button);
        return button;
      };
      let first;
      if (question) {
        first = add('Yes', 1);
        add('No', 0);
      } else {
        first = add('OK', 1);
      }
      panel.append(p, buttons);
      box.append(panel);
      box.hidden = false;
      box.onkeydown = (e) => {
        if (e.key === 'Escape') answer(question ? 0 : 1);
      };
      first.focus();
    });

  const rules = document.getElementById('rules');
  const rulesFrame = document.getElementById('rules-frame');
  document.getElementById('rules-close').addEventListener('click', () => {
    rules.hidden = true;
  });
  page.openRules = (url, anchor) => {
    const address = new URL(url, document.baseURI);
    if (address.origin !== location.origin) return false;
    address.hash = anchor ? encodeURIComponent(anchor) : '';
    // A new address each time, so the frame goes to the section even when the page is loaded.
    rulesFrame.src = 'about:blank';
    rulesFrame.src = address.href;
    rules.hidden = false;
    return true;
  };

  page.setTitle = (title) => {
    document.title = title;
  };
  page.toggleFullScreen = () => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (document.documentElement.requestFullscreen)
      document.documentElement.requestFullscreen().catch(() => {});
  };
  page.closed = () => {
    document.getElementById('closed').hidden = false;
  };
  document.getElementById('play-again').addEventListener('click', () => location.reload());

  // --- The canvas ------------------------------------------------------------------------------
  function deviceSize() {
    const ratio = window.devicePixelRatio || 1;
    return {
      width: Math.max(1, Math.round(window.innerWidth * ratio)),
      height: Math.max(1, Math.round(window.innerHeight * ratio)),
      ratio,
    };
  }

  let drawn = null; // the program's last picture: where it is and its size
  function draw(info) {
    const words = Module.HEAP32;
    const at = info >> 2;
    const [pixels, width, height, x, y, w, h] = words.subarray(at, at + 7);
    drawn = { pixels, width, height };
    const image = () =>
      new ImageData(
        new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, width * height * 4),
        width,
        height,
      );
    if (canvas.width !== width || canvas.height !== height) {
      // A canvas given a new size is cleared: the whole picture goes on it.
      canvas.width = width;
      canvas.height = height;
      context.putImageData(image(), 0, 0);
      return;
    }
    if (w > 0 && h > 0) context.putImageData(image(), 0, 0, x, y, w, h);
  }

  function frame(now) {
    requestAnimationFrame(frame);
    // A window moved to a screen of another pixel density may get no resize, only a new ratio.
    if (started && resizing === null && (window.devicePixelRatio || 1) !== canvasSize.ratio) {
      resizeSoon();
    }
    if (!started || framePending) return;
    framePending = true;
    call('web_frame', 'number', ['number'], [now]).then(
      (info) => {
        framePending = false;
        if (!info) return;
        const begin = performance.now();
        draw(info);
        const end = performance.now();
        if (page.timing.firstFrame === null) {
          page.timing.firstFrame = end;
          document.getElementById('loading').hidden = true;
        }
        page.timing.frames.push({ program: frameCost, put: end - begin });
        if (page.timing.frames.length > kFrameSamples) page.timing.frames.shift();
        // Once the table settles after a change it is kept, in a call of its own after the frame.
        call('web_keep_changes', null, [], []);
      },
      () => {
        framePending = false;
      },
    );
  }

  let resizing = null;
  async function resize() {
    if (!started) return;
    const size = deviceSize();
    if (size.width === canvasSize.width && size.height === canvasSize.height) return;
    canvasSize = size;
    const scale = Module._web_scale_for(size.width, size.height);
    if (!loadedScales.has(scale)) await loadScale(scale);
    await call('web_resize', null, ['number', 'number'], [size.width, size.height]);
    page.resizeDialog();
  }
  function resizeSoon() {
    clearTimeout(resizing);
    resizing = setTimeout(() => {
      resizing = null;
      resize();
    }, 50);
  }
  window.addEventListener('resize', resizeSoon);

  // --- Pointer and keys ------------------------------------------------------------------------
  let pointerId = null;
  let queuedMove = null;

  function canvasPoint(event) {
    const rect = canvas.getBoundingClientRect();
    const sx = canvas.width / Math.max(1, rect.width);
    const sy = canvas.height / Math.max(1, rect.height);
    return [
      Math.floor((event.clientX - rect.left) * sx),
      Math.floor((event.clientY - rect.top) * sy),
    ];
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (!started || !event.isPrimary || event.button !== 0 || pointerId !== null) return;
    event.preventDefault();
    pointerId = event.pointerId;
    canvas.setPointerCapture(pointerId);
    const [x, y] = canvasPoint(event);
    call('web_pointer', null, ['number', 'number', 'number'], [kPointer.down, x, y]);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerId !== pointerId) return;
    event.preventDefault();
    const [x, y] = canvasPoint(event);
    if (queuedMove) {
      queuedMove.x = x;
      queuedMove.y = y;
      return;
    }
    queuedMove = { x, y };
    queue = queue
      .then(() => {
        const move = queuedMove;
        queuedMove = null;
        return Module.ccall(
          'web_pointer',
          null,
          ['number', 'number', 'number'],
          [kPointer.move, move.x, move.y],
          { async: true },
        );
      })
      .catch((error) => console.error(error));
  });
  function release(kind, event) {
    if (event.pointerId !== pointerId) return;
    pointerId = null;
    const [x, y] = canvasPoint(event);
    call('web_pointer', null, ['number', 'number', 'number'], [kind, x, y]);
  }
  canvas.addEventListener('pointerup', (event) => release(kPointer.up, event));
  canvas.addEventListener('pointercancel', (event) => release(kPointer.cancel, event));
  canvas.addEventListener('lostpointercapture', (event) => release(kPointer.cancel, event));
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  const kProgramKeys = new Set(['Escape', 'Enter', 'ArrowUp', 'ArrowDown', 'F1', 'F2']);
  document.addEventListener('keydown', (event) => {
    if (!started || !page.tableHasKeys()) return;
    const control = event.ctrlKey || event.metaKey;
    if (!kProgramKeys.has(event.key) && !(control && /^[zyroZYRO]$/.test(event.key))) return;
    event.preventDefault();
    call(
      'web_key',
      null,
      ['string', 'number', 'number'],
      [event.key, control ? 1 : 0, event.shiftKey ? 1 : 0],
    );
  });
  page.tableHasKeys = () => document.getElementById('dialog').hidden && box.hidden && rules.hidden;

  // --- Leaving the page ------------------------------------------------------------------------
  // At once, not behind the queue: the page may be gone before a promise would run. Keeping the
  // game never waits for the player, so it may run even while a dialog waits for an answer.
  function keep() {
    if (!started) return;
    try {
      Module._web_keep();
    } catch (error) {
      console.error(error);
    }
    persist();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keep();
  });
  window.addEventListener('pagehide', keep);

  // --- For tests and links ---------------------------------------------------------------------
  page.test = {
    state: () => JSON.parse(Module.UTF8ToString(Module._web_state())),
    deal: (game, number) => call('web_deal', 'number', ['number', 'number'], [game, number]),
    command: (id) => call('web_command', null, ['number'], [id]),
    idle: () => queue.then(() => undefined),
    // How many pixels of the canvas differ from the program's last picture.
    canvasDifferences: () => {
      if (!drawn || canvas.width !== drawn.width || canvas.height !== drawn.height) return -1;
      const shown = context.getImageData(0, 0, drawn.width, drawn.height).data;
      const picture = Module.HEAPU8.subarray(
        drawn.pixels,
        drawn.pixels + drawn.width * drawn.height * 4,
      );
      let differences = 0;
      for (let i = 0; i < shown.length; i += 4) {
        if (
          shown[i] !== picture[i] ||
          shown[i + 1] !== picture[i + 1] ||
          shown[i + 2] !== picture[i + 2]
        )
          ++differences;
      }
      return differences;
    },
  };

  // --- Start-up --------------------------------------------------------------------------------
  // A first guess of the display scale, from the same rule as the program's (the table, 240 by 268
  // pixels at scale 1, and the bar, 29 high, must fit), so that the pictures are on their way
  // while the program is compiled; the program's own answer decides once it runs.
  function guessScale(size) {
    for (let s = 4; s > 1; --s)
      if (240 * s <= size.width && (268 + 29) * s <= size.height) return s;
    return 1;
  }

  const early = {
    storage: readStorage(),
    rules: fetch('help/SolitaireRules.htm')
      .then((r) => (r.ok ? r.arrayBuffer() : null))
      .then((bytes) => {
        if (bytes) place(kHelpFolder + '/SolitaireRules.htm', new Uint8Array(bytes));
      })
      .catch(() => {}),
  };
  early.pictures = fetch('skin/files.json')
    .then((r) => r.json())
    .then((files) => {
      skinFiles = files;
      return loadScale(guessScale(deviceSize()));
    });

  // One page at a time keeps the storage folder, as one copy of the desktop program runs per
  // user: a second page would write its older copy of the files over the first one's. The lock
  // is held for as long as the page lives.
  // A page being reloaded lets go of the lock a moment after the new one asks: it waits a while.
  const kClaimWaitMs = 2000;
  function claimStorage() {
    if (!navigator.locks) return Promise.resolve(true);
    const patience = new AbortController();
    const timer = setTimeout(() => patience.abort(), kClaimWaitMs);
    return new Promise((resolve) => {
      navigator.locks
        .request(kDatabase, { signal: patience.signal }, () => {
          clearTimeout(timer);
          resolve(true);
          return new Promise(() => {});
        })
        .catch(() => resolve(false));
    });
  }
  document.getElementById('try-again').addEventListener('click', () => location.reload());

  async function boot() {
    if (!(await claimStorage())) {
      document.getElementById('loading').hidden = true;
      document.getElementById('elsewhere').hidden = false;
      return;
    }
    makeFolders(kSkinFolder);
    makeFolders(kHelpFolder);
    const [stored] = await Promise.all([early.storage, early.pictures, early.rules]);
    restoreStorage(stored);
    placeWaiting();
    const size = deviceSize();
    canvasSize = size;
    const scale = Module._web_scale_for(size.width, size.height);
    if (!loadedScales.has(scale)) await loadScale(scale);
    const ok = await call('web_start', 'number', ['number', 'number'], [size.width, size.height]);
    started = true;
    if (!ok) {
      document.getElementById('loading').textContent = 'No game could be started.';
      return;
    }
    persist();
    requestAnimationFrame(frame);
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker
        .register('sw.js')
        .catch((error) => console.warn('Solvenna: no offline copy', error));
    }
  }

  window.Module = {
    locateFile: (name) => name,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onRuntimeInitialized: () => {
      boot().catch((error) => {
        console.error(error);
        document.getElementById('loading').textContent = 'Solvenna could not start: ' + error;
      });
    },
  };
})(SolvennaPage);
