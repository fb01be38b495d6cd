// Prepares the packaged files for the web page: node tools/web/stage.mjs SOURCE BUILD
// What the first frame needs (the roster, the fonts, the branding, icons and terrain)
// goes to BUILD/stage/core, which the page preloads as quillon.data. The rest (character
// and card art, music) is served as loose files under BUILD/assets/ and fetched by the
// game after its first frame, listed in BUILD/stage/core/web/late.json. Pictures become
// WebP (cwebp), keeping their packaged names in the preloaded package, which is what the
// game asks for (SDL_image reads the format from the bytes); the fonts keep only the
// glyphs the game can show (pyftsubset). Unchanged files are not made again.
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { dirname, join, relative, sep } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const [source, build] = process.argv.slice(2);
if (!source || !build) {
  console.error('usage: node tools/web/stage.mjs SOURCE BUILD');
  process.exit(2);
}
const core = join(build, 'stage', 'core');
const served = join(build, 'assets');
const cachePath = join(build, 'stage', 'made.json');
// Bumped when what a file is made from changes, so that everything is made again.
const RECIPE = 3;

// Folders of assets/ that the first frame can need; the rest arrives after it.
const CORE_ASSETS = ['fonts', 'branding', 'icons', 'terrain'];
// Icons of the installed page, not of the game.
const PAGE_ONLY = /^assets\/branding\/app_icon_/;
// Lossless WebP is kept when it is at most this much larger than the lossy picture:
// small flat art keeps its edges for almost nothing.
const LOSSLESS_SLACK = 1.25;

// The glyphs the fonts keep: Latin with its accents, punctuation, and the symbols the
// game's own texts use (read from the sources, so a new one is never lost).
function glyphsUsed() {
  const points = new Set();
  const ranges = [[0x20, 0x7e], [0xa0, 0x17f], [0x2000, 0x206f], [0x20ac, 0x20ac], [0x2122, 0x2122],
                  [0xfffd, 0xfffd]];
  for (const [from, to] of ranges) for (let c = from; c <= to; ++c) points.add(c);
  const scan = (folder) => {
    for (const entry of readdirSync(folder, { withFileTypes: true })) {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) scan(path);
      else if (/\.(cpp|hpp|json)$/.test(entry.name)) {
        for (const ch of readFileSync(path, 'utf8')) if (ch.codePointAt(0) > 0x7e) points.add(ch.codePointAt(0));
      }
    }
  };
  scan(join(source, 'src'));
  scan(join(source, 'data'));
  return [...points].sort((a, b) => a - b).map((c) => c.toString(16).padStart(4, '0')).join(',');
}

function walk(folder, base = folder, out = []) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) walk(path, base, out);
    else out.push(relative(base, path).split(sep).join('/'));
  }
  return out.sort();
}

function pngSize(path) {
  const head = readFileSync(path).subarray(0, 24);
  return { width: head.readUInt32BE(16), height: head.readUInt32BE(20) };
}

function digest(...parts) {
  const hash = createHash('sha256');
  for (const part of parts) hash.update(part);
  return hash.digest('hex').slice(0, 20);
}

const made = existsSync(cachePath) ? JSON.parse(readFileSync(cachePath, 'utf8')) : {};
const madeNow = {};
const glyphs = glyphsUsed();

async function webp(input, output) {
  const lossy = `${output}.lossy`;
  const lossless = `${output}.lossless`;
  await run('cwebp', ['-quiet', '-q', '82', '-alpha_q', '90', '-m', '6', '-mt', input, '-o', lossy]);
  await run('cwebp', ['-quiet', '-lossless', '-z', '9', '-mt', input, '-o', lossless]);
  const keepLossless = statSync(lossless).size <= statSync(lossy).size * LOSSLESS_SLACK;
  copyFileSync(keepLossless ? lossless : lossy, output);
  rmSync(lossy);
  rmSync(lossless);
}

async function subset(input, output) {
  await run('pyftsubset', [input, `--unicodes=${glyphs}`, `--output-file=${output}`, '--name-IDs=*', '--notdef-outline']);
}

async function copy(input, output) {
  copyFileSync(input, output);
}

// Makes `output` from `input` unless the same input was made into it the same way before.
async function make(input, output, how) {
  const key = digest(String(RECIPE), how.name, readFileSync(input), how === subset ? glyphs : '');
  madeNow[output] = key;
  if (made[output] === key && existsSync(output)) return;
  mkdirSync(dirname(output), { recursive: true });
  await how(input, output);
}

const jobs = [];
const late = [];
for (const file of walk(join(source, 'data'))) {
  jobs.push([join(source, 'data', file), join(core, 'data', file), copy]);
}
for (const file of walk(join(source, 'assets'))) {
  const packaged = `assets/${file}`;
  const input = join(source, 'assets', file);
  if (PAGE_ONLY.test(packaged)) continue;
  const first = CORE_ASSETS.includes(file.split('/')[0]);
  if (file.endsWith('.png')) {
    if (first) {
      jobs.push([input, join(core, packaged), webp]);
    } else {
      const url = packaged.replace(/\.png$/, '.webp');
      jobs.push([input, join(build, url), webp]);
      late.push({ path: packaged, url, ...pngSize(input), output: join(build, url) });
    }
  } else if (file.endsWith('.ttf')) {
    // The symbol font is a subset of its own already.
    jobs.push([input, join(core, packaged), /Subset/.test(file) ? copy : subset]);
  } else if (first) {
    jobs.push([input, join(core, packaged), copy]);
  } else {
    // Music and the notices: served as they are; only music is asked for by the game.
    jobs.push([input, join(served, file), copy]);
    if (!file.endsWith('.md')) late.push({ path: packaged, url: packaged, output: join(served, file) });
  }
}

const workers = Math.max(1, Math.min(Number(process.env.QUILLON_WEB_JOBS) || availableParallelism(), 8));
let next = 0;
async function worker() {
  while (next < jobs.length) {
    const [input, output, how] = jobs[next++];
    await make(input, output, how);
  }
}
await Promise.all(Array.from({ length: workers }, worker));

// What arrives late, most wanted first: the board's tokens and the menu's cards, then
// the fights' art, the music, and the animations last.
const rank = (path) => {
  if (/\/token\.png$/.test(path)) return 0;
  if (/\/(character_card|card)\.png$/.test(path)) return 1;
  if (/^assets\/powerups\//.test(path)) return 2;
  if (/^assets\/audio\//.test(path)) return 3;
  return 4;
};
late.sort((a, b) => rank(a.path) - rank(b.path) || a.path.localeCompare(b.path));
// The address carries a digest of the bytes, so that caches never mix two builds' art.
const index = late.map(({ output, url, ...entry }) => ({
  ...entry, url: `${url}?v=${digest(readFileSync(output)).slice(0, 10)}`, bytes: statSync(output).size,
}));
mkdirSync(join(core, 'web'), { recursive: true });
writeFileSync(join(core, 'web', 'late.json'), `${JSON.stringify(index, null, 1)}\n`);

// Files made by an earlier run from sources that are gone are removed.
for (const output of Object.keys(made)) {
  if (!(output in madeNow) && existsSync(output)) rmSync(output);
}
writeFileSync(cachePath, JSON.stringify(madeNow));
const size = (files) => files.reduce((sum, f) => sum + statSync(f).size, 0);
console.log(`web stage: ${walk(core).length} files (${(size(walk(core).map((f) => join(core, f))) / 1e6).toFixed(2)} MB) ` +
            `preloaded, ${index.length} (${(index.reduce((s, e) => s + e.bytes, 0) / 1e6).toFixed(2)} MB) later`);
