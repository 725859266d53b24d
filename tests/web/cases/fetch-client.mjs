// The browser's HTTP client (FetchHttpClient) in headless Chromium against a hostile server on
// 127.0.0.1: time-outs, error statuses, invalid JSON, bodies past the cap, resets. The program
// runs its own cases in the page and publishes the totals in window.fetchTest.
import path from 'node:path';

import { buildFetchTest } from '../lib/build-fetch-test.mjs';
import { closedPort, startServer } from '../lib/serve.mjs';

function hostileRoutes(state) {
  const noStore = { 'Cache-Control': 'no-store' };
  const later = (ms, action) => {
    const timer = setTimeout(action, ms);
    state.timers.add(timer);
  };
  const stream = (res, { chunk, everyMs, total = Infinity }) => {
    res.writeHead(200, { 'Content-Type': 'text/plain', ...noStore });
    let sent = 0;
    const push = () => {
      if (res.destroyed || res.writableEnded) return;
      if (sent >= total) {
        res.end();
        return;
      }
      const piece = chunk.subarray(0, Math.min(chunk.length, total - sent));
      sent += piece.length;
      state.streamed += piece.length;
      if (res.write(piece) && everyMs === 0) setImmediate(push);
      else if (everyMs === 0) res.once('drain', push);
      else later(everyMs, push);
    };
    push();
  };
  return {
    '/ok': (req, res) => res.writeHead(200, { 'Content-Type': 'text/plain', 'X-Reply': 'yes', ...noStore }).end('hello'),
    '/echo': (req, res) => {
      const parts = [];
      req.on('data', (part) => parts.push(part));
      req.on('end', () => {
        res.writeHead(200, { 'Content-Type': 'application/json', ...noStore }).end(JSON.stringify({
          method: req.method, url: req.url, authorization: req.headers.authorization ?? '',
          contentType: req.headers['content-type'] ?? '', bodyHex: Buffer.concat(parts).toString('hex'),
        }));
      });
    },
    '/status/*': (req, res, url) => res.writeHead(Number(url.pathname.split('/').pop()), noStore).end(),
    '/500': (req, res) => res.writeHead(500, { 'Content-Type': 'text/plain', ...noStore }).end('boom'),
    '/invalid-json': (req, res) =>
      res.writeHead(200, { 'Content-Type': 'application/json', ...noStore }).end('{"result":201,"token":"t'),
    '/record': (req, res) =>
      res.writeHead(200, { 'Content-Type': 'application/json', ...noStore }).end('{"result":201,"token":"tok-new"}'),
    '/big': (req, res, url) => {
      const bytes = Number(url.searchParams.get('bytes'));
      if (url.searchParams.get('chunked')) {
        stream(res, { chunk: Buffer.alloc(64 * 1024, 'a'), everyMs: 0, total: bytes });
      } else {
        res.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': bytes, ...noStore }).end(Buffer.alloc(bytes, 'a'));
      }
    },
    '/endless': (req, res) => {
      state.endlessOpen += 1;
      res.on('close', () => { state.endlessOpen -= 1; });
      stream(res, { chunk: Buffer.alloc(64 * 1024, 'z'), everyMs: 0 });
    },
    '/hang': () => {},
    '/trickle': (req, res) => stream(res, { chunk: Buffer.from('x'), everyMs: 20 }),
    '/reset-before': (req) => req.socket.resetAndDestroy(),
    '/reset-headers': (req) => {
      req.socket.write('HTTP/1.1 200 OK\r\nContent-Le');
      later(50, () => req.socket.resetAndDestroy());
    },
    '/reset-body': (req) => {
      req.socket.write('HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{"result":2');
      later(50, () => req.socket.resetAndDestroy());
    },
    '/count-me': (req, res) => {
      state.counted += 1;
      res.writeHead(200, noStore).end('counted');
    },
    '/count-me-hits': (req, res) => res.writeHead(200, noStore).end(String(state.counted)),
    '/echo-n/*': (req, res, url) => later(5, () => res.writeHead(200, noStore).end(`answer ${url.pathname.split('/').pop()}`)),
    '/slow-ok': (req, res, url) => later(Number(url.searchParams.get('ms') ?? 500), () => {
      if (!res.destroyed) res.writeHead(200, { 'Content-Type': 'application/json', ...noStore }).end('{"result":201,"token":"tok-late"}');
    }),
    '/favicon.ico': (req, res) => res.writeHead(204).end(),
  };
}

export const name = 'fetch client survives hostile answers';

export async function run({ browser, repo, outDir }) {
  const buildDir = path.join(outDir, 'fetch');
  buildFetchTest(repo, buildDir);
  const state = { counted: 0, streamed: 0, endlessOpen: 0, timers: new Set() };
  const server = await startServer({ roots: [buildDir, path.join(repo, 'tests/web/fetch')], routes: hostileRoutes(state) });
  const page = await browser.newPage();
  page.echo = Boolean(process.env.MINIBUS_WEB_ECHO);
  try {
    await page.goto(`${server.origin}/fetch_client_test.html?closed=${await closedPort()}` +
      (process.env.MINIBUS_FETCH_ONLY ? `&only=${encodeURIComponent(process.env.MINIBUS_FETCH_ONLY)}` : ''));
    let result;
    try {
      result = await page.waitFor('window.fetchTest && window.fetchTest.done && window.fetchTest',
                                  { timeoutMs: 120000, pollMs: 200, what: 'the fetch client cases' });
    } finally {
      for (const line of page.console) {
        if (/^(PASS|FAIL) /.test(line.text)) process.stdout.write(`    ${line.text}\n`);
      }
      if (!result) process.stdout.write(`    page errors:\n${page.errors.slice(-20).join('\n')}\n`);
    }
    const crashes = page.errors.filter((e) => e.startsWith('exception') || /abort|RuntimeError/i.test(e));
    if (crashes.length) throw new Error(`the page crashed:\n${crashes.join('\n')}`);
    if (result.failed > 0 || result.passed === 0) {
      throw new Error(`${result.failed} of ${result.passed + result.failed} fetch cases failed:\n${result.failures}`);
    }
    // The endless body was cut off: the page closed the connection once the cap was passed. How
    // many bytes left before that depends on how busy the machine is, so the closing is what counts.
    for (let waited = 0; state.endlessOpen > 0 && waited < 10000; waited += 100) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    if (state.endlessOpen > 0) {
      throw new Error(`the endless body is still being read (${state.streamed} bytes sent); the cap did not stop it`);
    }
    return `${result.passed} cases passed`;
  } finally {
    for (const timer of state.timers) clearTimeout(timer);
    await page.close().catch(() => {});
    await server.close();
  }
}
