// A local account server for the page's online cases, answering like the native tests' scripted
// server (tests/online/FakeServer) does for a first start: the ping, a registration that hands back
// the posted record with a token, the username update, sync and the inbox. It sits on another
// port than the page, so it answers with CORS headers for the page's origin, as a real server
// the page talks to must.
import http from 'node:http';

export async function startAccountServer({ allowOrigin }) {
  const requests = [];  // { method, path, body, headers } in arrival order
  const sockets = new Set();
  const json = (res, status, value) => {
    res.writeHead(status, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store', ...cors() });
    res.end(JSON.stringify(value));
  };
  const cors = () => ({
    'Access-Control-Allow-Origin': allowOrigin,
    'Access-Control-Allow-Methods': 'GET, POST',
    'Access-Control-Allow-Headers': 'Authorization, Content-Type',
    'Access-Control-Max-Age': '600',
    Vary: 'Origin',
  });
  const answers = {
    'GET /v3_22/ping': () => [200, { ServerTime: String(Math.floor(Date.now() / 1000)) }],
    'POST /v3_22/account/register': (body) => {
      const posted = JSON.parse(body);
      return [200, { result: 200, token: 'tok-web', gameData: posted.gameData }];
    },
    'POST /v3_22/account/update/username': () => [200, { result: 200 }],
    'POST /v3_22/account/sync': () => [200, { result: 200 }],
    'POST /v3_22/account/inbox': () => [200, { result: 200, inboxes: [] }],
  };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (req.method === 'OPTIONS') {
      res.writeHead(204, cors()).end();
      return;
    }
    const parts = [];
    req.on('data', (part) => parts.push(part));
    req.on('end', () => {
      const body = Buffer.concat(parts).toString('utf8');
      requests.push({ method: req.method, path: url.pathname, query: url.search, body, headers: req.headers });
      const answer = answers[`${req.method} ${url.pathname}`];
      if (!answer) {
        json(res, 404, { result: 404 });
        return;
      }
      try {
        const [status, value] = answer(body);
        json(res, status, value);
      } catch (error) {
        json(res, 400, { result: 400, error: String(error.message) });
      }
    });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    port,
    base: `http://127.0.0.1:${port}`,
    requests,
    count: (path) => requests.filter((r) => r.path === path).length,
    close: () => new Promise((resolve) => {
      for (const socket of sockets) socket.destroy();
      server.close(() => resolve());
    }),
  };
}
