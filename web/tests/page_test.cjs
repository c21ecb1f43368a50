// The page as a student and a teacher meet it: opened from file:// (a
// double-click) and from a server, the scene by link drawing and its
// console right, and the time to the first frame; the answers typed with
// the canvas clicked first (the input line keeps the focus), the canvas
// keys and their buttons shown once the picture is drawn (as the computed
// style shows them); a typed decimal comma sent as a dot, a word that is
// no number and a dialogue that drew nothing, each with its note; a link
// without its last newline; a phone's width, with the on-screen buttons
// moving the picture as their keys do and q ending it; and, in Firefox,
// the message where there is no WebGL. Screenshots of the desktop width,
// the phone width and the notes go to CONICS_WEB_SHOTS when it is set.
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
  ({ browser, server } = await h.startBrowsing({ CONICS_WEB_PAGE: folder, CONICS_PROGRAM: program }));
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
after(() => h.stopBrowsing({ browser, server }));

const head = (text) => h.splitFrames(text).head;
// Shown as the style has it (the attribute alone may be overridden).
const visible = (page, selector) => page.$eval(selector, (e) =>
  getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().width > 0);
const displayOf = (page, selector) => page.$eval(selector, (e) => getComputedStyle(e).display);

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
  assert.equal(await displayOf(page, '#key-buttons'), 'none', 'no key buttons before the picture');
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

test('typed, a decimal comma between digits is sent as a dot, echoed so, with a note', async () => {
  const page = await h.openPage(browser, server.base);
  await h.typeAnswer(page, '1');
  await h.waitInputState(page, 'waiting');
  await page.keyboard.type('10');
  assert.equal(await visible(page, '#comma-hint'), false, 'no hint for 10');
  await page.keyboard.type(',5 6');
  assert.ok(await visible(page, '#comma-hint'), 'the hint for 10,5 6');
  await page.keyboard.press('Enter');
  await h.waitInputState(page, 'waiting');
  const text = await h.consoleText(page);
  assert.ok(text.endsWith('Unesite poluprecnike elipse:10.5 6\nVrednosti poluprecnika: 10.5 i 6\n' +
    'Zize: 8.61684 i -8.61684\nUnesite ugao za odbitak zraka:'),
    'the line went with a dot and was read so: ' + text);
  assert.ok(await visible(page, '#console-note'), 'a note says so');
  assert.match(await page.$eval('#console-note', (e) => e.textContent), /10,5 6 → 10\.5 6/);
  if (shots) await page.screenshot({ path: shot('comma-note.png') });
  await h.typeAnswer(page, '30');
  await h.afterFirstFrame(page);
  const link = await page.$eval('#share-link', (a) => a.href);
  assert.equal(new URL(link).searchParams.get('answers'), '1\n10.5 6\n30\n', 'the link holds what was sent');
  h.assertNoPageErrors(page);
  await page.close();
});

test('a word for an answer gets a note; a dialogue that drew no curve says so and offers a fresh start, no link', async () => {
  // Typed: the word goes as typed, the program reads no number and asks
  // nothing more.
  const page = await h.openPage(browser, server.base);
  await h.typeAnswer(page, 'elipsa');
  const { text } = await h.afterFirstFrame(page);
  assert.ok(text.endsWith('3 - Parabola\nelipsa\n'), 'sent as typed: ' + text);
  assert.match(await page.$eval('#console-note', (e) => e.textContent), /„elipsa” nije broj/);
  assert.ok(await visible(page, '#nothing-drawn'), 'the message shows');
  assert.equal(await page.evaluate(() => document.body.dataset.drawn), 'nothing');
  assert.equal(await page.$eval('#start-again', (a) => a.href), server.base, 'a fresh start');
  assert.equal(await visible(page, '#share'), false, 'no link to the empty scene');
  if (shots) await page.screenshot({ path: shot('nothing-drawn.png') });
  h.assertNoPageErrors(page);
  // By link, the first answer 4: the same message; a curve: none.
  for (const [answers, drawn] of [['4\n', 'nothing'], [SESSION.answers, 'curve']]) {
    await page.goto(server.base + '?answers=' + encodeURIComponent(answers));
    await h.afterFirstFrame(page);
    assert.equal(await page.evaluate(() => document.body.dataset.drawn), drawn, answers);
    assert.equal(await visible(page, '#nothing-drawn'), drawn === 'nothing', answers);
    assert.equal(await visible(page, '#console-note'), false, 'no note for a link');
  }
  await page.close();
});

