// The page around the game: the canvas follows the window's size and pixel ratio, the game holds
// still while its tab is hidden, a mistyped address option stops the start with a message (and no
// profile is touched), and a browser without WebGL 2 is told so instead of downloading the game.
import { Browser, sleep } from '../lib/chromium.mjs';
import { gameUrl, lobbyReady, serveGame } from '../lib/game.mjs';

export const name = 'the canvas fills the page, a hidden tab pauses, bad options and no WebGL 2 are explained';

const statusText = 'document.getElementById("message").textContent';
const statusShown = '!document.getElementById("status").classList.contains("hidden")';

function setHidden(page, hidden) {
  return page.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
    document.dispatchEvent(new Event('visibilitychange'));
    return true;
  })()`);
}

export async function run({ browser, webBuild }) {
  const server = await serveGame(webBuild);
  let page = await browser.newPage();
  let bare;
  try {
    await page.setViewport(1280, 720);
    await page.goto(gameUrl(server, { home: 'page' }));
    await lobbyReady(page, 90000);
    for (const [width, height, ratio] of [[800, 600, 1.5], [915, 412, 2.6]]) {
      await page.setViewport(width, height, ratio);
      await page.waitFor(`Module.canvas.width === Math.floor(${width} * devicePixelRatio) &&
                          Module.canvas.height === Math.floor(${height} * devicePixelRatio)`,
                         { timeoutMs: 10000, what: `the canvas to follow ${width}x${height} at ${ratio}` });
    }

    const frames = async () => (await page.minibus()).frames;
    await setHidden(page, true);
    await sleep(500);
    const hiddenAt = await frames();
    await sleep(1500);
    if (await frames() !== hiddenAt) throw new Error('the game went on drawing while its tab was hidden');
    await setHidden(page, false);
    await page.waitFor(`window.minibus.frames > ${hiddenAt + 3}`, { timeoutMs: 10000, what: 'the game to go on when the tab shows again' });
    if (page.errors.length) throw new Error(`console errors:\n${page.errors.join('\n')}`);
    await page.close();

    // Refused options: a message on the page, no game started and no storage opened.
    page = await browser.newPage();
    await page.goto(`${server.origin}/minibus.html?home=../other&autopilot=maybe`);
    await page.waitFor(`${statusShown} && /cannot be used/.test(${statusText})`, { timeoutMs: 20000, what: 'the refusal on the page' });
    const text = await page.evaluate(statusText);
    if (!/home=\.\.\/other/.test(text) || !/autopilot=maybe/.test(text)) throw new Error(`the refusal names neither option: ${text}`);
    await sleep(1000);
    if ((await page.minibus()).frames !== 0) throw new Error('the game started in spite of the refused options');
    const databases = await page.evaluate('indexedDB.databases().then((list) => list.map((d) => d.name))');
    if (databases.some((name) => name.includes('other'))) throw new Error(`a profile was opened: ${databases}`);
    // An option the game itself refuses (a route that is no number) is explained too.
    await page.goto(gameUrl(server, { home: 'page', route: 'abc' }));
    await page.waitFor(`${statusShown} && /could not start/.test(${statusText})`, { timeoutMs: 30000, what: 'the start failure on the page' });
    if (!/--route/.test(await page.evaluate(statusText))) throw new Error(`the failure does not say what was wrong: ${await page.evaluate(statusText)}`);
    await page.close();

    // No WebGL at all: the page says what the game needs and never fetches the game itself.
    bare = await Browser.launch({ extraArgs: ['--disable-3d-apis'] });
    page = await bare.newPage();
    await page.goto(gameUrl(server, { home: 'nogl' }));
    await page.waitFor(`/WebGL 2/.test(${statusText})`, { timeoutMs: 20000, what: 'the WebGL 2 message' });
    await sleep(1000);
    const loaded = await page.evaluate('performance.getEntriesByType("resource").map((r) => r.name).filter((n) => /minibus\\.(js|wasm|data)/.test(n))');
    if (loaded.length) throw new Error(`the game was downloaded anyway: ${loaded.join(', ')}`);
    return 'resize, pause, refusals and the WebGL 2 message as expected';
  } finally {
    await page.close().catch(() => {});
    await bare?.close().catch(() => {});
    await server.close();
  }
}
