// Online from the page: a first start against a local account server (CORS for the page's origin)
// registers, passes the username scene and reaches the lobby; with the server gone, a first start
// goes on offline.
import { startAccountServer } from '../lib/account-server.mjs';
import { PATHS, gameUrl, lobbyReady, serveGame, tapUi, waitForScene } from '../lib/game.mjs';
import { sleep } from '../lib/chromium.mjs';

export const name = 'online first start registers from the page; without the server it goes on offline';

export async function run({ browser, webBuild }) {
  const server = await serveGame(webBuild);
  const account = await startAccountServer({ allowOrigin: server.origin });
  let page = await browser.newPage();
  try {
    await page.setViewport(1280, 720);
    await page.goto(gameUrl(server, { home: 'online', 'account-server': account.base }));
    await waitForScene(page, 'Login', { timeoutMs: 60000 });
    if (account.count('/v3_22/account/register') !== 1) {
      throw new Error(`registered ${account.count('/v3_22/account/register')} times`);
    }
    await tapUi(page, PATHS.usernameStart);
    await lobbyReady(page, 60000);
    const deadline = Date.now() + 10000;
    while (account.count('/v3_22/account/update/username') === 0 && Date.now() < deadline) await sleep(100);
    const update = account.requests.find((r) => r.path === '/v3_22/account/update/username');
    if (!update) throw new Error('the username was never sent');
    if (update.headers.authorization !== 'Bearer tok-web') throw new Error('the username went without the issued token');
    if (page.errors.length) throw new Error(`console errors online:\n${page.errors.join('\n')}`);
    await page.close();

    await account.close();
    page = await browser.newPage();
    await page.setViewport(1280, 720);
    await page.goto(gameUrl(server, { home: 'offline', 'account-server': account.base }));
    await lobbyReady(page, 60000);
    const crashes = page.errors.filter((e) => e.startsWith('exception'));
    if (crashes.length) throw new Error(`page exceptions offline:\n${crashes.join('\n')}`);
    return `registered, named and in the lobby; offline start reached the lobby`;
  } finally {
    await page.close().catch(() => {});
    await account.close().catch(() => {});
    await server.close();
  }
}
