// Builds the fetch client's test program with em++ when one of its sources changed: a few
// files, no SDL or Bullet, so it never waits for the game's web build.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, statSync, symlinkSync } from 'node:fs';
import path from 'node:path';

const SOURCES = [
  'tests/web/fetch/FetchClientTest.cpp',
  'src/platform/http/FetchHttpClient.cpp',
  'src/platform/http/HttpError.cpp',
  'src/platform/http/HttpDelivery.cpp',
  'src/platform/http/HttpResponse.cpp',
  'src/platform/http/LoggableAddress.cpp',
  'src/engine/MainThreadQueue.cpp',
  'src/engine/Log.cpp',
];
const HEADERS = [
  'src/platform/http/FetchHttpClient.h', 'src/platform/http/HttpClient.h', 'src/platform/http/HttpClientOptions.h',
  'src/platform/http/HttpRequest.h', 'src/platform/http/HttpResponse.h', 'src/platform/http/HttpError.h',
  'src/platform/http/LoggableAddress.h', 'src/engine/MainThreadQueue.h', 'src/engine/Log.h',
  'tests/web/lib/build-fetch-test.mjs',
];

function findEmxx() {
  if (process.env.EMXX) return process.env.EMXX;
  try {
    return execFileSync('sh', ['-c', 'command -v em++'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('em++ not found: install the emscripten package (make deps) or set EMXX');
  }
}

export function buildFetchTest(repo, outDir) {
  mkdirSync(outDir, { recursive: true });
  const output = path.join(outDir, 'fetch_client_test.js');
  const newest = Math.max(...[...SOURCES, ...HEADERS].map((f) => statSync(path.join(repo, f)).mtimeMs));
  if (existsSync(output) && statSync(output).mtimeMs > newest) return output;

  // nlohmann-json comes from the native package's headers; only that folder is put on the path,
  // never /usr/include with the host's C library.
  const include = path.join(outDir, 'include');
  mkdirSync(include, { recursive: true });
  if (!existsSync(path.join(include, 'nlohmann'))) symlinkSync('/usr/include/nlohmann', path.join(include, 'nlohmann'));
  const args = [
    '-std=c++20', '-O1', '-g2', '-fexceptions', `-I${path.join(repo, 'src')}`, `-I${include}`,
    ...SOURCES.map((f) => path.join(repo, f)),
    '-sFETCH=1', '-sFETCH_SUPPORT_INDEXEDDB=0', '-sASSERTIONS=1', '-sALLOW_MEMORY_GROWTH=1',
    '-o', output,
  ];
  process.stdout.write('  building the fetch client test program with em++\n');
  execFileSync(findEmxx(), args, { stdio: ['ignore', 'inherit', 'inherit'] });
  return output;
}
