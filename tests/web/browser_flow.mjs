// The game in real headless Chromium against the reference service that also serves the page:
// from a fresh profile the log-in panel comes up online; a child registers, logs in and plays
// level 1 to a star with the browser's own mouse and keyboard; after a reload the child is offered
// again and level 2 is open; with the service stopped, the page starts from its offline cache.
// A screenshot of each step goes to the shots folder.
//   node --experimental-websocket tests/web/browser_flow.mjs APP_DIR SHOTS_DIR
// The page is opened with ?automation, which only lets the driver read the scene tree (where each
// control is and what it shows); every tap and key goes through the browser.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser, sleep } from './cdp.mjs';

const [appDir, shotsDir] = process.argv.slice(2).map((p) => resolve(p));
if (!appDir || !shotsDir) {
  console.error('usage: browser_flow.mjs APP_DIR SHOTS_DIR');
  process.exit(2);
}
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const ui = 'BixApp/BixAppUI/';
const child = 'Lupita';
const password = 'girasol7';
mkdirSync(shotsDir, { recursive: true });
const log = (line) => console.log(line);

// ---- the service ----

function startService(dataDir) {
  const service = spawn('python3', [join(root, 'tools/reference-service/reference_service.py'), '--port', '0',
    '--data', dataDir, '--web', appDir], { stdio: ['ignore', 'pipe', 'pipe'] });
  service.stderr.on('data', () => {});
  return new Promise((done, fail) => {
    let out = '';
    service.stdout.on('data', (chunk) => {
      out += chunk;
      const line = /^(\d+)\n/.exec(out);
      if (line) done({ process: service, port: Number(line[1]) });
    });
    service.on('exit', (code) => fail(new Error(`the reference service ended (${code})`)));
  });
}

async function stopService(service) {
  service.process.removeAllListeners('exit');
  service.process.kill('SIGTERM');
  await new Promise((done) => service.process.on('exit', done));
}

// ---- the screen, read through the automation commands ----

class Screen {
  constructor(browser) { this.browser = browser; this.shot = 0; }

  async look() {
    let text = '';
    try {
      text = await this.browser.evaluate(
        "typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('sumas_automation', 'string', ['string'], ['tree']) : ''");
    } catch (error) {
      // A look that meets the page while it reloads sees nothing yet; any other fault is real.
      if (!/navigated or closed|context was destroyed|Cannot find context/.test(error.message)) throw error;
    }
    if (!text) { this.scene = ''; this.objects = new Map(); return this; }
    const tree = JSON.parse(text);
    this.scene = tree.scene;
    this.objects = new Map(tree.objects.map((o) => [o.path, o]));
    return this;
  }

  at(path) { return this.objects.get(path) ?? {}; }
  shown(path) { const o = this.at(path); return !!o.active && !!o.rect; }
  shownEndingWith(suffix) {
    for (const [path, o] of this.objects) if (o.active && o.rect && path.endsWith(suffix)) return path;
    return '';
  }
  withComponent(name) {
    return [...this.objects.values()].filter((o) => o.active && o.rect && o.components.includes(name));
  }

  // Waits (real time) until the condition holds on a fresh look; throws after the limit.
  async until(what, condition, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      await this.look();
      if (condition(this)) return;
      if (Date.now() > end) {
        await this.capture('failed');
        throw new Error(`timed out waiting for ${what} (scene "${this.scene}")`);
      }
      await sleep(250);
    }
  }

  // Clicks the middle of a control: its rectangle on the 1280x720 screen, mapped to the page through
  // the letterboxed canvas.
  async tap(path) {
    await this.look();
    const o = this.at(path);
    if (!o.active || !o.rect) throw new Error(`nothing shown at ${path}`);
    const box = await this.browser.evaluate(
      "(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()");
    const scale = Math.min(box[2] / 1280, box[3] / 720);
    const left = box[0] + (box[2] - 1280 * scale) / 2;
    const top = box[1] + (box[3] - 720 * scale) / 2;
    const [x, y, w, h] = o.rect;
    await this.browser.click(left + (x + w / 2) * scale, top + (y + h / 2) * scale);
    await sleep(150);
  }

  async capture(name) {
    const file = join(shotsDir, `${String(++this.shot).padStart(2, '0')}-${name}.png`);
    await this.browser.screenshot(file);
    log(`screenshot ${file}`);
  }
}

