// The explorer's controls answer, and never jam: a field takes a decimal
// comma, refuses what the dialogue cannot read with a red border and a
// message and leaves the scene as it was, and takes the next number; a
// large stored answer shows as the dialogue writes it; a slider's range
// reaches the stored value and the sweep's and follows the scene back
// (the fraction's 0 to 1 otherwise); "Zaustavi" stops the sweep before its
// next frame at a = 10 and a = 30000; the trace stands out 3:1 on black
// and stays bounded; a link of 124,000 answers, and the longest link the
// engine takes, run with no page error.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const folder = process.env.CONICS_WEB_PAGE;
const WAIT_MS = 20000;

let browser, server;
before(async () => ({ browser, server } = await h.startBrowsing({ CONICS_WEB_PAGE: folder })));
after(() => h.stopBrowsing({ browser, server }));

async function open(answers, extra = '', base = server.base) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(base + '?answers=' + encodeURIComponent(answers) + extra);
  await h.waitInPage(page, 'the explorer ready', () => document.body.dataset.explore === 'ready');
  return page;
}
const state = (page) => page.evaluate(() => window.conicsExplorer.state());
const nextFrames = (page, count) => page.evaluate((n) => new Promise((resolve) => {
  const next = () => (n-- > 0 ? requestAnimationFrame(next) : resolve());
  next();
}), count);

