// The web build in headless Chromium, as a phone player meets it (390 x 844 points, 3x
// density, touch), with its figures printed: the size of every served file; the first
// frame on an emulated 4G link (10 Mbit/s, 70 ms) on a first and a second visit; a
// reload offline; music only after the first tap; no frames drawn while nothing moves;
// the frame rate of a match against a blank page's; a hidden page pausing; a whole match
// played by touch; landscape. Every control it taps must be in the visible viewport.
// Screenshots land in FOLDER/smoke/. Usage: node tools/web/smoke/smoke.mjs FOLDER
// Chromium is taken from QUILLON_CHROMIUM or from PATH (chromium, chromium-browser).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const folder = resolve(process.argv[2] ?? 'build-web');
const shots = join(folder, 'smoke');
mkdirSync(shots, { recursive: true });

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LINK = { offline: false, latency: 70, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const GOALS = { firstVisit: 5000, secondVisit: 1500, frameRateShare: 0.9 };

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
  return ok;
}
const note = (text) => console.log(`     ${text}`);
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// Sizes -----------------------------------------------------------------------------------

function servedFiles() {
  const files = [];
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (!/\.(gz|br)$/.test(entry.name)) files.push(path);
    }
  };
  for (const name of readdirSync(folder)) {
    if (/^(quillon\.|index\.html$|manifest\.webmanifest$|service-worker\.js$)/.test(name) && !/\.(gz|br)$/.test(name)) {
      files.push(join(folder, name));
    }
  }
  for (const dir of ['assets', 'icons']) if (existsSync(join(folder, dir))) walk(join(folder, dir));
  return files.sort();
}

function printSizes() {
  const files = servedFiles();
  const size = (path) => (existsSync(path) ? statSync(path).size : null);
  let raw = 0;
  let sent = 0;
  const rows = [];
  const groups = new Map();
  for (const path of files) {
    const name = relative(folder, path);
    const r = statSync(path).size;
    const gz = size(`${path}.gz`);
    const br = size(`${path}.br`);
    const best = Math.min(r, gz ?? r, br ?? r);
    raw += r;
    sent += best;
    if (name.startsWith('assets/')) {
      const group = name.split('/').slice(0, 2).join('/');
      const g = groups.get(group) ?? { files: 0, raw: 0, sent: 0 };
      groups.set(group, { files: g.files + 1, raw: g.raw + r, sent: g.sent + best });
    } else {
      rows.push(`  ${name.padEnd(26)} ${kb(r).padStart(11)}  gzip ${gz === null ? '       -' : kb(gz).padStart(10)}` +
                `  brotli ${br === null ? '       -' : kb(br).padStart(10)}`);
    }
  }
  console.log('served files (raw, compressed copies):');
  for (const row of rows) console.log(row);
  for (const [group, g] of groups) {
    console.log(`  ${`${group}/ (${g.files})`.padEnd(26)} ${kb(g.raw).padStart(11)}  sent ${kb(g.sent).padStart(10)}`);
  }
  console.log(`  all: ${(raw / 1e6).toFixed(2)} MB raw, ${(sent / 1e6).toFixed(2)} MB as sent`);
}

// The page --------------------------------------------------------------------------------

const inspect = (page, name) =>
  page.evaluate((node) => JSON.parse(Module.ccall('quillon_web_inspect', 'string', ['string'], [node])), name)
    .catch(() => null);
const stats = (page) =>
  page.evaluate(() => JSON.parse(Module.ccall('quillon_web_frame_stats', 'string', [], []))).catch(() => null);

// Waits until the named control is on screen (or, with `gone`, until it has left the tree).
async function waitFor(page, name, { gone = false, timeout = 15000, where = () => true } = {}) {
  const until = Date.now() + timeout;
  for (;;) {
    const found = await inspect(page, name);
    if (gone ? found === null : found !== null && found.visible && where(found)) return found;
    if (Date.now() > until) return gone ? found : null;
    await page.waitForTimeout(100);
  }
}

const viewport = (page) => page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
const inside = (control, view) => control.x >= -0.5 && control.y >= -0.5 &&
  control.x + control.width <= view.width + 0.5 && control.y + control.height <= view.height + 0.5;

