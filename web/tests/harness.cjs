// What the web tests share: a static server for the page's folder on
// 127.0.0.1 and its file:// address, the two browser engines driven by
// puppeteer-core (Debian's Chromium, and Debian's firefox-esr over WebDriver
// BiDi), the page's state and console, and the desktop program run with the
// same answers for the console text to compare with, and the worked
// transcripts of the README's sessions in each language
// (tests/expected/sessions). Every wait is for an event (a frame drawn, the
// input asked for, the program reading its input) and fails with a message
// when it does not come in time.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { spawn } = require('child_process');
const puppeteer = require('puppeteer-core');
const { decodePng } = require('./png.cjs');

const CHROMIUM = process.env.CONICS_CHROMIUM || '/usr/bin/chromium';
const FIREFOX = process.env.CONICS_FIREFOX || '/usr/bin/firefox-esr';
const PAGE_TIMEOUT_MS = 30000;   // for the page to reach a state
const NATIVE_TIMEOUT_MS = 30000; // for the desktop program to reach one
const PROC_POLL_MS = 5;          // how often the program's state is read
const EQUATION = 'Jednacina zraka --- ';
const PAGE_FILE = 'conics.html';
const CONTENT_TYPES = { '.html': 'text/html', '.png': 'image/png' };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Serves the files directly in `folder` and nothing else; `/` is
// index.html. Resolves to { base, close, extra } where base is the page's
// address; extra[name] = text serves one more page beside it (a lesson
// that embeds it, from the same server).
function serveFolder(folder) {
  const files = new Set(fs.readdirSync(folder));
  const extra = {};
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.slice(1)
      || 'index.html';
    if (Object.hasOwn(extra, name)) {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end(extra[name]);
      return;
    }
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
      base: `http://127.0.0.1:${server.address().port}/${PAGE_FILE}`,
      close: () => server.close(),
      extra,
    }));
  });
}

// The page opened as a double-click opens it.
const fileAddress = (folder) => 'file://' + path.resolve(folder, PAGE_FILE);

// A private X server from scripts/lib.sh's xvfb_session, in a bash that
// keeps it until its standard input closes, so the server goes with this
// process however it ends. Resolves to { display, stop }; stop() resolves
// once the server is gone. The same steps as tests/x_session.py.
const LIB_SH = path.join(__dirname, '..', '..', 'scripts', 'lib.sh');
const START_XVFB = '. "$0" && xvfb_session "$1"';
const XVFB_TIMEOUT_MS = 30000; // start_xvfb gives up after its own 20 s
function startXvfb(screen = '640x640x24') {
  return new Promise((resolve, reject) => {
    const shell = spawn('bash', ['-c', START_XVFB, LIB_SH, screen],
      { stdio: ['pipe', 'pipe', 'pipe'] });
    let line = '', said = '', started = false;
    const fail = (why) => {
      if (started) return;
      clearTimeout(timer);
      shell.kill('SIGKILL');
      reject(new Error(`no private X server from xvfb_session in ${LIB_SH}: ` +
        (said.trim() || why)));
    };
    const timer = setTimeout(() => fail(`no display within ${XVFB_TIMEOUT_MS} ms`),
      XVFB_TIMEOUT_MS);
    shell.on('error', (error) => fail(error.message));
    shell.stderr.on('data', (chunk) => { said += chunk; });
    const exited = new Promise((done) => shell.once('close', done));
    exited.then((status) => fail(`it ended with ${status}`));
    shell.stdout.on('data', (chunk) => {
      line += chunk;
      if (started || !line.includes('\n')) return;
      started = true;
      clearTimeout(timer);
      resolve({ display: line.trim(), stop: () => { shell.stdin.end(); return exited; } });
    });
  });
}

const VIEWPORT = { width: 1300, height: 900 };

// The engine the tests run in, from CONICS_WEB_ENGINE: 'chromium' (the
// default) or 'firefox'.
const engine = () => process.env.CONICS_WEB_ENGINE || 'chromium';

