// The browser build played in headless Chromium, as a player on a phone would: the page
// reaches the menu, the sound waits for the first tap, a tap starts the run, a held finger
// builds a staircase, ?autoplay wins level 1, and the page opened again resumes at level 2
// from the progress it stored. Then the phone's habits: a level won by touches alone, a
// second finger that changes nothing, a touch the system cancels, a hidden page that stops
// and stores, a lost WebGL context given back, storage refused, a second visit offline, a
// new build that replaces the old one whole.
//
//   node tests/web/page_test.mjs BUILD_DIR [SHOTS_DIR]
//
// BUILD_DIR holds quorvel.html and node/node_modules (scripts/web makes both). Every wait is
// on the game's own state (Module.quorvelStatus()) and has a bound; the page is served on
// 127.0.0.1 only. SHOTS_DIR, when given, receives the screenshots the checks looked at.
import { copyFile, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startServer } from './server.mjs';

const buildDir = path.resolve(process.argv[2] || 'build-web');
const shotsDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
const chromium = process.env.QUORVEL_CHROMIUM || '/usr/bin/chromium';
const puppeteer = createRequire(path.join(buildDir, 'node', 'package.json'))('puppeteer-core');

// A phone's shape at one pixel per point: the software renderer keeps up at this size.
const viewport = { width: 405, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const smallViewport = { ...viewport, width: 225, height: 400 };

let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

async function status(page) {
  return page.evaluate(() => (window.Module && Module._quorvel_status ? Module.quorvelStatus() : null));
}

// Waits until test(status) holds, reading the state every 50 ms; throws with the last state
// seen after `seconds`. (Polled from here, not with a function waiting in the page: a page
// whose service worker has just changed hands does not always answer one.)
async function waitFor(page, what, test, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const last = await status(page).catch(() => null);
    if (last && test(last)) return last;
    if (Date.now() > deadline) throw new Error(`${what}: not within ${seconds} s (last state ${JSON.stringify(last)})`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// The canvas's box in page pixels.
async function canvasBox(page) {
  return page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

// A point of the game's screen (pixels from the bottom left) as a point of the page.
async function pagePoint(page, [x, y]) {
  return page.$eval('#canvas', (c, px, py) => {
    const r = c.getBoundingClientRect();
    return [r.left + (px / c.width) * r.width, r.top + ((c.height - py) / c.height) * r.height];
  }, x, y);
}

// The share of a screenshot's pixels that pass a test of their colour, decoded by the browser
// itself (no image library needed).
async function colourShare(page, png, test) {
  return page.evaluate(async (b64, testText) => {
    const pass = new Function('r', 'g', 'b', `return ${testText};`);
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let passed = 0;
    for (let i = 0; i < d.length; i += 4) if (pass(d[i], d[i + 1], d[i + 2])) passed++;
    return passed / (d.length / 4);
  }, png.toString('base64'), test);
}

// The bricks' warm orange; anything but black (a picture was drawn at all).
const orangeShare = (page, png) => colourShare(page, png, 'r > 170 && g > 80 && g < 190 && b < 90 && r - g > 50');
const drawnShare = (page, png) => colourShare(page, png, 'Math.max(r, g, b) > 40');

async function shot(page, name) {
  const box = await canvasBox(page);
  const png = await page.screenshot({ clip: box });
  if (shotsDir) await writeFile(path.join(shotsDir, name), png);
  return png;
}

async function launch(profile) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  try {
    return await puppeteer.launch({ executablePath: chromium, args, headless: true, userDataDir: profile, timeout: 30000 });
  } catch (e) {
    throw new Error(`Chromium (${chromium}) could not start: ${e.message.split('\n')[0]}`);
  }
}

async function openPage(browser, url, errors, shape = viewport, prepare = null) {
  const page = await browser.newPage();
  await page.setViewport(shape);
  if (prepare) await prepare(page);
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' && !/favicon/.test(m.text())) errors.push(`${url}: ${m.text()}`);
  });
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  return { page, started };
}

// A phone's browser holds sound back until the player has touched the page; headless Chromium
// lets it play at once. This gives the page's audio contexts the phone's rule: made suspended,
// and resumed only after a gesture (before one, resuming does nothing, as on a phone).
function lockSoundLikeAPhone() {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() {
      return navigator.userActivation.hasBeenActive ? super.resume() : new Promise(() => {});
    }
  };
}

// A test of the state (waitFor runs it in the page, so it carries its numbers with it).
const framesPast = (n) => new Function('st', `return st.frames >= ${n};`);