// Taps a control the way a player can: wholly in view, scrolling its list up to it first.
// A control out of view is a failure, not a tap.
async function tap(page, name, { quiet = false } = {}) {
  let control = await inspect(page, name);
  if (!control || !control.visible) return false;
  const view = await viewport(page);
  for (let swipe = 0; swipe < 6 && !inside(control, view); ++swipe) {
    const up = control.y + control.height > view.height;
    const x = view.width / 2;
    const from = view.height * (up ? 0.7 : 0.3);
    await drag(page, x, from, x, from + (up ? -1 : 1) * view.height * 0.3);
    await page.waitForTimeout(250);
    control = await inspect(page, name);
  }
  if (!inside(control, view)) {
    if (!quiet) check(`${name} can be tapped inside the visible viewport`, false, JSON.stringify(control));
    return false;
  }
  await page.touchscreen.tap(control.x + control.width / 2, control.y + control.height / 2);
  return true;
}

async function drag(page, x0, y0, x1, y1) {
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(x0, y0) });
  for (let i = 1; i <= 8; ++i) {
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: point(x0 + ((x1 - x0) * i) / 8, y0 + ((y1 - y0) * i) / 8) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Playwright's own evaluations count as the player's touch (a user gesture), which would
// let the page sound; before the first tap the test reads the page through these instead.
async function untouched(cdp, expression) {
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
    expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
  return result.value;
}

async function untouchedFirstFrame(cdp, load) {
  await load();
  for (let waited = 0; waited < 60000; waited += 50) {
    const at = await untouched(cdp, 'window.quillonFirstFrameAt ?? null').catch(() => null);
    if (at !== null) return { page: Math.round(at) };
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error('no first frame within a minute');
}

const waitForUpdate = (page) => page.waitForFunction(() => window.quillonUpdateReady === true &&
  getComputedStyle(document.getElementById('update')).display !== 'none', null, { timeout: 20000 }).then(() => true, () => false);

async function firstFrame(page, load) {
  const started = Date.now();
  await load();
  await page.waitForFunction(() => window.quillonFirstFrameAt !== undefined, null, { timeout: 60000 });
  const sinceNavigation = await page.evaluate(() => window.quillonFirstFrameAt);
  return { wall: Date.now() - started, page: Math.round(sinceNavigation) };
}

// Display frames a page sees in `ms`, counted by a frame callback of its own.
const frameRate = (page, ms) => page.evaluate((span) => new Promise((done) => {
  let frames = 0;
  const started = performance.now();
  const count = (now) => {
    frames += 1;
    if (now - started < span) requestAnimationFrame(count);
    else done((frames * 1000) / (now - started));
  };
  requestAnimationFrame(count);
}), ms);

const tracks = (page) => page.evaluate(() => Object.values(Module.quillonAudio?.tracks ?? {})
  .map((track) => ({ src: track.element.src.replace(/^.*\//, ''), playing: !track.element.paused,
                     time: track.element.currentTime })));

// What the test watches on every page: calls to the display, vibrations, the console.
function watch(context) {
  return context.addInitScript(() => {
    const counts = { drawArrays: 0, drawElements: 0, useProgram: 0, bindTexture: 0 };
    window.quillonGlCalls = counts;
    for (const kind of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!kind) continue;
      for (const name of Object.keys(counts)) {
        const original = kind.prototype[name];
        kind.prototype[name] = function (...args) {
          counts[name] += 1;
          return original.apply(this, args);
        };
      }
    }
    // A phone's rule for sound, which headless Chromium does not keep: nothing plays and
    // every audio context stays suspended until the player has touched the page.
    const touched = () => navigator.userActivation ? navigator.userActivation.hasBeenActive : false;
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function () {
      if (!touched()) return Promise.reject(new DOMException('The player has not touched the page', 'NotAllowedError'));
      return play.call(this);
    };
    for (const name of ['AudioContext', 'webkitAudioContext']) {
      const Original = window[name];
      if (!Original) continue;
      const state = Object.getOwnPropertyDescriptor(window.BaseAudioContext.prototype, 'state').get;
      const Held = class extends Original {
        constructor(...args) {
          super(...args);
          this.quillonHeld = !touched();
          if (this.quillonHeld) super.suspend();
        }
        get state() { return this.quillonHeld ? 'suspended' : state.call(this); }
        resume() {
          if (!touched()) return Promise.resolve();
          this.quillonHeld = false;
          return super.resume();
        }
      };
      window[name] = Held;
    }
    window.quillonVibrations = 0;
    const vibrate = navigator.vibrate ? navigator.vibrate.bind(navigator) : null;
    navigator.vibrate = (pattern) => {
      window.quillonVibrations += 1;
      return vibrate ? vibrate(pattern) : true;
    };
  });
}

const errors = [];
const consoleLines = [];
const offline = new Set();
function listen(page, port) {
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    consoleLines.push(message.text());
    // The version check asks the release server, which this closed network cannot reach;
    // the game goes on without an answer, so only failures of the page's own files count.
    const source = message.location()?.url ?? '';
    if (message.type() === 'error' && /^Failed to load resource/.test(message.text()) &&
        (source === '' || !source.startsWith(`http://127.0.0.1:${port}/`))) {
      if (source !== '') offline.add(new URL(source).host);
    } else if (message.type() === 'error' && !/ERR_INTERNET_DISCONNECTED/.test(message.text())) {
      errors.push(`console: ${message.text()}`);
    }
    if (process.env.QUILLON_SMOKE_VERBOSE) console.log(`  page: ${message.text()}`);
  });
}

