// The law of reflection over the picture: each named point lies within
// 1 px of where the program draws it, found in the canvas's own pixels
// (the overlay hidden): the strike point where the drawn incident and
// reflected rays meet, each focus where a drawn ray's line crosses the
// drawn x axis. Checked for each curve, after the pan and zoom keys and
// after a change. "Oznake" hides the layer; "približi" undoes an e and
// "početni pogled" returns to the view the dialogue left; the link
// carries the view and opens the same picture.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const folder = process.env.CONICS_WEB_PAGE;
const shots = process.env.CONICS_WEB_SHOTS;
const WITHIN_PX = 1;
const NEAR_LINE_PX = 3;    // pixels of a ray taken for its line
const CLEAR_OF_ENDS_PX = 8; // ... away from its ends, where others meet it
const TOLERANCE = 60;      // per channel, for a colour drawn on black

const RED = [255, 0, 0];
const GREEN = [0, 255, 0];
const OLIVE = [128, 128, 0];

// Scenes whose rays meet the axis and each other at 40 degrees or more, so
// that the crossings of the fitted lines are sharp (a 2 px line's pixels
// sit up to half a pixel off its centre); the ray's colour; which ray's
// line crosses the axis at which focus (the incident ray at F1 or F; the
// reflected one, or its line back, at F2); a change of the strike point.
const SCENES = [
  { name: 'ellipse', answers: '1\n10 8\n90\n', colour: RED,
    foci: [['focus-1', 'incident-ray'], ['focus-2', 'reflected-ray']],
    change: ['rayAngle', '110'] },
  { name: 'hyperbola', answers: '2\n3 4\n2.5\n-1\n', colour: GREEN,
    foci: [['focus-1', 'incident-ray'], ['focus-2', 'reflected-ray']],
    change: ['rayFraction', '3'] },
  { name: 'parabola', answers: '3\n4\n0.5\n1\n', colour: OLIVE,
    foci: [['focus', 'incident-ray']], change: ['rayFraction', '0.3'] },
];

let browser, server;
before(async () => ({ browser, server } = await h.startBrowsing({ CONICS_WEB_PAGE: folder })));
after(() => h.stopBrowsing({ browser, server }));

async function open(query) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(server.base + query);
  await h.waitInPage(page, 'the explorer ready', () => document.body.dataset.explore === 'ready');
  return page;
}
const byAnswers = (answers, extra = '') => open('?answers=' + encodeURIComponent(answers) + extra);
const state = (page) => page.evaluate(() => window.conicsExplorer.state());

// A key on the canvas, and the program's frame it brings.
async function key(page, letter) {
  await page.focus('#canvas');
  const frames = await h.framesDrawn(page);
  await page.keyboard.press(letter);
  await h.waitFrames(page, frames + 1);
}

// The canvas's pixels, the overlay hidden.
const bareCanvas = (page) => h.canvasImage(page);

const near = (rgb, colour) => rgb.every((v, i) => Math.abs(v - colour[i]) <= TOLERANCE);

// The line through the pixels (centres) by total least squares: a point on
// it and its direction.
function fitLine(points) {
  assert.ok(points.length >= 10, `only ${points.length} pixels to fit a line to`);
  const n = points.length;
  const mx = points.reduce((s, p) => s + p[0], 0) / n;
  const my = points.reduce((s, p) => s + p[1], 0) / n;
  let sxx = 0, syy = 0, sxy = 0;
  for (const [x, y] of points) {
    sxx += (x - mx) ** 2; syy += (y - my) ** 2; sxy += (x - mx) * (y - my);
  }
  const angle = Math.atan2(2 * sxy, sxx - syy) / 2;
  return { at: [mx, my], dir: [Math.cos(angle), Math.sin(angle)] };
}
function crossing(a, b) {
  const det = a.dir[0] * b.dir[1] - a.dir[1] * b.dir[0];
  const dx = b.at[0] - a.at[0], dy = b.at[1] - a.at[1];
  const t = (dx * b.dir[1] - dy * b.dir[0]) / det;
  return [a.at[0] + t * a.dir[0], a.at[1] + t * a.dir[1]];
}
function distanceToSegment([px, py], [ax, ay], [bx, by]) {
  const dx = bx - ax, dy = by - ay;
  const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(px - ax - t * dx, py - ay - t * dy);
}

