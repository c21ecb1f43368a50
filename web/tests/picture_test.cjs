// The page's picture: pixel probes on each scene's rays, construction
// elements and axes, and the widths of its lines (the axes and rays 2 px,
// as the desktop draws them, the hyperbola's asymptotes 1 px); the pan keys
// moving it while the canvas has focus (and not otherwise); q ending the
// program. Screenshots of the three scenes go to CONICS_WEB_SHOTS when it
// is set.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const folder = process.env.CONICS_WEB_PAGE;
const shots = process.env.CONICS_WEB_SHOTS;

const WHITE = [255, 255, 255];
const GREY = [128, 128, 128];
const RED = [255, 0, 0];
const GREEN = [0, 255, 0];
const OLIVE = [128, 128, 0];
const YELLOW = [255, 255, 0];
const BLACK = [0, 0, 0];
const COLOUR_TOLERANCE = 40; // per channel
const PROBE_RADIUS = 2;      // pixels around the expected place

// Each scene: its answers, and model points where a colour must show.
const SCENES = [
  { name: 'ellipse', answers: '1\n10 6\n30\n', probes: [
    ['incident ray, F1 to P', 0.33, 1.5, RED],
    ['reflected ray, P to F2', 8.33, 1.5, RED],
    ['tangent', 4, 7.84, GREEN],
    ['outline at 120 degrees', -5, 5.196, GREY],
    ['x axis', -20, 0, WHITE],
    ['y axis', 0, 20, WHITE],
    ['nothing inside, below the ray', 2, -3, BLACK],
  ] },
  { name: 'hyperbola', answers: '2\n3 4\n0.5\n1\n', probes: [
    ['incident ray, F1 to Q', -4.268, 1.25, GREEN],
    ['reflected ray, away from F2', -7.803, 3.75, GREEN],
    ['asymptote', 10, 13.333, GREY],
    ['side of the rectangle', 3, -2, GREY],
    ['right branch at y = 10', 8.078, 10, GREY],
    ['x axis', 20, 0, WHITE],
    ['y axis', 0, -20, WHITE],
  ], dashed: { from: [-3.5355, 2.5], to: [5, 0], colour: GREEN } },
  { name: 'parabola', answers: '3\n4\n0.5\n1\n', probes: [
    ['incident ray, F to R', 1.5, -1.414, OLIVE],
    ['reflected ray, parallel to the axis', 10, -2.828, OLIVE],
    ['directrix', -2, 10, YELLOW],
    ['curve at x = 8', 8, 8, GREY],
    ['x axis', -20, 0, WHITE],
    ['y axis', 0, 20, WHITE],
  ] },
];

// Lines whose width is measured: model points a stretch of the line runs
// between (clear of everything else), its colour and its width in pixels.
const WIDTHS = {
  ellipse: [
    ['x axis', [-20, 0], [-12, 0], WHITE, 2],
    ['incident ray, F1 to P', [1.2, 1.656], [6.1, 2.539], RED, 2],
  ],
  hyperbola: [
    ['y axis', [0, -20], [0, -8], WHITE, 2],
    ['asymptote', [0.6, 0.8], [2.4, 3.2], GREY, 1],
  ],
  parabola: [
    ['reflected ray, parallel to the axis', [6, -2.828], [18, -2.828], OLIVE, 2],
    ['y axis', [0, 4], [0, 20], WHITE, 2],
  ],
};
const WIDTH_TOLERANCE = 0.35; // pixels, on the width averaged along the line

const near = (rgb, colour) =>
  rgb.every((value, i) => Math.abs(value - colour[i]) <= COLOUR_TOLERANCE);

function showsNear(image, x, y, colour) {
  const [px, py] = h.toPixel(x, y);
  for (let dy = -PROBE_RADIUS; dy <= PROBE_RADIUS; ++dy)
    for (let dx = -PROBE_RADIUS; dx <= PROBE_RADIUS; ++dx)
      if (near(image.rgb(px + dx, py + dy), colour)) return true;
  return false;
}