// A whole match by touch -----------------------------------------------------------------

// Plays the player's side with taps until the match offers another: moves to a tinted tile
// and confirms, ends the turn, lets fights play out (Auto), goes through what is shown.
async function playMatch(page, limit) {
  const until = Date.now() + limit;
  const tally = { moves: 0, turns: 0, fights: 0, screens: 0 };
  let movedThisTurn = false;
  const tried = new Set();
  const view = await viewport(page);
  while (Date.now() < until) {
    if ((await inspect(page, 'PlayAgainPrompt'))?.visible) return { ended: true, ...tally };
    const visible = async (name) => {
      const control = await inspect(page, name);
      return control?.visible && !control.disabled ? control : null;
    };
    if (await visible('CombatScreen')) {
      if (await visible('AutoButton')) {
        if (await tap(page, 'AutoButton')) tally.fights += 1;
      } else if (await visible('PrimaryButton')) {
        await tap(page, 'PrimaryButton');
      } else if (await visible('BackButton')) {
        await tap(page, 'BackButton');
      }
      await page.waitForTimeout(300);
      continue;
    }
    let acted = false;
    for (const name of ['CloseButton', 'ContinueButton', 'KeepMineButton', 'BackButton', 'ConfirmButton',
                        'CloseLogButton', 'DismissHintsButton', 'ConfirmMoveButton']) {
      if (await visible(name)) {
        if (name === 'CloseButton' || name === 'ContinueButton') tally.screens += 1;
        if (name === 'ConfirmMoveButton') {
          tally.moves += 1;
          movedThisTurn = true;
        }
        acted = await tap(page, name);
        break;
      }
    }
    if (acted) {
      await page.waitForTimeout(250);
      continue;
    }
    const endTurn = await inspect(page, 'EndTurnButton');
    const board = await inspect(page, 'HexBoardView');
    // A tile a finger can reach: in view and not under the panels and buttons over the board.
    const covers = [];
    for (const name of ['TopPanel', 'RosterBack', 'SettingsButton', 'RecentreButton', 'SpeedButton', 'ActionRow',
                        'EventLogPanel', 'HintPanel', 'MoveConfirmBar']) {
      const control = await inspect(page, name);
      if (control?.visible) covers.push(control);
    }
    const clear = (p) => p.x > 24 && p.x < view.width - 24 && p.y > 24 && p.y < view.height - 24 &&
      !covers.some((c) => p.x > c.x - 24 && p.x < c.x + c.width + 24 && p.y > c.y - 24 && p.y < c.y + c.height + 24);
    const reachable = (board?.points ?? []).filter(clear);
    const targets = reachable.filter((p) => !tried.has(p.name));
    if (!movedThisTurn && targets.length > 0) {
      const target = targets[Math.floor(targets.length / 2)];
      tried.add(target.name);
      await page.touchscreen.tap(target.x, target.y);
      await page.waitForTimeout(250);
      continue;
    }
    if (!movedThisTurn && endTurn?.visible && endTurn.disabled && (board?.points ?? []).length > 0) {
      // Every tile in reach was tried, or none is in view: the camera back on the player.
      tried.clear();
      await tap(page, 'RecentreButton', { quiet: true });
      await page.waitForTimeout(600);
      continue;
    }
    if (endTurn?.visible && !endTurn.disabled) {
      await tap(page, 'EndTurnButton');
      tally.turns += 1;
      movedThisTurn = false;
      tried.clear();
      await page.waitForTimeout(300);
      continue;
    }
    if (!endTurn?.visible) {
      movedThisTurn = false;
      tried.clear();
    }
    await page.waitForTimeout(200);
  }
  return { ended: false, ...tally };
}

