// Progress survives a reload: the autopilot finishes route 1, the reloaded page's lobby shows the
// money and route 2, and the save taken out of IndexedDB decodes with the desktop minibus-tool.
import { execFileSync } from 'node:child_process';
import { existsSync, rmSync } from 'node:fs';
import path from 'node:path';

import { sleep } from '../lib/chromium.mjs';
import { PATHS, amount, copyIdbfsOut, gameUrl, lobbyReady, probe, serveGame } from '../lib/game.mjs';

export const name = 'progress survives a reload and the save decodes on the desktop';

export async function run({ browser, webBuild, tool }) {
  if (!existsSync(tool)) throw new Error(`minibus-tool not found at ${tool} (pass --tool)`);
  const server = await serveGame(webBuild);
  const page = await browser.newPage();
  let copied;
  try {
    await page.setViewport(960, 540);
    await page.goto(gameUrl(server, { home: 'progress', autopilot: 1, 'quit-after-drives': 1 }));
    await page.waitFor('window.minibus && window.minibus.drivesFinished >= 1 && window.minibus',
                       { timeoutMs: 600000, pollMs: 1000, what: 'the autopilot to finish route 1' });
    const ended = await page.waitFor('window.minibus && window.minibus.exitCode !== null && window.minibus',
                                     { timeoutMs: 60000, what: 'the game to stop after the drive' });
    if (ended.exitCode !== 0) throw new Error(`the drive ended with exit code ${ended.exitCode} (3: target not met)`);
    // The game's last write-out to IndexedDB goes with its end; the reload must not outrun it.
    await page.waitFor('window.minibus.syncs > 0', { timeoutMs: 10000, what: 'the files written out' });
    await sleep(1500);

    await page.goto(gameUrl(server, { home: 'progress' }));
    await lobbyReady(page, 90000);
    const money = amount((await probe(page, PATHS.money))?.text);
    const route = (await probe(page, PATHS.route))?.text ?? '';
    if (!(money > 0)) throw new Error(`the lobby shows no money earned (${money})`);
    if (!/\b2\b/.test(route)) throw new Error(`the lobby does not offer route 2: "${route}"`);

    copied = await copyIdbfsOut(page);
    const save = copied.written.find((key) => key.endsWith('/Data_1bff4.dat'));
    if (!save) throw new Error(`no save in IndexedDB; files: ${copied.written.join(', ')}`);
    const home = path.join(copied.dir, path.dirname(path.dirname(save)));
    const json = execFileSync(tool, ['save', 'decode', '--home', home, '--parse'], { encoding: 'utf8' });
    const record = JSON.parse(json);
    if (record.user.openLevel !== 2) throw new Error(`decoded save has openLevel ${record.user.openLevel}`);
    if (Math.floor(record.user.money) !== money) {
      throw new Error(`decoded save holds ${record.user.money} money, the lobby showed ${money}`);
    }
    return `money ${money}, ${route}, save decoded`;
  } finally {
    if (copied) rmSync(copied.dir, { recursive: true, force: true });
    await page.close().catch(() => {});
    await server.close();
  }
}
