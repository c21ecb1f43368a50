// The explorer after the dialogue: each slider move or typed value is taken
// as the dialogue takes answers. For a table of moves the page's last pair
// of console lines equals the desktop program's with the same answers piped
// in, and the page's record equals the one its dialogue stores for them.
// After a move the rays are where the new geometry puts them, with the pan
// kept. The sweep runs and stops (its frame rate printed, not asserted), the
// console keeps the dialogue and the last 200 lines, pan keys work and q
// ends it; the JS and wasm heaps stay flat over 2,000 sweep frames; the
// link holds the current answers and opens the same scene (and the sweep).
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const [folder, program] = [process.env.CONICS_WEB_PAGE, process.env.CONICS_PROGRAM];
const shots = process.env.CONICS_WEB_SHOTS;
const WAIT_MS = 20000;
const MEMORY_FRAMES = 2000;
const MEMORY_WARM_FRAMES = 1000;
const MEMORY_WAIT_MS = 400000; // 2,000 frames at 5 a second, on a loaded machine
const MEMORY_JS_GROWTH = 160000; // bytes
// The wasm heap in use is read while the sweep goes on, so the answer being
// built at that moment may sit in a chunk a size class apart; keeping even
// two bytes a frame would pass this over 2,000 frames.
const MEMORY_WASM_GROWTH = 4096; // bytes
const RECENT_LINES = 200;
const NATIVE_RUNS_AT_ONCE = 4;

const ELLIPSE = '1\n10 6\n30\n';
const HYPERBOLA = '2\n3 4\n0.5\n1\n';
const PARABOLA = '3\n4\n0.5\n1\n';

// Moves from a scene by link: a typed value (`type`), a slider set as by a
// drag (`slide`) or the side switch (`side`); then the answers the dialogue
// is given for them, as a student would type them.
const MOVES = [
  { start: ELLIPSE, moves: [{ type: ['rayAngle', '-30'] }], answers: '1\n10 6\n-30\n' },
  { start: ELLIPSE, moves: [{ type: ['rayAngle', '725'] }], answers: '1\n10 6\n725\n' },
  { start: ELLIPSE, moves: [{ slide: ['rayAngle', 200] }], answers: '1\n10 6\n200\n' },
  { start: ELLIPSE, moves: [{ slide: ['ellipseA', 12.5] }, { type: ['ellipseB', '7.3'] }],
    answers: '1\n12.5 7.3\n30\n' },
  { start: ELLIPSE, moves: [{ type: ['ellipseB', '11'] }], answers: '1\n10 11\n30\n' },
  { start: ELLIPSE, moves: [{ type: ['ellipseA', '1e38'] }], answers: '1\n1e38 6\n30\n' },
  { start: ELLIPSE, moves: [{ type: ['ellipseA', '1e39'] }], answers: '1\n1e39 6\n30\n' },
  // Too big for a float: the largest one, the stream failed, the rest 0.
  { start: PARABOLA, moves: [{ type: ['parabolaP', '1e39'] }], answers: '3\n1e39\n0.5\n1\n' },
  // A subnormal fraction is kept, as the desktop keeps it.
  { start: HYPERBOLA, moves: [{ type: ['rayFraction', '1e-41'] }], answers: '2\n3 4\n1e-41\n1\n' },
  { start: HYPERBOLA, moves: [{ type: ['rayFraction', '-0.5'] }], answers: '2\n3 4\n-0.5\n1\n' },
  { start: HYPERBOLA, moves: [{ side: '-1' }, { slide: ['rayFraction', 0.8] }],
    answers: '2\n3 4\n0.80\n-1\n' },
  { start: HYPERBOLA, moves: [{ slide: ['hyperbolaA', 2.5] }, { type: ['hyperbolaB', '0.1'] }],
    answers: '2\n2.5 0.1\n0.5\n1\n' },
  { start: PARABOLA, moves: [{ type: ['rayFraction', '-0.25'] }], answers: '3\n4\n-0.25\n1\n' },
  { start: PARABOLA, moves: [{ type: ['parabolaP', '-6'] }], answers: '3\n-6\n0.5\n1\n' },
  // The fraction's slider runs 0 to 1; a value typed beyond it extends it.
  { start: PARABOLA, moves: [{ slide: ['parabolaP', 7.5] }, { type: ['rayFraction', '1.5'] },
    { slide: ['rayFraction', 1.75] }], answers: '3\n7.5\n1.75\n1\n' },
  // A decimal comma is taken for a point.
  { start: ELLIPSE, moves: [{ type: ['ellipseA', '12,5'] }], answers: '1\n12.5 6\n30\n' },
];