// A browser of `which` engine. Chromium runs headless with WebGL on
// SwiftShader, its flags keeping it off the network; it refuses to start
// as root without --no-sandbox. Firefox has no WebGL headless here, so it
// runs on a private Xvfb (Mesa's llvmpipe) unless `headless` is asked for.
// close() ends the browser and its X server. With `downloads`, a folder,
// the pages' downloads are saved there without asking.
async function launchBrowser(which = engine(),
  { headless = false, extraArgs = [], downloads = null } = {}) {
  if (which === 'chromium') {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic', '--no-first-run',
      `--window-size=${VIEWPORT.width},${VIEWPORT.height}`, ...extraArgs];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args,
      defaultViewport: VIEWPORT, protocolTimeout: 600000,
      ...(downloads ? { downloadBehavior: { policy: 'allow', downloadPath: downloads } } : {}) });
  }
  const x = headless ? null : await startXvfb('1400x1000x24');
  const downloadPrefs = downloads ? { 'browser.download.folderList': 2,
    'browser.download.dir': downloads, 'browser.download.useDownloadDir': true,
    'browser.download.always_ask_before_handling_new_types': false,
    'browser.download.alwaysOpenPanel': false } : {};
  const browser = await puppeteer.launch({ browser: 'firefox',
    executablePath: FIREFOX, headless,
    env: { ...process.env, ...(x ? { DISPLAY: x.display } : {}) },
    defaultViewport: VIEWPORT, protocolTimeout: 600000,
    extraPrefsFirefox: { 'network.proxy.type': 0, 'app.update.enabled': false,
      'devtools.console.stdout.content': true, ...downloadPrefs } });
  // The pages' console, the browser's own warnings included (WebDriver
  // BiDi reports only the pages' console calls and errors), comes on
  // Firefox's standard output.
  browser.outputLines = [];
  let partial = '';
  browser.process().stdout.on('data', (chunk) => {
    const parts = (partial + chunk).split('\n');
    partial = parts.pop();
    browser.outputLines.push(...parts);
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (x) await x.stop();
  };
  return browser;
}

// Opens the page at `base` (a server's address or file://), with the
// scene's `answers` in its link when given. The page's errors are kept;
// page.timeoutMs, when set, is how long its waits may take.
// With `language`, the link asks for it (?lang=).
async function openPage(browser, base, answers, viewport, timeoutMs, language) {
  const page = await browser.newPage();
  page.timeoutMs = timeoutMs;
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  if (viewport) await page.setViewport(viewport);
  const params = [];
  if (language !== undefined) params.push('lang=' + encodeURIComponent(language));
  if (answers !== undefined) params.push('answers=' + encodeURIComponent(answers));
  await page.goto(base + (params.length ? '?' + params.join('&') : ''));
  return page;
}

function assertNoPageErrors(page) {
  if (page.errors.length > 0)
    throw new Error('errors in the page: ' + page.errors.join('; '));
}

// Runs job(item) for every item, at most `width` at a time.
async function inParallel(items, width, job) {
  const queue = [...items];
  const worker = async (index) => {
    while (queue.length > 0) await job(queue.shift(), index);
  };
  await Promise.all(Array.from({ length: width }, (_, index) => worker(index)));
}

// The panel's text as the student sees it (output and echoed answers), and
// the program's own output alone.
const consoleText = (page) => page.$eval('#console-text', (e) => e.textContent);
const programOutput = (page) => page.evaluate(() => window.conicsPage.programOutput());

// Waits for a condition in the page, failing with `what` when it does not
// come in time.
async function waitInPage(page, what, condition, ...values) {
  const timeout = page.timeoutMs || PAGE_TIMEOUT_MS;
  try {
    await page.waitForFunction(condition, { timeout, polling: 20 }, ...values);
  } catch (error) {
    const state = await page.evaluate(() => JSON.stringify(document.body.dataset))
      .catch(() => '?');
    throw new Error(`the page did not reach "${what}" in ${timeout} ms ` +
      `(state ${state}): ${error.message}`);
  }
}

// Waits in the test for a condition, failing with `what` when it does not
// come in time.
async function waitFor(what, condition, timeoutMs = PAGE_TIMEOUT_MS) {
  const deadline = Date.now() + timeoutMs;
  while (!condition()) {
    if (Date.now() > deadline) throw new Error(`"${what}" did not come in ${timeoutMs} ms`);
    await sleep(PROC_POLL_MS);
  }
}

