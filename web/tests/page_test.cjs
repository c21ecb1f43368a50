// The page as a student and a teacher meet it: opened from file:// (a
// double-click) and from a server, the scene by link drawing and its
// console right, and the time to the first frame; the answers typed with
// the canvas clicked first (the input line keeps the focus), the canvas
// keys told once the picture is drawn; the decimal comma's hint; a phone's
// width, with the on-screen buttons moving the picture as their keys do
// and q ending it; and, in Firefox, the message where there is no WebGL.
// Screenshots of the desktop width, the phone width and the comma hint go
// to CONICS_WEB_SHOTS when it is set.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const [folder, program] = [process.env.CONICS_WEB_PAGE, process.env.CONICS_PROGRAM];
const shots = process.env.CONICS_WEB_SHOTS;
const shot = (name) => shots && path.join(shots, name);

const SESSION = { answers: '1\n10 6\n30\n', lines: ['1', '10 6', '30'] };
const PHONE = { width: 360, height: 740 };
const CANVAS_BUFFER = 500;

let browser, server, desktop;
before(async () => {
  assert.ok(folder && program, 'CONICS_WEB_PAGE and CONICS_PROGRAM must be set');
  server = await h.serveFolder(folder);
  browser = await h.launchBrowser();
  const x = await h.startXvfb();
  try {
    desktop = {
      piped: await h.nativeConsole(program, x.display, { answers: SESSION.answers }),
      typed: await h.nativeConsole(program, x.display, { typed: SESSION.lines }),
    };
  } finally {
    await x.stop();
  }
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const head = (text) => h.splitFrames(text).head;
const visible = (page, selector) => page.$eval(selector, (e) => !e.hidden &&
  e.getBoundingClientRect().width > 0);

// Where the white axes cross, in buffer pixels, on a canvas shown at any
// size.
async function axesCrossing(page) {
  const image = await h.canvasImage(page);
  const scale = image.width / CANVAS_BUFFER;
  const white = ([r, g, b]) => r > 150 && g > 150 && b > 150; // scaled, a 2 px line blends
  const columns = [], rows = [];
  const probe = Math.round(20 * scale);
  for (let i = 0; i < image.width; ++i) {
    if (white(image.rgb(i, probe))) columns.push(i);
    if (white(image.rgb(probe, i))) rows.push(i);
  }
  const centre = (v) => v.reduce((a, b) => a + b, 0) / v.length / scale;
  return { x: centre(columns), y: centre(rows) };
}

test('opened from file://, the scene by link draws, its console is the desktop\'s, and its link opens it again', async () => {
  const timings = {};
  for (const [where, base] of [['file://', h.fileAddress(folder)], ['server', server.base]]) {
    const page = await h.openPage(browser, base, SESSION.answers);
    const { output } = await h.afterFirstFrame(page);
    assert.equal(head(output), head(desktop.piped), `the console from ${where}`);
    const image = await h.canvasImage(page);
    const [x, y] = h.toPixel(0.33, 1.5); // on the red incident ray
    const red = [-1, 0, 1].some((d) => {
      const [r, g, b] = image.rgb(x, y + d);
      return r > 200 && g < 60 && b < 60;
    });
    assert.ok(red, `the red ray is drawn from ${where}`);
    const link = await page.$eval('#share-link', (a) => a.href);
    assert.ok(link.startsWith(base + '?answers='), `the link ${link} is built on ${base}`);
    assert.equal(new URL(link).searchParams.get('answers'), SESSION.answers);
    timings[where] = Number(await page.evaluate(() => document.body.dataset.firstFrameMs));
    h.assertNoPageErrors(page);
    if (where === 'file://') {
      await page.goto(link);
      const again = await h.afterFirstFrame(page);
      assert.equal(head(again.output), head(desktop.piped), 'the link opened again');
    }
    await page.close();
  }
  // On a learning platform the address may carry the platform's own
  // parameters: the link keeps them.
  const page = await h.openPage(browser, server.base);
  const platformAddress = server.base + '?id=7&answers=' + encodeURIComponent(SESSION.answers);
  await page.goto(platformAddress);
  await h.afterFirstFrame(page);
  assert.equal(await page.$eval('#share-link', (a) => a.href), platformAddress);
  h.assertNoPageErrors(page);
  await page.close();
  console.log(`first frame in ${h.engine()}: from file:// ${timings['file://']} ms, ` +
    `from a server ${timings.server} ms (since the navigation began)`);
});

test('typed with the canvas clicked first, every key goes to the input line; the keys are told once drawn', async () => {
  const page = await h.openPage(browser, server.base);
  await h.waitInputState(page, 'waiting');
  assert.ok(await visible(page, '#console-input'), 'the input line shows while the dialogue waits');
  assert.match(await page.$eval('#console-hint', (e) => e.textContent), /Enter/);
  assert.equal(await visible(page, '#keys'), false, 'no canvas keys before the picture');
  for (const line of SESSION.lines) {
    await h.waitInputState(page, 'waiting');
    await page.click('#canvas');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'console-input',
      'the click on the canvas leaves the focus on the input line');
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
  const { text } = await h.afterFirstFrame(page);
  assert.equal(head(text), head(desktop.typed), 'the panel is the terminal\'s transcript');
  assert.ok(await visible(page, '#keys'), 'the canvas keys are told once drawn');
  assert.ok(await visible(page, '#key-buttons'), 'the buttons show once drawn');
  assert.equal(await visible(page, '#console-input'), false, 'no input line after the dialogue');
  if (shots) await page.screenshot({ path: shot('desktop-width.png') });
  h.assertNoPageErrors(page);
  await page.close();
});

test('a decimal comma between digits shows the hint; Enter still sends the line as typed', async () => {
  const page = await h.openPage(browser, server.base);
  await h.typeAnswer(page, '1');
  await h.waitInputState(page, 'waiting');
  await page.keyboard.type('10');
  assert.equal(await visible(page, '#comma-hint'), false, 'no hint for 10');
  await page.keyboard.type(',5 6');
  assert.ok(await visible(page, '#comma-hint'), 'the hint for 10,5 6');
  assert.match(await page.$eval('#comma-hint', (e) => e.textContent), /10\.5/);
  if (shots) {
    const box = await page.$eval('#dialogue', (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    await page.screenshot({ path: shot('comma-hint.png'), clip: box });
  }
  await page.keyboard.press('Enter');
  await h.waitInputState(page, 'done'); // 10, then the comma stops the reading
  const text = await h.consoleText(page);
  assert.ok(text.includes('Unesite poluprecnike elipse:10,5 6\nVrednosti poluprecnika: 10 i 0\n'),
    'the line went as typed and was read as the desktop reads it: ' + text);
  assert.equal(await visible(page, '#comma-hint'), false, 'the hint goes with the line');
  h.assertNoPageErrors(page);
  await page.close();
});

test('on a phone\'s width the page fits, the canvas keeps its 500 px buffer, and the buttons move the picture as their keys do; q ends it', async () => {
  const touch = h.engine() === 'chromium';
  const viewport = { ...PHONE, deviceScaleFactor: 1, isMobile: touch, hasTouch: touch };
  const page = await h.openPage(browser, server.base, SESSION.answers, viewport);
  await h.afterFirstFrame(page);
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const panel = document.getElementById('console').getBoundingClientRect();
    return { pageWidth: document.documentElement.scrollWidth, canvasWidth: canvas.width,
      canvasHeight: canvas.height, canvasBottom: canvas.bottom, panelTop: panel.top,
      panelRight: panel.right,
      buffer: [document.getElementById('canvas').width, document.getElementById('canvas').height] };
  });
  assert.ok(layout.pageWidth <= PHONE.width, `the page is ${layout.pageWidth} px wide`);
  assert.ok(layout.canvasWidth >= PHONE.width * 0.9 && layout.canvasWidth <= PHONE.width,
    `the canvas spans the width: ${layout.canvasWidth} px`);
  assert.equal(layout.canvasHeight, layout.canvasWidth, 'the canvas stays square');
  assert.deepEqual(layout.buffer, [CANVAS_BUFFER, CANVAS_BUFFER], 'the drawing buffer');
  assert.ok(layout.panelTop >= layout.canvasBottom, 'the console is below the canvas');
  assert.ok(layout.panelRight <= PHONE.width, 'the console fits the width');
  if (shots) await page.screenshot({ path: shot('phone-width.png'), fullPage: true });

  // button, the offset after its redraw (as the picture test's keys).
  const SEQUENCE = [['a', [1, 0, 0]], ['d', [0, 0, 0]], ['s', [0, 1, 0]],
    ['w', [0, 0, 0]], ['e', [0, 0, -1]]];
  const expected = ([x, y, z]) => {
    const scale = h.PIXELS_PER_UNIT * 50 / (50 - z);
    return { x: 250 + x * scale - 0.5, y: 250 - y * scale - 0.5 };
  };
  for (const [key, offset] of SEQUENCE) {
    const button = await page.$(`#key-buttons button[data-key="${key}"]`);
    const label = await button.evaluate((b) => b.textContent);
    assert.ok(label.startsWith(key + ' ') && label.length > 3, `button ${key} says what it does: ${label}`);
    const frames = await h.framesDrawn(page);
    if (touch) await button.tap();
    else await button.click();
    await h.waitFrames(page, frames + 1);
    const now = await axesCrossing(page);
    const want = expected(offset);
    // The canvas is shown at about 0.7 of its buffer: a pixel there is
    // about 1.4 buffer pixels.
    assert.ok(Math.abs(now.x - want.x) <= 2 && Math.abs(now.y - want.y) <= 2,
      `after ${key}: axes cross at ${JSON.stringify(now)}, expected ${JSON.stringify(want)}`);
  }
  const q = await page.$('#key-buttons button[data-key="q"]');
  if (touch) await q.tap();
  else await q.click();
  await h.waitInPage(page, 'the end shown', () => !document.getElementById('ended').hidden);
  assert.equal(await page.evaluate(() => document.body.dataset.exitStatus), '0');
  h.assertNoPageErrors(page);
  await page.close();
});

if (h.engine() === 'firefox') {
  test('with no WebGL (headless Firefox) the page says in Serbian that it cannot draw, and why', async () => {
    const headless = await h.launchBrowser('firefox', { headless: true });
    try {
      const page = await h.openPage(headless, h.fileAddress(folder), SESSION.answers);
      await h.waitInPage(page, 'the problem told', () => document.body.dataset.problem);
      assert.equal(await page.evaluate(() => document.body.dataset.problem), 'no-webgl');
      const message = await page.$eval('#message', (e) => e.textContent);
      assert.match(message, /ne moze da crta/);
      assert.match(message, /WebGL/);
      assert.ok(await visible(page, '#message'), 'the message shows');
      assert.equal(await h.consoleText(page), '', 'no dialogue without a picture');
      assert.equal(await visible(page, '#share'), false, 'no scene link');
      h.assertNoPageErrors(page);
      await page.close();
    } finally {
      await headless.close();
    }
  });
}
