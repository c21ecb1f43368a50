// The strike point dragged with the mouse along a path beside each curve:
// after every move the program draws it within 2 px of the curve's point
// nearest the pointer (worked out here from the curve's equation), the
// hyperbola's side following the axis and the parabola's point staying on
// its lower half; at the end the console's last pair is the desktop
// program's for the answers the fields then show, and the link holds them.
// A finger on a phone drags it too. On the focused canvas the arrow keys
// move the point one step; a touch anywhere but on the point leaves the
// scene alone.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const [folder, program] = [process.env.CONICS_WEB_PAGE, process.env.CONICS_PROGRAM];
const shots = process.env.CONICS_WEB_SHOTS;
const WAIT_MS = 20000;
const WITHIN_PX = 2;

// Each curve, its start, and a path for the pointer in model units: beside
// the curve, off it by a little, as a hand moves.
const CURVES = [
  { name: 'ellipse', answers: '1\n10 6\n30\n', a: 10, b: 6,
    path: Array.from({ length: 13 }, (_, i) => {
      const t = ((30 + i * 15) * Math.PI) / 180;
      return [10.6 * Math.cos(t), 6.5 * Math.sin(t)]; // outside the ellipse
    }),
    nearest: (a, b) => (t) => [a * Math.cos(t), b * Math.sin(t)], range: [0, 2 * Math.PI],
    fields: ['ellipseA', 'ellipseB', 'rayAngle'] },
  { name: 'hyperbola', answers: '2\n3 4\n0.5\n1\n', a: 3, b: 4,
    // Down the left branch, across the axis, from inside the branch.
    path: [2.5, 1.5, 0.5, -0.2, -1, -2, -3, -4.5].map((y) =>
      [-3 * Math.sqrt(1 + (y * y) / 16) + 0.4, y]),
    nearest: (a, b) => (y) => [-a * Math.sqrt(1 + (y * y) / (b * b)), y], range: [-30, 30],
    fields: ['hyperbolaA', 'hyperbolaB', 'rayFraction', 'raySide'] },
  { name: 'parabola', answers: '3\n4\n0.5\n1\n', p: 4,
    // Out along the lower half and back, then above the axis.
    path: [[1, -3.2], [2.5, -4.6], [5, -6.5], [3, -4.6], [0.5, -1.6], [0.6, 1.5]],
    nearest: (p) => (y) => [(y * y) / (2 * p), y], range: [-30, 0],
    fields: ['parabolaP', 'rayFraction', 'raySide'] },
];

let browser, server;
before(async () => ({ browser, server } = await h.startBrowsing({ CONICS_WEB_PAGE: folder, CONICS_PROGRAM: program })));
after(() => h.stopBrowsing({ browser, server }));

async function open(answers) {
  const page = await h.openPage(browser, server.base, answers);
  await h.waitInPage(page, 'the explorer ready', () => document.body.dataset.explore === 'ready');
  return page;
}

const state = (page) => page.evaluate(() => window.conicsExplorer.state());

// Model units to client pixels, by the view the program reports.
async function toClient(page, [x, y]) {
  const view = (await state(page)).view;
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / c.width };
  });
  return [box.left + (view.origin[0] + x * view.pixelsPerUnit) * box.scale,
    box.top + (view.origin[1] - y * view.pixelsPerUnit) * box.scale];
}

// The curve's point nearest `pixel` (canvas pixels), by a fine walk along
// the curve.
function nearestOnCurve(view, curveAt, [from, to], pixel) {
  let best = null;
  const steps = 200000;
  for (let i = 0; i <= steps; ++i) {
    const [x, y] = curveAt(from + ((to - from) * i) / steps);
    const px = [view.origin[0] + x * view.pixelsPerUnit, view.origin[1] - y * view.pixelsPerUnit];
    const d = Math.hypot(px[0] - pixel[0], px[1] - pixel[1]);
    if (!best || d < best.d) best = { d, px };
  }
  return best.px;
}