// The run -----------------------------------------------------------------------------------

printSizes();
const replaced = new Map();
const server = await serve(folder, 0, '127.0.0.1', replaced);
const port = server.address().port;
const url = `http://127.0.0.1:${port}/quillon.html`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', ...(process.env.QUILLON_CHROMIUM_ARGS ?? '').split(' ').filter(Boolean)],
});
try {
  const context = await browser.newContext(PHONE);
  await watch(context);
  const page = await context.newPage();
  listen(page, port);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', LINK);

  // First and second visit on the phone link; offline.
  const first = await untouchedFirstFrame(cdp, () => page.goto(url, { waitUntil: 'commit' }));
  check(`first visit: the first frame within ${GOALS.firstVisit / 1000} s on a 10 Mbit/s, 70 ms link`,
        first.page <= GOALS.firstVisit, `${first.page} ms after navigation`);
  const pixels = await untouched(cdp, '[Module.canvas.width, Module.canvas.height]');
  check('the canvas has the phone\'s pixels', pixels[0] === 1170 && pixels[1] === 2532, pixels.join('x'));
  await page.waitForTimeout(1500);
  const title = await untouched(cdp, "JSON.parse(Module.ccall('quillon_web_inspect', 'string', ['string'], ['SplashTitle']))");
  check('the game opens on its splash screen', title?.text === 'QUILLON', JSON.stringify(title));
  const silent = await untouched(cdp, `Object.values(Module.quillonAudio?.tracks ?? {})
    .map((track) => ({ src: track.element.src.replace(/^.*\\//, ''), playing: !track.element.paused }))`);
  const held = await untouched(cdp, `(() => {
    const probe = new AudioContext();
    const state = probe.state;
    probe.close();
    return { probe: state, game: Module.quillonAudio?.context?.state ?? 'none made' };
  })()`);
  check('before the first tap an audio context is suspended, the game\'s too if it made one',
        held.probe === 'suspended' && held.game !== 'running', JSON.stringify(held));
  check('and no music plays', silent.length > 0 && silent.every((t) => !t.playing), JSON.stringify(silent));
  await page.screenshot({ path: join(shots, 'portrait-splash.png') });
  await page.touchscreen.tap(195, 600);
  const music = await page.waitForFunction(() => Object.values(Module.quillonAudio?.tracks ?? {})
    .some((t) => !t.element.paused && t.element.currentTime > 0), null, { timeout: 15000 }).then(() => true, () => false);
  check('after the first tap the music plays', music, JSON.stringify(await tracks(page)));
  const ready = await page.evaluate(() => navigator.serviceWorker.ready.then(() => true)).catch(() => false);
  check('the service worker is installed', ready);

  // Sign in: the device account where the game offers it, otherwise a guest.
  const keep = await waitFor(page, 'text=Keep my progress on this device', { timeout: 8000 });
  const deviceAccount = keep !== null;
  if (deviceAccount) {
    await tap(page, 'text=Keep my progress on this device');
  } else {
    const guest = await waitFor(page, 'ProviderButton_guest', { timeout: 15000, where: (b) => b.width > 0 });
    check('after the splash, the sign-in screen offers the guest button', guest !== null, JSON.stringify(guest));
    await page.waitForTimeout(1500);
    const drawnBefore = (await stats(page)).drawn;
    await page.waitForTimeout(3000);
    const signInIdle = (await stats(page)).drawn - drawnBefore;
    check('the sign-in screen standing still draws no frames', signInIdle === 0, `${signInIdle} frames in 3 s`);
    await page.screenshot({ path: join(shots, 'portrait-sign-in.png') });
    await tap(page, 'ProviderButton_guest');
  }
  const menu = await waitFor(page, 'StartButton', { timeout: 10000 });
  check('signing in leads to the main menu', menu !== null, JSON.stringify(menu));
  const vibrationsBefore = await page.evaluate(() => window.quillonVibrations);
  await page.waitForTimeout(1500);
  const beforeIdle = await stats(page);
  await page.waitForTimeout(3000);
  const afterIdle = await stats(page);
  check('the menu standing still draws no frames', afterIdle.drawn === beforeIdle.drawn,
        `${afterIdle.drawn - beforeIdle.drawn} frames drawn and ${afterIdle.updates - beforeIdle.updates} ` +
        `updates in 3 s of ${afterIdle.ticks - beforeIdle.ticks} display frames`);
  await page.screenshot({ path: join(shots, 'portrait-menu.png') });
  await tap(page, 'NextCharacterButton');
  await page.waitForTimeout(300);
  check('a button press vibrates', (await page.evaluate(() => window.quillonVibrations)) > vibrationsBefore);
  await page.waitForFunction(() => Module.quillonLate && Module.quillonLate.done + Module.quillonLate.failed ===
                                   Module.quillonLate.total, null, { timeout: 60000 }).catch(() => {});
  const late = await page.evaluate(() => Module.quillonLate);
  check('the art and music arrive after the first frame', late && late.failed === 0 && late.done === late.total,
        late ? `${late.done} of ${late.total}, ${late.failed} failed` : 'no list');

  const second = await firstFrame(page, () => page.reload());
  check(`second visit: the first frame within ${GOALS.secondVisit / 1000} s on the same link`,
        second.page <= GOALS.secondVisit, `${second.page} ms after navigation`);
  await cdp.send('Network.emulateNetworkConditions', { ...LINK, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  await context.setOffline(true);
  const cut = await firstFrame(page, () => page.reload()).catch((error) => ({ error }));
  const splashOffline = cut.error ? null : await waitFor(page, 'SplashTitle', { timeout: 5000 });
  check('reloaded offline, the game starts', splashOffline !== null, cut.error ? String(cut.error) : `${cut.page} ms`);
  await page.touchscreen.tap(195, 600);
  const menuOffline = await waitFor(page, 'StartButton', { timeout: 15000 });
  await page.waitForTimeout(500);
  const card = await inspect(page, 'CharacterCard');
  check('offline, the menu shows with its art', menuOffline !== null && card?.visible, JSON.stringify(card));
  await page.screenshot({ path: join(shots, 'portrait-menu-offline.png') });
  await context.setOffline(false);

  // The notch: the game stays inside the safe area.
  const insets = await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } })
    .then(() => true, () => false);
  if (insets) {
    await page.waitForTimeout(500);
    const box = await page.evaluate(() => JSON.parse(JSON.stringify(Module.canvas.getBoundingClientRect())));
    check('the game keeps clear of the notch and the home bar', Math.round(box.top) === 47 &&
          Math.round(box.bottom) === 844 - 34, JSON.stringify(box));
    await page.screenshot({ path: join(shots, 'portrait-menu-notch.png') });
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 0, left: 0, right: 0 } });
  } else {
    note('this Chromium cannot emulate safe-area insets: the notch check is skipped');
  }

  // A match of two.
  const walletBefore = (await inspect(page, 'WalletButton'))?.text;
  for (let i = 0; i < 4; ++i) await tap(page, 'FewerPlayersButton', { quiet: true });
  await tap(page, 'StartButton');
  const board = await waitFor(page, 'HexBoardView', { timeout: 15000 });
  check('Start Match opens the match', board !== null);
  await waitFor(page, 'EndTurnButton', { timeout: 30000 });
  if (await waitFor(page, 'DismissHintsButton', { timeout: 3000 })) await tap(page, 'DismissHintsButton');
  await page.waitForTimeout(1000);
  await page.screenshot({ path: join(shots, 'portrait-match.png') });

  // The frame rate while the board moves, against a blank page in the same run.
  const blank = await context.newPage();
  await blank.goto('about:blank');
  const blankRate = await frameRate(blank, 3000);
  await blank.close();
  await page.bringToFront();
  await page.touchscreen.tap(195, 40);
  const gl0 = await page.evaluate(() => ({ ...window.quillonGlCalls }));
  const s0 = await stats(page);
  const gameRate = await frameRate(page, 3000);
  const s1 = await stats(page);
  const gl1 = await page.evaluate(() => ({ ...window.quillonGlCalls }));
  const drawn = s1.drawn - s0.drawn;
  const perFrame = (name) => (drawn > 0 ? ((gl1[name] - gl0[name]) / drawn).toFixed(1) : '-');
  check(`the match runs at ${GOALS.frameRateShare * 100} % or more of a blank page's frame rate`,
        gameRate >= GOALS.frameRateShare * blankRate,
        `${gameRate.toFixed(1)} against ${blankRate.toFixed(1)} frames a second, ${(gameRate / blankRate * 100).toFixed(0)} %`);
  note(`${(drawn / 3).toFixed(1)} frames drawn a second, ${drawn > 0 ? ((s1.total_draw_ms - s0.total_draw_ms) / drawn).toFixed(1) : '-'} ms ` +
       `of the game's own work each; per board frame ${perFrame('drawArrays')} drawArrays, ` +
       `${perFrame('drawElements')} drawElements, ${perFrame('useProgram')} useProgram, ${perFrame('bindTexture')} bindTexture ` +
       `(${s1.draw_calls} batches)`);

  // Waiting on the player, the board comes to rest and nothing is drawn.
  await page.waitForTimeout(12500);
  const w0 = await stats(page);
  await page.waitForTimeout(3000);
  const w1 = await stats(page);
  check('a match waiting for the player draws no frames once its board rests', w1.drawn === w0.drawn,
        `${w1.drawn - w0.drawn} frames in 3 s`);

  // Hidden: frames stop, the music pauses, storage is written; back, all resumes.
  const syncs = await page.evaluate(() => Module.quillonStorage?.finished ?? 0);
  const setVisibility = (state) => page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', { value, configurable: true });
    Object.defineProperty(document, 'hidden', { value: value === 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await setVisibility('hidden');
  const h0 = await stats(page);
  await page.waitForTimeout(1500);
  const h1 = await stats(page);
  const pausedTracks = await tracks(page);
  const wrote = await page.waitForFunction((count) => (Module.quillonStorage?.finished ?? 0) > count, syncs,
                                           { timeout: 5000 }).then(() => true, () => false);
  check('hidden, the game runs no frames, pauses the music and writes its storage',
        h1.hidden && h1.updates === h0.updates && pausedTracks.every((t) => !t.playing) && wrote,
        `${h1.updates - h0.updates} updates, music ${JSON.stringify(pausedTracks)}, storage written: ${wrote}`);
  await setVisibility('visible');
  await page.waitForTimeout(1500);
  const back = await stats(page);
  const resumed = await tracks(page);
  check('visible again, frames and music resume', !back.hidden && back.drawn > h1.drawn && resumed.some((t) => t.playing),
        JSON.stringify(resumed));

  // Turned to landscape mid-match, and back.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => Module.canvas.width === 2532 && Module.canvas.height === 1170, null,
                             { timeout: 5000 }).catch(() => {});
  await page.waitForTimeout(800);
  const turned = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check('turned to landscape, the canvas follows', turned[0] === 2532 && turned[1] === 1170, turned.join('x'));
  await page.screenshot({ path: join(shots, 'landscape-match.png') });
  await page.setViewportSize(PHONE.viewport);
  await page.waitForTimeout(800);

  // Reloaded mid-match, the menu offers the match again and it goes on where it stood.
  if (deviceAccount) {
    await firstFrame(page, () => page.reload());
    await page.touchscreen.tap(195, 600);
    const offer = await waitFor(page, 'ContinueMatchButton', { timeout: 15000 });
    const detail = (await inspect(page, 'ContinueDetail'))?.text ?? '';
    check('reloaded mid-match, the menu offers to continue the match', offer !== null, detail);
    if (offer) {
      await tap(page, 'ContinueMatchButton');
      const board = await waitFor(page, 'HexBoardView', { timeout: 15000 });
      const turn = await waitFor(page, 'EndTurnButton', { timeout: 30000 });
      check('Continue match opens the match where it stood', board !== null && turn !== null);
    }
  }

  const played = await playMatch(page, 10 * 60 * 1000);
  check('a whole match is played by touch to its end', played.ended, JSON.stringify(played));
  await page.screenshot({ path: join(shots, 'portrait-match-over.png') });
  if (played.ended) {
    await tap(page, 'CancelButton');
    const again = await waitFor(page, 'StartButton', { timeout: 10000 });
    check('after the match the menu comes back', again !== null);
  }
  if (deviceAccount) {
    const walletAfter = (await inspect(page, 'WalletButton'))?.text;
    check('the credits found are banked', walletAfter !== walletBefore, `${walletBefore} -> ${walletAfter}`);
    await firstFrame(page, () => page.reload());
    await page.touchscreen.tap(195, 600);
    await waitFor(page, 'StartButton', { timeout: 15000 });
    const walletReloaded = (await inspect(page, 'WalletButton'))?.text;
    check('after a reload the credits are still there', walletReloaded === walletAfter,
          `${walletAfter} -> ${walletReloaded}`);
  } else {
    note('the game offers no "Keep my progress on this device" yet: the credits kept across a reload are not checked');
  }

  // A seed typed on the phone's own keyboard, which only a text box on the page brings up:
  // the typing arrives as the box's input events, a backspace as its deletion.
  if (await tap(page, 'SeedButton', { quiet: true }) && await waitFor(page, 'SeedField', { timeout: 5000 })) {
    await tap(page, 'SeedField');
    await page.waitForTimeout(300);
    const focused = await page.evaluate(() => document.activeElement?.tagName === 'INPUT');
    await page.keyboard.insertText('4242');
    await page.waitForTimeout(300);
    // A desktop keyboard's key reaches the game once, not from SDL and the box both.
    await page.keyboard.type('7');
    await page.waitForTimeout(300);
    await page.evaluate(() => {
      const box = document.activeElement;
      box.value = '';
      box.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward' }));
    });
    await page.waitForTimeout(300);
    const field = await inspect(page, 'SeedField');
    check('a seed typed on the phone\'s keyboard reaches the seed field', focused && field?.text === '4242',
          JSON.stringify({ focused, text: field?.text }));
    await tap(page, 'CancelButton', { quiet: true });
  } else {
    check('the menu offers to play a seed', false);
  }

  // A new build on the server: the page says an update is ready, and a tap takes it.
  const worker = readFileSync(join(folder, 'service-worker.js'), 'utf8');
  replaced.set('/service-worker.js', Buffer.from(worker.replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'")));
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update())).catch(() => {});
  const offered = await waitForUpdate(page);
  check('a new build served, the page says an update is ready', offered);
  await page.screenshot({ path: join(shots, 'portrait-update-ready.png') });
  if (offered) {
    const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('update').getBoundingClientRect())));
    const view = await viewport(page);
    check('the update notice can be tapped in view', inside({ x: box.x, y: box.y, width: box.width, height: box.height }, view));
    const reloaded = page.waitForEvent('load', { timeout: 20000 }).then(() => true, () => false);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    const taken = await reloaded;
    const version = await page.evaluate(() => caches.keys()).catch(() => []);
    check('a tap on it restarts the page on the new build, whose cache replaces the old',
          taken && version.length === 1 && version[0].endsWith('-next'), JSON.stringify(version));
    await page.waitForFunction(() => window.quillonFirstFrameAt !== undefined, null, { timeout: 30000 }).catch(() => {});
  }
  replaced.clear();

  const marked = consoleLines.filter((line) => /\[\/?(color|b|i|u|url|img)[=\]]/.test(line));
  check('the console shows the log without markup', marked.length === 0, marked.slice(0, 3).join(' | '));
  if (offline.size > 0) console.log(`unreachable from here, as expected offline: ${[...offline].join(', ')}`);
  check('no errors on the page', errors.length === 0, errors.slice(0, 5).join('; '));
} finally {
  await browser.close();
  server.close();
}
console.log(`screenshots in ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