// The page's input state: 'waiting' for a typed line, 'busy', 'done' once
// the dialogue is over.
const waitInputState = (page, state) => waitInPage(page, 'input ' + state,
  (s) => document.body.dataset.input === s, state);

const framesDrawn = (page) =>
  page.evaluate(() => Number(document.body.dataset.frames || 0));

// Waits until at least `count` frames have been drawn.
const waitFrames = (page, count) => waitInPage(page, `${count} frames drawn`,
  (n) => Number(document.body.dataset.frames || 0) >= n, count);

const equationLines = (text, prefix = EQUATION) => text.split(prefix).length - 1;

// Waits for the end of the dialogue and the first frame; returns the
// panel's text and the program's output.
async function afterFirstFrame(page) {
  await waitInputState(page, 'done');
  await waitFrames(page, 1);
  return { text: await consoleText(page), output: await programOutput(page) };
}

// The page's console after the dialogue, answered by the link, and its
// first frame.
async function pageConsoleByLink(browser, base, answers, language) {
  const page = await openPage(browser, base, answers, undefined, undefined, language);
  const result = await afterFirstFrame(page);
  assertNoPageErrors(page);
  await page.close();
  return result;
}

// Types one answer in the panel when the page asks for it.
async function typeAnswer(page, line) {
  await waitInputState(page, 'waiting');
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

// The page's console after typing each line in the panel when asked, and
// the scene's link it then offers (null where it offers none).
async function pageConsoleByTyping(browser, base, lines, language) {
  const page = await openPage(browser, base, undefined, undefined, undefined, language);
  for (const line of lines) await typeAnswer(page, line);
  const { text } = await afterFirstFrame(page);
  const link = await page.$eval('#share', (p) => p.hidden ? null : p.querySelector('a').href);
  assertNoPageErrors(page);
  await page.close();
  return { text, link };
}

// The desktop program's main thread as the kernel sees it: the system call
// it waits in ('read 0' for standard input, 'wait' for its main loop's
// select or poll, '' otherwise) and how many reads it has finished. The
// count is read first: a read counts once it returns, so a 'read 0' seen
// after the count is a later read than every read counted. (Read the other
// way round, the read being waited in could return between the two, and
// look like the next one before the program had written its next prompt.)
const READ = 0, POLL = 7, SELECT = 23, PSELECT6 = 270, PPOLL = 271;
function programState(pid) {
  try {
    const io = fs.readFileSync(`/proc/${pid}/task/${pid}/io`, 'latin1');
    const call = fs.readFileSync(`/proc/${pid}/task/${pid}/syscall`, 'latin1').split(' ');
    const reads = Number(/syscr: (\d+)/.exec(io)[1]);
    const number = Number(call[0]);
    if (number === READ && Number(call[1]) === 0) return { waits: 'read 0', reads };
    if ([POLL, SELECT, PSELECT6, PPOLL].includes(number)) return { waits: 'wait', reads };
    return { waits: '', reads };
  } catch (error) {
    return { waits: 'gone', reads: -1 };
  }
}

// The desktop program on X `display`, its console and errors read from
// pipes as they come (the same steps as tests/x_session.py). written() and
// said() give what came so far; until(what, condition) waits for a
// condition, failing with `what` and what the program wrote when the
// program ends first or the time runs out; settled() resolves once what the
// program wrote before the call has been read; stop() ends it.
function startProgram(program, display, timeoutMs = NATIVE_TIMEOUT_MS, args = []) {
  const child = spawn(program, args, { stdio: ['pipe', 'pipe', 'pipe'],
    env: { ...process.env, DISPLAY: display } });
  const out = [], err = [];
  child.stdout.on('data', (chunk) => out.push(chunk));
  child.stderr.on('data', (chunk) => err.push(chunk));
  child.stdin.on('error', () => {}); // a program that is gone reads nothing
  let status = null;
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => {
    status = signal || code;
    resolve();
  }));
  const written = () => Buffer.concat(out).toString('utf8');
  const said = () => Buffer.concat(err).toString('latin1');
  const deadline = Date.now() + timeoutMs;
  const until = async (what, condition) => {
    for (;;) {
      if (status !== null)
        throw new Error(`${program} on ${display} ended with ${status} before ` +
          `${what}: ${said()}`);
      if (condition()) return;
      if (Date.now() > deadline)
        throw new Error(`${program} did not reach "${what}" in ${timeoutMs} ms; ` +
          `it wrote: ${JSON.stringify(written())}`);
      await sleep(PROC_POLL_MS);
    }
  };
  // The pipe's data is read in the event loop's poll phase, which comes
  // before the check phase that runs setImmediate.
  const settled = () => new Promise((resolve) => setImmediate(resolve));
  const stop = async () => {
    child.kill('SIGTERM');
    await exited;
  };
  return { child, written, said, until, settled, stop };
}

