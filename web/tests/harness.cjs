// What the web tests share: a static server for the page folder on
// 127.0.0.1, Debian's Chromium driven by puppeteer-core, the page's console
// and canvas, and the desktop program run with the same answers for the
// console text to compare with.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { spawn } = require('child_process');
const puppeteer = require('puppeteer-core');
const { decodePng } = require('./png.cjs');

const CHROMIUM = process.env.CONICS_CHROMIUM || '/usr/bin/chromium';
const PAGE_TIMEOUT_MS = 20000;
const SETTLE_MS = 400;       // no new console text for this long: settled
const NATIVE_QUIET_MS = 500; // the desktop program waits for a line
const NATIVE_DONE_MS = 1500; // after its input, and its frame, it is idle
const NATIVE_LIMIT_MS = 30000; // ended then in any case
const EQUATION = 'Jednacina zraka --- ';
const CONTENT_TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png',
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Serves the files directly in `folder` and nothing else.
function serveFolder(folder) {
  const files = new Set(fs.readdirSync(folder));
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.slice(1)
      || 'index.html';
    if (!files.has(name)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': CONTENT_TYPES[path.extname(name)] || 'application/octet-stream',
    });
    response.end(fs.readFileSync(path.join(folder, name)));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      base: `http://127.0.0.1:${server.address().port}/`,
      close: () => server.close(),
    }));
  });
}

// Headless Chromium with WebGL on SwiftShader; the flags keep it off the
// network. Chromium refuses to start as root without --no-sandbox.
async function launchBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--no-first-run',
    '--window-size=1300,900'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args,
    defaultViewport: { width: 1300, height: 900 } });
}

async function openPage(browser, base, answers) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  const query = answers === undefined ? '' : '?answers=' + encodeURIComponent(answers);
  await page.goto(base + query);
  return page;
}

function assertNoPageErrors(page) {
  if (page.errors.length > 0)
    throw new Error('errors in the page: ' + page.errors.join('; '));
}

// Runs job(item) for every item, at most `width` at a time.
async function inParallel(items, width, job) {
  const queue = [...items];
  const worker = async () => {
    while (queue.length > 0) await job(queue.shift());
  };
  await Promise.all(Array.from({ length: width }, worker));
}

const consoleText = (page) => page.$eval('#console', (e) => e.textContent);

// The page's input state: 'waiting' for a typed line, 'busy', 'done'
// once the dialogue is over.
function waitInputState(page, state) {
  return page.waitForFunction((s) => document.body.dataset.input === s,
    { timeout: PAGE_TIMEOUT_MS }, state);
}

const equationLines = (text) => text.split(EQUATION).length - 1;

// Waits for the first frame's two equation lines.
function waitFirstFrame(page) {
  return page.waitForFunction((marker) =>
    document.getElementById('console').textContent.split(marker).length > 2,
  { timeout: PAGE_TIMEOUT_MS }, EQUATION);
}

// Waits until the console text stops growing and returns it.
async function settledConsole(page) {
  let text = await consoleText(page);
  for (;;) {
    await sleep(SETTLE_MS);
    const now = await consoleText(page);
    if (now === text) return text;
    text = now;
  }
}

// Waits for the end of the dialogue and, where one is `drawn`, the first
// frame; returns the console text once it stops growing.
async function settledAfterDialogue(page, drawn = true) {
  await waitInputState(page, 'done');
  if (drawn) await waitFirstFrame(page);
  return settledConsole(page);
}

// The page's console after the dialogue, answered by the link, and the
// first frame where one is `drawn`.
async function pageConsoleByLink(browser, base, answers, drawn = true) {
  const page = await openPage(browser, base, answers);
  const text = await settledAfterDialogue(page, drawn);
  assertNoPageErrors(page);
  await page.close();
  return text;
}

// The page's console after typing each line in the panel when asked.
async function pageConsoleByTyping(browser, base, lines, drawn = true) {
  const page = await openPage(browser, base);
  for (const line of lines) {
    await waitInputState(page, 'waiting');
    await page.type('#console-input', line);
    await page.keyboard.press('Enter');
  }
  const text = await settledAfterDialogue(page, drawn);
  const link = await page.$eval('#share-link', (a) => a.href);
  assertNoPageErrors(page);
  await page.close();
  return { text, link };
}

// A private X server for the desktop program: each run gets one of its
// own, since windows that open on top of each other are not all drawn.
// It is scripts/lib.sh's start_xvfb, in a bash that then waits for the
// server, so the bash ends only once the server is gone. Resolves to
// { display, stop }; stop() resolves once the server is gone.
const LIB_SH = path.join(__dirname, '..', '..', 'scripts', 'lib.sh');
const START_XVFB = '. "$0" && start_xvfb 640x640x24 /dev/null && ' +
  'echo "$DISPLAY $xvfb_pid" && wait "$xvfb_pid"';