test('a link without its last newline gets one: the panel shows the last answer on its own line', async () => {
  const cut = SESSION.answers.slice(0, -1);
  const page = await h.openPage(browser, server.base, cut);
  const { text, output } = await h.afterFirstFrame(page);
  assert.equal(head(output), head(desktop.piped), 'the program\'s output');
  assert.ok(text.includes('Unesite ugao za odbitak zraka:30\nJednacina zraka'), text);
  const link = await page.$eval('#share-link', (a) => a.href);
  assert.equal(new URL(link).searchParams.get('answers'), SESSION.answers);
  h.assertNoPageErrors(page);
  await page.close();
});

// Scrolls the page as a student does to reach a control below the
// picture: until it stands at the bottom of the screen.
const scrolledTo = (page, selector) =>
  page.$eval(selector, (e) => e.scrollIntoView({ block: 'end' }));

// The whole canvas is on the screen while the control is, and nothing
// covers the control's middle.
async function assertPictureInViewWith(page, selector) {
  const seen = await page.$eval(selector, (e) => {
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const box = e.getBoundingClientRect();
    const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
    return { canvasTop: canvas.top, canvasBottom: canvas.bottom, top: box.top,
      bottom: box.bottom, screen: innerHeight, free: e === hit || e.contains(hit) };
  });
  const where = `${selector}: ${JSON.stringify(seen)}`;
  assert.ok(seen.canvasTop >= -0.5 && seen.canvasBottom <= seen.screen + 0.5,
    `the whole canvas is on the screen with ${where}`);
  assert.ok(seen.top >= 0 && seen.bottom <= seen.screen + 0.5, `on the screen: ${where}`);
  assert.ok(seen.free, `nothing covers ${where}`);
}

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

  // The scene in words changes its length with the scene, some time after
  // each change: nothing a student handles moves with it (a tap would
  // land where the button had been).
  const tops = () => page.evaluate(() => ['canvas', 'key-buttons', 'console', 'explore']
    .map((id) => [id, document.getElementById(id).getBoundingClientRect().top + scrollY]));
  const placed = await tops();
  const told = await page.$eval('#scene-description', (e) => {
    const before = e.textContent;
    e.textContent = (before || 'x').repeat(4);
    return before;
  });
  assert.deepEqual(await tops(), placed, 'a longer description of the scene moves no control');
  await page.$eval('#scene-description', (e, text) => { e.textContent = text; }, told);

  // button, the offset after its redraw (as the picture test's keys).
  const SEQUENCE = [['a', [1, 0, 0]], ['d', [0, 0, 0]], ['s', [0, 1, 0]],
    ['w', [0, 0, 0]], ['e', [0, 0, -1]]];
  const expected = ([x, y, z]) => {
    const scale = h.PIXELS_PER_UNIT * 50 / (50 - z);
    return { x: 250 + x * scale - 0.5, y: 250 - y * scale - 0.5 };
  };
  for (const [key, offset] of SEQUENCE) {
    const selector = `#key-buttons button[data-key="${key}"]`;
    const button = await page.$(selector);
    const label = await button.evaluate((b) => b.textContent);
    assert.ok(label.startsWith(key + ' ') && label.length > 3, `button ${key} says what it does: ${label}`);
    await scrolledTo(page, selector);
    await assertPictureInViewWith(page, selector);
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
  assert.equal(await displayOf(page, '#key-buttons'), 'none', 'no key buttons after q');
  h.assertNoPageErrors(page);
  await page.close();
});

