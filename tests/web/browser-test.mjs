// The game in headless Chromium, as a player meets it: the page loads from a local server,
// the start screen appears (its screenshot is checked) with its music playing, the music is
// switched off in the settings, play opens the level map (the click sounds), level 1 and
// its dialog's play button open the board (the level by a finger's tap), a drag swaps two
// candies (the move is counted), the back key opens and closes the pause dialog,
// hiding the page pauses the game and showing it resumes it, and after a reload the saved
// settings are still there (IndexedDB).
//
//   node browser-test.mjs SITE_DIR SHOTS_DIR
//
// Chromium is found on PATH (chromium, chromium-browser) or named by VELLOMAR_CHROMIUM.
// Exit code 0 on success, 1 on a failed check, 77 when Chromium is not installed.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {decodePng} from './png.mjs';

const [siteDir, shotsDir] = process.argv.slice(2);
const VIEW = {width: 400, height: 800};
const DESIGN = {width: 720, height: 1280};
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};

function fail(message) {
  console.error('browser test: ' + message);
  process.exit(1);
}

function findChromium() {
  if (process.env.VELLOMAR_CHROMIUM) return process.env.VELLOMAR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim();
    } catch {}
  }
  return null;
}

// The page's files, nothing outside the folder.
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function probe(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun) return {screen: 'loading'};
    return JSON.parse(Module.ccall('vellomar_probe', 'string', [], []));
  });
}

// Polls the game until `done(state)` holds; fails after `seconds` of wall time.
async function until(page, what, done, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < end) {
    state = await probe(page);
    if (done(state)) return state;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  fail(what + ' did not happen within ' + seconds + ' s (last state ' + JSON.stringify(state) + ')');
}

// A design point (y up) as a point of the page, through the canvas's box.
async function pagePoint(page, design) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return {x: box.left + design[0] / DESIGN.width * box.width,
          y: box.top + (1 - design[1] / DESIGN.height) * box.height};
}

async function click(page, design) {
  const at = await pagePoint(page, design);
  await page.mouse.click(at.x, at.y);
}

async function shoot(page, name) {
  const file = path.join(shotsDir, name + '.png');
  await page.screenshot({path: file});
  return decodePng(fs.readFileSync(file));
}

function near(a, b, tolerance) {
  return a.slice(0, 3).every((v, i) => Math.abs(v - b[i]) <= tolerance);
}

// How many of the sampled pixels of a rectangle (page pixels) differ clearly between shots.
function changedShare(a, b, left, top, right, bottom) {
  let changed = 0;
  let total = 0;
  for (let y = top; y < bottom; y += 4) {
    for (let x = left; x < right; x += 4) {
      changed += near(a.pixel(x, y), b.pixel(x, y), 24) ? 0 : 1;
      total++;
    }
  }
  return total ? changed / total : 0;
}

// The frame rate of the game's own frames over three seconds of wall time.
async function reportFrameRate(page, where) {
  const frames0 = await page.evaluate(() => Module._vellomar_web_frames_drawn());
  await page.evaluate(() => Module._vellomar_web_frame_work_ms());
  const time0 = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const frames1 = await page.evaluate(() => Module._vellomar_web_frames_drawn());
  const work = await page.evaluate(() => Module._vellomar_web_frame_work_ms());
  const fps = (frames1 - frames0) / ((Date.now() - time0) / 1000);
  console.log(`browser test: ${fps.toFixed(1)} frames per second on ${where} ` +
              `(the game's own work ${work.toFixed(2)} ms a frame)`);
}