// The drawn line of one ray: the pixels of its colour along the overlay's
// segment for it (which only says where to look), clear of its ends.
function drawnRay(image, colour, ray) {
  const points = [];
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x) {
      const centre = [x + 0.5, y + 0.5];
      if (distanceToSegment(centre, ray.from, ray.to) > NEAR_LINE_PX) continue;
      if (Math.hypot(centre[0] - ray.from[0], centre[1] - ray.from[1]) < CLEAR_OF_ENDS_PX ||
          Math.hypot(centre[0] - ray.to[0], centre[1] - ray.to[1]) < CLEAR_OF_ENDS_PX) continue;
      if (near(image.rgb(x, y), colour)) points.push(centre);
    }
  return fitLine(points);
}

// The drawn x axis: the white row band, away from the y axis.
function drawnAxis(image, yAxisX) {
  const points = [];
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; x += 5) {
      if (Math.abs(x - yAxisX) < 20) continue;
      const [r, g, b] = image.rgb(x, y);
      if (r > 200 && g > 200 && b > 200) points.push([x + 0.5, y + 0.5]);
    }
  return fitLine(points);
}

async function assertNamedPoints(page, scene, when) {
  const s = await state(page);
  const o = s.overlay;
  assert.ok(o.drawn, `${when}: the overlay is drawn`);
  const image = await bareCanvas(page);
  const rays = Object.fromEntries(o.rays.map((ray) => [ray.id, drawnRay(image, scene.colour, ray)]));
  const axis = drawnAxis(image, s.view.origin[0]);
  const off = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);
  const meet = crossing(rays['incident-ray'], rays['reflected-ray']);
  assert.ok(off(meet, o.strike.at) <= WITHIN_PX,
    `${when}: ${o.strike.label.text} named at (${o.strike.at.map((v) => v.toFixed(2))}), ` +
    `the drawn rays meet at (${meet.map((v) => v.toFixed(2))})`);
  for (const [id, rayId] of scene.foci) {
    const focus = o.foci.find((f) => f.id === id);
    assert.ok(focus, `${when}: ${id} named`);
    const drawn = crossing(rays[rayId], axis);
    assert.ok(off(drawn, focus.at) <= WITHIN_PX,
      `${when}: ${focus.label.text} named at (${focus.at.map((v) => v.toFixed(2))}), ` +
      `the drawn ${rayId} crosses the axis at (${drawn.map((v) => v.toFixed(2))})`);
  }
  // Every name the layer shows has its text where the program put it.
  const names = await page.$$eval('#overlay text', (texts) => texts.map((t) => t.textContent));
  for (const name of [o.strike.label.text, ...o.foci.map((f) => f.label.text)])
    assert.ok(names.includes(name), `${when}: "${name}" is shown`);
}

for (const scene of SCENES) {
  test(`overlay: the ${scene.name}'s named points where the program draws them`, async () => {
    const page = await byAnswers(scene.answers);
    await assertNamedPoints(page, scene, 'as the dialogue left it');
    if (shots) await h.pictureShot(page, path.join(shots, `overlay-${scene.name}.png`));
    for (const letter of ['a', 'a', 's', 'e']) await key(page, letter);
    await assertNamedPoints(page, scene, 'after a a s e');
    const count = await h.framesDrawn(page);
    const [field, value] = scene.change;
    await page.$eval('#explore-' + field, (input, v) => {
      input.value = v;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }, value);
    await h.waitFrames(page, count + 1);
    await assertNamedPoints(page, scene, `panned, then ${field} = ${value}`);
    const law = (await state(page)).overlay;
    assert.ok(law.lawShown, 'the normal and the angles are drawn');
    const shown = await page.$$eval('#overlay path.overlay-arc', (arcs) => arcs.length);
    assert.equal(shown, 2, 'two arcs, one for each equal angle');
    // One decimal, written with the page language's separator.
    assert.match(law.legend.text, /^α = \d+[.,]\d°, {2}β = \d+[.,]\d°$/, 'the angles\' values');
    const [alpha, beta] = law.legend.text.match(/\d+[.,]\d/g);
    assert.equal(alpha, beta, 'the two angles are equal');
    h.assertNoPageErrors(page);
    await page.close();
  });
}