async function pageState(page) {
  return page.evaluate(() => (window.Module && Module.pageState ? Module.pageState() : null));
}

// Waits for `count` of the browser's animation frames (not the game's, which may be held).
async function animationFrames(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    let seen = 0;
    const tick = () => (++seen >= n ? done() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), count);
}

// The page's own touches at exact game frames: before each of the game's frames, the touches
// planned for it are dispatched on the canvas as DOM touch events, so a run plays the same
// however fast the software renderer draws. Planned by window.planTouches (frames counted
// from the frame the run started in); every vibration is kept with the frame it came in.
function frameTouches() {
  const plan = [];
  let startedAt = -1;
  window.buzzes = [];
  navigator.vibrate = (ms) => { window.buzzes.push({ ms, frame: Module.quorvelStatus().frames }); return true; };
  window.planTouches = (steps) => plan.push(...steps);
  // A touch of finger `id`; `others` are the fingers that stay down meanwhile.
  const fire = ({ type, at: [x, y], id = 7, others = [] }) => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    const finger = (n, [fx, fy]) => new Touch({ identifier: n, target: canvas, clientX: r.left + fx * r.width, clientY: r.top + fy * r.height });
    const t = finger(id, [x, y]);
    const down = others.map(([n, at]) => finger(n, at));
    const touches = type === 'touchend' ? down : [...down, t];
    canvas.dispatchEvent(new TouchEvent(type, { touches, targetTouches: touches, changedTouches: [t], bubbles: true, cancelable: true }));
  };
  // The game calls Module.beforeFrame before each of its frames; Module is the page's own.
  let hook = null;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => hook,
    set: (module) => {
      hook = module;
      module.beforeFrame = () => {
        if (!plan.length) return;
        const s = module.quorvelStatus();
        if (startedAt < 0 && s.phase === 'game') startedAt = s.frames - 1;
        while (startedAt >= 0 && plan.length && startedAt + plan[0].frame <= s.frames) fire(plan.shift());
      };
    },
  });
}

// Level 1 by touches alone, with a second finger that changes nothing: a tap of the finger
// starts the run; then the holds of the autopilot's winning run (a recording of `quorvel --autoplay --level 0 --fixed-dt 1/60`),
// held for the same frames, climb the wall and the end zone's blocks. A phone's browser
// vibrates on every step, through the game's haptic gate: never twice within 0.125 s.
async function touchOnly(browser, base, errors) {
  const android = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36';
  const { page } = await openPage(browser, base + '?accept-consent&level=0&fixed-dt=0.0166667', errors, viewport, async (p) => {
    await p.setUserAgent(android);
    await p.evaluateOnNewDocument(frameTouches);
  });
  await waitFor(page, 'the menu shows', (st) => st.phase === 'menu' && st.frames >= 2, 90);
  const at = [0.5, 0.62];
  // Halfway up the wall a second finger lands and lifts: were it taken for the first, or its
  // lift for the first's, the figure would stop climbing and hit the wall.
  const other = [0.25, 0.3];
  await page.evaluate((point, second) => window.planTouches([
    { frame: 237, type: 'touchstart', at: point },
    { frame: 243, type: 'touchstart', at: second, id: 8, others: [[7, point]] },
    { frame: 249, type: 'touchend', at: second, id: 8, others: [[7, point]] },
    { frame: 258, type: 'touchend', at: point },
    { frame: 554, type: 'touchstart', at: point }, { frame: 669, type: 'touchend', at: point }]), at, other);
  await tapToStart(page, at);
  const s = await waitFor(page, 'the run ends', (st) => st.levelsWon + st.levelsLost >= 1, 240);
  check(s.levelsWon === 1 && s.deaths === 0, 'touches alone won level 1', JSON.stringify(s));
  const buzzes = await page.evaluate(() => window.buzzes);
  const closest = buzzes.slice(1).reduce((least, b, i) => Math.min(least, b.frame - buzzes[i].frame), Infinity);
  check(buzzes.length >= 3 && closest >= 7, 'the steps buzzed, through the haptic gate',
        `${buzzes.length} buzzes, closest ${closest} frames apart`);
  await page.close();
}

// While the menu is still fading in, a tap is swallowed (a person taps again): taps until the
// run starts, a bounded number of times, half a second of the game's frames apart.
async function tapToStart(page, [x, y] = [0.5, 0.62]) {
  const box = await canvasBox(page);
  for (let tries = 0; ; ++tries) {
    if (tries === 20) throw new Error('20 taps did not start the run');
    const tappedAt = (await status(page)).frames;
    await page.touchscreen.tap(box.x + box.width * x, box.y + box.height * y);
    const s = await waitFor(page, 'the run starts or half a second of frames passes',
                            new Function('st', `return st.phase === 'game' || st.frames >= ${tappedAt + 30};`), 60);
    if (s.phase === 'game') return s;
  }
}

