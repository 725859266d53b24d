// The browser build's figures, in one run:
//  - frames per second of the day drive of route 1 in headless Chromium (SwiftShader) against the
//    desktop build in a window of the same size under Xvfb (Mesa's llvmpipe): both software GL;
//  - time from page load to the first lobby frame, less the start-up scene's fixed 3 s wait;
//  - download size of the page's .wasm, .data and .js, plain and gzip-compressed;
//  - the page's memory after a drive (JavaScript heap plus the wasm memory).
//
//   node --experimental-websocket bench/web/web-bench.mjs [--web-build build-web]
//        [--desktop build-bench/src/app/minibus] [--seconds 30] [--rounds 3] [--width 1280 --height 720]
//
// Goals: browser fps at least 0.8x the desktop's, first lobby frame under 3 s, download under
// 12 MB (under 5 MB gzip), memory after a drive under 300 MB.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { Browser, sleep } from '../../tests/web/lib/chromium.mjs';
import { gameUrl, serveGame } from '../../tests/web/lib/game.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const webBuild = path.resolve(option('--web-build', path.join(repo, 'build-web')));
const desktop = path.resolve(option('--desktop', path.join(repo, 'build-bench/src/app/minibus')));
const seconds = Number(option('--seconds', '30'));
const width = Number(option('--width', '1280'));
const height = Number(option('--height', '720'));
const startupWaitMs = 3000;  // the start-up scene's fixed wait before the lobby
const MB = 1000 * 1000;

function downloadSize() {
  const files = ['minibus.wasm', 'minibus.data', 'minibus.js'].map((f) => path.join(webBuild, f));
  let plain = 0;
  let gzip = 0;
  const each = {};
  for (const file of files) {
    if (!existsSync(file)) throw new Error(`${file} is missing: make web first`);
    const bytes = readFileSync(file);
    const packed = gzipSync(bytes, { level: 9 }).length;
    plain += bytes.length;
    gzip += packed;
    each[path.basename(file)] = { bytes: bytes.length, gzip: packed };
  }
  return { plain, gzip, each };
}