// Along a segment, one sample per pixel: the runs of on and off.
function runsAlong(image, from, to, colour) {
  const [ax, ay] = h.toPixel(...from);
  const [bx, by] = h.toPixel(...to);
  const steps = Math.max(Math.abs(bx - ax), Math.abs(by - ay));
  const runs = [];
  for (let i = 4; i <= steps - 4; ++i) {
    const x = Math.round(ax + (bx - ax) * i / steps);
    const y = Math.round(ay + (by - ay) * i / steps);
    const on = near(image.rgb(x, y), colour);
    if (runs.length > 0 && runs[runs.length - 1].on === on) ++runs[runs.length - 1].length;
    else runs.push({ on, length: 1 });
  }
  return runs;
}

// The line's width across it: along its major axis, at each pixel step,
// the run of its colour through the line's centre on the other axis; the
// mean run, times the cosine of the line's slope, is the width.
function lineWidth(image, from, to, colour) {
  const [ax, ay] = h.toPixel(...from);
  const [bx, by] = h.toPixel(...to);
  const alongX = Math.abs(bx - ax) >= Math.abs(by - ay);
  const steps = Math.max(Math.abs(bx - ax), Math.abs(by - ay));
  const at = (u, v) => (alongX ? image.rgb(u, v) : image.rgb(v, u));
  const runs = [];
  for (let i = 0; i <= steps; ++i) {
    const x = ax + (bx - ax) * i / steps;
    const y = ay + (by - ay) * i / steps;
    const [u, centre] = alongX ? [Math.round(x), y] : [Math.round(y), x];
    let start = Math.round(centre);
    for (let d = 1; d <= 2 && !near(at(u, start), colour); ++d)
      start = near(at(u, Math.round(centre) + d), colour) ? Math.round(centre) + d
        : Math.round(centre) - d;
    if (!near(at(u, start), colour)) { runs.push(0); continue; }
    let low = start, high = start;
    while (near(at(u, low - 1), colour)) --low;
    while (near(at(u, high + 1), colour)) ++high;
    runs.push(high - low + 1);
  }
  const mean = runs.reduce((a, b) => a + b, 0) / runs.length;
  const cosine = steps / Math.hypot(bx - ax, by - ay);
  return { width: mean * cosine, runs };
}

let browser, server;
before(async () => ({ browser, server } = await h.startBrowsing({ CONICS_WEB_PAGE: folder })));
after(() => h.stopBrowsing({ browser, server }));

async function sceneImage(scene) {
  const page = await h.openPage(browser, server.base, scene.answers);
  await h.afterFirstFrame(page);
  const image = await h.canvasImage(page,
    shots && path.join(shots, scene.name + '.png'));
  if (shots) {
    const box = await page.$$eval('main > section', (sections) => ({
      width: Math.ceil(Math.max(...sections.map((e) => e.getBoundingClientRect().right))) + 16,
      height: Math.ceil(Math.max(...sections.map((e) => e.getBoundingClientRect().bottom))) + 16,
    }));
    await page.screenshot({ path: path.join(shots, scene.name + '-page.png'),
      clip: { x: 0, y: 0, ...box } });
  }
  h.assertNoPageErrors(page);
  await page.close();
  return image;
}

for (const scene of SCENES) {
  test(`${scene.name}: rays, construction and axes where they belong`, async () => {
    const image = await sceneImage(scene);
    assert.equal(image.width, 500);
    assert.equal(image.height, 500);
    for (const [what, x, y, colour] of scene.probes)
      assert.ok(showsNear(image, x, y, colour), `${what} at (${x}, ${y})`);
    if (scene.dashed) {
      const { from, to, colour } = scene.dashed;
      const runs = runsAlong(image, from, to, colour);
      const dashes = runs.filter((r) => r.on);
      const gaps = runs.filter((r) => !r.on);
      assert.ok(dashes.length >= 2 && gaps.length >= 1,
        'the line back to F2 is dashed: ' + JSON.stringify(runs));
      // Eight pattern bits of 3 pixels each along the major axis; the
      // samples cut the first and the last run short.
      for (const run of runs.slice(1, -1))
        assert.ok(Math.abs(run.length - 24) <= 3,
          'dashes and gaps of 24 px: ' + JSON.stringify(runs));
    }
    for (const [what, from, to, colour, width] of WIDTHS[scene.name]) {
      const measured = lineWidth(image, from, to, colour);
      assert.ok(Math.abs(measured.width - width) <= WIDTH_TOLERANCE,
        `${what} is ${width} px wide: measured ${measured.width.toFixed(2)} px, ` +
        `runs ${JSON.stringify(measured.runs)}`);
    }
  });
}

