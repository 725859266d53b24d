// Runs the browser tests in headless Chromium, one case after another in one browser; any case
// that fails fails the run. Usage:
//   node --experimental-websocket tests/web/run.mjs [--out DIR] [--web-build DIR] [--tool PATH]
//        [--only NAME]...
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser } from './lib/chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const only = process.argv.flatMap((arg, i) => (process.argv[i - 1] === '--only' ? [arg] : []));
const outDir = path.resolve(option('--out', path.join(repo, 'build-web-tests')));
const webBuild = path.resolve(option('--web-build', path.join(repo, 'build-web')));
// minibus-tool of a desktop build, to read the browser's save.
const tool = option('--tool', process.env.MINIBUS_TOOL ?? path.join(repo, 'build/src/tools/minibus-tool'));
mkdirSync(outDir, { recursive: true });

const CASES = ['driver', 'fetch-client', 'game-load', 'game-page', 'game-keyboard', 'game-phone-drive', 'game-progress', 'game-online', 'game-night'];

const selected = CASES.filter((name) => only.length === 0 || only.some((o) => name.startsWith(o)));
// Without the game's page the game's cases cannot run: they are reported as skipped (exit code
// 77, which ctest shows as skipped), never as passed. `make test` builds the page first.
const pageMissing = !existsSync(path.join(webBuild, 'minibus.html'));
let skipped = 0;
let failed = 0;
let browser;
try {
  browser = await Browser.launch();
  for (const file of selected) {
    if (file.startsWith('game-') && pageMissing) {
      skipped += 1;
      process.stdout.write(`[ SKIP ] ${file}: no ${path.join(webBuild, 'minibus.html')} (make web)\n`);
      continue;
    }
    const testCase = await import(`./cases/${file}.mjs`);
    const started = Date.now();
    process.stdout.write(`[ RUN  ] ${file}: ${testCase.name}\n`);
    try {
      const note = await testCase.run({ browser, repo, outDir, webBuild, tool });
      process.stdout.write(`[  OK  ] ${file} (${((Date.now() - started) / 1000).toFixed(1)} s)${note ? ` ${note}` : ''}\n`);
    } catch (error) {
      failed += 1;
      process.stdout.write(`[ FAIL ] ${file} (${((Date.now() - started) / 1000).toFixed(1)} s)\n${error.stack ?? error}\n`);
    }
  }
} catch (error) {
  failed += 1;
  process.stdout.write(`browser tests could not run: ${error.stack ?? error}\n`);
} finally {
  await browser?.close();
}
process.stdout.write(`${selected.length - failed - skipped} of ${selected.length} browser test cases passed` +
                     `${skipped ? `, ${skipped} skipped` : ''}\n`);
process.exit(failed ? 1 : skipped ? 77 : 0);