const dragMoves = (page) => page.evaluate(() => Number(document.body.dataset.dragMoves || 0));

const lastPair = (text) => {
  const lines = text.split('\n').filter((line) => line.startsWith(h.EQUATION));
  return lines.slice(-2).join('\n') + '\n';
};

for (const curve of CURVES) {
  test(`drag: the ${curve.name}'s strike point follows the pointer along the curve`, async () => {
    const page = await open(curve.answers);
    const start = (await state(page)).overlay.strike.at;
    const box = await page.$eval('#canvas', (c) => {
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top };
    });
    await page.mouse.move(box.left + start[0], box.top + start[1]);
    await page.mouse.down();
    await h.waitInPage(page, 'the point held', () => document.body.dataset.drag === 'on');
    const curveAt = curve.nearest(curve.p !== undefined ? curve.p : curve.a, curve.b);
    const sides = new Set();
    for (const model of curve.path) {
      const before = await dragMoves(page);
      const [cx, cy] = await toClient(page, model);
      await page.mouse.move(cx, cy, { steps: 3 });
      await h.waitInPage(page, 'the move drawn', (n) =>
        Number(document.body.dataset.dragMoves || 0) > n, before);
      // The last of the move's steps, drawn.
      await page.evaluate(() => new Promise((resolve) =>
        requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const now = await state(page);
      const pointer = [cx - box.left, cy - box.top];
      const want = nearestOnCurve(now.view, curveAt, curve.range, pointer);
      const got = now.overlay.strike.at;
      assert.ok(Math.hypot(got[0] - want[0], got[1] - want[1]) <= WITHIN_PX,
        `pointer at model (${model.map((v) => v.toFixed(2))}): the strike point at ` +
        `(${got.map((v) => v.toFixed(1))}), the curve's nearest (${want.map((v) => v.toFixed(1))})`);
      if (curve.name === 'hyperbola') {
        const side = now.record.raySide;
        assert.equal(side, model[1] < 0 ? -1 : 1, `the side at y = ${model[1]}`);
        sides.add(side);
      }
    }
    await page.mouse.up();
    assert.equal(await page.evaluate(() => document.body.dataset.drag), 'off');
    if (curve.name === 'hyperbola') assert.equal(sides.size, 2, 'the side changed across the axis');
    if (shots) await h.pictureShot(page, path.join(shots, `drag-${curve.name}.png`));

    // The answers the fields show, given to the desktop program.
    const shown = await page.evaluate((fields) => fields.map((f) => {
      const radio = document.querySelector(`input[type=radio][data-field=${f}]:checked`);
      if (radio) return radio.value;
      const field = document.querySelector(`input[type=text][data-field=${f}]`);
      // The parabola's side has no control: the dialogue is given it as stored.
      return field ? field.value : window.conicsExplorer.state().questions
        .find((q) => q.field === f).text;
    }), curve.fields);
    const answers = curve.name === 'ellipse' ? `1\n${shown[0]} ${shown[1]}\n${shown[2]}\n` :
      curve.name === 'hyperbola' ? `2\n${shown[0]} ${shown[1]}\n${shown[2]}\n${shown[3]}\n` :
        `3\n${shown[0]}\n${shown[1]}\n${shown[2]}\n`;
    const link = await page.$eval('#share-link', (a) => new URL(a.href).searchParams.get('answers'));
    assert.equal(link, answers, 'the link holds the answers the fields show');
    const x = await h.startXvfb();
    let desktop;
    try {
      desktop = await h.nativeConsole(program, x.display, { answers });
    } finally {
      await x.stop();
    }
    assert.equal(lastPair(await h.programOutput(page)), h.splitFrames(desktop).pair,
      `the last pair is the desktop program's for ${JSON.stringify(answers)}`);
    h.assertNoPageErrors(page);
    await page.close();
  });
}

// A finger on a phone takes the point and moves it round the ellipse:
// the page does not take the move for a scroll. Chromium alone lets a test
// touch the page.
test('touch: on a phone a finger drags the point round the ellipse, and the page does not scroll', {
  skip: h.engine() !== 'chromium' && 'only Chromium takes touches from a test',
}, async () => {
  const phone = { width: 360, height: 740, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
  const page = await h.openPage(browser, server.base, '1\n10 6\n30\n', phone);
  await h.waitInPage(page, 'the explorer ready', () => document.body.dataset.explore === 'ready');
  await page.evaluate(() => {
    window.cancelled = 0;
    document.addEventListener('pointercancel', () => { window.cancelled += 1; }, true);
  });
  const [x0, y0] = await toClient(page, [10 * Math.cos(Math.PI / 6), 6 * Math.sin(Math.PI / 6)]);
  await page.touchscreen.touchStart(x0, y0);
  await h.waitInPage(page, 'the point held', () => document.body.dataset.drag === 'on');
  const scrolled = await page.evaluate(() => window.scrollY);
  for (let degrees = 35; degrees <= 130; degrees += 5) {
    const t = (degrees * Math.PI) / 180;
    const before = await dragMoves(page);
    await page.touchscreen.touchMove(...await toClient(page, [10.6 * Math.cos(t), 6.5 * Math.sin(t)]));
    await h.waitInPage(page, `the move to ${degrees} degrees drawn`, (n) =>
      Number(document.body.dataset.dragMoves || 0) > n, before);
  }
  await page.touchscreen.touchEnd();
  const angle = (await state(page)).record.rayAngle;
  assert.ok(Math.abs(angle - 130) <= 2, `the point at ${angle} degrees, not 130`);
  assert.equal(await page.evaluate(() => window.cancelled), 0, 'no pointer cancelled');
  assert.equal(await page.evaluate(() => window.scrollY), scrolled, 'the page did not scroll');
  h.assertNoPageErrors(page);
  await page.close();
});

test('keys: on the focused canvas the arrows move the point one step', async () => {
  const rows = [
    { answers: '1\n10 6\n30\n', keys: ['ArrowRight', 'ArrowRight', 'ArrowUp'], field: 'rayAngle', want: 33 },
    { answers: '1\n10 6\n0\n', keys: ['ArrowLeft'], field: 'rayAngle', want: 359 },
    // The hyperbola 3 4: the sweep's range 0 to 5.196 in 180 steps of
    // 0.0288675; from two steps above the axis down to one below it.
    { answers: '2\n3 4\n0.057735\n1\n', keys: ['ArrowDown', 'ArrowDown', 'ArrowDown'],
      field: 'rayFraction', want: 0.0288675, side: -1 },
    // The parabola 4: 0 to 12.99 in 180 steps; up two, back one.
    { answers: '3\n4\n0\n1\n', keys: ['ArrowUp', 'ArrowRight', 'ArrowLeft'], field: 'rayFraction',
      want: 12.990381 / 180 },
  ];
  for (const row of rows) {
    const page = await open(row.answers);
    await page.focus('#canvas');
    for (const key of row.keys) {
      const count = await h.framesDrawn(page);
      await page.keyboard.press(key);
      await h.waitFrames(page, count + 1);
    }
    const record = (await state(page)).record;
    assert.ok(Math.abs(record[row.field] - row.want) < 1e-5,
      `${JSON.stringify(row.answers)} after ${row.keys}: ${record[row.field]}, not ${row.want}`);
    if (row.side) assert.equal(record.raySide, row.side, 'the side');
    h.assertNoPageErrors(page);
    await page.close();
  }
});

test('a click on the canvas away from the point moves nothing', async () => {
  const page = await open('1\n10 6\n30\n');
  const before = (await state(page)).recordBytes;
  const frames = await h.framesDrawn(page);
  await page.mouse.click(...await toClient(page, [-20, 20]));
  await page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.equal((await state(page)).recordBytes, before, 'the record is as it was');
  assert.equal(await h.framesDrawn(page), frames, 'no frame drawn');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas',
    'the canvas has the focus for its keys');
  await page.close();
});
