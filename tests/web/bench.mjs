// Figures of the browser build on an emulated phone (390x844 CSS pixels at device pixel ratio
// 3, touch, the CPU throttled 4x through the DevTools protocol): the main thread's work per
// frame over an autoplayed level 1 (median and 95th percentile, from the game's own frame
// hooks), the time from the request to the first menu frame that takes a tap (unthrottled
// and throttled), the build's size compressed, and the memory after a long autoplay against
// after one level. It also writes phone screenshots, portrait with a notch's safe area and
// landscape. A measurement, not a test: it prints and asserts nothing.
//
//   node tests/web/bench.mjs BUILD_DIR [SHOTS_DIR] [LONG_SECONDS]
//
// LONG_SECONDS (default 120; 0 skips it) bounds the long autoplay, in wall-clock seconds.
import { readFile, readdir, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { startServer } from './server.mjs';

const buildDir = path.resolve(process.argv[2] || 'build-web');
const shotsDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
const longSeconds = Number(process.argv[4] || 120);
const puppeteer = createRequire(path.join(buildDir, 'node', 'package.json'))('puppeteer-core');
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const notch = { top: 47, bottom: 34, left: 0, right: 0 };

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};

async function open(browser, url, { throttle = 1, shape = phone, insets = null } = {}) {
  const page = await browser.newPage();
  await page.setViewport(shape);
  const cdp = await page.createCDPSession();
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  if (insets) await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  // Frame work: from the game's hook before a frame to the one after it.
  await page.evaluateOnNewDocument(() => {
    window.frameWork = [];
    window.frameStarts = [];
    let hook = null;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => hook,
      set: (m) => {
        hook = m;
        let start = 0;
        m.beforeFrame = () => {
          start = performance.now();
          if (window.frameStarts.length < 100000) window.frameStarts.push(start);
        };
        m.afterFrame = () => { if (window.frameWork.length < 100000) window.frameWork.push(performance.now() - start); };
      },
    });
  });
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  return { page, cdp, started };
}

const status = (page) => page.evaluate(() => (window.Module && Module._quorvel_status ? Module.quorvelStatus() : null));
async function until(page, test, seconds) {
  await page.waitForFunction(`(() => { const s = window.Module && Module._quorvel_status ? Module.quorvelStatus() : null;
    return s && (${test})(s); })()`, { timeout: seconds * 1000, polling: 20 });
  return status(page);
}

// Request to the first menu frame a tap would start the run from: the menu is showing and a
// tap, tried every few frames, is taken.
async function timeToTappableMenu(browser, base, throttle) {
  const { page, started } = await open(browser, base + '?accept-consent', { throttle });
  await until(page, (s) => s.phase === 'menu', 120);
  for (;;) {
    await page.touchscreen.tap(195, 600);
    const s = await until(page, (st) => st.phase === 'game' || st.frames % 5 === 0, 60);
    if (s.phase === 'game' || (await status(page)).phase === 'game') break;
  }
  const ms = Date.now() - started;
  await page.close();
  return ms;
}

async function gzipSize() {
  let total = 0;
  const rows = [];
  for (const name of await readdir(buildDir)) {
    if (!/^quorvel\.(html|js|wasm|data)$|^manifest|^sw\.js$|^icon-/.test(name)) continue;
    const size = gzipSync(await readFile(path.join(buildDir, name)), { level: 9 }).length;
    rows.push(`${name} ${(size / 1e6).toFixed(2)} MB`);
    total += size;
  }
  return { total, rows };
}

async function memory(page) {
  return page.evaluate(() => ({ wasm: Module.HEAP8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
}

const browser = await puppeteer.launch({
  executablePath: process.env.QUORVEL_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
    '--enable-precise-memory-info', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
const server = await startServer(buildDir);
const base = `http://127.0.0.1:${server.address().port}/quorvel.html`;
try {
  if (shotsDir) {
    for (const [name, shape, insets] of [
      ['web_phone_portrait.png', phone, notch],
      ['web_phone_landscape.png', { ...phone, width: 844, height: 390 }, { top: 0, bottom: 21, left: 47, right: 47 }]]) {
      const { page } = await open(browser, base + '?accept-consent', { shape, insets });
      await until(page, (s) => s.phase === 'menu' && s.frames >= 60, 120);
      await writeFile(path.join(shotsDir, name), await page.screenshot());
      const c = await page.$eval('#canvas', (e) => { const r = e.getBoundingClientRect(); return `${e.width}x${e.height} pixels in ${r.width}x${r.height} at ${r.left},${r.top}`; });
      console.log(`${name}: canvas ${c}`);
      await page.close();
    }
  }
  const size = await gzipSize();
  console.log(`compressed size ${(size.total / 1e6).toFixed(2)} MB (${size.rows.join(', ')})`);
  console.log(`request to tappable menu, unthrottled: ${await timeToTappableMenu(browser, base, 1)} ms`);
  console.log(`request to tappable menu, CPU 4x slower: ${await timeToTappableMenu(browser, base, 4)} ms`);

  for (const scale of [2, 3]) {
    const { page } = await open(browser, `${base}?accept-consent&autoplay&fixed-dt=0.0166667&render-scale=${scale}`, { throttle: 4 });
    await until(page, (s) => s.phase === 'game', 120);
    await page.evaluate(() => { window.frameWork = []; window.frameStarts = []; });
    const s = await until(page, (st) => st.levelsWon + st.levelsLost >= 1, 900);
    const work = await page.evaluate(() => window.frameWork);
    // From one frame's start to the next: the frame's whole cost, the software GPU's drawing too.
    const starts = await page.evaluate(() => window.frameStarts);
    const intervals = starts.slice(1).map((t, i) => t - starts[i]);
    const canvas = await page.$eval('#canvas', (c) => `${c.width}x${c.height}`);
    console.log(`frame work over level 1, CPU 4x slower, render scale ${scale} (${canvas}): median ${quantile(work, 0.5).toFixed(2)} ms, ` +
                `p95 ${quantile(work, 0.95).toFixed(2)} ms over ${work.length} frames (won ${s.levelsWon}); ` +
                `frame to frame: median ${quantile(intervals, 0.5).toFixed(1)} ms, p95 ${quantile(intervals, 0.95).toFixed(1)} ms`);
    if (scale === 2 && longSeconds > 0) {
      const one = await memory(page);
      const t0 = Date.now();
      // The autoplay goes on by itself; its state is read every second until the time is up.
      while (Date.now() < t0 + longSeconds * 1000) {
        await status(page);
        await new Promise((done) => setTimeout(done, 1000));
      }
      const st = await status(page);
      const long = await memory(page);
      const late = (await page.evaluate(() => window.frameWork)).slice(-600);
      console.log(`memory after level 1: wasm ${(one.wasm / 1e6).toFixed(1)} MB, JS ${(one.js / 1e6).toFixed(1)} MB; after ${longSeconds} s more ` +
                  `autoplay (${st.frames} frames, ${st.levelsWon} won): wasm ${(long.wasm / 1e6).toFixed(1)} MB, JS ${(long.js / 1e6).toFixed(1)} MB; ` +
                  `last 600 frames' work median ${quantile(late, 0.5).toFixed(2)} ms, p95 ${quantile(late, 0.95).toFixed(2)} ms`);
    }
    await page.close();
  }

} finally {
  await browser.close();
  server.close();
}