// The desktop program on X `display` with the answers. `answers` is its
// whole standard input, as from a pipe; with `typed` the lines are written
// one at a time, each once the program waits to read, and the transcript
// shows each where a terminal's echo puts it (`endInput`: the input then
// ends, as with Ctrl-D). `args` go on its command line (--jezik en), and
// `prefix` is what its equation lines start with in that language. Ends it
// once its first frame's two equation lines are written or, where it is
// not `drawn`, once it waits in its main loop; resolves to the transcript.
async function nativeConsole(program, display,
  { answers, typed, endInput = false, drawn = true, timeoutMs = NATIVE_TIMEOUT_MS,
    args = [], prefix = EQUATION }) {
  const run = startProgram(program, display, timeoutMs, args);
  const { child, written, until } = run;
  // It waits in select or poll before the dialogue (for the X server) and
  // after it; the dialogue has begun once the menu is written.
  const inMainLoop = (state) => state.waits === 'wait' && written().length > 0;
  try {
    const echoes = [];
    if (typed) {
      // A line is written once the program waits in a read after the one
      // the last line was written to. Once it waits in its main loop
      // instead, the dialogue is over and the lines left are not read.
      let readsBefore = -1;
      for (const typedLine of typed) {
        let state;
        await until('waiting for input', () => {
          state = programState(child.pid);
          return (state.waits === 'read 0' && state.reads > readsBefore) ||
            inMainLoop(state);
        });
        // All it wrote before it began to wait is read before the echo's
        // place is taken.
        await run.settled();
        if (inMainLoop(state)) break;
        const line = typedLine + '\n';
        echoes.push({ at: written().length, line });
        readsBefore = state.reads;
        child.stdin.write(line);
      }
      if (endInput) child.stdin.end();
    } else {
      child.stdin.end(answers);
    }
    if (drawn)
      await until('the first frame\'s equations', () => equationLines(written(), prefix) >= 2);
    else
      await until('waiting in its main loop', () => inMainLoop(programState(child.pid)));
    let text = written();
    for (const echo of echoes.reverse())
      text = text.slice(0, echo.at) + echo.line + text.slice(echo.at);
    return text;
  } finally {
    await run.stop();
  }
}