// What the page sees when the player switches to another tab and back.
async function setHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', {value, configurable: true});
    Object.defineProperty(document, 'visibilityState',
                          {value: value ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The render check page draws every kind of drawing command and says where to look and
// what a correct backend shows there.
async function checkRendering(browser, base, errors) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(base + '/render-check.html');
  const end = Date.now() + 20000;
  while (Date.now() < end) {
    const frames = await page.evaluate(
        () => typeof Module !== 'undefined' && Module.calledRun ? Module._vellomar_web_frames_drawn() : 0);
    if (frames >= 3) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const probes = await page.evaluate(
      () => JSON.parse(Module.ccall('vellomar_render_check_probes', 'string', [], [])));
  if (probes.length === 0) fail('the render check page drew nothing');
  const shot = await shoot(page, 'render-check');
  const wrong = [];
  for (const probe of probes) {
    const at = await pagePoint(page, [probe.x, probe.y]);
    const seen = shot.pixel(Math.round(at.x), Math.round(at.y));
    if (!near(seen, probe.rgb, 12)) wrong.push(`${probe.what}: ${seen.slice(0, 3)}, not ${probe.rgb}`);
  }
  if (wrong.length) fail('the WebGL drawing is wrong:\n  ' + wrong.join('\n  '));
  console.log(`browser test: render check, ${probes.length} points as expected`);
  await page.close();
}

// A picture of the page's size, not a blank page: many colours, and not the black the
// frame is cleared to.
function checkPicture(shot, what) {
  if (shot.width !== VIEW.width || shot.height !== VIEW.height) {
    fail(`the screenshot is ${shot.width} x ${shot.height}, not ${VIEW.width} x ${VIEW.height}`);
  }
  const colours = new Set();
  let black = 0;
  for (let y = 0; y < shot.height; y += 8) {
    for (let x = 0; x < shot.width; x += 8) {
      const [r, g, b] = shot.pixel(x, y);
      colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
      black += r + g + b < 30 ? 1 : 0;
    }
  }
  if (colours.size < 40) fail(what + ' shows only ' + colours.size + ' colours');
  if (black > (shot.width / 8) * (shot.height / 8) / 4) fail(what + ' is mostly black');
}

function checkStartScreen(shot, playAt) {
  checkPicture(shot, 'the start screen');
  // The play button is drawn where the game has it: a green face around its centre (its
  // white label aside), and none of that green beside it.
  const x = Math.round(playAt.x);
  const y = Math.round(playAt.y);
  const green = (p) => p[1] > p[0] + 50 && p[1] > p[2] + 50;
  let face = 0;
  let samples = 0;
  for (let dy = -20; dy <= 20; dy += 4) {
    for (let dx = -90; dx <= 90; dx += 6) {
      face += green(shot.pixel(x + dx, y + dy)) ? 1 : 0;
      samples++;
    }
  }
  if (face < samples / 3) fail(`the play button's face is not green (${face} of ${samples})`);
  for (const dx of [-170, 170]) {
    const beside = shot.pixel(Math.min(shot.width - 1, Math.max(0, x + dx)), y);
    if (green(beside)) fail('green beside the play button: ' + beside);
  }
  const centre = shot.pixel(x - 70, y);
  return centre;
}

async function main() {
  if (!siteDir || !fs.existsSync(path.join(siteDir, 'index.html'))) {
    fail('no page in ' + siteDir + ' (make web builds it)');
  }
  const chromium = findChromium();
  if (!chromium) {
    console.log('browser test: skipped, Chromium is not installed (apt-get install chromium)');
    process.exit(77);
  }
  fs.mkdirSync(shotsDir, {recursive: true});
  const server = await serve(path.resolve(siteDir));
  const base = `http://127.0.0.1:${server.address().port}`;
  const url = `${base}/index.html?seed=7`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vellomar-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                '--autoplay-policy=no-user-gesture-required', '--user-data-dir=' + profile,
                `--window-size=${VIEW.width},${VIEW.height}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args,
                                          defaultViewport: {...VIEW, deviceScaleFactor: 1,
                                                            hasTouch: true}});
  const errors = [];
  try {
    await checkRendering(browser, base, errors);

    const page = await browser.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(String(error)));
    const started = Date.now();
    await page.goto(url);

    // The splash, then the start screen.
    let state = await until(page, 'the start screen', (s) => s.screen === 'start' && s.play);
    console.log(`browser test: start screen after ${((Date.now() - started) / 1000).toFixed(1)} s`);
    await new Promise((resolve) => setTimeout(resolve, 1500));  // the title settles
    state = await probe(page);
    const startShot = await shoot(page, 'start');
    const playColour = checkStartScreen(startShot, await pagePoint(page, state.play));
    console.log('browser test: start screen ' + startShot.width + ' x ' + startShot.height +
                ', play button ' + playColour.slice(0, 3));

    await reportFrameRate(page, 'the start screen');

    // The menu music plays (the browser decodes the generated OGG files).
    const music = await page.evaluate(() => {
      const audio = Module.vellomarAudio;
      const element = audio && audio.music && audio.music.element;
      return {context: audio ? audio.context.state : 'none',
              playing: !!element && !element.paused && element.currentTime > 0};
    });
    if (!music.playing || music.context !== 'running') {
      fail('the start screen\'s music does not play: ' + JSON.stringify(music));
    }

    // Music off in the settings: saved in the progress store, copied to IndexedDB.
    await click(page, state.settings);
    state = await until(page, 'the settings panel', (s) => s.music);
    await click(page, state.music);
    await until(page, 'music switched off and saved', (s) => s.musicOn === 0 && !s.storeBusy);
    await click(page, state.settings);

    // Play → the level map → level 1 → its dialog → the board.
    state = await until(page, 'the play button after the settings', (s) => s.play && !s.music);
    await click(page, state.play);
    state = await until(page, 'the level map', (s) => s.screen === 'map' && s.level1);
    const effects = await page.evaluate(() => Module.vellomarAudio.started);
    if (effects < 1) fail('no sound effect played for the clicks');
    await new Promise((resolve) => setTimeout(resolve, 1200));  // the map's entrance
    state = await probe(page);
    await shoot(page, 'map');
    // A finger this time: the level's button is tapped on the touch screen.
    const level1 = await pagePoint(page, state.level1);
    await page.touchscreen.tap(level1.x, level1.y);
    // The probe names the dialog's play button once the dialog has dropped in.
    state = await until(page, 'the start dialog of level 1 after a tap', (s) => s.dialogPlay);
    await click(page, state.dialogPlay);
    state = await until(page, 'the board waiting for a move',
                        (s) => s.screen === 'play' && s.atRest && s.swapFrom && s.moves > 0, 40);
    const before = await shoot(page, 'play');

    // A drag from one candy to its neighbour: the swap is made and counted.
    const moves = state.moves;
    const from = await pagePoint(page, state.swapFrom);
    const to = await pagePoint(page, state.swapTo);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, {steps: 6});
    await page.mouse.up();
    await until(page, 'the swap counted as a move', (s) => s.moves === moves - 1, 10);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const after = await shoot(page, 'swap');
    const left = Math.round(Math.min(from.x, to.x) - 20);
    const top = Math.round(Math.min(from.y, to.y) - 20);
    const share = changedShare(before, after, left, top, Math.round(Math.max(from.x, to.x) + 20),
                               Math.round(Math.max(from.y, to.y) + 20));
    if (share < 0.2) fail('the swapped cells look as before (' + share.toFixed(2) + ' changed)');
    console.log(`browser test: the swap was counted (${moves} → ${moves - 1} moves)`);
    await reportFrameRate(page, 'the board');

    // The back key (escape) opens the pause dialog and closes it again.
    await page.keyboard.press('Escape');
    await until(page, 'the pause dialog after escape', (s) => s.pauseDialog === 1, 5);
    await new Promise((resolve) => setTimeout(resolve, 800));  // its pop-in
    await page.keyboard.press('Escape');
    await until(page, 'the pause dialog closed by escape', (s) => s.pauseDialog === 0, 5);

    // Another tab in front: the game goes to the background and comes back.
    await setHidden(page, true);
    await until(page, 'the pause in the background', (s) => s.paused === 1, 5);
    await setHidden(page, false);
    await until(page, 'the game resumed in the foreground', (s) => s.paused === 0, 5);
    await until(page, 'the lives saved on the way', (s) => !s.storeBusy, 5);

    // The GPU goes away and comes back (a driver reset): the board is drawn again.
    await page.evaluate(() => {
      const lose = document.getElementById('canvas').getContext('webgl')
          .getExtension('WEBGL_lose_context');
      lose.loseContext();
      setTimeout(() => lose.restoreContext(), 200);
    });
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const restored = await shoot(page, 'restored');
    const wholeBoard = changedShare(after, restored, 0, 0, VIEW.width, VIEW.height);
    if (wholeBoard > 0.5) fail('after a lost WebGL context the page shows something else (' +
                               wholeBoard.toFixed(2) + ' changed)');
    checkPicture(restored, 'the board after a lost WebGL context');

    // A reload starts the game again with what was saved.
    await page.reload();
    state = await until(page, 'the start screen after the reload', (s) => s.screen === 'start');
    if (state.musicOn !== 0) fail('the music is on again after the reload: the setting was lost');
    console.log('browser test: the saved settings survived the reload');
    if (errors.length) fail('the page reported errors:\n  ' + errors.join('\n  '));
    console.log('browser test: passed');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => fail(error.stack || String(error)));
