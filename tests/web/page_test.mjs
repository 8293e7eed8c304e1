// The browser build played in headless Chromium, as a player on a phone would: the page
// reaches the menu, a tap starts the run, a held finger builds a staircase, ?autoplay wins
// level 1, and the page opened again resumes at level 2 from the progress it stored.
//
//   node tests/web/page_test.mjs BUILD_DIR [SHOTS_DIR]
//
// BUILD_DIR holds quorvel.html and node/node_modules (scripts/web makes both). Every wait is
// on the game's own state (Module.quorvelStatus()) and has a bound; the page is served on
// 127.0.0.1 only. SHOTS_DIR, when given, receives the screenshots the checks looked at.
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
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

// Waits until test(status) holds; throws with the last status seen after `seconds`.
async function waitFor(page, what, test, seconds) {
  let last = null;
  try {
    await page.waitForFunction(
      `(() => { const s = window.Module && Module._quorvel_status ? Module.quorvelStatus() : null;
                return s && (${test.toString()})(s) ? s : false; })()`,
      { timeout: seconds * 1000, polling: 50 });
    return await status(page);
  } catch (e) {
    last = await status(page).catch(() => null);
    throw new Error(`${what}: not within ${seconds} s (last state ${JSON.stringify(last)}; ${e.message.split('\n')[0]})`);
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

// The share of the canvas's pixels that are the bricks' warm orange, from a screenshot
// decoded by the browser itself (no image library needed).
async function orangeShare(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let orange = 0;
    for (let i = 0; i < d.length; i += 4) {
      const [r, gr, b] = [d[i], d[i + 1], d[i + 2]];
      if (r > 170 && gr > 80 && gr < 190 && b < 90 && r - gr > 50) orange++;
    }
    return orange / (d.length / 4);
  }, png.toString('base64'));
}

async function shot(page, name) {
  const box = await canvasBox(page);
  const png = await page.screenshot({ clip: box });
  if (shotsDir) await writeFile(path.join(shotsDir, name), png);
  return png;
}

async function launch(profile) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required', '--mute-audio'];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  try {
    return await puppeteer.launch({ executablePath: chromium, args, headless: true, userDataDir: profile, timeout: 30000 });
  } catch (e) {
    throw new Error(`Chromium (${chromium}) could not start: ${e.message.split('\n')[0]}`);
  }
}

async function openPage(browser, url, errors, shape = viewport) {
  const page = await browser.newPage();
  await page.setViewport(shape);
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' && !/favicon/.test(m.text())) errors.push(m.text());
  });
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  return { page, started };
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
    let { page, started } = await openPage(browser, base + '?fixed-dt=0.0166667', errors);
    // A first visit asks for consent on the loading screen: the test accepts as a player would.
    let s = await waitFor(page, 'the consent dialog shows', (st) => st.dialogButton, 90);
    console.log(`consent dialog ${Date.now() - started} ms after the page was asked for`);
    await shot(page, 'web_consent.png');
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