for (const size of [PHONE, { width: 412, height: 915 }]) {
  test(`on a ${size.width}×${size.height} phone the picture stays in view while the sliders and buttons are used`, async () => {
    const page = await h.openPage(browser, server.base, SESSION.answers,
      { ...size, deviceScaleFactor: 1 });
    await h.afterFirstFrame(page);
    await h.waitInPage(page, 'the panel ready', () => document.body.dataset.explore === 'ready');
    for (const selector of ['#key-buttons button[data-key="q"]', '#share-copy',
      'input[type=range][data-field=rayAngle]', '#sweep-button', '#trace-switch']) {
      await scrolledTo(page, selector);
      await assertPictureInViewWith(page, selector);
    }
    // The sweep runs with the picture and its button in view.
    await page.click('#sweep-button');
    await h.waitInPage(page, 'a sweep under way',
      () => Number(document.body.dataset.sweepFrames || 0) >= 10);
    await assertPictureInViewWith(page, '#sweep-button');
    if (shots) await page.screenshot({ path: shot(`phone-${size.width}-sweep.png`) });
    await page.click('#sweep-button');
    // A control the focus moves to is scrolled clear of the picture.
    await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    await page.focus('#key-buttons button[data-key="a"]');
    await assertPictureInViewWith(page, '#key-buttons button[data-key="a"]');
    h.assertNoPageErrors(page);
    await page.close();
  });
}

for (const size of [{ width: 1366, height: 768 }, { width: 1024, height: 768 }]) {
  test(`on a ${size.width}×${size.height} screen the picture and the panel's heading and first slider are above the fold`, async () => {
    const page = await h.openPage(browser, server.base, SESSION.answers, size);
    await h.afterFirstFrame(page);
    await h.waitInPage(page, 'the panel ready', () => document.body.dataset.explore === 'ready');
    const seen = await page.evaluate(() => {
      const bottom = (e) => e.getBoundingClientRect().bottom;
      return { canvas: bottom(document.getElementById('canvas')),
        heading: bottom(document.querySelector('#explore h2')),
        slider: bottom(document.querySelector('#explore input[type=range]')),
        fold: innerHeight, scrolled: scrollY };
    });
    assert.equal(seen.scrolled, 0);
    for (const part of ['canvas', 'heading', 'slider'])
      assert.ok(seen[part] <= seen.fold, `the ${part} is above the fold: ${JSON.stringify(seen)}`);
    if (shots) await page.screenshot({ path: shot(`screen-${size.width}.png`) });
    h.assertNoPageErrors(page);
    await page.close();
  });
}

test('on a phone the equation lines are not broken: each line of the panel is one line, scrolled sideways; the panel shows its last lines', async () => {
  const page = await h.openPage(browser, server.base, SESSION.answers, { ...PHONE, deviceScaleFactor: 1 });
  const { text } = await h.afterFirstFrame(page);
  // The session outgrows the phone's panel once the dialogue is over; the
  // panel still ends at the frame's two equation lines.
  const tall = await page.$eval('#console', (p) => p.scrollHeight > p.clientHeight);
  assert.ok(tall, 'the session is taller than the phone\'s panel');
  await h.waitInPage(page, 'the panel scrolled to its last line', () => {
    const p = document.getElementById('console');
    return p.scrollHeight - p.scrollTop - p.clientHeight <= 8;
  });
  const seen = await page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('console-text'));
    const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
    const panel = document.getElementById('console');
    return { boxes: tops.size, wide: panel.scrollWidth > panel.clientWidth };
  });
  const lines = text.split('\n').filter((line) => line !== '').length;
  assert.ok(seen.wide, 'the longest line is wider than the phone\'s panel');
  assert.equal(seen.boxes, lines, 'one line box per line');
  h.assertNoPageErrors(page);
  await page.close();
});