let browser, server;
const desktopPair = new Map();
before(async () => {
  ({ browser, server } = await h.startBrowsing({ CONICS_WEB_PAGE: folder, CONICS_PROGRAM: program }));
  const answers = [...new Set(MOVES.map((m) => m.answers))];
  await h.inParallel(answers, NATIVE_RUNS_AT_ONCE, async (text) => {
    const x = await h.startXvfb();
    try {
      const piped = await h.nativeConsole(program, x.display, { answers: text });
      desktopPair.set(text, h.splitFrames(piped).pair);
    } finally {
      await x.stop();
    }
  });
});

after(() => h.stopBrowsing({ browser, server }));

async function openExplorer(query) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(server.base + query);
  await page.waitForFunction(() => document.body.dataset.explore === 'ready',
    { timeout: WAIT_MS });
  return page;
}
const byLink = (answers) => openExplorer('?answers=' + encodeURIComponent(answers));

const frames = (page) => page.evaluate(() => Number(document.body.dataset.frames));
async function framesAfter(page, count) {
  await page.waitForFunction((n) => Number(document.body.dataset.frames) > n,
    { timeout: WAIT_MS }, count);
}

// One move, and the frame it draws.
async function move(page, step) {
  const count = await frames(page);
  if (step.type) {
    const [field, text] = step.type;
    await page.$eval('#explore-' + field, (input) => { input.focus(); input.select(); });
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  } else if (step.slide) {
    const [field, value] = step.slide;
    await page.$eval(`input[type=range][data-field=${field}]`, (slider, v) => {
      slider.value = String(v);
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    }, value);
  } else {
    await page.click(`input[type=radio][value="${step.side}"]`);
  }
  await framesAfter(page, count);
}

// The record's bytes as the program gives them.
const recordHex = (page) => page.evaluate(() => window.conicsExplorer.ask('state').recordBytes);
const programOutput = (page) => page.evaluate(() => window.conicsPage.programOutput());

// The last two equation lines, each to its end.
function lastPair(text) {
  const lines = text.split('\n');
  const equations = [];
  for (let i = lines.length - 2; i >= 0 && equations.length < 2; --i) {
    const at = lines[i].indexOf(h.EQUATION);
    if (at >= 0) equations.unshift(lines[i].slice(at) + '\n');
  }
  return equations.join('');
}

const shareAnswers = (page) => page.$eval('#share-link',
  (a) => new URL(a.href).searchParams.get('answers'));

for (const m of MOVES) {
  const what = m.moves.map((s) => JSON.stringify(s)).join(', ');
  test(`values: ${JSON.stringify(m.start)} then ${what}`, async () => {
    const page = await byLink(m.start);
    for (const step of m.moves) await move(page, step);
    assert.equal(lastPair(await programOutput(page)), desktopPair.get(m.answers),
      'the last pair is the desktop program\'s for ' + JSON.stringify(m.answers));
    assert.equal(await shareAnswers(page), m.answers, 'the link holds the answers');
    const explored = await recordHex(page);
    h.assertNoPageErrors(page);
    await page.close();
    const dialogue = await byLink(m.answers);
    assert.equal(explored, await recordHex(dialogue),
      'the record is the one the dialogue stores');
    await dialogue.close();
  });
}