// Splits console text into what comes up to the end of the first frame's
// two equation lines, that pair, and the number of further frames (each
// the same pair again, the last maybe cut short; -1 if the rest is
// anything else).
function splitFrames(text, prefix = EQUATION) {
  // Piped, the first line runs on from the last prompt, so the frame is
  // found by its text, not by the start of a line.
  const first = text.indexOf(prefix);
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

// The README's sessions in the language of `code`, as its worked table
// (tests/expected/sessions/CODE.txt) has them: each { name, typed (the
// lines typed), transcript (as a terminal shows it), output (the program's
// own text, the typed lines taken out) }; and the language's equation
// prefix, as the transcripts' last lines start.
const SESSIONS = path.join(__dirname, '..', '..', 'tests', 'expected', 'sessions');
// The codes of the languages, as src/texts/languages.def lists them (the
// first is the page's own).
const LANGUAGES_DEF = path.join(__dirname, '..', '..', 'src', 'texts', 'languages.def');
const languages = () => [...fs.readFileSync(LANGUAGES_DEF, 'utf8')
  .matchAll(/^LANGUAGE\(\w+, *"([^"]+)"/gm)].map((m) => m[1]);
function sessions(code) {
  const found = [];
  for (const line of fs.readFileSync(path.join(SESSIONS, code + '.txt'), 'utf8').split('\n')) {
    if (line.startsWith('#')) continue;
    if (line.startsWith('== ')) {
      const colon = line.indexOf(': ');
      found.push({ name: line.slice(3, colon), typed: line.slice(colon + 2).split(' / '),
        transcript: '' });
    } else if (line !== '' && found.length > 0) {
      found[found.length - 1].transcript += line + '\n';
    }
  }
  for (const s of found) {
    let output = s.transcript;
    let at = 0;
    for (const typed of s.typed) {
      at = output.indexOf(typed + '\n', at);
      if (at < 0) throw new Error(`${code}: ${s.name}: the transcript lacks ${typed}`);
      output = output.slice(0, at) + output.slice(at + typed.length + 1);
    }
    s.output = output;
    s.answers = s.typed.join('\n') + '\n';
  }
  const last = found[0].transcript.trimEnd().split('\n').pop();
  return { sessions: found, prefix: last.slice(0, last.indexOf('--- ') + 4) };
}

// The program's picture: the canvas, with the page's layers over it (the
// overlay, the drag handle) hidden for the shot.
async function canvasImage(page, saveAs) {
  const canvas = await page.$('#canvas');
  const hide = (shown) => page.evaluate((visibility) => {
    const canvasNode = document.getElementById('canvas');
    for (const layer of canvasNode.parentNode.children)
      if (layer !== canvasNode) layer.style.visibility = visibility;
  }, shown ? '' : 'hidden');
  await hide(false);
  let png;
  try {
    png = Buffer.from(await canvas.screenshot({ type: 'png' }));
  } finally {
    await hide(true);
  }
  if (saveAs) fs.writeFileSync(saveAs, png);
  return decodePng(png);
}

// The picture as the student sees it, with the layers over the canvas.
async function pictureShot(page, saveAs) {
  const frame = (await page.$('#canvas-frame')) || (await page.$('#canvas'));
  fs.writeFileSync(saveAs, Buffer.from(await frame.screenshot({ type: 'png' })));
}

// Model units to canvas pixels: the camera sits 50 units in front of the
// origin with a 60 degree field of view over the 500 pixel canvas.
const CANVAS = 500;
const PIXELS_PER_UNIT = CANVAS / 2 / (50 * Math.tan(Math.PI / 6));
function toPixel(x, y) {
  return [Math.round(CANVAS / 2 + x * PIXELS_PER_UNIT - 0.5),
    Math.round(CANVAS / 2 - y * PIXELS_PER_UNIT - 0.5)];
}

// A test file's browser and the server of the page's folder, for its
// before(): each variable the file needs must be set (`needs` maps their
// names to their values, CONICS_WEB_PAGE the folder); stopBrowsing, for
// its after(), closes what was opened.
async function startBrowsing(needs) {
  for (const [name, value] of Object.entries(needs)) {
    if (!value) throw new Error(`${name} must be set`);
  }
  const server = await serveFolder(needs.CONICS_WEB_PAGE);
  try {
    return { browser: await launchBrowser(), server };
  } catch (error) {
    server.close();
    throw error;
  }
}

async function stopBrowsing({ browser, server }) {
  if (browser) await browser.close();
  if (server) server.close();
}

module.exports = {
  startBrowsing, stopBrowsing,
  serveFolder, fileAddress, launchBrowser, engine, assertNoPageErrors, inParallel,
  openPage, consoleText, programOutput, waitInPage, waitFor, waitInputState, waitFrames,
  framesDrawn, afterFirstFrame, pageConsoleByLink, pageConsoleByTyping, typeAnswer,
  nativeConsole, startProgram, startXvfb, splitFrames, canvasImage, pictureShot, toPixel,
  PIXELS_PER_UNIT,
  EQUATION, equationLines, PAGE_TIMEOUT_MS, sessions, languages,
};
