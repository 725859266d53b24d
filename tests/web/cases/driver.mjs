// The driver's own helpers against a small page of ours: console errors, a drawn screenshot, the
// phone's screen and multi-touch, a reload, a file read back out of IndexedDB.
import path from 'node:path';

import { assertDrawn } from '../lib/png.mjs';
import { PHONE } from '../lib/chromium.mjs';
import { startServer } from '../lib/serve.mjs';

export const name = 'browser driver on a page of our own';

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

export async function run({ browser, repo }) {
  const server = await startServer({
    roots: [path.join(repo, 'tests/web/pages')],
    routes: { '/favicon.ico': (req, res) => res.writeHead(204).end() },
  });
  const page = await browser.newPage();
  try {
    await page.emulatePhone();
    await page.goto(`${server.origin}/driver-check.html`);
    await page.waitFor('window.driverCheck && window.driverCheck.stored', { what: 'the page to store its file' });
    expect(page.errors.length === 0, `console errors: ${page.errors.join('; ')}`);
    const screen = await page.evaluate(`({ w: innerWidth, h: innerHeight, dpr: devicePixelRatio,
      coarse: matchMedia('(pointer: coarse)').matches, touch: navigator.maxTouchPoints,
      landscape: matchMedia('(orientation: landscape)').matches, webgl2: window.driverCheck.webgl2 })`);
    expect(screen.w === PHONE.width && screen.h === PHONE.height, `viewport ${screen.w}x${screen.h}`);
    expect(Math.abs(screen.dpr - PHONE.deviceScaleFactor) < 1e-6, `devicePixelRatio ${screen.dpr}`);
    expect(screen.coarse && screen.touch > 1 && screen.landscape, `not a touch phone held sideways: ${JSON.stringify(screen)}`);
    expect(screen.webgl2, 'no WebGL2');
    const shot = await page.screenshot();
    assertDrawn(shot, 'the WebGL2 triangle');

    // Two fingers down at once, both moving, then lifted one after the other.
    await page.touch('touchStart', [{ x: 200, y: 300, id: 0 }]);
    await page.touch('touchStart', [{ x: 200, y: 300, id: 0 }, { x: 700, y: 200, id: 1 }]);
    await page.touch('touchMove', [{ x: 210, y: 300, id: 0 }, { x: 650, y: 220, id: 1 }]);
    await page.touch('touchEnd', [{ x: 210, y: 300, id: 0 }]);
    await page.touch('touchEnd', []);
    const touches = await page.evaluate('window.driverCheck');
    expect(touches.maxTouches === 2 && touches.moves >= 1 && touches.ends === 2 && !touches.mouse,
           `touches seen: ${JSON.stringify(touches)}`);

    await page.reload();
    await page.waitFor('window.driverCheck && window.driverCheck.stored', { what: 'the reloaded page' });
    expect((await page.evaluate('window.driverCheck.loadsBefore')) === 1, 'IndexedDB did not survive the reload');
    const file = await page.readIdbfsFile('/driver-check', '/driver-check/hello.txt');
    expect(file && file.toString() === 'hello from the page', `file read back: ${file}`);
    expect((await page.listIdbfs('/driver-check')).includes('/driver-check/hello.txt'), 'file not listed');
    return 'screen, touch, reload and IndexedDB helpers work';
  } finally {
    await page.close().catch(() => {});
    await server.close();
  }
}
