// Finishes the linked page in BUILD: node tools/web/finish-page.mjs BUILD SOURCE
// Copies the home-screen icons, writes the web app manifest and the service worker
// (whose cache is named after a digest of every served file, so a new build replaces
// it), and a gzip and a brotli copy of every file that compresses, for servers that
// send such copies to browsers that take them (tools/web/serve.mjs does).
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [build, source] = process.argv.slice(2);
if (!build || !source) {
  console.error('usage: node tools/web/finish-page.mjs BUILD SOURCE');
  process.exit(2);
}
const here = new URL('.', import.meta.url).pathname;

// The page's theme, as the game paints its background.
const THEME = '#12151a';
const ICONS = [
  { file: 'app_icon_192.png', sizes: '192x192', purpose: 'any' },
  { file: 'app_icon_512.png', sizes: '512x512', purpose: 'any' },
  { file: 'app_icon_maskable_512.png', sizes: '512x512', purpose: 'maskable' },
];
const PAGE_ICONS = ['app_icon_180.png', 'app_icon_32.png'];
const COMPRESSIBLE = /\.(html|js|mjs|wasm|data|json|webmanifest|md|txt|svg)$/;

mkdirSync(join(build, 'icons'), { recursive: true });
for (const file of [...ICONS.map((icon) => icon.file), ...PAGE_ICONS]) {
  const from = join(source, 'assets', 'branding', file);
  if (existsSync(from)) copyFileSync(from, join(build, 'icons', file));
  else console.warn(`web page: no ${from}; run tools/art/generate`);
}

const manifest = {
  name: 'Quillon',
  short_name: 'Quillon',
  description: 'Hex board battles settled by a hand of poker.',
  start_url: 'quillon.html',
  scope: './',
  display: 'standalone',
  orientation: 'portrait',
  background_color: THEME,
  theme_color: THEME,
  icons: ICONS.map(({ file, sizes, purpose }) => ({ src: `icons/${file}`, sizes, type: 'image/png', purpose })),
};
writeFileSync(join(build, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);

// The page's loading bar counts the bytes of what it starts from, as the game has them.
const page = join(build, 'quillon.html');
const sizes = {};
for (const file of ['quillon.wasm', 'quillon.data']) sizes[file] = statSync(join(build, file)).size;
writeFileSync(page, readFileSync(page, 'utf8').replace(/\/\*PAGE_FILES\*\/.*?\/\*PAGE_FILES\*\//,
                                                          `/*PAGE_FILES*/${JSON.stringify(sizes)}/*PAGE_FILES*/`));

// What the page needs to start; the art and music it fetches later are cached as they come.
const late = JSON.parse(readFileSync(join(build, 'stage', 'core', 'web', 'late.json'), 'utf8'));
const core = ['quillon.html', 'quillon.js', 'quillon.wasm', 'quillon.data', 'manifest.webmanifest',
              ...ICONS.map((icon) => `icons/${icon.file}`), ...PAGE_ICONS.map((file) => `icons/${file}`)]
  .filter((file) => existsSync(join(build, file)));
const later = late.map((entry) => entry.url);
const version = createHash('sha256');
for (const file of core) version.update(file).update(readFileSync(join(build, file)));
for (const url of later) version.update(url);
const worker = readFileSync(join(here, 'service-worker.js'), 'utf8')
  .replace('__VERSION__', version.digest('hex').slice(0, 16))
  .replace('__CORE__', JSON.stringify(core))
  .replace('__LATE__', JSON.stringify(later));
writeFileSync(join(build, 'service-worker.js'), worker);

function walk(folder, out = []) {
  if (!existsSync(folder)) return out;
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) walk(path, out);
    else out.push(path);
  }
  return out;
}

// Every served file: the page at the top of the folder, its assets and icons.
const servedFiles = [
  ...readdirSync(build).filter((name) => /^(quillon\.|index\.html$|manifest\.webmanifest$|service-worker\.js$)/.test(name))
    .map((name) => join(build, name)),
  ...walk(join(build, 'assets')), ...walk(join(build, 'icons')),
].filter((path) => !/\.(gz|br)$/.test(path));
let compressed = 0;
for (const path of servedFiles) {
  if (!COMPRESSIBLE.test(path)) continue;
  const stats = statSync(path);
  for (const [suffix, squeeze] of [
    ['.gz', (data) => gzipSync(data, { level: 9 })],
    ['.br', (data) => brotliCompressSync(data, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: data.length } })],
  ]) {
    const target = path + suffix;
    if (existsSync(target) && statSync(target).mtimeMs >= stats.mtimeMs) continue;
    writeFileSync(target, squeeze(readFileSync(path)));
    compressed += 1;
  }
}
console.log(`web page: ${core.length} files to start, ${later.length} later, ${compressed} compressed copies made`);
