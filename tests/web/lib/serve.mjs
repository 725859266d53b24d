// A static file server for the browser tests, on 127.0.0.1 only, with the MIME types a page of
// ours needs (.wasm must be application/wasm for streaming compilation). Extra routes answer
// before the files.
import http from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// Serves `roots` (first match wins) and `routes` ({ '/path': (req, res, url) => {...} }).
export function startServer({ roots = [], routes = {}, port = 0 } = {}) {
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const route = routes[url.pathname] ?? Object.entries(routes).find(([key]) => key.endsWith('*') &&
      url.pathname.startsWith(key.slice(0, -1)))?.[1];
    if (route) {
      route(req, res, url);
      return;
    }
    const relative = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (relative.split('/').includes('..')) {
      res.writeHead(400).end('bad path');
      return;
    }
    for (const root of roots) {
      const file = path.join(root, relative || 'index.html');
      let stat;
      try {
        stat = statSync(file);
      } catch {
        continue;
      }
      if (!stat.isFile()) continue;
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-store',
      });
      createReadStream(file).pipe(res);
      return;
    }
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const address = server.address();
      resolve({
        server,
        port: address.port,
        origin: `http://127.0.0.1:${address.port}`,
        close: () => new Promise((done) => {
          for (const socket of sockets) socket.destroy();
          server.close(() => done());
        }),
      });
    });
  });
}

// A port on 127.0.0.1 where nothing listens (taken and given back at once).
export function closedPort() {
  return new Promise((resolve, reject) => {
    const probe = http.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}
