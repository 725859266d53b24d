// Helpers for the cases that play the game's page (build-web/minibus.html): opening it with URL
// options, reading window.minibus and the game's probe, and touching UI objects where the
// game draws them, with real touches through the browser.
import { existsSync, mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { sleep } from './chromium.mjs';
import { startServer } from './serve.mjs';

export const PATHS = {
  start: 'Canvas/Menu/bottom/btnStart',
  money: 'Canvas/Menu/top/money/textMoney',
  route: 'Canvas/Menu/bottom/btnMode/textRoute',
  advertClose: 'HouseAds/Interstitial/btnClose',
  // Covers that take every touch while they show.
  loading: 'GlobalUI/windowLoading',
  netLoading: 'GlobalUI/netLoadBackground',
  username: 'Canvas/Panel/edUsername',
  usernameStart: 'Canvas/Panel/btnStart',
  engine: 'CanvasControls/btnEngine',
  handbrake: 'CanvasControls/btnHandbrake',
  gear: 'CanvasControls/SliderGear',
  gearText: 'CanvasControls/SliderGear/textGear',
  gas: 'CanvasControls/InputType/TypeArrow/btnGas',
  right: 'CanvasControls/InputType/TypeArrow/btnRight',
  speed: 'CanvasControls/Dashboard/textSpeed',
};

// The game's page served from the web build folder; one server for all cases of a run.
export async function serveGame(webBuild) {
  const page = path.join(webBuild, 'minibus.html');
  if (!existsSync(page)) throw new Error(`${page} is missing: build the page first (make web)`);
  return startServer({ roots: [webBuild] });
}

export function gameUrl(server, options = {}) {
  const query = new URLSearchParams(options).toString();
  return `${server.origin}/minibus.html${query ? `?${query}` : ''}`;
}

// Asks the running game about a UI path or "@player" (PageProbe), with the UI object's centre
// turned into the page's CSS pixels.
export function probe(page, what) {
  return page.evaluate(`(() => {
    const M = window.Module;
    if (!M || !M._minibus_probe || !M.HEAPU8) return null;
    const bytes = new TextEncoder().encode(${JSON.stringify(what)});
    const input = M._malloc(bytes.length + 1);
    M.HEAPU8.set(bytes, input);
    M.HEAPU8[input + bytes.length] = 0;
    const output = M._minibus_probe(input);
    M._free(input);
    if (!output) return null;
    let end = output;
    while (M.HEAPU8[end] !== 0) end += 1;
    const answer = JSON.parse(new TextDecoder().decode(M.HEAPU8.slice(output, end)));
    M._free(output);
    if (answer.x !== undefined && answer.screenWidth) {
      const canvas = M.canvas || document.querySelector('canvas');
      const box = canvas.getBoundingClientRect();
      answer.cssX = box.left + answer.x * box.width / answer.screenWidth;
      answer.cssY = box.top + answer.y * box.height / answer.screenHeight;
    }
    return answer;
  })()`);
}

export async function waitForScene(page, scene, { timeoutMs = 60000, closeAdverts = true } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const state = await page.minibus().catch(() => null);
    // A drive is its map's scene with "Gameplay" loaded beside it: any loaded scene counts.
    if (state && (state.scene === scene || (state.scenes ?? []).includes(scene))) return state;
    if (closeAdverts) await closeAdvert(page);
    if (Date.now() > deadline) throw new Error(`not in scene ${scene} after ${timeoutMs} ms (state: ${JSON.stringify(state)})`);
    await sleep(200);
  }
}

// An interstitial advert that came up is closed with a tap, as a player does.
export async function closeAdvert(page) {
  const advert = await probe(page, PATHS.advertClose).catch(() => null);
  if (advert && advert.showing) {
    await page.tap(advert.cssX, advert.cssY);
    await sleep(300);
    return true;
  }
  return false;
}

// Waits until the UI object shows, then taps its centre.
export async function tapUi(page, uiPath, { timeoutMs = 20000 } = {}) {
  const target = await waitShowing(page, uiPath, timeoutMs);
  await page.tap(target.cssX, target.cssY);
  return target;
}

// Waits until the UI object shows and no loading cover lies over it.
export async function waitShowing(page, uiPath, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    last = await probe(page, uiPath);
    const covered = (await probe(page, PATHS.loading))?.showing || (await probe(page, PATHS.netLoading))?.showing;
    if (last && last.showing && !covered) return last;
    if (Date.now() > deadline) throw new Error(`${uiPath} did not show within ${timeoutMs} ms (last: ${JSON.stringify(last)})`);
    await closeAdvert(page);
    await sleep(150);
  }
}

// The lobby with nothing over it: the game's scene is the lobby and its start button shows.
export async function lobbyReady(page, timeoutMs = 60000) {
  await waitForScene(page, 'Lobby', { timeoutMs });
  return waitShowing(page, PATHS.start, timeoutMs);
}

// Every file IDBFS keeps for the page, written under `dir` at its path in the game's file
// system, so desktop tools can read a browser profile like a home folder.
export async function copyIdbfsOut(page, dir = mkdtempSync(path.join(tmpdir(), 'minibus-idbfs-'))) {
  const databases = await page.evaluate('indexedDB.databases().then((list) => list.map((d) => d.name))');
  const written = [];
  for (const name of databases) {
    for (const key of await page.listIdbfs(name)) {
      const contents = await page.readIdbfsFile(name, key);
      if (contents === null) continue;  // a folder entry
      const target = path.join(dir, key);
      mkdirSync(path.dirname(target), { recursive: true });
      writeFileSync(target, contents);
      written.push(key);
    }
  }
  return { dir, written };
}

// Parses the lobby's money label ("12.345" or "12,345") into a number.
export function amount(text) {
  return Number(String(text ?? '').replace(/[^0-9]/g, ''));
}
