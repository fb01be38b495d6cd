// Serves the built page to a browser on this machine: node tools/web/serve.mjs FOLDER [PORT].
// Loopback only, files below FOLDER only, with the types browsers insist on. A file's
// compressed copy (FILE.br, FILE.gz) goes to a browser that takes it; every answer may be
// kept and is checked again (ETag), so an unchanged file costs one short round trip.
import { createServer } from 'node:http';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.ogg': 'audio/ogg',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.md': 'text/markdown; charset=utf-8',
};

// The compressed copy the browser takes, brotli first; null for the file as it is.
function encodingFor(request, file) {
  const accepted = new Set();
  for (const part of String(request.headers['accept-encoding'] ?? '').split(',')) {
    const [name, ...params] = part.trim().split(';');
    const weight = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(weight && Number(weight.slice(2)) === 0)) accepted.add(name.toLowerCase());
  }
  for (const [token, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (accepted.has(token) && existsSync(file + suffix)) return { token, path: file + suffix };
  }
  return null;
}

// `replaced` maps a path ('/service-worker.js') to other bytes to serve in its place: how
// the browser test plays a new build arriving.
export function serve(folder, port = 0, host = '127.0.0.1', replaced = new Map()) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    if (replaced.has(path)) {
      const bytes = replaced.get(path);
      response.writeHead(200, { 'Content-Type': TYPES[extname(path)] ?? 'application/octet-stream',
                                'Cache-Control': 'no-cache', 'Content-Length': bytes.length });
      response.end(request.method === 'HEAD' ? undefined : bytes);
      return;
    }
    const file = resolve(join(root, path));
    let stats = null;
    try {
      stats = statSync(file);
    } catch {}
    if (!(file === root || file.startsWith(root + sep)) || !stats || !stats.isFile() ||
        !TYPES[extname(file)]) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
      return;
    }
    const encoded = encodingFor(request, file);
    const sent = encoded ? statSync(encoded.path) : stats;
    const tag = `"${stats.size.toString(36)}-${Math.floor(stats.mtimeMs).toString(36)}${encoded ? `-${encoded.token}` : ''}"`;
    const headers = {
      'Content-Type': TYPES[extname(file)],
      'Cache-Control': 'no-cache',
      ETag: tag,
      Vary: 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = sent.size;
    if (encoded) headers['Content-Encoding'] = encoded.token;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else createReadStream(encoded ? encoded.path : file).pipe(response);
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? 'build-web';
  const port = Number(process.argv[3] ?? 8080);
  serve(folder, port).then((server) => {
    console.log(`Quillon is served at http://127.0.0.1:${server.address().port}/quillon.html (Ctrl-C stops)`);
  }, (error) => {
    console.error(`web: cannot serve on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
}
