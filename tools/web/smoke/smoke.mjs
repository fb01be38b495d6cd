// The web build in headless Chromium, as a phone would show it (390 x 844 points, 3x
// density, touch): waits for the first frame, taps the gallery's vibration switch, reloads
// and finds the switch as it was left, then turns the phone. Screenshots land in
// FOLDER/smoke/. Usage: node tools/web/smoke/smoke.mjs FOLDER
// Chromium is taken from QUILLON_CHROMIUM or from PATH (chromium, chromium-browser).
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const folder = resolve(process.argv[2] ?? 'build-web');
const shots = join(folder, 'smoke');
mkdirSync(shots, { recursive: true });

function findChromium() {
  if (process.env.QUILLON_CHROMIUM) return process.env.QUILLON_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no Chromium found: install chromium or set QUILLON_CHROMIUM to its path');
}

let passed = 0;
let failed = 0;
function check(what, ok, detail = '') {
  if (ok) passed += 1;
  else failed += 1;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

const inspect = (page, name) =>
  page.evaluate((node) => JSON.parse(Module.ccall('quillon_web_inspect', 'string', ['string'], [node])), name);

async function firstFrame(page, url) {
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.quillonFirstFrameAt !== undefined, null, { timeout: 60000 });
  const since_navigation = await page.evaluate(() => window.quillonFirstFrameAt);
  return { wall: Date.now() - started, page: Math.round(since_navigation) };
}

const server = await serve(folder);
const url = `http://127.0.0.1:${server.address().port}/quillon.html`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  // This machine's network is closed: Chromium's own background traffic only fails.
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic'],
});
const errors = [];
try {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
    if (process.env.QUILLON_SMOKE_VERBOSE) console.log(`  page: ${message.text()}`);
  });

  const first = await firstFrame(page, url);
  console.log(`first frame ${first.page} ms after navigation (${first.wall} ms from the test's request)`);
  check('the first frame is drawn', true);
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, 'portrait.png') });

  const pixels = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check('the canvas has the phone\'s pixels', pixels[0] === 1170 && pixels[1] === 2532, pixels.join('x'));

  const before = await inspect(page, 'VibrateSwitch');
  check('the gallery shows the vibration switch, on', before?.checked === true, JSON.stringify(before));
  const syncs = await page.evaluate(() => Module.quillonStorage?.finished ?? 0);
  await page.touchscreen.tap(before.x + before.width / 2, before.y + before.height / 2);
  await page.waitForFunction(() => JSON.parse(Module.ccall('quillon_web_inspect', 'string', ['string'],
                                                          ['VibrateSwitch'])).checked === false,
                             null, { timeout: 5000 }).catch(() => {});
  const after = await inspect(page, 'VibrateSwitch');
  check('a tap turns the switch off', after?.checked === false, JSON.stringify(after));
  const status = await inspect(page, 'GalleryStatus');
  check('the screen reports the tap', status?.text === 'Switch off', status?.text);
  await page.waitForFunction((count) => (Module.quillonStorage?.finished ?? 0) > count, syncs, { timeout: 10000 })
    .catch(() => {});
  check('the change is written to the browser\'s storage',
        (await page.evaluate(() => Module.quillonStorage?.finished ?? 0)) > syncs);

  const again = await firstFrame(page, url);
  console.log(`first frame after a reload ${again.page} ms after navigation`);
  const reloaded = await inspect(page, 'VibrateSwitch');
  check('after a reload the switch is still off', reloaded?.checked === false, JSON.stringify(reloaded));

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => Module.canvas.width === 2532 && Module.canvas.height === 1170, null,
                             { timeout: 5000 }).catch(() => {});
  await page.waitForTimeout(500);
  const turned = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check('turned to landscape, the canvas follows', turned[0] === 2532 && turned[1] === 1170, turned.join('x'));
  const title = await inspect(page, 'GalleryTitle');
  check('the layout follows the new shape', title !== null && title.width > 390, JSON.stringify(title));
  await page.screenshot({ path: join(shots, 'landscape.png') });

  check('no errors on the page', errors.length === 0, errors.slice(0, 5).join('; '));
} finally {
  await browser.close();
  server.close();
}
console.log(`screenshots in ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
