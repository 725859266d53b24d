// A night drive draws in the browser too (the page uses the desktop's shaders as GLSL ES 3.0):
// straight into route 5, the autopilot at the wheel, the picture shows a dark city with some
// windows lit, not a blank canvas and not every wall glowing.
import { writeFileSync } from 'node:fs';
import path from 'node:path';

import { sleep } from '../lib/chromium.mjs';
import { assertDrawn, decodePng } from '../lib/png.mjs';
import { gameUrl, probe, serveGame, waitForScene } from '../lib/game.mjs';

export const name = 'a night drive draws a dark city with some lit windows';

export async function run({ browser, webBuild, outDir }) {
  const server = await serveGame(webBuild);
  const page = await browser.newPage();
  try {
    await page.goto(gameUrl(server, { home: 'night', scene: 'Gameplay', route: 5, autopilot: 1 }));
    await waitForScene(page, 'Gameplay', { timeoutMs: 90000 });
    const deadline = Date.now() + 60000;
    while (!(await probe(page, '@player'))?.found) {
      if (Date.now() > deadline) throw new Error('no bus in the night drive');
      await sleep(250);
    }
    await sleep(6000);
    const shot = await page.screenshot();
    writeFileSync(path.join(outDir, 'night-drive.png'), shot);
    const spread = assertDrawn(shot, 'the night drive');
    // The top half is mostly sky and facades: dark, with a share of bright warm or cool windows.
    const image = decodePng(shot);
    let dark = 0, bright = 0, total = 0;
    for (let y = 0; y < image.height / 2; ++y)
      for (let x = 0; x < image.width; ++x) {
        const i = (y * image.width + x) * 4;
        const r = image.pixels[i], g = image.pixels[i + 1], b = image.pixels[i + 2];
        const lum = (r + g + b) / 3;
        dark += lum < 60;
        bright += lum > 140;
        ++total;
      }
    if (dark / total < 0.4) throw new Error(`the night is not dark: ${((100 * dark) / total).toFixed(1)}% dark pixels above the middle`);
    if (bright / total < 0.005) throw new Error('no lit window or sign above the middle of the night picture');
    return `${spread.distinct} colours, ${((100 * dark) / total).toFixed(0)}% dark and ${((100 * bright) / total).toFixed(1)}% bright above the middle`;
  } finally {
    await page.close().catch(() => {});
    await server.close();
  }
}