// Where the white axes cross one row and one column of the canvas.
function axesAt(image) {
  const centre = (values) => values.reduce((a, b) => a + b, 0) / values.length;
  const columns = [], rows = [];
  for (let i = 0; i < image.width; ++i) {
    if (near(image.rgb(i, 20), WHITE)) columns.push(i);
    if (near(image.rgb(20, i), WHITE)) rows.push(i);
  }
  return { x: centre(columns), y: centre(rows) };
}

// The axes' crossing as the camera sees the origin moved by offset.
function expectedCrossing([x, y, z]) {
  const scale = h.PIXELS_PER_UNIT * 50 / (50 - z);
  return { x: 250 + x * scale - 0.5, y: 250 - y * scale - 0.5 };
}

function assertCrossing(now, offset, what) {
  const expected = expectedCrossing(offset);
  assert.ok(Math.abs(now.x - expected.x) <= 1 && Math.abs(now.y - expected.y) <= 1,
    `${what}: axes cross at ${JSON.stringify(now)}, expected ${JSON.stringify(expected)}`);
}

// Presses a key that must redraw, and waits for exactly that one frame.
async function redrawnBy(page, press, what) {
  const before = await h.framesDrawn(page);
  await press();
  await h.waitFrames(page, before + 1);
  assert.equal(await h.framesDrawn(page), before + 1, `one redraw for ${what}`);
}

// Two of the browser's animation frames: a redraw that a key asked for
// would have come by then.
const twoAnimationFrames = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(resolve))));

test('pan keys move the picture one step per redraw while the canvas has focus; q ends it', async () => {
  const page = await h.openPage(browser, server.base, SCENES[0].answers);
  await h.afterFirstFrame(page);
  const crossing = async () => axesAt(await h.canvasImage(page));
  assertCrossing(await crossing(), [0, 0, 0], 'at the start');
  const startFrames = await h.framesDrawn(page);

  // key, the offset after its redraw: the steps add up frame by frame.
  const SEQUENCE = [
    ['a', [1, 0, 0]], ['a', [2, 0, 0]], ['d', [1, 0, 0]],
    ['s', [1, 1, 0]], ['s', [1, 2, 0]], ['w', [1, 1, 0]],
    ['e', [1, 1, -1]], ['E', [1, 1, -2]], ['A', [2, 1, -2]],
  ];
  await page.focus('#canvas');
  for (const [key, offset] of SEQUENCE) {
    await redrawnBy(page, () => page.keyboard.press(key), key);
    assertCrossing(await crossing(), offset, `after ${key}`);
  }
  const keyLines = h.equationLines(await h.consoleText(page));

  // Without focus on the canvas the keys are the page's, not the program's:
  // the a goes nowhere, and the d that follows with focus redraws once,
  // one step from where the picture was.
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press('a');
  await page.focus('#canvas');
  await redrawnBy(page, () => page.keyboard.press('d'), 'd after a without focus');
  assertCrossing(await crossing(), [1, 1, -2], 'a without focus, then d');
  assert.equal(await h.framesDrawn(page), startFrames + SEQUENCE.length + 1,
    'one frame per key that reached the program');
  assert.equal(h.equationLines(await h.consoleText(page)), keyLines + 2,
    'two equation lines per frame');

  await page.keyboard.press('q');
  await h.waitInPage(page, 'the end shown', () => !document.getElementById('ended').hidden);
  assert.equal(await page.evaluate(() => document.body.dataset.exitStatus), '0');
  assert.equal(await page.$eval('#restart', (a) => a.href), page.url());
  const framesAtEnd = await h.framesDrawn(page);
  await page.focus('#canvas');
  await page.keyboard.press('a');
  await twoAnimationFrames(page);
  assert.equal(await h.framesDrawn(page), framesAtEnd, 'nothing runs after q');
  assertCrossing(await crossing(), [1, 1, -2], 'a after q');
  h.assertNoPageErrors(page);
  await page.close();
});
