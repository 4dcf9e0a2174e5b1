// The web build's pages as a player uses them: served from this machine and
// loaded in Debian's headless Chromium. Every test waits on what the page
// shows (the screen's characters, which the page reads back from the engine)
// and never on the clock alone. Screenshots of the title, a game with
// bullets and the pause are kept in the shots folder to look at.
//
//   node --test tests/web/        after scripts/build-web.sh
//
// KESTRUNE_WEB_SITE names the folder of pages (build-web/site), and
// KESTRUNE_WEB_SHOTS where the screenshots go (build-web/shots).
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');

const root = path.join(__dirname, '..', '..');
const site = process.env.KESTRUNE_WEB_SITE || path.join(root, 'build-web', 'site');
const shots = process.env.KESTRUNE_WEB_SHOTS || path.join(root, 'build-web', 'shots');
// A page that shows nothing within this long is taken as broken.
const WAIT_MS = 60000;

let server;
let browser;

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  server = await serve(site);
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A page in a browser context of its own (its own storage unless one is
// given), with what it wrote to the console kept. Files given by their path
// in the page's file system (under /data, the game's data folder) replace
// or add to the shipped ones before the game starts: a game shipped with
// other data. A script to run in the page before its own (init) can stand
// in for what the browser lacks here.
async function open(file, { context, query = '', files, init } = {}) {
  const ownContext = context || (await browser.newContext({ viewport: { width: 1024, height: 768 } }));
  const page = await ownContext.newPage();
  if (files) await page.addInitScript(writeFilesBeforeTheGame, files);
  if (init) await page.addInitScript(init);
  const errors = [];
  const output = [];
  page.on('console', (message) => {
    output.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${server.url}/${file}${query}`);
  return { page, errors, output, context: ownContext };
}

// Runs in the page: wraps the Module object the page sets up so that, once
// its data is loaded, the files are written before the game starts.
function writeFilesBeforeTheGame(files) {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      if (value && !value.ksFilesWritten) {
        const start = value.onRuntimeInitialized;
        value.onRuntimeInitialized = function () {
          for (const [name, text] of Object.entries(files)) FS.writeFile(name, text);
          return start.apply(this, arguments);
        };
        value.ksFilesWritten = true;
      }
      module = value;
    },
  });
}

// The log lines the page wrote that hold the text.
function linesWith(output, text) {
  return output.filter((line) => line.includes(text));
}

function screenText(page) {
  return page.evaluate(() => (window.ksScreenText ? window.ksScreenText() : ''));
}

// Waits until the screen's characters match the pattern; the text then.
async function waitForText(page, pattern) {
  await page.waitForFunction(
    (source) => window.ksScreenText && new RegExp(source).test(window.ksScreenText()),
    pattern.source,
    { timeout: WAIT_MS, polling: 50 },
  );
  return screenText(page);
}

// Waits until the page has shown the given number of frames more.
async function waitForFrames(page, frames) {
  const from = await page.evaluate(() => window.ksFrames);
  await page.waitForFunction((until) => window.ksFrames >= until, from + frames, { timeout: WAIT_MS, polling: 'raf' });
}

// The column of the ship's nose (the A above its "(o)") on the screen.
function shipColumn(text) {
  const rows = text.split('\n');
  for (let row = 0; row + 1 < rows.length; ++row) {
    const body = rows[row + 1].indexOf('(o)');
    if (body >= 0 && rows[row][body + 1] === 'A') return body + 1;
  }
  return -1;
}

// How many pixels of the canvas are lit (not the black background) in the
// part of the picture given as fractions of its size.
function litPixels(page, left, top, width, height) {
  return page.evaluate(
    ([l, t, w, h]) => {
      const canvas = document.getElementById('canvas');
      const data = canvas
        .getContext('2d')
        .getImageData(l * canvas.width, t * canvas.height, w * canvas.width, h * canvas.height).data;
      let lit = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] > 96) ++lit;
      return lit;
    },
    [left, top, width, height],
  );
}

test("the shoot-'em-up: its title, a game with bullets, the ship under the arrows, the pause on a blur", async () => {
  const { page, errors, context } = await open('kestrune-game.html');
  await waitForText(page, /a shoot-'em-up in coloured characters/);
  assert.ok((await litPixels(page, 0.05, 0.2, 0.9, 0.3)) > 2000, 'the title picture is painted on the canvas');
  await page.screenshot({ path: path.join(shots, 'game-title.png') });

  // A game plays its music through the page's audio once a key was pressed.
  await page.keyboard.press('p');
  let text = await waitForText(page, /Lives:\s*3/);
  assert.match(text, /Score:/);
  await page.waitForFunction(() => KS.audio.context.state === 'running' &&
    KS.audio.voices.some((voice) => voice.element && !voice.element.paused), null, { timeout: WAIT_MS });

  // The ship moves while Left is held, and stops when it is let go.
  const before = shipColumn(text);
  assert.ok(before > 0, `the ship is on the screen:\n${text}`);
  await page.keyboard.down('ArrowLeft');
  await page.waitForFunction((start) => {
    const rows = window.ksScreenText().split('\n');
    return rows.some((row, i) => i + 1 < rows.length && rows[i + 1].indexOf('(o)') >= 0 &&
      rows[i + 1].indexOf('(o)') + 1 <= start - 5);
  }, before, { timeout: WAIT_MS, polling: 50 });
  await page.keyboard.up('ArrowLeft');
  // A few frames for the release to reach the game, then ten more.
  await waitForFrames(page, 3);
  const stopped = shipColumn(await screenText(page));
  await waitForFrames(page, 10);
  assert.equal(shipColumn(await screenText(page)), stopped, 'the ship stays where the key was let go');

  // Fire held down: the ship's shots fly up the screen.
  await page.keyboard.down('z');
  await page.waitForFunction(() => (window.ksScreenText().match(/\^/g) || []).length >= 2, null, {
    timeout: WAIT_MS,
  });
  await page.screenshot({ path: path.join(shots, 'game-bullets.png') });
  await page.keyboard.up('z');

  // The page losing the focus pauses the game, as a window's does.
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  text = await waitForText(page, /PAUSED/);
  await page.screenshot({ path: path.join(shots, 'game-pause.png') });
  assert.deepEqual(errors, []);
  await context.close();
});

test('the picture is letterboxed in a window of another shape, at the display\'s pixel density', async () => {
  // A wide window on a display of two device pixels per CSS pixel.
  const context = await browser.newContext({ viewport: { width: 1200, height: 600 }, deviceScaleFactor: 2 });
  const { page, errors } = await open('kestrune-game.html', { context });
  await waitForText(page, /a shoot-'em-up/);
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(canvas, [2400, 1200], 'the canvas has a pixel for every device pixel');
  // The 4:3 picture, 800 pixels wide at this height, is centred: bars of 200
  // CSS pixels on either side stay dark, and the title lies between them.
  assert.equal(await litPixels(page, 0, 0, 0.16, 1), 0);
  assert.equal(await litPixels(page, 0.84, 0, 0.16, 1), 0);
  assert.ok((await litPixels(page, 0.17, 0.2, 0.66, 0.3)) > 2000);
  await page.screenshot({ path: path.join(shots, 'game-title-wide.png') });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a high score stays in the browser across a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const { page, errors } = await open('kestrune-game.html', { context });
  await waitForText(page, /a shoot-'em-up/);
  await page.keyboard.press('p');
  await waitForText(page, /Lives:\s*3/);
  // Quitting the game ends it: its score goes into the table.
  await page.keyboard.press('q');
  const board = await waitForText(page, /\b1\.\s+\d+\s+\d{4}-\d\d-\d\d/);
  const entry = board.match(/\b1\.\s+(\d+)\s+(\d{4}-\d\d-\d\d)/);
  await page.evaluate(() => window.ksSaveStorage());

  await page.reload();
  const again = await waitForText(page, /a shoot-'em-up/);
  await waitForText(page, new RegExp(`\\b1\\.\\s+${entry[1]}\\s+${entry[2]}`));
  assert.ok(again.length > 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a game recorded in the page can be saved from it', async () => {
  const { page, errors, context } = await open('kestrune-game.html', { query: '?record=1' });
  await waitForText(page, /a shoot-'em-up/);
  await page.keyboard.press('p');
  await waitForText(page, /Lives:\s*3/);
  await page.keyboard.press('q');
  await waitForText(page, /a shoot-'em-up/);
  // Q on the title ends the program, which writes the recording.
  await page.keyboard.press('q');
  await page.waitForFunction(() => window.ksEnded === true, null, { timeout: WAIT_MS });
  const link = page.getByText('Save the recorded game');
  const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
  const recording = fs.readFileSync(await download.path(), 'utf8');
  assert.match(recording, /^KESTRUNE REPLAY\n/);
  assert.match(recording, /^steps \d+$/m);
  assert.match(recording, /^f \d+ score 0$/m);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the maze plays a shipped replay to its end screen', async () => {
  const { page, errors, context } = await open('kestrune-maze.html', { query: '?replay=short-game.replay' });
  // The replay's player leaves the end screen soon after: the canvas is
  // kept at the moment the end shows.
  await page.waitForFunction(() => {
    const text = window.ksScreenText ? window.ksScreenText() : '';
    if (!/Every pellet eaten!|A foe caught you\.|You left the maze\./.test(text)) return false;
    window.ksEndText = text;
    window.ksEndPicture = document.getElementById('canvas').toDataURL('image/png');
    return true;
  }, null, { timeout: WAIT_MS, polling: 'raf' });
  assert.match(await page.evaluate(() => window.ksEndText), /Score: \d+/);
  const picture = await page.evaluate(() => window.ksEndPicture);
  fs.writeFileSync(path.join(shots, 'maze-end.png'), Buffer.from(picture.split(',')[1], 'base64'));
  assert.deepEqual(errors, []);
  await context.close();
});

// The golden replays recorded by the native game verify in the page to the
// same facts: their steps, their three facts (score, lives and the world's
// checksum at the end) as recorded.
for (const [file, replay] of [
  ['kestrune-game.html', 'lost-game.replay'],
  ['kestrune-game.html', 'boss-fall.replay'],
  ['kestrune-maze.html', 'short-game.replay'],
]) {
  test(`the golden replay ${replay} verifies in the page`, async () => {
    const { page, errors, output, context } = await open(file, { query: `?verify=${replay}` });
    await page.waitForFunction(() => window.ksEnded === true, null, { timeout: WAIT_MS * 3 });
    const steps = fs.readFileSync(path.join(root, replayPath(replay)), 'utf8').match(/^steps (\d+)$/m)[1];
    const verdict = output.find((line) => line.startsWith('Replay '));
    assert.equal(verdict, `Replay '/data/replays/${replay}' verified: ${steps} steps, 3 facts as recorded`);
    assert.equal(await page.evaluate(() => window.ksExitStatus), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

function replayPath(replay) {
  return replay === 'short-game.replay'
    ? path.join('examples', 'maze', 'tests', replay)
    : path.join('tests', 'program', 'fixtures', 'replays', replay);
}

// The two cells of the characters at these places of the screen's text
// (row, column), as the canvas shows them: how many of their pixels are lit.
function litCells(page, places) {
  return page.evaluate((cells) => {
    const s = KS.screen;
    const context = s.canvas.getContext('2d');
    return cells.map(([row, column]) => {
      // The engine's cell: a tenth of a cell left, a fifth down of the glyph's origin.
      const left = s.left + s.scale * (column * s.cellWidth - s.cellWidth / 10);
      const top = s.top + s.scale * (row * s.cellHeight + s.cellHeight / 5);
      const data = context.getImageData(Math.round(left), Math.round(top), Math.round(s.scale * s.cellWidth),
        Math.round(s.scale * s.cellHeight)).data;
      let lit = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] > 96) ++lit;
      return lit;
    });
  }, places);
}

// Where each of the characters lies in the screen's text: [row, column].
function placesOf(text, character) {
  const places = [];
  text.split('\n').forEach((line, row) => {
    Array.from(line).forEach((c, column) => { if (c === character) places.push([row, column]); });
  });
  return places;
}

test('a character the font lacks is drawn as the replacement mark, as in the window, and reported once', async () => {
  // The title's tagline framed by a musical G clef, which the font lacks,
  // and by the replacement mark itself.
  const title = fs.readFileSync(path.join(root, 'data', 'sprites', 'gamestart-spr.txt'), 'utf8')
    .replace(/~ a shoot-'em-up in coloured characters ~/g, "\u{1D11E} a shoot-'em-up in coloured characters \uFFFD");
  const { page, errors, output, context } = await open('kestrune-game.html', {
    files: { '/data/sprites/gamestart-spr.txt': title },
  });
  const text = await waitForText(page, /a shoot-'em-up in coloured characters/);
  assert.match(text, /\uFFFD a shoot-'em-up in coloured characters \uFFFD/);
  // The title is drawn again every step: still one report.
  await waitForFrames(page, 30);
  const marks = placesOf(await screenText(page), '\uFFFD');
  assert.equal(marks.length, 2);
  // Both cells show the font's own mark: as many pixels lit in each (up to
  // where the cells fall between device pixels).
  const [clef, mark] = await litCells(page, marks);
  assert.ok(mark > 20, `the mark is painted (${mark} pixels)`);
  assert.ok(Math.abs(clef - mark) <= mark * 0.15, `the same mark in both cells: ${clef} and ${mark} pixels`);
  await page.screenshot({ path: path.join(shots, 'game-title-missing-glyph.png') });
  assert.equal(linesWith(output, 'The font has no glyph for U+1D11E; drawn as U+FFFD (reported once).').length, 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a sound file the page cannot decode fails to load, with the desktop\'s log line, and the game plays on', async () => {
  const { page, errors, output, context } = await open('kestrune-game.html', {
    files: { '/data/sfx/plst00.wav': 'this is not a sound file\n' },
  });
  await waitForText(page, /a shoot-'em-up/);
  assert.equal(linesWith(output, "RM::loadSound(): Error! Cannot load sound from file 'sfx/plst00.wav'.").length, 1);
  // The other sounds load as before.
  assert.equal(linesWith(output, "RM::loadSound(): Sound 'enemyhit' successfully loaded.").length, 1);
  assert.equal(linesWith(output, 'Cannot load sound').length, 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the network manager reports once that a browser has no networking, and the game does not start', async () => {
  const config = fs.readFileSync(path.join(root, 'data', 'ks-config.txt'), 'utf8')
    .replace(/^networking:false,$/m, 'networking:true,');
  const { page, output, context } = await open('kestrune-game.html', { files: { '/data/ks-config.txt': config } });
  await page.waitForFunction(() => window.ksOutput.some((line) => line.endsWith('Error starting game manager!')), null,
    { timeout: WAIT_MS });
  const unavailable = 'NetworkManager::startUp(): Error! Not started: networking is unavailable in a web browser ' +
    '(a page has no sockets).';
  assert.equal(linesWith(output, unavailable).length, 1);
  assert.equal(linesWith(output, 'Error starting network manager!').length, 1);
  assert.deepEqual(linesWith(output, 'WSAStartup'), []);
  await context.close();
});

// Stands in for a gamepad the browser would find: navigator.getGamepads
// reports one pad of the standard layout that the test plugs in, presses
// and pushes through window.ksPad.
function scriptedGamepad() {
  const pad = {
    index: 0, id: 'Scripted pad (STANDARD GAMEPAD)', connected: false, mapping: 'standard', timestamp: 0,
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    axes: [0, 0, 0, 0],
  };
  window.ksPad = {
    plug: (connected) => { pad.connected = connected; },
    press: (button, pressed) => { pad.buttons[button] = { pressed, touched: pressed, value: pressed ? 1 : 0 }; },
    push: (axis, position) => { pad.axes[axis] = position; },
  };
  navigator.getGamepads = () => [pad.connected ? pad : null, null, null, null];
}

test('a gamepad plays the game in the page as on the desktop: Start, the stick, the directional pad, A', async () => {
  const { page, errors, output, context } = await open('kestrune-game.html', { init: scriptedGamepad });
  await waitForText(page, /a shoot-'em-up/);
  await page.evaluate(() => window.ksPad.plug(true));
  await page.waitForFunction(() => window.ksOutput.some((line) => line.includes('gamepad 0 connected')), null,
    { timeout: WAIT_MS });
  assert.equal(linesWith(output, "GamepadWatch: gamepad 0 connected: 'Scripted pad (STANDARD GAMEPAD)', 11 buttons.")
    .length, 1);

  // Start (the standard layout's button 9, the desktop's 7) starts a game.
  await page.evaluate(() => window.ksPad.press(9, true));
  const text = await waitForText(page, /Lives:\s*3/);
  await page.evaluate(() => window.ksPad.press(9, false));

  // The left stick pushed left moves the ship left; let go, it stays.
  const start = shipColumn(text);
  assert.ok(start > 0, `the ship is on the screen:\n${text}`);
  await page.evaluate(() => window.ksPad.push(0, -1));
  await page.waitForFunction((from) => {
    const rows = window.ksScreenText().split('\n');
    return rows.some((row, i) => i + 1 < rows.length && rows[i + 1].indexOf('(o)') >= 0 &&
      rows[i + 1].indexOf('(o)') + 1 <= from - 5);
  }, start, { timeout: WAIT_MS, polling: 50 });
  await page.evaluate(() => window.ksPad.push(0, 0));
  await waitForFrames(page, 3);
  const stopped = shipColumn(await screenText(page));
  await waitForFrames(page, 10);
  assert.equal(shipColumn(await screenText(page)), stopped, 'the ship stays where the stick was let go');

  // Right on the directional pad (button 15) moves it back right.
  await page.evaluate(() => window.ksPad.press(15, true));
  await page.waitForFunction((from) => {
    const rows = window.ksScreenText().split('\n');
    return rows.some((row, i) => i + 1 < rows.length && rows[i + 1].indexOf('(o)') + 1 >= from + 5);
  }, stopped, { timeout: WAIT_MS, polling: 50 });
  await page.evaluate(() => window.ksPad.press(15, false));

  // A held fires.
  await page.evaluate(() => window.ksPad.press(0, true));
  await page.waitForFunction(() => (window.ksScreenText().match(/\^/g) || []).length >= 2, null, { timeout: WAIT_MS });
  await page.evaluate(() => window.ksPad.press(0, false));

  await page.evaluate(() => window.ksPad.plug(false));
  await page.waitForFunction(() => window.ksOutput.some((line) => line.includes('gamepad 0 disconnected')), null,
    { timeout: WAIT_MS });
  assert.deepEqual(errors, []);
  await context.close();
});

test('the page saves the picture of a step asked for in its address, at the picture\'s own size', async () => {
  const step = 90;
  const { page, errors, output, context } = await open('kestrune-game.html',
    { query: `?replay=lost-game.replay&capture=${step}` });
  await page.waitForFunction(() => window.ksCapture !== undefined, null, { timeout: WAIT_MS });
  assert.equal(linesWith(output, `DisplayManager::saveCapture(): the frame of step ${step} saved in '/tmp/capture.png'.`)
    .length, 1);
  const png = Buffer.from((await page.evaluate(() => window.ksCapture)).split(',')[1], 'base64');
  fs.writeFileSync(path.join(shots, `game-step-${step}.png`), png);
  assert.equal(png.toString('latin1', 1, 4), 'PNG');
  // The picture's width and height, from the PNG's header.
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1024, 768]);
  // The game is painted on it.
  const lit = await page.evaluate(async (source) => {
    const image = new Image();
    image.src = source;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context2d = canvas.getContext('2d');
    context2d.drawImage(image, 0, 0);
    const data = context2d.getImageData(0, 0, image.width, image.height).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] > 96) ++count;
    return count;
  }, `data:image/png;base64,${png.toString('base64')}`);
  assert.ok(lit > 2000, `the picture shows the game (${lit} pixels lit)`);
  // A link saves it.
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.getByText(`Save the picture of step ${step}`).click()]);
  assert.deepEqual(fs.readFileSync(await download.path()), png);
  assert.deepEqual(errors, []);
  await context.close();
});