// ---- the steps ----

async function passTheCover(screen) {
  await screen.until('the cover', (s) => s.scene === 'Cover' && s.shown('Esp'), 60);
  await sleep(1500);  // the background's fade-in
  await screen.tap('Esp');
  await screen.until('level select', (s) => s.scene === 'Main' && s.at('Levels/Level1/tile').interactable === true);
  await sleep(1000);  // level select's fade-in, during which taps are not taken
}

async function closeTrophiesIfShown(screen) {
  await screen.look();
  if (screen.at(ui + 'trophiesPanel').active) {
    await sleep(800);
    await screen.tap(screen.shownEndingWith('trophiesPanel/panelTrophies/closeButton'));
  }
}

async function register(screen) {
  await screen.tap(ui + 'loginPanel/panelLogin/registerLink');
  const form = ui + 'registerPanel/panelRegister/registerCanvas/';
  await screen.until('the registration form', (s) => s.shown(form + 'userNameField'));
  await sleep(800);  // the panel's pop
  for (const [field, text] of [['userNameField', child], ['passwordField', password],
    ['confirmPasswordField', password], ['recoverPasswordAnswerField', 'Pelusa'], ['ageField', '7']]) {
    await screen.tap(form + field);
    await screen.browser.type(text);
  }
  for (const dropdown of ['recoverPasswordQuestionDropdown', 'genderDropdown']) {
    await screen.tap(form + dropdown);
    await screen.until(`the choices of ${dropdown}`, (s) => s.shownEndingWith('Dropdown List/Item 1') !== '', 10);
    await sleep(300);
    await screen.tap(screen.shownEndingWith('Dropdown List/Item 1'));
    await sleep(300);
  }
  await screen.tap(form + 'privacyPolicyToggle');
  await screen.until('a complete form', (s) => s.at(form + 'registerButton').interactable === true, 10);
  await screen.capture('registration-form');
  await screen.tap(form + 'registerButton');
  await screen.until('the log-in panel after registering', (s) =>
    !s.at(ui + 'registerPanel').active && s.shown(ui + 'loginPanel/panelLogin/userNameField'), 60);
  await sleep(800);
}

async function logIn(screen) {
  const form = ui + 'loginPanel/panelLogin/';
  // A new account's name is already filled in; the child types only the password.
  await screen.until('the new user name filled in', (s) =>
    [...s.objects].some(([path, o]) => path.startsWith(form + 'userNameField') && o.text === child), 10);
  await screen.tap(form + 'passwordField');
  await screen.browser.type(password);
  await screen.until('the log-in button', (s) => s.at(form + 'loginButton').interactable === true, 10);
  await screen.tap(form + 'loginButton');
  await screen.until('the cover after logging in', (s) => s.scene === 'Cover' || s.at(ui + 'trophiesPanel').active, 60);
  await closeTrophiesIfShown(screen);
}

// The number tiles that make the goal (the smallest such set), or none while the screen shows no
// puzzle that can be solved (tiles still moving in, or already taken).
function solution(screen) {
  const tiles = screen.withComponent('NumberButton').filter((t) => t.interactable === true);
  const goal = parseInt(screen.at('goal/goalLabel').text, 10);
  if (!tiles.length || !Number.isFinite(goal)) return null;
  const digit = (tile) => parseInt(tile.text, 10) || 0;  // the text is the digit and the tile's state: "3 off"
  for (let set = 1; set < (1 << tiles.length); ++set) {
    let sum = 0;
    for (let i = 0; i < tiles.length; ++i) if ((set >> i) & 1) sum += digit(tiles[i]);
    if (sum === goal) return tiles.filter((_, i) => (set >> i) & 1);
  }
  return null;
}