// --- pixels
const COLOUR_TOLERANCE = 40;
const RED = [255, 0, 0];
const GREEN = [0, 255, 0];
const OLIVE = [128, 128, 0];
const WHITE = [255, 255, 255];
const BLACK = [0, 0, 0];
const near = (rgb, colour) => rgb.every((v, i) => Math.abs(v - colour[i]) <= COLOUR_TOLERANCE);
function showsNear(image, x, y, colour) {
  const [px, py] = h.toPixel(x, y);
  for (let dy = -2; dy <= 2; ++dy)
    for (let dx = -2; dx <= 2; ++dx)
      if (near(image.rgb(px + dx, py + dy), colour)) return true;
  return false;
}
function assertProbes(image, probes, offset = 0) {
  for (const [name, x, y, colour] of probes)
    assert.ok(showsNear(image, x + offset, y, colour),
      `${name} at (${x + offset}, ${y}): ${image.rgb(...h.toPixel(x + offset, y))}`);
}

// Model points worked by hand for the geometry after the move, and where
// the rays were before it, now dark.
const PICTURES = [
  { name: 'ellipse, angle moved to 120', start: ELLIPSE, moves: [{ slide: ['rayAngle', 120] }],
    probes: [
      ['incident ray, F1 (-8, 0) to P (-5, 5.196)', -6.5, 2.598, RED],
      ['reflected ray, P to F2 (8, 0)', 1.5, 2.598, RED],
      ['the ray at 30 degrees is gone', 0.33, 1.5, BLACK],
    ] },
  { name: 'hyperbola, below the axis at 0.8', start: HYPERBOLA,
    moves: [{ side: '-1' }, { type: ['rayFraction', '0.8'] }],
    probes: [
      ['incident ray, F1 (-5, 0) to Q (-4.243, -4)', -4.621, -2, GREEN],
      ['reflected ray beyond Q, away from F2', -8.864, -6, GREEN],
      ['the ray above the axis is gone', -4.268, 1.25, BLACK],
    ] },
  { name: 'parabola, P moved to 6', start: PARABOLA, moves: [{ type: ['parabolaP', '6'] }],
    probes: [
      ['incident ray, F (3, 0) to R (1.5, -4.243)', 2.25, -2.121, OLIVE],
      ['reflected ray, parallel to the axis', 12, -4.243, OLIVE],
      ['the old reflected ray at y = -2.828 is gone', 12, -2.828, BLACK],
    ] },
];

for (const p of PICTURES) {
  test(`pixels: ${p.name}`, async () => {
    const page = await byLink(p.start);
    for (const step of p.moves) await move(page, step);
    const image = await h.canvasImage(page);
    assertProbes(image, p.probes);
    h.assertNoPageErrors(page);
    await page.close();
  });
}

test('pixels: a move keeps the pan, and adds no step of its own', async () => {
  const page = await byLink(ELLIPSE);
  await page.click('#canvas');
  for (let i = 0; i < 3; ++i) {
    const count = await frames(page);
    await page.keyboard.press('a');
    await framesAfter(page, count);
  }
  await move(page, { slide: ['rayAngle', 120] });
  await move(page, { slide: ['rayAngle', 121] });
  await move(page, { slide: ['rayAngle', 120] });
  const image = await h.canvasImage(page);
  assertProbes(image, [
    ['y axis three units right', 0, 20, WHITE],
    ['incident ray, three units right', -6.5, 2.598, RED],
  ], 3);
  assertProbes(image, [['nothing where the unpanned y axis was', 0, 20, BLACK]]);
  h.assertNoPageErrors(page);
  await page.close();
});

// --- the sweep
// Frames the program drew for its own reasons (keys), not for the explorer.
const programFrames = (page) =>
  page.evaluate(() => Number(document.body.dataset.programFrames || 0));
async function programFramesAfter(page, count) {
  await page.waitForFunction((n) => Number(document.body.dataset.programFrames || 0) > n,
    { timeout: WAIT_MS }, count);
}
const sweepFrames = (page) => page.evaluate(() => Number(document.body.dataset.sweepFrames || 0));
async function sweepFramesAtLeast(page, count, timeout = WAIT_MS * 3) {
  await page.waitForFunction((n) => Number(document.body.dataset.sweepFrames || 0) >= n,
    { timeout }, count);
}
// Resolves after the page's next `count` animation frames.
const animationFrames = (page, count) => page.evaluate((n) => new Promise((resolve) => {
  const next = () => (n-- > 0 ? requestAnimationFrame(next) : resolve());
  next();
}), count);