function startXvfb() {
  return new Promise((resolve, reject) => {
    const shell = spawn('bash', ['-c', START_XVFB, LIB_SH],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    shell.on('error', reject);
    const exited = new Promise((done) => shell.once('exit', done));
    exited.then((status) =>
      reject(new Error(`start_xvfb in ${LIB_SH} ended with ${status}`)));
    let line = '';
    shell.stdout.on('data', (chunk) => {
      line += chunk;
      if (!line.includes('\n')) return;
      const [display, server] = line.trim().split(' ');
      resolve({ display,
        stop: () => { process.kill(Number(server), 'SIGTERM'); return exited; } });
    });
  });
}

// The desktop program on the given X display, its output read until it
// has been quiet for a while (and, where it is `drawn`, has written its
// first frame's lines), then ended. With `typed`, the lines are written
// one at a time whenever it has gone quiet, and the transcript shows each
// where a terminal's echo would put it; otherwise `answers` is its whole
// standard input, as from a pipe.
function nativeConsole(program, display, { answers, typed, drawn = true }) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, [], { stdio: ['pipe', 'pipe', 'pipe'],
      env: { ...process.env, DISPLAY: display } });
    let transcript = '';
    let errors = '';
    let ended = false;
    child.stderr.on('data', (chunk) => { errors += chunk; });
    let timer = null;
    const pending = typed ? [...typed] : [];
    let inputOver = !typed;
    const quiet = () => {
      if (!inputOver) {
        const line = pending.shift() + '\n';
        transcript += line;
        child.stdin.write(line);
        inputOver = pending.length === 0;
        timer = setTimeout(quiet, inputOver ? NATIVE_DONE_MS : NATIVE_QUIET_MS);
      } else if (drawn && equationLines(transcript) < 2) {
        timer = setTimeout(quiet, NATIVE_QUIET_MS);
      } else {
        end();
      }
    };
    const end = () => { ended = true; child.kill('SIGTERM'); };
    const limit = setTimeout(end, NATIVE_LIMIT_MS);
    child.stdout.on('data', (chunk) => {
      transcript += chunk.toString('latin1');
      clearTimeout(timer);
      timer = setTimeout(quiet, inputOver ? NATIVE_DONE_MS : NATIVE_QUIET_MS);
    });
    child.on('error', (error) => {
      clearTimeout(timer);
      clearTimeout(limit);
      reject(error);
    });
    child.stdin.on('error', () => {}); // a program that is gone reads nothing
    child.on('exit', (status) => {
      clearTimeout(timer);
      clearTimeout(limit);
      // It runs until it is ended: anything else is a failed start.
      if (ended) resolve(transcript);
      else reject(new Error(`${program} on ${display} ended with ${status}: ${errors}`));
    });
    if (!typed) child.stdin.end(answers);
    timer = setTimeout(quiet, NATIVE_DONE_MS * 2);
  });
}

// Splits console text into what comes up to the end of the first frame's
// two equation lines, that pair, and the number of further frames (each
// the same pair again, the last maybe cut short; -1 if the rest is
// anything else).
function splitFrames(text) {
  // Piped, the first line runs on from the last prompt, so the frame is
  // found by its text, not by the start of a line.
  const first = text.indexOf(EQUATION);
  if (first < 0) return { head: text, pair: '', moreFrames: 0 };
  const endOfFirst = text.indexOf('\n', first) + 1;
  const endOfPair = endOfFirst > 0 ? text.indexOf('\n', endOfFirst) + 1 : 0;
  if (endOfFirst === 0 || endOfPair === 0) return { head: text, pair: '', moreFrames: -1 };
  const pair = text.slice(first, endOfPair);
  const rest = text.slice(endOfPair);
  // A program ended while writing a frame leaves part of it.
  const moreFrames = Math.floor(rest.length / pair.length);
  const cut = rest.slice(moreFrames * pair.length);
  const whole = rest.startsWith(pair.repeat(moreFrames)) && pair.startsWith(cut);
  return { head: text.slice(0, endOfPair), pair, moreFrames: whole ? moreFrames : -1 };
}

async function canvasImage(page, saveAs) {
  const canvas = await page.$('#canvas');
  const png = Buffer.from(await canvas.screenshot({ type: 'png' }));
  if (saveAs) fs.writeFileSync(saveAs, png);
  return decodePng(png);
}

// Model units to canvas pixels: the camera sits 50 units in front of the
// origin with a 60 degree field of view over the 500 pixel canvas.
const CANVAS = 500;
const PIXELS_PER_UNIT = CANVAS / 2 / (50 * Math.tan(Math.PI / 6));
function toPixel(x, y) {
  return [Math.round(CANVAS / 2 + x * PIXELS_PER_UNIT - 0.5),
    Math.round(CANVAS / 2 - y * PIXELS_PER_UNIT - 0.5)];
}

module.exports = {
  serveFolder, launchBrowser, assertNoPageErrors, inParallel, openPage, consoleText,
  settledConsole, settledAfterDialogue, pageConsoleByLink, pageConsoleByTyping, nativeConsole,
  startXvfb, splitFrames, canvasImage, toPixel, PIXELS_PER_UNIT, sleep, EQUATION,
  equationLines,
};