// A touch point for the DevTools protocol, in page pixels.
const point = (box, x, y, id) => ({ x: box.x + box.width * x, y: box.y + box.height * y, id });

// A run on a phone: a touch the system cancels is a release, a hidden page stops and stores its progress and comes back where it was, and a
// lost WebGL context is waited out and drawn with again.
async function phoneHabits(browser, base, errors) {
  const { page } = await openPage(browser, base + '?accept-consent&fixed-dt=0.0166667', errors);
  const cdp = await page.createCDPSession();
  const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  await waitFor(page, 'the menu shows', (st) => st.phase === 'menu' && st.frames >= 2, 90);
  const box = await canvasBox(page);
  const first = point(box, 0.5, 0.62, 1);
  await tapToStart(page);
  await waitFor(page, 'bricks are carried', (st) => st.bricks >= 5, 30);
  await touch('touchStart', [first]);
  await waitFor(page, 'a held finger builds', (st) => st.pressed && st.steps >= 1, 30);
  await touch('touchCancel', []);
  const cancelled = await waitFor(page, 'a cancelled touch lets go', (st) => !st.pressed, 30);
  check(!cancelled.pressed, 'a touch the system cancelled was a release', JSON.stringify(cancelled));

  // Hidden: no frames, no game time, no sound, and the progress is stored.
  const synced = (await page.evaluate(() => Module.dataSync.done));
  const before = await page.evaluate(() => {
    for (const [key, value] of [['visibilityState', 'hidden'], ['hidden', true]])
      Object.defineProperty(document, key, { configurable: true, get: () => value });
    document.dispatchEvent(new Event('visibilitychange'));
    return Module.quorvelStatus();
  });
  await page.waitForFunction((n) => Module.dataSync.done > n, { timeout: 15000, polling: 50 }, synced)
    .catch(() => check(false, 'a hidden page stored the progress'));
  await animationFrames(page, 30);
  const hidden = await status(page);
  check(hidden.frames <= before.frames + 1, 'a hidden page runs no frames', `${before.frames} -> ${hidden.frames}`);
  const silent = (await pageState(page)).sound;
  check(silent !== 'running', 'a hidden page is silent', silent);
  await page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const back = await waitFor(page, 'the page plays on when shown', framesPast(hidden.frames + 30), 60);
  check(back.phase === 'game' && back.levelsStarted === hidden.levelsStarted && back.deaths === hidden.deaths,
        'the run went on where it was', JSON.stringify(back));

  // The WebGL context lost and given back: the run goes on and the picture comes back.
  await page.evaluate(() => {
    window.loseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await animationFrames(page, 10);
  const lost = await status(page);
  await animationFrames(page, 20);
  check((await status(page)).frames === lost.frames, 'a lost context holds the frames');
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => Module.pageState().gpuRestores === 1, { timeout: 15000, polling: 50 });
  const restored = await waitFor(page, 'the run goes on after the context came back', framesPast(lost.frames + 30), 60);
  check(restored.phase !== 'menu' && restored.levelsStarted === 1, 'the run outlived the lost context', JSON.stringify(restored));
  const drawn = await drawnShare(page, await shot(page, 'web_context_restored.png'));
  check(drawn > 0.9, 'the picture came back with the context', `drawn share ${drawn.toFixed(3)}`);
  await page.close();
}

// A browser that keeps nothing (its IndexedDB refused, as private windows may): the game plays
// on, and says its progress will not be kept.
async function refusedStorage(browser, base, errors) {
  const { page } = await openPage(browser, base + '?accept-consent&fixed-dt=0.0166667', errors, viewport, (p) =>
    p.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined })));
  await waitFor(page, 'the menu shows without storage', (st) => st.phase === 'menu' && st.frames >= 2, 90);
  const s = await tapToStart(page);
  const note = await page.$eval('#note', (n) => n.textContent);
  check(/will not be kept/.test(note) && (await pageState(page)).storageKept === false,
        'without storage the game plays and says progress will not be kept', `${JSON.stringify(s)} "${note}"`);
  if (shotsDir) await writeFile(path.join(shotsDir, 'web_no_storage.png'), await page.screenshot());
  await page.close();
}