for (const [name, answers] of [['ellipse', ELLIPSE], ['hyperbola', HYPERBOLA],
  ['parabola', PARABOLA]]) {
  test(`sweep: ${name} runs and stops, the console keeps the dialogue and 200 lines`, async () => {
    const page = await byLink(answers);
    const dialogue = (await programOutput(page)).split(h.EQUATION)[0];
    await page.click('#trace-switch');
    await page.click('#sweep-button');
    const started = Date.now();
    await sweepFramesAtLeast(page, 150);
    const counted = await sweepFrames(page);
    console.log(`${h.engine()}: ${name} sweep: ${(counted * 1000 / (Date.now() - started)).toFixed(1)} ` +
      'frames per second (30 steps a second, the page\'s default)');
    if (shots) await h.canvasImage(page, path.join(shots, `sweep-${name}.png`));
    await page.click('#sweep-button');
    assert.equal(await page.$eval('#sweep-button', (b) => b.textContent), 'Pokreni');
    const stopped = await sweepFrames(page);
    await animationFrames(page, 30);
    assert.equal(await sweepFrames(page), stopped, 'no sweep frame after Zaustavi');

    const output = await programOutput(page);
    assert.ok(output.startsWith(dialogue), 'the dialogue is kept whole');
    const after = output.slice(dialogue.length).split('\n');
    assert.equal(after.length - 1, RECENT_LINES, 'the last 200 lines after it');
    assert.ok(after.slice(0, -1).every((line) => line.startsWith(h.EQUATION)),
      'each an equation line');
    const panel = await page.$eval('#console-text', (e) => e.textContent);
    const transcript = await page.evaluate(() => window.conicsPage.transcript());
    assert.equal(panel, transcript, 'the panel shows its transcript');
    assert.ok(transcript.endsWith(after.join('\n')), 'with the same last lines');
    // Scrolled back, the panel stays at the dialogue while frames come.
    await page.$eval('#console', (c) => { c.scrollTop = 0; });
    await page.click('#sweep-button');
    await sweepFramesAtLeast(page, stopped + 20);
    assert.equal(await page.$eval('#console', (c) => c.scrollTop), 0,
      'the panel stays where it was scrolled');
    h.assertNoPageErrors(page);
    await page.close();
  });
}

test('sweep: pan keys and buttons move the picture during a sweep, q ends it', async () => {
  const page = await byLink(ELLIPSE);
  await page.click('#sweep-button');
  await sweepFramesAtLeast(page, 5);
  // The sweep button has the focus: its keys go to the program. Each key's
  // frame (the program's own, not the sweep's) is waited for.
  let count = await programFrames(page);
  await page.keyboard.press('a');
  await programFramesAfter(page, count);
  count = await programFrames(page);
  await page.click('#key-buttons button[data-key="a"]');
  await programFramesAfter(page, count);
  const running = await sweepFrames(page);
  await sweepFramesAtLeast(page, running + 5);
  const image = await h.canvasImage(page);
  assertProbes(image, [['y axis two units right', 0, -20, WHITE]], 2);
  await page.focus('#sweep-button');
  await page.keyboard.press('q');
  await page.waitForFunction(() => document.body.dataset.exitStatus === '0',
    { timeout: WAIT_MS });
  assert.equal(await page.evaluate(() => document.body.dataset.sweep), 'off');
  const last = await sweepFrames(page);
  await animationFrames(page, 30);
  assert.equal(await sweepFrames(page), last, 'no frame after q');
  h.assertNoPageErrors(page);
  await page.close();
});

