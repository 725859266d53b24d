// The page loads with nothing in the console's error list and the lobby draws.
import { assertDrawn } from '../lib/png.mjs';
import { gameUrl, lobbyReady, serveGame } from '../lib/game.mjs';
import { sleep } from '../lib/chromium.mjs';

export const name = 'the page loads without console errors and the lobby draws';

export async function run({ browser, webBuild }) {
  const server = await serveGame(webBuild);
  const page = await browser.newPage();
  try {
    await page.setViewport(1280, 720);
    await page.goto(gameUrl(server, { home: 'load' }));
    await lobbyReady(page, 90000);
    const before = (await page.minibus()).frames;
    await sleep(1000);
    const after = (await page.minibus()).frames;
    if (!(after > before)) throw new Error(`no frames drawn in the lobby (${before} -> ${after})`);
    const spread = assertDrawn(await page.screenshot(), 'the lobby');
    if (page.errors.length) throw new Error(`console errors:\n${page.errors.join('\n')}`);
    return `${spread.distinct} colours in the lobby`;
  } finally {
    await page.close().catch(() => {});
    await server.close();
  }
}