// A second visit without the network: the first visit's service worker kept the build, and
// the page loads and plays from it. (Its own server, so its own origin and worker; stopped
// before the second visit, so nothing can come from the network.)
async function offlineVisit(browser, errors) {
  const server = await startServer(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/quorvel.html?accept-consent&fixed-dt=0.0166667`;
  let { page } = await openPage(browser, url, errors);
  await waitFor(page, 'the menu shows online', (st) => st.phase === 'menu', 90);
  const kept = await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length === 7;
  }, { timeout: 30000, polling: 100 }).then(() => true, () => false);
  check(kept, 'the first visit kept the build for offline');
  await page.close();
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  ({ page } = await openPage(browser, url, errors));
  await waitFor(page, 'the menu shows offline', (st) => st.phase === 'menu' && st.frames >= 2, 90);
  const s = await tapToStart(page);
  check(s.phase === 'game', 'a second visit without the network plays', JSON.stringify(s));
  await page.close();
}

// A new build on the server: the next visit still plays the old one whole (from its copy)
// while the new one is fetched beside it, and the visit after that is the new build's. The
// new build here is the old one with a mark in its page and its worker's build name changed.
async function newBuild(browser, errors) {
  const root = await mkdtemp(path.join(tmpdir(), 'quorvel-build-'));
  const names = ['quorvel.html', 'quorvel.js', 'quorvel.wasm', 'quorvel.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'sw.js'];
  for (const name of names) await copyFile(path.join(buildDir, name), path.join(root, name));
  const server = await startServer(root);
  const url = `http://127.0.0.1:${server.address().port}/quorvel.html?accept-consent&fixed-dt=0.0166667`;
  const visit = async (what) => {
    const { page } = await openPage(browser, url, errors);
    await waitFor(page, `the menu shows (${what})`, (st) => st.phase === 'menu' && st.frames >= 2, 90);
    const seen = await page.evaluate(async () => ({ marked: document.documentElement.outerHTML.includes('build two'),
                                                     copies: (await caches.keys()).length }));
    return { page, seen };
  };
  try {
    let { page } = await visit('first build');
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length === 7 &&
             (await navigator.serviceWorker.getRegistration()).active !== null;
    }, { timeout: 30000, polling: 100 });
    await page.close();
    const html = await readFile(path.join(root, 'quorvel.html'), 'utf8');
    await writeFile(path.join(root, 'quorvel.html'), html.replace('</body>', '<!-- build two --></body>'));
    const sw = await readFile(path.join(root, 'sw.js'), 'utf8');
    await writeFile(path.join(root, 'sw.js'), sw.replace(/const BUILD = '([^']*)'/, "const BUILD = '$1-two'"));
    let seen;
    ({ page, seen } = await visit('new build on the server'));
    check(!seen.marked, 'the visit after a new build still plays the old one, whole', JSON.stringify(seen));
    // The browser looks for a new worker when it likes; here it is asked to look now.
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    // The new build is fetched whole and takes over once this visit has loaded: one copy left.
    const replaced = await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0].endsWith('-two');
    }, { timeout: 30000, polling: 100 }).then(() => true, () => false);
    check(replaced, 'the new build replaced the old copy');
    await page.close();
    ({ page, seen } = await visit('the next visit'));
    check(seen.marked, 'the next visit is the new build', JSON.stringify(seen));
    await page.close();
  } finally {
    server.closeAllConnections();
    server.close();
    await rm(root, { recursive: true, force: true });
  }
}