// The desktop game's own frame summary of a drive of `runSeconds` in a window of the same size,
// vsync and cap off.
async function desktopRun(runSeconds) {
  if (!existsSync(desktop)) throw new Error(`no desktop build at ${desktop} (make bench, or pass --desktop)`);
  const home = mkdtempSync(path.join(tmpdir(), 'minibus-web-bench-'));
  mkdirSync(path.join(home, 'config'));
  writeFileSync(path.join(home, 'config/prefs.json'), '{"Window.VSync": 0, "Window.FpsCap": 0}\n');
  const args = ['--home', home, '--windowed', '--width', String(width), '--height', String(height),
    '--scene', 'Gameplay', '--route', '1', '--autopilot', '--seconds', String(runSeconds)];
  const command = process.env.DISPLAY ? [desktop, ...args]
    : ['xvfb-run', '-a', '-s', '-screen 0 1920x1080x24', desktop, ...args];
  const output = await new Promise((resolve, reject) => {
    const child = spawn(command[0], command.slice(1), {
      env: { ...process.env, SDL_AUDIODRIVER: 'dummy', LIBGL_ALWAYS_SOFTWARE: '1' },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let text = '';
    child.stdout.on('data', (d) => { text += d; });
    child.stderr.on('data', (d) => { text += d; });
    child.on('error', reject);
    child.on('exit', () => resolve(text));
  });
  rmSync(home, { recursive: true, force: true });
  const summary = output.match(/render: (\d+) frames in ([\d.]+) s \(([\d.]+) fps\)/);
  const gl = output.match(/render: (.*(?:OpenGL|Mesa|llvmpipe).*)/);
  if (!summary) throw new Error(`the desktop run logged no frame summary:\n${output.slice(-2000)}`);
  return { fps: Number(summary[3]), frames: Number(summary[1]), seconds: Number(summary[2]), gl: gl?.[1] ?? '' };
}

// The drive's own rate, as in the browser: a short run and a long one, so loading and the
// drive's first seconds cancel out of the difference.
async function desktopFps() {
  const short = await desktopRun(5);
  const long = await desktopRun(5 + seconds);
  return { fps: (long.frames - short.frames) / (long.seconds - short.seconds), wholeRunFps: long.fps, gl: long.gl };
}

async function pollState(page) {
  return page.evaluate('window.minibus ? { scene: window.minibus.scene, frames: window.minibus.frames, t: performance.now() } : null');
}

async function browserLobby(browser, server) {
  const page = await browser.newPage();
  try {
    await page.setViewport(width, height, 1, false);
    // A fresh profile; the page notes when it drew the lobby's first frame, in milliseconds since
    // the navigation started.
    await page.goto(gameUrl(server, { home: `bench-${Date.now()}` }));
    const lobbyFrame = await page.waitFor('window.minibus && window.minibus.times.firstLobbyFrame',
                                          { timeoutMs: 120000, what: 'the first lobby frame' });
    const gpu = await page.evaluate(`(() => { const gl = document.createElement('canvas').getContext('webgl2');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : (gl ? gl.getParameter(gl.RENDERER) : 'no WebGL2'); })()`);
    return { lobbyFrame, gpu };
  } finally {
    await page.close().catch(() => {});
  }
}

// Route 1 by day with the autopilot at the wheel; frames counted over `seconds` once it runs. The
// page is closed afterwards, so the desktop run that follows has the machine to itself.
async function browserDrive(browser, server) {
  const page = await browser.newPage();
  try {
    await page.setViewport(width, height, 1, false);
    await page.goto(gameUrl(server, { home: `bench-drive-${Date.now()}`, scene: 'Gameplay', route: 1, autopilot: 1 }));
    await page.waitFor("window.minibus && (window.minibus.scenes || [window.minibus.scene]).includes('Gameplay')",
                       { timeoutMs: 120000, what: 'the drive' });
    await sleep(5000);  // past the drive's first frames and loading
    const first = await pollState(page);
    await sleep(seconds * 1000);
    const last = await pollState(page);
    const fps = (last.frames - first.frames) / ((last.t - first.t) / 1000);
    const memory = await page.evaluate('({ wasm: window.Module && Module.HEAPU8 ? Module.HEAPU8.length : 0 })');
    const jsHeap = await page.heapBytes();
    return { fps, wasmMemory: memory.wasm, jsHeap };
  } finally {
    await page.close().catch(() => {});
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The machine may be shared: browser and desktop take turns, round after round, and the
// figure is the median of the rounds' ratios.
const rounds = Number(option('--rounds', '3'));
const size = downloadSize();
const server = await serveGame(webBuild);
const browser = await Browser.launch();
let lobby;
const results = [];
try {
  lobby = await browserLobby(browser, server);
  for (let round = 1; round <= rounds; ++round) {
    const drive = await browserDrive(browser, server);
    const desk = await desktopFps();
    results.push({ drive, desk, ratio: drive.fps / desk.fps });
    console.log(`round ${round}: browser ${drive.fps.toFixed(1)} fps, desktop ${desk.fps.toFixed(1)} fps ` +
                `(whole run ${desk.wholeRunFps.toFixed(1)}) -> ${(drive.fps / desk.fps).toFixed(2)}x`);
  }
} finally {
  await browser.close();
  await server.close();
}
const web = { ...lobby, ...results[0].drive, fps: median(results.map((r) => r.drive.fps)) };
const native = { ...results[0].desk, fps: median(results.map((r) => r.desk.fps)) };
const ratio = median(results.map((r) => r.ratio));
const lobbyLessWait = Math.round(web.lobbyFrame - startupWaitMs);
const memoryMb = (web.wasmMemory + web.jsHeap) / MB;
const lines = [
  `drive fps at ${width}x${height}: browser ${web.fps.toFixed(1)} (${web.gpu}), desktop ${native.fps.toFixed(1)} (${native.gl}), medians of ${rounds} rounds -> ${ratio.toFixed(2)}x (goal >= 0.8x)`,
  `first lobby frame: ${Math.round(web.lobbyFrame)} ms after navigation, ${lobbyLessWait} ms less the ${startupWaitMs} ms start-up wait (goal < 3000 ms)`,
  `download: ${(size.plain / MB).toFixed(2)} MB, ${(size.gzip / MB).toFixed(2)} MB gzip (goals < 12 MB, < 5 MB) ` +
    Object.entries(size.each).map(([f, s]) => `${f} ${(s.bytes / MB).toFixed(2)}/${(s.gzip / MB).toFixed(2)}`).join(', '),
  `memory after a drive: ${memoryMb.toFixed(1)} MB (wasm ${(web.wasmMemory / MB).toFixed(1)} MB + JS heap ${(web.jsHeap / MB).toFixed(1)} MB; goal < 300 MB)`,
];
for (const line of lines) console.log(line);