async function playToBronze(screen) {
  await screen.tap('Levels/Level1/tile');
  await screen.until('a puzzle', (s) => s.scene === 'Play' && !!s.at('goal/goalLabel').text &&
    s.withComponent('NumberButton').length > 0 && s.withComponent('NumberButton')[0].interactable === true);
  const star = 'barFrame/bar/stars/Bronze/star';
  let solved = 0;
  for (let attempt = 0; attempt < 200 && solved < 20 && !screen.at(star).active; ++attempt) {
    const tiles = solution(screen);
    if (process.env.FLOW_DEBUG) log(`  goal ${screen.at('goal/goalLabel').text} tiles ${JSON.stringify(screen.withComponent('NumberButton').map((t) => [t.text, t.interactable]))} star ${screen.at(star).active}`);
    if (tiles) {
      const goal = screen.at('goal/goalLabel').text;
      for (const tile of tiles) await screen.tap(tile.path);
      ++solved;
      // The next puzzle has another goal or other tiles; the star may come first.
      const before = JSON.stringify(screen.withComponent('NumberButton').map((t) => t.text));
      await screen.until('the next puzzle or the star', (s) => s.at(star).active || s.at('goal/goalLabel').text !== goal ||
        JSON.stringify(s.withComponent('NumberButton').map((t) => t.text)) !== before, 20);
    }
    await sleep(400);
    await screen.look();
  }
  if (!screen.at(star).active) throw new Error('no bronze star within twenty sums');
  await screen.capture('bronze-star');
  let last = '';
  await screen.until('the results', (s) => {
    const rect = JSON.stringify(s.at('successButton').rect ?? null);
    const settled = rect !== 'null' && rect === last && s.at('successButton').rect[1] < 720;
    last = rect;
    return settled && s.at('resultsTransform/resultStar').active;
  }, 180);
  await screen.capture('results');
  await screen.tap('successButton');
  await screen.until('level select with level 2 open', (s) => s.scene === 'Main' &&
    s.at('Levels/Level2/tile').interactable === true, 30);
}

async function main() {
  const work = mkdtempSync(join(tmpdir(), 'sumas-browser-flow-'));
  let service = await startService(join(work, 'service'));
  const origin = `http://127.0.0.1:${service.port}`;
  const browser = await Browser.start({ log });
  const screen = new Screen(browser);
  try {
    log('step: a fresh profile reaches the log-in panel online');
    await browser.open(`${origin}/play/?automation`);
    await screen.until('the log-in panel', (s) => s.shown(ui + 'loginPanel/panelLogin/userNameField'), 90);
    await sleep(800);
    await screen.capture('login-panel');

    log('step: a child registers and logs in');
    await register(screen);
    await screen.capture('registered');
    await logIn(screen);
    await passTheCover(screen);
    await screen.capture('level-select');

    log('step: level 1 played to a star');
    await playToBronze(screen);
    await sleep(1000);
    await screen.capture('level-2-open');

    log('step: after a reload the child is offered again and level 2 is open');
    await browser.reload();
    await screen.until('the active session panel', (s) =>
      s.shownEndingWith('activeSessionPanel/PanelActiveSession/confirmButton') !== '', 90);
    await sleep(800);
    await screen.capture('is-this-you');
    await screen.tap(screen.shownEndingWith('activeSessionPanel/PanelActiveSession/confirmButton'));
    await screen.until('the cover', (s) => s.scene === 'Cover' || s.at(ui + 'trophiesPanel').active, 60);
    await closeTrophiesIfShown(screen);
    await passTheCover(screen);
    if (screen.at('Levels/Level1/tile').text !== 'level 1 StarBronze') throw new Error(`level 1 reads "${screen.at('Levels/Level1/tile').text}"`);
    if (screen.at('Levels/Level2/tile').interactable !== true) throw new Error('level 2 is not open after the reload');
    await screen.capture('reloaded-level-2-open');

    log('step: with the service stopped the page starts offline from its cache');
    await stopService(service);
    service = null;
    await browser.reload();
    await screen.until('the game started offline', (s) => s.scene === 'Cover' ||
      s.shownEndingWith('activeSessionPanel/PanelActiveSession/confirmButton') !== '', 90);
    await sleep(1500);
    await screen.capture('offline-start');
    log('browser flow: passed');
  } finally {
    await browser.close();
    if (service) await stopService(service);
    rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error('browser flow: FAILED: ' + (error.stack || error));
  process.exit(1);
});
