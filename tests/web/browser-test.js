// The browser build played in headless Chromium, as a child would on a tablet: touches on
// the canvas, a microphone that says "yes" (a fake capture device fed from a WAV file), and a
// reload that must keep what was saved. Also measures the page (--bench).
//   node browser-test.js PLAYWRIGHT_DIR SITE_DIR YES_WAV WORK_DIR [--bench]
// Prints one line per check and "N passed, N failed" last; exits non-zero when any failed.
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [playwrightDir, site, yesWav, work] = process.argv.slice(2, 6);
const bench = process.argv.includes('--bench');
const { chromium } = require(path.join(playwrightDir, 'node_modules', 'playwright-core'));
const RoomShown = 'Window: the main room is on screen';

// The distinct colours of a PNG screenshot (8-bit RGB or RGBA, not interlaced).
function countColours(png) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString('ascii', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('screenshot: unexpected PNG form');
      channels = { 2: 3, 6: 4 }[body[9]];
    } else if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(stride * height), colours = new Set();
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0, b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a; else if (filter === 2) v += b; else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + x] = v & 255;
    }
    for (let x = 0; x < width; x++) {
      const i = y * stride + x * channels;
      colours.add((out[i] << 16) | (out[i + 1] << 8) | out[i + 2]);
    }
  }
  return colours.size;
}

// The saved store's rows, read by Python's sqlite3 from the bytes of the page's file.
function readStore(bytes, name) {
  const file = path.join(work, name);
  fs.writeFileSync(file, Buffer.from(bytes));
  const rows = execFileSync('python3', ['-c',
    'import json,sqlite3,sys\n' +
    'db=sqlite3.connect(sys.argv[1])\n' +
    'print(json.dumps({k: v for k, v in db.execute("select key, value from prefs")}))', file]);
  return JSON.parse(rows.toString());
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, '..', '..', 'scripts', 'web-serve.py'), site, '0'],
                         { stdio: ['ignore', 'pipe', 'ignore'] });
    server.stdout.once('data', (line) => resolve({ server, address: line.toString().trim() }));
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