async function typeInto(page, field, text) {
  await page.$eval('#explore-' + field, (input) => { input.focus(); input.select(); });
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

const fieldState = (page, field) => page.$eval('#explore-' + field, (input) => {
  const note = document.getElementById(input.id + '-note');
  return { value: input.value, refused: input.classList.contains('refused'),
    border: getComputedStyle(input).borderTopColor, invalid: input.getAttribute('aria-invalid'),
    note: note.hidden ? '' : note.textContent };
});

test('fields: a decimal comma is a point; what cannot be read is refused, and the next number taken', async () => {
  const page = await open('1\n10 6\n30\n');
  let frames = await h.framesDrawn(page);
  await typeInto(page, 'ellipseB', '5,5');
  await h.waitFrames(page, frames + 1);
  assert.equal((await state(page)).record.ellipseB, 5.5, '5,5 is stored as 5.5');

  for (const text of ['abc', '5,5,5', '60 70', '0x10', '1e']) {
    const before = (await state(page)).recordBytes;
    frames = await h.framesDrawn(page);
    await typeInto(page, 'rayAngle', text);
    await nextFrames(page, 3);
    const field = await fieldState(page, 'rayAngle');
    assert.ok(field.refused && field.invalid === 'true', `"${text}" is refused`);
    assert.equal(field.border, 'rgb(192, 57, 43)', `"${text}": a red border`);
    assert.ok(field.note.length > 0, `"${text}": a message beside it`);
    assert.equal(await h.framesDrawn(page), frames, `"${text}": nothing drawn`);
    assert.equal((await state(page)).recordBytes, before, `"${text}": the scene as it was`);
  }
  frames = await h.framesDrawn(page);
  await typeInto(page, 'rayAngle', '60');
  await h.waitFrames(page, frames + 1);
  const field = await fieldState(page, 'rayAngle');
  assert.ok(!field.refused && field.note === '', 'the next number is taken, the message gone');
  assert.equal((await state(page)).record.rayAngle, 60);
  assert.equal(await page.$eval('input[type=range][data-field=rayAngle]', (s) => s.value), '60',
    'the slider follows');
  h.assertNoPageErrors(page);
  await page.close();
});

test('fields: a large stored answer shows as the dialogue writes it', async () => {
  const page = await open('3\n1e15\n0.5\n1\n');
  assert.equal((await fieldState(page, 'parabolaP')).value, '1e+15');
  await page.close();
});

test('sliders: the range reaches the stored value and the sweep\'s, and follows the scene back', async () => {
  const page = await open('3\n4\n0.5\n1\n');
  const range = (field) => page.$eval(`input[type=range][data-field=${field}]`,
    (s) => [Number(s.min), Number(s.max), Number(s.step)]);
  assert.deepEqual(await range('rayFraction'), [0, 1, 0.01], 'the fraction 0 to 1, as asked');
  assert.deepEqual(await range('parabolaP'), [-25, 25, 0.1]);
  const sweepRange = () => page.$eval('#sweep-range', (e) => e.textContent);
  assert.equal(await sweepRange(), '0 – 12.9904', 'the sweep\'s range shown');

  const sweepFor = async () => {
    const frames = Number(await page.evaluate(() => document.body.dataset.sweepFrames || 0));
    await page.click('#sweep-button');
    await h.waitInPage(page, 'sweep frames', (n) =>
      Number(document.body.dataset.sweepFrames || 0) >= n + 3, frames);
    const during = await range('rayFraction');
    await page.click('#sweep-button');
    return during;
  };
  let frames = await h.framesDrawn(page);
  await typeInto(page, 'parabolaP', '0.01');
  await h.waitFrames(page, frames + 1);
  assert.equal(await sweepRange(), '0 – 5196.15');
  assert.deepEqual(await sweepFor(), [0, 5197, 0.01], 'a sweep at P = 0.01 reaches 5196');
  frames = await h.framesDrawn(page);
  await typeInto(page, 'parabolaP', '4');
  await h.waitFrames(page, frames + 1);
  assert.deepEqual(await sweepFor(), [0, 13, 0.01], 'back at P = 4, 13');
  frames = await h.framesDrawn(page);
  await typeInto(page, 'rayFraction', '0.25');
  await h.waitFrames(page, frames + 1);
  assert.deepEqual(await range('rayFraction'), [0, 1, 0.01], 'stopped, 0 to 1 again');
  frames = await h.framesDrawn(page);
  await typeInto(page, 'rayFraction', '2.5');
  await h.waitFrames(page, frames + 1);
  assert.deepEqual(await range('rayFraction'), [0, 3, 0.01], 'a typed 2.5 extends it');
  frames = await h.framesDrawn(page);
  await typeInto(page, 'parabolaP', '30000');
  await h.waitFrames(page, frames + 1);
  assert.deepEqual(await range('parabolaP'), [-25, 30000, 0.1], 'P = 30000 extends its own');
  assert.equal(await page.$eval('input[type=range][data-field=parabolaP]', (s) => s.value), '30000');
  h.assertNoPageErrors(page);
  await page.close();
});

// The sweep's frames after the click on "Zaustavi" is handled: none, even
// while each frame of a = 30000 at 200 degrees takes a tenth of a second.
for (const [name, answers] of [['a = 10', '1\n10 6\n30\n'], ['a = 30000', '1\n30000 6\n200\n']]) {
  test(`stop: "Zaustavi" takes effect before the next frame, ${name}`, async () => {
    const page = await open(answers, '&speed=240');
    await page.click('#sweep-button');
    await h.waitInPage(page, 'sweep frames', () => Number(document.body.dataset.sweepFrames || 0) >= 5);
    await page.evaluate(() => {
      document.getElementById('sweep-button').addEventListener('click', () => {
        window.framesAtStop = Number(document.body.dataset.sweepFrames);
      }, { once: true });
    });
    await page.click('#sweep-button');
    await nextFrames(page, 20);
    const [atStop, now, sweep] = await page.evaluate(() => [window.framesAtStop,
      Number(document.body.dataset.sweepFrames), document.body.dataset.sweep]);
    assert.equal(sweep, 'off');
    assert.equal(now, atStop, 'no sweep frame after the click');
    h.assertNoPageErrors(page);
    await page.close();
  });
}

// Relative luminance and contrast, as the web's accessibility rules have
// them.
const linear = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
const luminance = ([r, g, b]) => 0.2126 * linear(r / 255) + 0.7152 * linear(g / 255) +
  0.0722 * linear(b / 255);
const contrast = (a, b) => {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
};

test('trace: it stands out 3:1 on black and never fills the ellipse', async () => {
  const page = await open('1\n10 6\n0\n', '&speed=240&trace=1');
  const s = await state(page);
  const colour = s.colours.trace.match(/[0-9a-f]{2}/g).map((x) => parseInt(x, 16));
  assert.ok(contrast(colour, [0, 0, 0]) >= 3, `the trace's colour ${s.colours.trace}`);
  await page.click('#sweep-button');
  // At 240 steps a second a frame takes four steps or more (the display
  // draws 60 a second at most): 360 frames are four rounds or more.
  await h.waitInPage(page, '360 sweep frames', () =>
    Number(document.body.dataset.sweepFrames || 0) >= 360);
  await page.click('#sweep-button');
  const after = await state(page);
  assert.ok(after.trace.rays > 0 && after.trace.rays <= after.trace.most,
    `the trace holds ${after.trace.rays} rays, at most ${after.trace.most}`);
  const image = await h.canvasImage(page);
  // Inside the ellipse, away from the axes and the live ray: the share of
  // lit pixels, and the trace's own pixels' contrast.
  let inside = 0, lit = 0, traced = 0, dimmest = 21;
  const ppu = after.view.pixelsPerUnit, [ox, oy] = after.view.origin;
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x) {
      const mx = (x + 0.5 - ox) / ppu, my = (oy - y - 0.5) / ppu;
      if ((mx / 10) ** 2 + (my / 6) ** 2 > 0.9 || Math.abs(x + 0.5 - ox) < 3 ||
          Math.abs(y + 0.5 - oy) < 3) continue;
      ++inside;
      const rgb = image.rgb(x, y);
      if (rgb.some((v) => v > 20)) ++lit;
      if (rgb.every((v, i) => Math.abs(v - colour[i]) <= 8)) {
        ++traced;
        dimmest = Math.min(dimmest, contrast(rgb, [0, 0, 0]));
      }
    }
  assert.ok(traced > 200, `the trace is drawn (${traced} pixels)`);
  assert.ok(dimmest >= 3, `its pixels stand out ${dimmest.toFixed(2)}:1`);
  console.log(`${h.engine()}: after four rounds ${(100 * lit / inside).toFixed(1)}% of the ` +
    `ellipse lit, the trace's pixels ${dimmest.toFixed(2)}:1 on black`);
  assert.ok(lit / inside < 0.5, `${(100 * lit / inside).toFixed(1)}% of the ellipse lit`);
  h.assertNoPageErrors(page);
  await page.close();
});

// The longest address each engine takes (Chromium 2 MiB, Firefox 1 MiB);
// beyond it the browser itself refuses to open the page.
const LONGEST_URL = { chromium: 2 * 1024 * 1024, firefox: 1024 * 1024 };
test('link: 124,000 answers, and the longest link the engine takes, run', async () => {
  const file = h.fileAddress(folder); // a server would refuse such a request line
  const head = '1\n10 6\n30\n';
  const room = LONGEST_URL[h.engine()] - file.length - '?answers='.length - 1024;
  for (const lines of [124000, Math.floor(room / '5%0A'.length)]) {
    const answers = head + '5\n'.repeat(lines - 3);
    const page = await open(answers, '', file);
    const s = await state(page);
    assert.equal(s.record.rayAngle, 30, `${lines} lines: the scene of their first answers`);
    const link = await page.$eval('#share-link', (a) => a.href);
    assert.ok(link.startsWith(file + '?answers='), `${lines} lines: a link to the scene`);
    h.assertNoPageErrors(page);
    await page.close();
  }
});