// Chromium tells its JS heap (after a collection) over its own protocol;
// Firefox's WebDriver BiDi does not, so there the wasm heap alone is held.
test(`memory: the JS and wasm heaps stay flat over ${MEMORY_FRAMES} sweep frames`, async () => {
  const page = await openExplorer('?answers=' + encodeURIComponent(ELLIPSE) + '&speed=240&trace=1');
  const session = h.engine() === 'chromium' ? await page.createCDPSession() : null;
  const heaps = async () => {
    let js = NaN;
    // The least of three readings, each after a collection: one reading
    // alone varies by some 600 KB from one to the next.
    for (let i = 0; session && i < 3; ++i) {
      await session.send('HeapProfiler.collectGarbage');
      const used = (await session.send('Runtime.getHeapUsage')).usedSize;
      js = Number.isNaN(js) ? used : Math.min(js, used);
    }
    const wasm = await page.evaluate(() => ({
      size: window.Module.HEAPU8.length,
      inUse: window.conicsExplorer.ask('heap').inUse,
    }));
    return { js, wasmSize: wasm.size, wasmInUse: wasm.inUse };
  };
  await page.click('#sweep-button');
  // Warmed up: the console holds its 200 lines, the page's code is compiled.
  await sweepFramesAtLeast(page, MEMORY_WARM_FRAMES, MEMORY_WAIT_MS);
  const first = await heaps();
  const from = await sweepFrames(page);
  await sweepFramesAtLeast(page, from + MEMORY_FRAMES, MEMORY_WAIT_MS);
  const last = await heaps();
  console.log(`${h.engine()}: memory over ${(await sweepFrames(page)) - from} sweep frames: ` +
    `JS heap ${first.js} -> ${last.js} bytes, wasm heap in use ${first.wasmInUse} -> ` +
    `${last.wasmInUse} bytes, wasm memory ${first.wasmSize} -> ${last.wasmSize} bytes`);
  assert.equal(last.wasmSize, first.wasmSize, 'the wasm memory did not grow');
  assert.ok(Math.abs(last.wasmInUse - first.wasmInUse) < MEMORY_WASM_GROWTH,
    `the wasm heap in use went from ${first.wasmInUse} to ${last.wasmInUse} bytes`);
  // Keeping a frame's two console lines (some 95 characters) would leak
  // 190 KB or more over 2,000 frames.
  if (session)
    assert.ok(last.js - first.js < MEMORY_JS_GROWTH,
      `the JS heap grew by ${last.js - first.js} bytes`);
  h.assertNoPageErrors(page);
  await page.close();
});

test('link: it round-trips the current answers, the trace and the sweep', async () => {
  const page = await byLink(HYPERBOLA);
  await move(page, { type: ['hyperbolaA', '2'] });
  await move(page, { side: '-1' });
  await move(page, { type: ['rayFraction', '0.25'] });
  await page.click('#trace-switch');
  const link = await page.$eval('#share-link', (a) => a.href);
  const record = await recordHex(page);
  const output = await programOutput(page);
  await page.close();
  const query = new URL(link).search;
  assert.equal(new URL(link).searchParams.get('answers'), '2\n2 4\n0.25\n-1\n');
  const again = await openExplorer(query);
  assert.equal(await recordHex(again), record, 'the same record');
  assert.equal(lastPair(await programOutput(again)), lastPair(output), 'the same lines');
  assert.deepEqual(await again.evaluate(() => [
    document.getElementById('explore-hyperbolaA').value,
    document.getElementById('explore-rayFraction').value,
    document.querySelector('input[type=radio][value="-1"]').checked,
    document.getElementById('trace-switch').checked,
    document.body.dataset.sweep || 'off']), ['2', '0.25', true, true, 'off']);
  await again.click('#sweep-button');
  await sweepFramesAtLeast(again, 3);
  const sweepLink = await again.$eval('#share-link', (a) => a.href);
  assert.equal(new URL(sweepLink).searchParams.get('sweep'), '1');
  await again.close();
  const swept = await openExplorer(new URL(sweepLink).search);
  await sweepFramesAtLeast(swept, 3);
  assert.equal(await swept.evaluate(() => document.body.dataset.sweep), 'on');
  h.assertNoPageErrors(swept);
  await swept.close();
});
