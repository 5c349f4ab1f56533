// Budgets of the web build, measured (not asserted by any test):
//   node --experimental-websocket bench/web_budgets.mjs [APP_DIR] [--runs N]
// - the .wasm gzipped (budget 1.5 MB) and the preloaded data (budget 4 MB);
// - page load to the first painted splash frame in headless Chromium on this machine: from the
//   navigation's start to the first animation frame after the one whose engine step drew the start
//   scene (read through the page's automation commands, checked at every frame), with the page
//   served by the reference service on loopback, from a fresh profile (no cache) each run.
import { spawn } from 'node:child_process';
import { readFileSync, statSync, mkdtempSync, rmSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser, sleep } from '../tests/web/cdp.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 5;
const appDir = resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--runs') ?? join(root, 'build-web/app/web'));
const MB = 1000 * 1000;

const wasm = readFileSync(join(appDir, 'index.wasm'));
const wasmGzip = gzipSync(wasm, { level: 9 }).length;
const data = statSync(join(appDir, 'index.data')).size;
const js = statSync(join(appDir, 'index.js')).size;
const line = (name, value, budget) =>
  console.log(`${name.padEnd(34)} ${(value / MB).toFixed(2).padStart(6)} MB` + (budget ? `   budget ${budget / MB} MB: ${value < budget ? 'within' : 'OVER'}` : ''));
line('.wasm', wasm.length);
line('.wasm gzipped', wasmGzip, 1.5 * MB);
line('preloaded data (.data)', data, 4 * MB);
line('.js', js);

// Records, in the page, the time of the first frame painted after the start scene was drawn.
const watcher = `
  (() => {
    const look = () => {
      try {
        if (typeof Module !== 'undefined' && Module.calledRun && !window.sumasFirstSplash) {
          const tree = JSON.parse(Module.ccall('sumas_automation', 'string', ['string'], ['tree']));
          if (tree.scene === 'Start' && tree.objects.some((o) => o.active && o.rect)) {
            requestAnimationFrame(() => { window.sumasFirstSplash = performance.now(); });
            return;
          }
        }
      } catch (e) { /* not ready yet */ }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  })();`;

const work = mkdtempSync(join(tmpdir(), 'sumas-web-bench-'));
const service = spawn('python3', [join(root, 'tools/reference-service/reference_service.py'), '--port', '0',
  '--data', join(work, 'service'), '--web', appDir], { stdio: ['ignore', 'pipe', 'ignore'] });
const port = await new Promise((done) => {
  let out = '';
  service.stdout.on('data', (c) => { out += c; const m = /^(\d+)\n/.exec(out); if (m) done(Number(m[1])); });
});
const times = [];
try {
  for (let run = 0; run < runs; ++run) {
    const browser = await Browser.start({ log: () => {} });
    try {
      await browser.send('Page.addScriptToEvaluateOnNewDocument', { source: watcher });
      await browser.open(`http://127.0.0.1:${port}/play/?automation`);
      let at;
      for (let i = 0; i < 600 && !at; ++i) {
        await sleep(50);
        at = await browser.evaluate('window.sumasFirstSplash');
      }
      if (!at) throw new Error('the splash was never painted');
      times.push(at);
    } finally {
      await browser.close();
    }
  }
} finally {
  service.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
}
times.sort((a, b) => a - b);
console.log(`page load to first splash frame     median ${times[Math.floor(times.length / 2)].toFixed(0)} ms` +
  `, min ${times[0].toFixed(0)} ms, max ${times[times.length - 1].toFixed(0)} ms (${runs} runs, fresh profile each)`);