async function main() {
  const profile = await mkdtemp(path.join(tmpdir(), 'quorvel-chromium-'));
  const server = await startServer(buildDir);
  const base = `http://127.0.0.1:${server.address().port}/quorvel.html`;
  const browser = await launch(profile);
  const errors = [];
  try {
        // The menu.
    // Fixed frame times here too: however slowly the software renderer draws, the figure has
    // not run far between two of the test's steps.
    let { page, started } = await openPage(browser, base + '?fixed-dt=0.0166667', errors, viewport,
                                           (p) => p.evaluateOnNewDocument(lockSoundLikeAPhone));
    // A first visit asks for consent on the loading screen: the test accepts as a player would.
    let s = await waitFor(page, 'the consent dialog shows', (st) => st.dialogButton, 90);
    console.log(`consent dialog ${Date.now() - started} ms after the page was asked for`);
    await shot(page, 'web_consent.png');
    const locked = await page.waitForFunction(() => Module.pageState().sound === 'suspended', { timeout: 10000, polling: 50 })
      .then(() => true, () => false);
    check(locked, 'the sound waits for the first tap', JSON.stringify(await pageState(page)));
    // While the loading screen is still fading in, a tap is swallowed (as it is for a person,
    // who taps again): tap until the dialog has gone, a bounded number of times, giving each
    // tap half a second of the game's frames (not of the clock: a loaded machine draws slowly).
    for (let tries = 0; s.dialogButton; ++tries) {
      if (tries === 20) throw new Error(`the consent dialog stays after 20 taps (last state ${JSON.stringify(s)})`);
      await page.touchscreen.tap(...(await pagePoint(page, s.dialogButton)));
      const tappedAt = s.frames;
      s = await waitFor(page, 'the dialog closes or half a second of frames passes',
                        new Function('st', `return !st.dialogButton || st.frames >= ${tappedAt + 30};`), 60);
    }
    const unlocked = await page.waitForFunction(() => Module.pageState().sound === 'running', { timeout: 10000, polling: 50 })
      .then(() => true, () => false);
    check(unlocked, 'the first tap started the sound', JSON.stringify(await pageState(page)));
    s = await waitFor(page, 'the menu shows', (st) => st.phase === 'menu' && st.frames >= 2, 90);
    console.log(`first menu frame ${Date.now() - started} ms after the page was asked for`);
    check(s.currentLevel === 0, 'a first visit starts at level 1', JSON.stringify(s));
    const box = await canvasBox(page);
    check(box.height / box.width > 1.7 && box.height / box.width < 1.8, 'the canvas is portrait 9:16', JSON.stringify(box));
    const before = await orangeShare(page, await shot(page, 'web_menu.png'));

    // A tap of a finger beside the buttons starts the run (the mouse holds, below: both are
    // the one pointer).
    const cx = box.x + box.width / 2, cy = box.y + box.height * 0.62;
    await page.touchscreen.tap(cx, cy);
    s = await waitFor(page, 'a tap starts the run', (st) => st.phase === 'game', 30);
    check(s.levelsStarted === 1, 'the tap started one run', JSON.stringify(s));

    // Holding builds: steps stand under the figure, bricks are spent, and the picture shows
    // more of the bricks' orange than the menu did.
    // A press with fewer bricks than steps asked for lets go when they run out; the first row
    // on the path gives enough for three.
    await waitFor(page, 'bricks are carried', (st) => st.bricks >= 5, 30);
    await page.mouse.move(cx, cy);
    await page.mouse.down();
    s = await waitFor(page, 'a hold builds steps', (st) => st.pressed && st.steps >= 3, 30);
    const built = s;
    const during = await orangeShare(page, await shot(page, 'web_hold.png'));
    await page.mouse.up();
    check(built.steps >= 3, 'a held finger built a staircase', JSON.stringify(built));
    check(during > before, 'the staircase shows on the page', `orange share ${before.toFixed(4)} -> ${during.toFixed(4)}`);
    await page.close();

    // The autopilot wins level 1 in the same browser profile, and the win is stored. Fixed
    // frame times make its run the same at any frame rate; a smaller page makes frames cheap.
    ({ page, started } = await openPage(browser, base + '?autoplay&fixed-dt=0.0166667', errors, smallViewport));
    s = await waitFor(page, 'the autopilot wins level 1 and goes on', (st) => st.levelsWon >= 1 && st.currentLevel >= 1, 300);
    console.log(`level 1 won ${((Date.now() - started) / 1000).toFixed(1)} s after loading, ${s.frames} frames`);
    check(s.levelsLost === 0 && s.currentLevel === 1, 'the autopilot won level 1 at the first try', JSON.stringify(s));
    await page.waitForFunction(() => !Module.dataSync.running && Module.dataSync.done > 0, { timeout: 15000, polling: 50 });
    check((await page.evaluate(() => Module.dataSync.failed)) === 0, 'progress reached the browser storage');
    await shot(page, 'web_won.png');
    await page.close();

    // Opened again: the stored progress is read back.
    ({ page } = await openPage(browser, base, errors));
    s = await waitFor(page, 'the menu shows again', (st) => st.phase === 'menu' && st.frames >= 2, 90);
    check(s.currentLevel === 1, 'a new visit resumes at level 2', JSON.stringify(s));
    await shot(page, 'web_resumed.png');
    await page.close();
    await touchOnly(browser, base, errors);
    await phoneHabits(browser, base, errors);
    await refusedStorage(browser, base, errors);
    await offlineVisit(browser, errors);
    await newBuild(browser, errors);
    check(errors.length === 0, 'the page reported no errors', errors.join(' | '));
  } finally {
    await browser.close();
    server.close();
    await rm(profile, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (e) {
  failures++;
  console.log(`FAIL ${e.message}`);
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
