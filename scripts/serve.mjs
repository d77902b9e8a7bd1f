// Serves a folder over HTTP on 127.0.0.1 only, for playing the page built by `make web` and for
// its test; text and the game's code go compressed (brotli or gzip) to a browser that takes
// it, as any host should send them. Usage: node scripts/serve.mjs FOLDER [PORT]   (port 0
// picks a free one)

import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {brotliCompressSync, constants as zlib, gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
};

const COMPRESSED = new Set(['.html', '.js', '.wasm', '.webmanifest', '.svg', '.json', '.css']);

// The body in the best encoding the request accepts, compressed once for each file's contents.
const packed = new Map();
function encode(file, body, accepted) {
  if (!COMPRESSED.has(path.extname(file))) return {body};
  const accepts = (name) => new RegExp(`(^|[,\\s])${name}(?!;q=0(\\.0*)?(,|$))`).test(accepted);
  const encoding = accepts('br') ? 'br' : accepts('gzip') ? 'gzip' : null;
  if (!encoding) return {body};
  const key = `${encoding} ${file}`;
  let entry = packed.get(key);
  if (!entry || !entry.source.equals(body)) {
    const compressed = encoding === 'br' ?
      brotliCompressSync(body, {params: {[zlib.BROTLI_PARAM_QUALITY]: 9}}) : gzipSync(body, {level: 9});
    entry = {source: body, compressed};
    packed.set(key, entry);
  }
  return {body: entry.compressed, encoding};
}

// Resolves to the server once it listens; its address is server.url. The headers are sent with
// every answer. It emits 'answered' (request, bytes of the body sent) for each file it serves.
export function startServer(folder, port = 0, headers = {}) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {...headers, Allow: 'GET, HEAD'}).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400, headers).end();
      return;
    }
    // Never a file outside the folder, whatever the path says.
    let file = path.join(root, path.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(404, headers).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const {body, encoding} = encode(file, await readFile(file), request.headers['accept-encoding'] || '');
      response.writeHead(200, {
        ...headers,
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        ...(encoding ? {'Content-Encoding': encoding} : {}),
        'Vary': 'Accept-Encoding',
        // Always asked again, so a new build is seen; playing offline is the service worker's.
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : body);
      server.emit('answered', request, request.method === 'HEAD' ? 0 : body.length);
    } catch {
      response.writeHead(404, {...headers, 'Content-Type': 'text/plain; charset=utf-8'})
          .end('No hay nada en esta dirección.\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(server);
    });
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = '8000'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node scripts/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  startServer(folder, Number(port)).then(
      (server) => console.log(`Serving ${folder} at ${server.url} (Ctrl+C stops)`),
      (error) => {
        console.error(`serve: ${error.message}`);
        process.exit(1);
      });
}