test('in a lesson\'s frame the page neither scrolls its host nor takes its focus until clicked', async () => {
  // The lesson on the same server as the page, as on a learning platform.
  server.extra['lesson.html'] = '<!DOCTYPE html><html lang="sr"><title>Lekcija</title>' +
    '<input id="notes" aria-label="Beleške" autofocus>' +
    '<p style="height: 1500px">Lekcija: odbijanje svetlosti.</p>' +
    '<iframe id="lesson" src="conics.html" width="960" height="700"></iframe></html>';
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 700 });
  await page.goto(server.base.replace('conics.html', 'lesson.html'));
  const frame = await page.waitForFrame((f) => f.url().startsWith(server.base),
    { timeout: h.PAGE_TIMEOUT_MS });
  await frame.waitForFunction(() => document.body.dataset.input === 'waiting',
    { timeout: h.PAGE_TIMEOUT_MS });
  const host = await page.evaluate(() => ({ scrolled: scrollY, focus: document.activeElement.id }));
  assert.deepEqual(host, { scrolled: 0, focus: 'notes' }, 'the host as it was');
  // Clicked, the page takes the keys.
  await page.$eval('#lesson', (e) => e.scrollIntoView());
  await frame.click('#console');
  await frame.waitForFunction(() => document.activeElement.id === 'console-input',
    { timeout: h.PAGE_TIMEOUT_MS });
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await frame.waitForFunction(() => document.getElementById('console-text').textContent.includes('elipse:'),
    { timeout: h.PAGE_TIMEOUT_MS });
  await page.close();
});

test('the browser\'s console stays clean while the page loads and draws', async () => {
  const page = await browser.newPage();
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  const linesBefore = browser.outputLines ? browser.outputLines.length : 0;
  await page.goto(server.base + '?answers=' + encodeURIComponent(SESSION.answers));
  await h.afterFirstFrame(page);
  if (browser.outputLines) {
    // Firefox writes its warnings to its standard output: a line of ours
    // after them shows they are all in.
    const mark = `conics-console-mark-${Date.now()}`;
    await page.evaluate((m) => console.log(m), mark);
    await h.waitFor(`the mark on Firefox's output`, () =>
      browser.outputLines.slice(linesBefore).some((line) => line.includes(mark)));
    const ours = browser.outputLines.slice(linesBefore).filter((line) =>
      /^(JavaScript (warning|error)|console\.(warn|error))/.test(line) &&
      (line.includes(server.base.split('/conics')[0]) || line.startsWith('console.')));
    assert.deepEqual(ours, [], 'Firefox\'s console');
  }
  assert.deepEqual(messages.filter((m) => !m.startsWith('log: conics-console-mark')), [],
    'the page\'s console');
  await page.close();
});

test('the scene\'s link reads as text, decoded and shortened in the middle; the button copies the link itself', async () => {
  const page = await h.openPage(browser, server.base);
  const address = server.base + '?tema=' + encodeURIComponent('Оптика и светлост') +
    '&razred=' + 'treci'.repeat(8) + '&answers=' + encodeURIComponent(SESSION.answers);
  await page.goto(address);
  await h.afterFirstFrame(page);
  const link = await page.$eval('#share-link', (a) => ({ href: a.href, text: a.textContent, title: a.title }));
  assert.equal(link.href, address, 'the link is the address');
  assert.ok(link.title.includes('tema=Оптика и светлост'), 'decoded: ' + link.title);
  assert.ok(link.title.endsWith('answers=1↵10 6↵30↵'), 'newlines shown: ' + link.title);
  assert.ok(link.text.length <= 72 && link.text.includes('…'), 'shortened: ' + link.text);
  assert.ok(link.title.startsWith(link.text.split('…')[0]) && link.title.endsWith(link.text.split('…')[1]),
    `the start and the end kept: ${link.text}`);
  // Copied, and pasted into a field.
  await page.click('#share-copy');
  await h.waitInPage(page, 'the copy told', () => document.getElementById('share-copied').textContent !== '');
  assert.match(await page.$eval('#share-copied', (e) => e.textContent), /kopiran\./);
  await page.evaluate(() => {
    const field = document.createElement('textarea');
    field.id = 'paste-here';
    document.body.appendChild(field);
    field.focus();
  });
  await page.keyboard.down('Control');
  await page.keyboard.press('v');
  await page.keyboard.up('Control');
  await h.waitInPage(page, 'the link pasted', () => document.getElementById('paste-here').value !== '');
  assert.equal(await page.$eval('#paste-here', (e) => e.value), address);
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
      assert.match(message, /ne može da crta/);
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
