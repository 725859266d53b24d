// Our own headless-Chromium driver over the DevTools protocol: Node's built-in WebSocket (Node 20
// with --experimental-websocket) and nothing from npm. It starts the Debian browser (or the one the
// MINIBUS_CHROMIUM setting names), opens pages, and offers what the browser tests need: console
// errors, screenshots, a phone's screen and touch, window.minibus, reloads and IndexedDB files.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.6 };

export function findChromium() {
  const configured = process.env.MINIBUS_CHROMIUM;
  if (configured) {
    if (!existsSync(configured)) throw new Error(`MINIBUS_CHROMIUM=${configured} does not exist`);
    return configured;
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (found) return found;
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (install the chromium package or set MINIBUS_CHROMIUM)');
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

function describeRemote(arg) {
  if (arg.type === 'string') return arg.value;
  if ('value' in arg) return JSON.stringify(arg.value);
  return arg.description ?? arg.type;
}

export class Browser {
  static async launch({ extraArgs = [] } = {}) {
    if (typeof WebSocket !== 'function') {
      throw new Error('this Node has no WebSocket: run it with --experimental-websocket (Node 20) or Node 22+');
    }
    const userDataDir = mkdtempSync(path.join(tmpdir(), 'minibus-chromium-'));
    const args = [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
      '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic', '--mute-audio',
      `--user-data-dir=${userDataDir}`, '--remote-debugging-port=0', ...extraArgs,
    ];
    // Chromium's sandbox refuses to start as root; players never run it so, CI containers do.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    args.push('about:blank');
    const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'] });
    const endpoint = await new Promise((resolve, reject) => {
      let seen = '';
      const timer = setTimeout(() => reject(new Error(`chromium did not start:\n${seen.slice(-2000)}`)), 30000);
      child.stderr.on('data', (chunk) => {
        seen += chunk.toString();
        const match = seen.match(/DevTools listening on (ws:\/\/\S+)/);
        if (match) {
          clearTimeout(timer);
          resolve(match[1]);
        }
      });
      child.on('exit', (code) => {
        clearTimeout(timer);
        reject(new Error(`chromium exited with ${code}:\n${seen.slice(-2000)}`));
      });
    });
    child.stderr.resume();
    const browser = new Browser(child, userDataDir);
    await browser.connect(endpoint);
    return browser;
  }

  constructor(child, userDataDir) {
    this.child = child;
    this.userDataDir = userDataDir;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = new Map();  // sessionId -> Set of (method, params) handlers
  }

  connect(endpoint) {
    return new Promise((resolve, reject) => {
      this.socket = new WebSocket(endpoint);
      this.socket.onopen = () => resolve();
      this.socket.onerror = (event) => reject(new Error(`DevTools connection failed: ${event.message ?? ''}`));
      this.socket.onmessage = (event) => this.onMessage(JSON.parse(event.data));
      this.socket.onclose = () => {
        for (const { reject: fail, method } of this.waiting.values()) fail(new Error(`browser went away during ${method}`));
        this.waiting.clear();
      };
    });
  }

  onMessage(message) {
    if (message.id !== undefined) {
      const waiter = this.waiting.get(message.id);
      if (!waiter) return;
      this.waiting.delete(message.id);
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    const handlers = this.listeners.get(message.sessionId ?? '');
    if (handlers) for (const handler of handlers) handler(message.method, message.params);
  }

  send(method, params = {}, sessionId = undefined, timeoutMs = 60000) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiting.delete(id);
        reject(new Error(`${method} got no reply within ${timeoutMs} ms`));
      }, timeoutMs);
      this.waiting.set(id, {
        method,
        resolve: (value) => { clearTimeout(timer); resolve(value); },
        reject: (error) => { clearTimeout(timer); reject(error); },
      });
      this.socket.send(JSON.stringify(message));
    });
  }

  listen(sessionId, handler) {
    if (!this.listeners.has(sessionId)) this.listeners.set(sessionId, new Set());
    this.listeners.get(sessionId).add(handler);
  }

  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.init();
    return page;
  }

  async close() {
    try {
      await this.send('Browser.close', {}, undefined, 5000);
    } catch {
      // it may be gone already
    }
    const exited = new Promise((resolve) => {
      if (this.child.exitCode !== null) resolve();
      else this.child.once('exit', resolve);
    });
    const forced = sleep(5000).then(() => this.child.kill('SIGKILL'));
    await Promise.race([exited, forced]);
    try {
      this.socket?.close();
    } catch {
      // closed
    }
    rmSync(this.userDataDir, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];  // every console line, as { level, text }
    this.errors = [];   // console errors, uncaught exceptions and the browser's own error entries
    this.eventWaiters = [];
  }

  send(method, params = {}, timeoutMs = 60000) {
    return this.browser.send(method, params, this.sessionId, timeoutMs);
  }

  async init() {
    this.browser.listen(this.sessionId, (method, params) => this.onEvent(method, params));
    await Promise.all([this.send('Page.enable'), this.send('Runtime.enable'), this.send('Log.enable')]);
  }

  onEvent(method, params) {
    if (method === 'Runtime.consoleAPICalled') {
      const text = params.args.map(describeRemote).join(' ');
      this.console.push({ level: params.type, text });
      if (params.type === 'error' || params.type === 'assert') this.errors.push(`console.${params.type}: ${text}`);
      if (this.echo) process.stdout.write(`  [page ${params.type}] ${text}\n`);
    } else if (method === 'Runtime.exceptionThrown') {
      const details = params.exceptionDetails;
      this.errors.push(`exception: ${details.exception?.description ?? details.text}`);
    } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
      this.errors.push(`browser: ${params.entry.text} ${params.entry.url ?? ''}`.trim());
    }
    for (const waiter of [...this.eventWaiters]) {
      if (waiter.method === method) {
        this.eventWaiters.splice(this.eventWaiters.indexOf(waiter), 1);
        waiter.resolve(params);
      }
    }
  }

  waitForEvent(method, timeoutMs = 60000) {
    return new Promise((resolve, reject) => {
      const waiter = { method, resolve: (params) => { clearTimeout(timer); resolve(params); } };
      const timer = setTimeout(() => {
        this.eventWaiters.splice(this.eventWaiters.indexOf(waiter), 1);
        reject(new Error(`no ${method} within ${timeoutMs} ms`));
      }, timeoutMs);
      this.eventWaiters.push(waiter);
    });
  }

  async goto(url, timeoutMs = 60000) {
    const loaded = this.waitForEvent('Page.loadEventFired', timeoutMs);
    const { errorText } = await this.send('Page.navigate', { url });
    if (errorText) throw new Error(`could not open ${url}: ${errorText}`);
    await loaded;
  }

  async reload(timeoutMs = 60000) {
    const loaded = this.waitForEvent('Page.loadEventFired', timeoutMs);
    await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }

  // The value of a page expression (promises awaited); page exceptions become errors here.
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) {
      throw new Error(`page threw: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
    }
    return result.result.value;
  }

  // Polls a page expression until it is truthy; returns its value.
  // Stops early when the page throws an uncaught exception, unless `ignoreExceptions`.
  async waitFor(expression, { timeoutMs = 30000, pollMs = 100, what = expression, ignoreExceptions = false } = {}) {
    const deadline = Date.now() + timeoutMs;
    const exceptionsBefore = this.errors.filter((e) => e.startsWith('exception')).length;
    let last;
    for (;;) {
      const exceptions = this.errors.filter((e) => e.startsWith('exception'));
      if (!ignoreExceptions && exceptions.length > exceptionsBefore) {
        throw new Error(`the page threw while waiting for ${what}: ${exceptions[exceptions.length - 1]}`);
      }
      try {
        last = await this.evaluate(expression);
        if (last) return last;
      } catch (error) {
        last = error.message;  // the page may be between documents
      }
      if (Date.now() > deadline) throw new Error(`waited ${timeoutMs} ms for ${what}; last: ${JSON.stringify(last)}`);
      await sleep(pollMs);
    }
  }

  // The game's state for tests (window.minibus), or null before the game has published it.
  minibus() {
    return this.evaluate('window.minibus ? JSON.parse(JSON.stringify(window.minibus)) : null');
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  async setViewport(width, height, deviceScaleFactor = 1, mobile = false) {
    await this.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor, mobile,
      screenOrientation: width >= height ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
    });
  }

  // A phone held sideways: 915x412 CSS pixels at 2.6 device pixels each, touch as the only pointer.
  async emulatePhone() {
    await this.setViewport(PHONE.width, PHONE.height, PHONE.deviceScaleFactor, true);
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await this.send('Emulation.setEmitTouchEventsForMouse', { enabled: false });
    await this.send('Emulation.setUserAgentOverride', {
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
      platform: 'Linux armv8l',
    });
  }

  // points: [{ x, y, id }] in CSS pixels; type: touchStart, touchMove, touchEnd or touchCancel.
  // touchEnd takes the points still down after the change, as the protocol wants.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tap(x, y, holdMs = 60) {
    await this.touch('touchStart', [{ x, y, id: 0 }]);
    await sleep(holdMs);
    await this.touch('touchEnd', []);
  }

  // A file IDBFS stored for the folder mounted at `mount` (its database is named after the mount
  // point), as a Buffer, or null when it is not there.
  async readIdbfsFile(mount, filePath) {
    const base64 = await this.evaluate(`new Promise((resolve, reject) => {
      const open = indexedDB.open(${JSON.stringify(mount)});
      open.onerror = () => reject(new Error('cannot open the IndexedDB database ' + ${JSON.stringify(mount)}));
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
        const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(${JSON.stringify(filePath)});
        get.onerror = () => reject(new Error('cannot read ' + ${JSON.stringify(filePath)}));
        get.onsuccess = () => {
          db.close();
          const entry = get.result;
          if (!entry || !entry.contents) { resolve(null); return; }
          const bytes = new Uint8Array(entry.contents);
          let text = '';
          for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
          resolve(btoa(text));
        };
      };
    })`);
    return base64 === null ? null : Buffer.from(base64, 'base64');
  }

  // Every key IDBFS holds for the database of `mount`.
  listIdbfs(mount) {
    return this.evaluate(`new Promise((resolve, reject) => {
      const open = indexedDB.open(${JSON.stringify(mount)});
      open.onerror = () => reject(new Error('cannot open ' + ${JSON.stringify(mount)}));
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve([]); return; }
        const keys = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').getAllKeys();
        keys.onsuccess = () => { db.close(); resolve(keys.result.map(String)); };
        keys.onerror = () => reject(new Error('cannot list'));
      };
    })`);
  }

  // The JavaScript heap the page uses now, in bytes (after a collection when the browser allows it).
  async heapBytes() {
    await this.send('HeapProfiler.enable');
    await this.send('HeapProfiler.collectGarbage');
    const { usedSize } = await this.send('Runtime.getHeapUsage');
    return usedSize;
  }

  close() {
    return this.browser.send('Target.closeTarget', { targetId: this.targetId });
  }
}

export { sleep };
