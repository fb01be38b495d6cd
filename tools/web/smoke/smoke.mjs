// The web build in headless Chromium, as a phone would show it (390 x 844 points, 3x
// density, touch): waits for the first frame, waits out the splash, signs in as a guest,
// turns the hints off in the settings, reloads and lands on the menu with the hints still
// off, then turns the phone. Screenshots land in FOLDER/smoke/. Usage: node tools/web/smoke/smoke.mjs FOLDER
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

// Waits until the named control is on screen (or, with `gone`, until it has left the tree).
async function waitFor(page, name, { gone = false, timeout = 15000, where = (found) => true } = {}) {
  const until = Date.now() + timeout;
  for (;;) {
    const found = await inspect(page, name);
    if (gone ? found === null : found !== null && found.visible && where(found)) return found;
    if (Date.now() > until) return gone ? found : null;
    await page.waitForTimeout(100);
  }
}

async function tap(page, control) {
  await page.touchscreen.tap(control.x + control.width / 2, control.y + control.height / 2);
}

const syncsFinished = (page) => page.evaluate(() => Module.quillonStorage?.finished ?? 0);

async function firstFrame(page, load) {
  const started = Date.now();
  await load();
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
const offline = new Set();
try {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    // The version check asks the release server, which this closed network cannot reach;
    // the game goes on without an answer, so only failures of the page's own files count.
    const source = message.location()?.url ?? '';
    if (message.type() === 'error' && /^Failed to load resource/.test(message.text()) &&
        source !== '' && !source.startsWith(`http://127.0.0.1:${server.address().port}/`)) {
      offline.add(new URL(source).host);
    } else if (message.type() === 'error') {
      errors.push(`console: ${message.text()}`);
    }
    if (process.env.QUILLON_SMOKE_VERBOSE) console.log(`  page: ${message.text()}`);
  });

  const first = await firstFrame(page, () => page.goto(url));
  console.log(`first frame ${first.page} ms after navigation (${first.wall} ms from the test's request)`);
  check('the first frame is drawn', true);
  const pixels = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check('the canvas has the phone\'s pixels', pixels[0] === 1170 && pixels[1] === 2532, pixels.join('x'));

  const title = await waitFor(page, 'SplashTitle', { timeout: 5000 });
  check('the game opens on its splash screen', title?.text === 'QUILLON', JSON.stringify(title));
  await page.waitForTimeout(1200);
  await page.screenshot({ path: join(shots, 'portrait-splash.png') });
  // The splash holds for its time whatever the player does; the tap is the one the browser
  // wants before it lets the music play.
  await page.touchscreen.tap(195, 422);

  const guest = await waitFor(page, 'ProviderButton_guest', { timeout: 15000, where: (b) => b.width > 0 });
  check('after the splash, the sign-in screen offers the guest button', guest !== null, JSON.stringify(guest));
  const playGames = await inspect(page, 'ProviderReason_play_games');
  check('Google Play sign-in says why it is not available', playGames?.text?.length > 0, playGames?.text);
  await page.waitForTimeout(600);
  await page.screenshot({ path: join(shots, 'portrait-sign-in.png') });
  const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  console.log(`the page's audio after the first tap: ${audio}`);

  const syncsBefore = await syncsFinished(page);
  if (guest) await tap(page, guest);
  const menu = await waitFor(page, 'StartButton', { timeout: 10000 });
  check('signing in as a guest leads to the main menu', menu !== null && (await inspect(page, 'MainMenu')) !== null,
        JSON.stringify(menu));
  await page.waitForFunction((count) => (Module.quillonStorage?.finished ?? 0) > count, syncsBefore,
                             { timeout: 10000 }).catch(() => {});
  check('the session is written to the browser\'s storage', (await syncsFinished(page)) > syncsBefore);
  await page.waitForTimeout(600);
  await page.screenshot({ path: join(shots, 'portrait-menu.png') });

  const settings = await waitFor(page, 'SettingsButton');
  if (settings) await tap(page, settings);
  const hints = await waitFor(page, 'HintsSwitch', { timeout: 5000 });
  check('the settings button opens the settings, hints on', hints?.checked === true, JSON.stringify(hints));
  const account = await inspect(page, 'AccountSummary');
  check('the settings show the guest account', account?.text?.startsWith('Playing as '), account?.text);
  const syncsAtTap = await syncsFinished(page);
  if (hints) await tap(page, hints);
  const off = await waitFor(page, 'HintsSwitch', { timeout: 5000, where: (found) => found.checked === false });
  check('a tap turns the hints off', off !== null, JSON.stringify(off ?? (await inspect(page, 'HintsSwitch'))));
  await page.waitForFunction((count) => (Module.quillonStorage?.finished ?? 0) > count, syncsAtTap,
                             { timeout: 10000 }).catch(() => {});
  check('the change is written to the browser\'s storage', (await syncsFinished(page)) > syncsAtTap);
  await page.waitForTimeout(300);
  await page.screenshot({ path: join(shots, 'portrait-settings.png') });

  const again = await firstFrame(page, () => page.reload());
  console.log(`first frame after a reload ${again.page} ms after navigation`);
  await waitFor(page, 'SplashTitle', { timeout: 5000 });
  await page.touchscreen.tap(195, 422);
  const back = await waitFor(page, 'StartButton', { timeout: 15000 });
  check('after a reload the kept session leads past sign-in to the menu', back !== null, JSON.stringify(back));
  const settingsAgain = await waitFor(page, 'SettingsButton');
  if (settingsAgain) await tap(page, settingsAgain);
  const kept = await waitFor(page, 'HintsSwitch', { timeout: 5000 });
  check('after a reload the hints are still off', kept?.checked === false, JSON.stringify(kept));
  const close = await waitFor(page, 'CloseButton');
  if (close) await tap(page, close);
  await waitFor(page, 'SettingsPanel', { gone: true, timeout: 3000 });

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => Module.canvas.width === 2532 && Module.canvas.height === 1170, null,
                             { timeout: 5000 }).catch(() => {});
  await page.waitForTimeout(600);
  const turned = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check('turned to landscape, the canvas follows', turned[0] === 2532 && turned[1] === 1170, turned.join('x'));
  const wide = await inspect(page, 'MenuTitle');
  check('the menu lays itself out on the new shape', wide !== null && wide.y + wide.height < 390,
        JSON.stringify(wide));
  await page.screenshot({ path: join(shots, 'landscape-menu.png') });
  const settingsWide = await waitFor(page, 'SettingsButton');
  if (settingsWide) await tap(page, settingsWide);
  await waitFor(page, 'HintsSwitch', { timeout: 5000 });
  await page.waitForTimeout(300);
  await page.screenshot({ path: join(shots, 'landscape-settings.png') });

  if (offline.size > 0) console.log(`unreachable from here, as expected offline: ${[...offline].join(', ')}`);
  check('no errors on the page', errors.length === 0, errors.slice(0, 5).join('; '));
} finally {
  await browser.close();
  server.close();
}
console.log(`screenshots in ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
