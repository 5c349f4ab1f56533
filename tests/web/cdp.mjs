// A small driver of headless Chromium over the DevTools protocol (node --experimental-websocket):
// starts the browser with a fresh profile, opens a page and offers clicks, typing, evaluation,
// reloads and screenshots. Real-time waits: the page runs at the browser's pace.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, delimiter } from 'node:path';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The browser: CHROMIUM names one; otherwise the first chromium on the PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    for (const dir of (process.env.PATH || '').split(delimiter)) {
      const candidate = join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium found: put it on the PATH or name it in CHROMIUM');
}

export class Browser {
  static async start({ width = 1280, height = 720, log = console.log } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'sumas-chromium-'));
    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
      `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
      '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0'];
    // The sandbox cannot start as root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    // In a process group of its own, so that closing ends its helper processes too.
    const child = spawn(findChromium(), [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
    let stderr = '';
    const endpoint = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('chromium did not start:\n' + stderr)), 30000);
      child.stderr.on('data', (chunk) => {
        stderr += chunk;
        const found = /DevTools listening on (ws:\/\/[^\s]+)/.exec(stderr);
        if (found) { clearTimeout(timer); resolve(found[1]); }
      });
      child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium ended (${code}):\n${stderr}`)); });
    });
    const port = new URL(endpoint).port;
    let page;
    for (let i = 0; i < 50 && !page; ++i) {
      const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
      page = list.find((t) => t.type === 'page');
      if (!page) await sleep(100);
    }
    const browser = new Browser(child, profile, log);
    await browser.connect(page.webSocketDebuggerUrl);
    await browser.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
    return browser;
  }

  constructor(child, profile, log) {
    this.child = child;
    this.profile = profile;
    this.log = log;
    this.nextId = 1;
    this.pending = new Map();
    this.consoleLines = [];
  }

  async connect(url) {
    this.ws = new WebSocket(url);
    await new Promise((resolve, reject) => {
      this.ws.addEventListener('open', resolve);
      this.ws.addEventListener('error', reject);
    });
    this.ws.addEventListener('message', (event) => this.onMessage(JSON.parse(event.data)));
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Log.enable');
  }

  onMessage(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(JSON.stringify(message.error)));
      else resolve(message.result);
      return;
    }
    if (message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((a) => a.value ?? a.description ?? a.type).join(' ');
      this.consoleLines.push(text);
      this.log(`  page: ${text}`);
    } else if (message.method === 'Runtime.exceptionThrown') {
      const details = message.params.exceptionDetails;
      this.log(`  page exception: ${details.exception?.description ?? details.text}`);
    }
  }

  send(method, params = {}) {
    return new Promise((resolve, reject) => {
      const id = this.nextId++;
      this.pending.set(id, { resolve, reject });
      this.ws.send(JSON.stringify({ id, method, params }));
    });
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(result.exceptionDetails.exception?.description ?? result.exceptionDetails.text);
    return result.result.value;
  }

  async open(url) {
    await this.send('Page.navigate', { url });
  }

  async reload() {
    await this.send('Page.reload', { ignoreCache: false });
  }

  async click(x, y) {
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', {
        type, x, y, button: type === 'mouseMoved' ? 'none' : 'left',
        buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1,
      });
      if (type === 'mousePressed') await sleep(50);
    }
  }

  async type(text) {
    for (const ch of text) {
      const upper = ch.toUpperCase();
      const code = /[a-z]/i.test(ch) ? 'Key' + upper : /[0-9]/.test(ch) ? 'Digit' + ch : '';
      const keyCode = /[a-z]/i.test(ch) ? upper.charCodeAt(0) : ch.charCodeAt(0);
      await this.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, code, text: ch, unmodifiedText: ch, windowsVirtualKeyCode: keyCode });
      await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch, code, windowsVirtualKeyCode: keyCode });
      await sleep(40);
    }
  }

  async screenshot(file) {
    const result = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(file, Buffer.from(result.data, 'base64'));
  }

  async close() {
    try { this.ws.close(); } catch { /* already closed */ }
    const exited = new Promise((resolve) => { if (this.child.exitCode !== null) resolve(); else this.child.on('exit', resolve); });
    try { process.kill(-this.child.pid, 'SIGTERM'); } catch { /* already gone */ }
    await exited;
    await sleep(300);  // the group's helpers leave the profile
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      this.log(`  (profile ${this.profile} left behind: ${error.code})`);
    }
  }
}

export { execFileSync };