test('overlay: "Oznake" hides the layer and the link says so', async () => {
  const page = await byAnswers('1\n10 6\n30\n');
  const shown = () => page.$eval('#overlay', (e) => getComputedStyle(e).display !== 'none');
  assert.ok(await shown(), 'on by default');
  await page.click('#labels-switch');
  assert.ok(!(await shown()), 'hidden');
  const link = await page.$eval('#share-link', (a) => a.href);
  assert.equal(new URL(link).searchParams.get('labels'), '0');
  await page.close();
  const again = await open(new URL(link).search);
  assert.equal(await again.$eval('#labels-switch', (e) => e.checked), false);
  assert.equal(await again.$eval('#overlay', (e) => getComputedStyle(e).display), 'none');
  await again.close();
});

// Where the ray strikes along the normal (the ellipse's vertex, the
// hyperbola's and the parabola's) the law is not drawn and a note says
// why: in every language it stays within the picture, broken between
// words, and says all of its text.
test('overlay: the note where the law is not drawn fits the picture in every language', async () => {
  const scenes = ['1\n10 6\n0\n', '2\n3 4\n0\n1\n', '3\n4\n0\n1\n'];
  for (const language of h.languages())
    for (const answers of scenes) {
      const page = await byAnswers(answers, '&lang=' + language);
      const note = await page.$eval('#overlay', (layer) => {
        const text = layer.querySelector('#overlay-law-why');
        if (!text) return null;
        const frame = layer.getBoundingClientRect();
        const box = text.getBoundingClientRect();
        return { said: [...text.querySelectorAll('tspan')].map((t) => t.textContent).join(' '),
          why: window.conicsExplorer.state().overlay.lawWhy, lines: text.querySelectorAll('tspan').length,
          left: box.left - frame.left, right: frame.right - box.right, bottom: frame.bottom - box.bottom };
      });
      const name = `${language}, ${JSON.stringify(answers)}`;
      assert.ok(note, `${name}: the note is shown`);
      assert.equal(note.said, note.why, `${name}: the note says all of its text`);
      assert.ok(note.left >= 0 && note.right >= 0 && note.bottom >= 0,
        `${name}: within the picture (${JSON.stringify(note)})`);
      h.assertNoPageErrors(page);
      await page.close();
    }
});

test('view: "približi" undoes an e, "početni pogled" the pan, and the link carries the view', async () => {
  const page = await byAnswers('2\n3 4\n0.5\n1\n');
  const home = await state(page);
  const buttons = () => page.evaluate(() => [document.getElementById('view-closer').disabled,
    document.getElementById('view-home').disabled]);
  assert.deepEqual(await buttons(), [true, true], 'nothing to undo at first');
  for (const letter of ['a', 'a', 's', 'e', 'e']) await key(page, letter);
  assert.deepEqual((await state(page)).view.offset, [2, 1, -2]);
  assert.deepEqual(await buttons(), [false, false]);
  let frames = await h.framesDrawn(page);
  await page.click('#view-closer');
  await h.waitFrames(page, frames + 1);
  const closer = await state(page);
  assert.deepEqual(closer.view.offset, [2, 1, -1], 'one e undone');
  const link = await page.$eval('#share-link', (a) => a.href);
  assert.equal(new URL(link).searchParams.get('view'), '2,1,-1', 'the link carries the view');
  const picture = await bareCanvas(page);

  const again = await open(new URL(link).search);
  const opened = await state(again);
  assert.deepEqual(opened.view.offset, [2, 1, -1], 'the link opens the same view');
  assert.ok(Math.abs(opened.view.pixelsPerUnit - closer.view.pixelsPerUnit) < 1e-9);
  const reopened = await bareCanvas(again);
  let differing = 0;
  for (let y = 0; y < picture.height; ++y)
    for (let x = 0; x < picture.width; ++x)
      if (picture.rgb(x, y).some((v, i) => v !== reopened.rgb(x, y)[i])) ++differing;
  assert.equal(differing, 0, 'and the same picture');
  await again.close();

  frames = await h.framesDrawn(page);
  await page.click('#view-home');
  await h.waitFrames(page, frames + 1);
  const back = await state(page);
  assert.deepEqual(back.view.offset, [0, 0, 0], 'the view the dialogue left');
  assert.deepEqual(back.view.origin, home.view.origin);
  assert.deepEqual(await buttons(), [true, true]);
  assert.equal(new URL(await page.$eval('#share-link', (a) => a.href)).searchParams.get('view'),
    null, 'and the link no longer moves it');
  h.assertNoPageErrors(page);
  await page.close();
});
