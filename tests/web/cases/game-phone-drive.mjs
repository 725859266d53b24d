// On a phone held sideways, with touch as the only input: taps alone take a new player from the
// lobby into a drive, then one finger holds the throttle while another steers, and the bus moves.
import { writeFileSync } from 'node:fs';
import path from 'node:path';

import { sleep } from '../lib/chromium.mjs';
import { assertDrawn } from '../lib/png.mjs';
import { PATHS, amount, gameUrl, lobbyReady, probe, serveGame, tapUi, waitForScene, waitShowing } from '../lib/game.mjs';

export const name = 'on a phone, taps start a drive and two fingers drive the bus';

async function untilPlayer(page, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const player = await probe(page, '@player');
    if (player && player.found) return player;
    if (Date.now() > deadline) throw new Error('no bus in the drive');
    await sleep(200);
  }
}

// Slides the gear lever until it reads D, trying up first, as a player would.
async function selectDrive(page) {
  for (const dy of [-90, 90]) {
    const gear = await waitShowing(page, PATHS.gear);
    await page.touch('touchStart', [{ x: gear.cssX, y: gear.cssY, id: 5 }]);
    for (let step = 1; step <= 6; ++step) {
      await page.touch('touchMove', [{ x: gear.cssX, y: gear.cssY + (dy * step) / 6, id: 5 }]);
      await sleep(30);
    }
    await page.touch('touchEnd', []);
    await sleep(300);
    const text = (await probe(page, PATHS.gearText))?.text;
    if (text === 'D') return;
  }
  throw new Error(`the gear lever never read D (reads ${(await probe(page, PATHS.gearText))?.text})`);
}

export async function run({ browser, webBuild, outDir }) {
  const server = await serveGame(webBuild);
  const page = await browser.newPage();
  try {
    await page.emulatePhone();
    await page.goto(gameUrl(server, { home: 'phone' }));
    await lobbyReady(page, 90000);
    // The pictures stay in the test folder for a look at what the phone showed.
    const lobbyShot = await page.screenshot();
    writeFileSync(path.join(outDir, 'phone-lobby.png'), lobbyShot);
    assertDrawn(lobbyShot, 'the lobby on the phone');
    await tapUi(page, PATHS.start);
    await waitForScene(page, 'Gameplay', { timeoutMs: 60000 });
    await untilPlayer(page, 30000);
    await waitShowing(page, PATHS.gas, 30000);

    const engineButton = await probe(page, PATHS.engine);
    const start = await probe(page, '@player');
    // The first drive's three hints: the engine button, the gear lever to D, the handbrake off.
    if (engineButton?.showing) await tapUi(page, PATHS.engine);
    await selectDrive(page);
    await tapUi(page, PATHS.handbrake);

    const gas = await waitShowing(page, PATHS.gas);
    const right = await waitShowing(page, PATHS.right);
    const gasFinger = { x: gas.cssX, y: gas.cssY, id: 0 };
    const steerFinger = { x: right.cssX, y: right.cssY, id: 1 };
    await page.touch('touchStart', [gasFinger]);
    await sleep(1500);
    await page.touch('touchStart', [gasFinger, steerFinger]);
    let moving = null;
    const deadline = Date.now() + 20000;
    while (Date.now() < deadline) {
      await sleep(250);
      const player = await probe(page, '@player');
      const readout = amount((await probe(page, PATHS.speed))?.text);
      const turned = Math.abs(((player.heading - start.heading + 540) % 360) - 180);
      if (readout > 0 && player.speed > 0 && turned > 3) {
        moving = { readout, speed: player.speed, turned };
        break;
      }
    }
    const driveShot = await page.screenshot();
    await page.touch('touchEnd', [gasFinger]);
    await page.touch('touchEnd', []);
    writeFileSync(path.join(outDir, 'phone-drive.png'), driveShot);
    assertDrawn(driveShot, 'the drive on the phone');
    if (!moving) {
      const player = await probe(page, '@player');
      throw new Error(`the bus did not drive and turn: ${JSON.stringify({ start, now: player, readout: (await probe(page, PATHS.speed))?.text })}`);
    }
    const crashes = page.errors.filter((e) => e.startsWith('exception'));
    if (crashes.length) throw new Error(`page exceptions:\n${crashes.join('\n')}`);
    return `speed readout ${moving.readout} km/h, heading turned ${moving.turned.toFixed(1)} degrees`;
  } finally {
    await page.close().catch(() => {});
    await server.close();
  }
}