async function main() {
  fs.mkdirSync(work, { recursive: true });
  const { server, address } = await serve();
  const args = ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
    '--use-file-for-fake-audio-capture=' + yesWav, '--autoplay-policy=no-user-gesture-required',
    '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(), headless: true, args });
  const results = [];
  const check = (name, ok, detail) => {
    results.push(ok);
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  };
  try {
    const context = await browser.newContext({ viewport: { width: 412, height: 800 }, deviceScaleFactor: 2,
                                               hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const log = [];
    let shownAt = null;
    const waiters = [];
    page.on('console', (m) => {
      const text = m.text();
      log.push(text);
      if (text.includes(RoomShown) && shownAt === null) shownAt = Date.now();
      for (const w of waiters.slice()) if (w.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(text); }
    });
    page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
    const heard = (pattern, seconds) => new Promise((resolve, reject) => {
      if (log.some((t) => pattern.test(t))) return resolve(true);
      const w = { test: (t) => pattern.test(t), resolve: () => { clearTimeout(timer); resolve(true); } };
      const timer = setTimeout(() => { waiters.splice(waiters.indexOf(w), 1); resolve(false); }, seconds * 1000);
      waiters.push(w);
    });
    let bytes = 0;
    page.on('requestfinished', async (request) => {
      try { const s = await request.sizes(); bytes += s.responseBodySize + s.responseHeadersSize; } catch (e) {}
    });
    const where = (name) => page.evaluate((n) => Module.ccall('zandor_where', 'string', ['string'], [n]), name);
    // A touch at an object's centre, through the canvas as the browser delivers it.
    const touch = async (name) => {
      const at = await where(name);
      if (!at) return false;
      const [x, y] = at.split(' ').map(Number);
      const box = await page.locator('#canvas').boundingBox();
      const scale = Math.min(box.width / 720, box.height / 1280);
      await page.touchscreen.tap(box.x + (box.width - 720 * scale) / 2 + x * scale,
                                 box.y + (box.height - 1280 * scale) / 2 + y * scale);
      return true;
    };
    const until = async (test, seconds) => {
      for (let i = 0; i < seconds * 10; i++) { if (await test()) return true; await page.waitForTimeout(100); }
      return false;
    };

    const started = Date.now();
    await page.goto(address);
    const shown = await heard(new RegExp(RoomShown), 90);
    const loadSeconds = shown ? (shownAt - started) / 1000 : null;
    check('the page loads and shows the main room', shown, shown ? `${loadSeconds.toFixed(2)} s` : log.slice(-5).join(' | '));
    if (!shown) throw new Error('no main room');
    await page.waitForTimeout(1500);
    const colours = countColours(await page.screenshot());
    check('the main room is drawn in many colours', colours >= 500, `${colours} colours`);

    if (bench) {
      await page.waitForTimeout(10000);
      const times = (await page.evaluate(() => Module.ccall('zandor_frame_times', 'string', [], []))).split(' ').map(Number).sort((a, b) => a - b);
      const median = times[Math.floor(times.length / 2)];
      const transferred = bytes / 1e6;
      const row = (what, figure, goal, ok) => console.log(`| ${what} | ${figure} | ${goal} | ${ok ? 'met' : 'MISSED'} |`);
      console.log('| What | Figure | Goal | Verdict |\n|---|---|---|---|');
      row('Page: load start to the main room on screen', `${loadSeconds.toFixed(2)} s`, '≤ 3 s', loadSeconds <= 3);
      row('Page: transferred, compressed', `${transferred.toFixed(1)} MB`, '≤ 25 MB', transferred <= 25);
      row(`Page: main-room frame, median of ${times.length}`, `${median.toFixed(2)} ms`, '≤ 8 ms', median <= 8);
    }

    const opened = await touch('barSocial') && await until(async () => (await where('btnChatBike')) !== '', 5);
    check('a touch on the social bar opens the chat topics', opened);
    // The bike chat asks "Can you ride a bike?"; the microphone answers yes and the yes branch follows.
    log.length = 0; // from here on, only what the chat brings
    const started_chat = opened && await touch('btnChatBike');
    const heardYes = started_chat && await heard(/^OnFinalResult yes/i, 40);
    const yesBranch = heardYes && await heard(/Always wear a helmet/, 15);
    check('a question answered yes by the microphone goes on as a spoken yes', yesBranch, yesBranch ? '' :
          heardYes ? 'heard yes, no yes branch' : log.filter((t) => /Result|ONERROR|Recording|Sphinx|microphone/i.test(t)).slice(-6).join(' | '));

    // "Do you want to talk about something else?": the pet listens again, and the child taps
    // "no" (the microphone would say yes once more, and another topic would begin). Only
    // what comes after the yes branch counts: the chat's start also logs an end, the old chat's.
    log.length = 0;
    const listening = yesBranch && await heard(/^OnMultipleChoiceRequest/, 20) &&
      await until(async () => (await where('btnAnswerNo')) !== '', 5);
    const tappedNo = listening && await touch('btnAnswerNo');
    const ended = tappedNo && await heard(/talk about bikes again soon/, 15) && await heard(/^OnDialogueFinished/, 15);
    check('the pet listens to its second question and a tapped "no" ends the chat', ended,
          ended ? '' : !listening ? 'no listening after the second question' : 'no end after the tap: ' + log.slice(-4).join(' | '));

    // What was saved survives a reload: the chat's reward and the needs.
    // The chat's end pays its experience: the star lands on the level bar 1.5 s later.
    await page.waitForTimeout(4000);
    const savedBefore = await page.evaluate(() => Module.savedCount || 0);
    const before = readStore(await page.evaluate(() => Array.from(FS.readFile('/save/prefs.sqlite3'))), 'before.sqlite3');
    fs.writeFileSync(path.join(work, 'console-before-reload.log'), log.join('\n') + '\n');
    const errors = log.filter((t) => t.startsWith('pageerror'));
    check('the page plays without a script or WebAssembly error', errors.length === 0,
          errors.length ? `${errors.length} errors, the first: ${errors[0]}` : '');
    // The page is left: what IndexedDB holds now is all a later visit gets.
    await page.goto(address + 'manifest.json');
    const stored = await page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('/save');
      open.onerror = () => resolve(null);
      open.onsuccess = () => {
        try {
          const get = open.result.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/save/prefs.sqlite3');
          get.onsuccess = () => resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
          get.onerror = () => resolve(null);
        } catch (e) { resolve(null); }
      };
    }));
    const kept = stored ? readStore(stored, 'stored.sqlite3') : {};
    // A first start saves every need at 0 and no experience: only a finished chat changes them.
    const earned = parseFloat(before.PlayerLevel) > 0 && parseFloat(before.StatusSocial) > 0;
    check('the finished chat earned experience and raised the social need', earned,
          `experience ${before.PlayerLevel}, social ${before.StatusSocial}`);
    const wanted = ['StatusSocial', 'StatusHunger', 'StatusBathroom', 'StatusFun', 'TimeUpdatedStatus', 'PlayerLevel'];
    const missing = wanted.filter((k) => !(k in kept));
    const changed = wanted.filter((k) => k in kept && (/^Status/.test(k)
      ? Math.abs(parseFloat(kept[k]) - parseFloat(before[k])) > 0.05 * Math.max(1, Math.abs(parseFloat(before[k])))
      : k === 'PlayerLevel' && String(kept[k]) !== String(before[k])));
    check('the saved needs, their stamp and the experience are in IndexedDB once the page is left',
          savedBefore > 0 && stored !== null && !missing.length && !changed.length,
          `saved ${savedBefore} times; ` + (stored === null ? 'no stored file' :
          `social ${kept.StatusSocial}, stamp ${kept.TimeUpdatedStatus}, experience ${kept.PlayerLevel}`) +
          (missing.length ? `; missing ${missing}` : '') + (changed.length ? `; changed ${changed}` : ''));
    log.length = 0;
    shownAt = null;
    await page.goto(address);
    const again = await heard(new RegExp(RoomShown), 90);
    await page.waitForTimeout(1500);
    const after = again ? readStore(await page.evaluate(() => Array.from(FS.readFile('/save/prefs.sqlite3'))), 'after.sqlite3') : {};
    const lost = wanted.filter((k) => !(k in after));
    // The reloaded game's own store: the experience exactly as saved, the social need as saved
    // less what the few seconds away took from it, not back at a first start's 0.
    const experienceKept = String(after.PlayerLevel) === String(before.PlayerLevel);
    const socialKept = parseFloat(after.StatusSocial) > 0 &&
      Math.abs(parseFloat(after.StatusSocial) - parseFloat(before.StatusSocial)) <= 0.05 * Math.max(1, parseFloat(before.StatusSocial));
    check('after a reload the game plays on the saved needs and experience', again && !lost.length && experienceKept && socialKept,
          `experience ${before.PlayerLevel} -> ${after.PlayerLevel}, social ${before.StatusSocial} -> ${after.StatusSocial}` +
          (lost.length ? `; missing ${lost}` : ''));
    fs.writeFileSync(path.join(work, 'console.log'), log.join('\n') + '\n');

    // With the network gone, the service worker's copy of the site still plays, on the same save.
    const worker = await page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then(() => true), new Promise((r) => setTimeout(() => r(false), 30000))]));
    await context.setOffline(true);
    log.length = 0;
    shownAt = null;
    let offlineShown = false, offlineAfter = {};
    try {
      await page.goto(address);
      offlineShown = await heard(new RegExp(RoomShown), 90);
      if (offlineShown) offlineAfter = readStore(await page.evaluate(() => Array.from(FS.readFile('/save/prefs.sqlite3'))), 'offline.sqlite3');
    } catch (e) { log.push('offline: ' + e.message); }
    await context.setOffline(false);
    check('with no network a reload still plays the main room, on the saved experience', worker && offlineShown &&
          String(offlineAfter.PlayerLevel) === String(before.PlayerLevel),
          !worker ? 'no service worker became active' : !offlineShown ? log.slice(-3).join(' | ') :
          `experience ${offlineAfter.PlayerLevel}`);
  } catch (e) {
    check('the browser run', false, e.message);
  } finally {
    await browser.close();
    server.kill();
  }
  const failed = results.filter((r) => !r).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}
main();
