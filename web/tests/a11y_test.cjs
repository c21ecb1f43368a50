// The page for a keyboard alone and a screen reader: axe-core finds no
// serious or critical fault at the start, during the dialogue, after the
// first frame, with the panel in use and with the printed figure's panel
// open; Tab and Shift+Tab walk every
// control and leave the canvas, Escape leaves it, and the focus is always
// drawn; the canvas has a role and a name; the scene is told in words in a
// status region, at most once a second, while the console stops being a
// live region once the frames come; the input's placeholder is readable.
// Every finding of axe-core (all impacts) is printed, and written to
// CONICS_WEB_SHOTS/axe-<engine>.json when that is set.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const folder = process.env.CONICS_WEB_PAGE;
const shots = process.env.CONICS_WEB_SHOTS;
const AXE_SOURCE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const BLOCKING = ['serious', 'critical'];
const ELLIPSE = ['1', '10 6', '30'];
const TAB_PRESSES = 40;          // more than the page has controls
const FOCUS_RING_PX = 2;         // the least outline a focused control shows
const DESCRIPTION_GAP_MS = 1000; // the least time between two descriptions
const DESCRIPTION_SAMPLE_MS = 3500;
const PLACEHOLDER_CONTRAST = 4.5;

let browser, server;
before(async () => ({ browser, server } = await h.startBrowsing({ CONICS_WEB_PAGE: folder })));
after(() => h.stopBrowsing({ browser, server }));

// axe-core's violations in the page as it is now, each as
// { id, impact, nodes: [selector...] }.
async function axeFindings(page) {
  const found = await page.evaluate(async (source) => {
    if (!window.axe) (0, eval)(source);
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help,
      nodes: v.nodes.map((n) => n.target.join(' ')) }));
  }, AXE_SOURCE);
  return found;
}

async function shiftTab(page) {
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
}

const activeName = (page) => page.evaluate(() => {
  const e = document.activeElement;
  if (!e || e === document.body) return 'body';
  const name = e.id || (e.dataset.key && 'key-' + e.dataset.key) ||
    (e.dataset.field && e.type + '-' + e.dataset.field) || e.tagName.toLowerCase();
  return name;
});

// Whether the focused element shows a focus ring: an outline at least
// FOCUS_RING_PX wide, or a box shadow.
const focusDrawn = (page, least) => page.evaluate((px) => {
  const e = document.activeElement;
  if (!e || e === document.body) return true;
  const style = getComputedStyle(e);
  const outline = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= px;
  return outline || (style.boxShadow !== 'none' && style.boxShadow !== '');
}, least);

test('axe-core: no serious or critical violation at the start, in the dialogue, after the first frame, with the panel in use and with the printed figure\'s panel open', async () => {
  const page = await h.openPage(browser, server.base);
  const report = {};
  await h.waitInputState(page, 'waiting');
  report.start = await axeFindings(page);
  await h.typeAnswer(page, ELLIPSE[0]);
  await h.waitInputState(page, 'waiting');
  report.dialogue = await axeFindings(page);
  for (const line of ELLIPSE.slice(1)) await h.typeAnswer(page, line);
  await h.afterFirstFrame(page);
  report.firstFrame = await axeFindings(page);
  await h.waitInPage(page, 'the panel ready', () => document.body.dataset.explore === 'ready');
  await page.click('#trace-switch');
  await page.click('#sweep-button');
  await h.waitInPage(page, 'a sweep under way',
    () => Number(document.body.dataset.sweepFrames || 0) >= 5);
  report.panel = await axeFindings(page);
  await page.click('#sweep-button');
  // The printed figure's panel open, its figure made.
  await page.click('#sheet-summary');
  await h.waitInPage(page, 'the printed figure made',
    () => Number(document.getElementById('sheet').dataset.made || 0) >= 1);
  report.sheet = await axeFindings(page);
  h.assertNoPageErrors(page);
  await page.close();

  const lines = [];
  for (const [state, found] of Object.entries(report)) {
    lines.push(`${state}: ` + (found.length === 0 ? 'none' :
      found.map((v) => `${v.id} (${v.impact}, ${v.nodes.length}: ${v.nodes.join(', ')})`).join('; ')));
  }
  console.log(`axe-core in ${h.engine()}:\n  ` + lines.join('\n  '));
  if (shots)
    fs.writeFileSync(path.join(shots, `axe-${h.engine()}.json`), JSON.stringify(report, null, 1));
  for (const [state, found] of Object.entries(report)) {
    const blocking = found.filter((v) => BLOCKING.includes(v.impact));
    assert.deepEqual(blocking, [], `serious or critical findings ${state}`);
  }
});

test('keyboard: Tab and Shift+Tab walk every control and leave the canvas, Escape leaves it, the focus is always drawn', async () => {
  const page = await h.openPage(browser, server.base);
  await h.waitInputState(page, 'waiting');
  // In the dialogue Shift+Tab leaves the input line for the console, then
  // the canvas, and Tab comes back.
  for (const wanted of ['console', 'canvas']) {
    await shiftTab(page);
    assert.equal(await activeName(page), wanted, 'Shift+Tab in the dialogue');
  }
  for (const wanted of ['console', 'console-input']) {
    await page.keyboard.press('Tab');
    assert.equal(await activeName(page), wanted, 'Tab in the dialogue');
  }
  for (const line of ELLIPSE) await h.typeAnswer(page, line);
  await h.afterFirstFrame(page);
  await h.waitInPage(page, 'the panel ready', () => document.body.dataset.explore === 'ready');
  assert.equal(await activeName(page), 'canvas', 'the canvas has the focus after the dialogue');

  // Tab up to the page's last control (past it the focus would leave the
  // browser's page, and the window its focus).
  // (What a closed disclosure holds is not in the order; its summary is.)
  const last = await page.evaluate(() => {
    const all = [...document.querySelectorAll('button, a[href], input, select, summary, [tabindex="0"]')]
      .filter((e) => !e.disabled && e.getClientRects().length > 0 &&
        (e.tagName === 'SUMMARY' || !e.closest('details:not([open])')));
    const e = all[all.length - 1];
    e.dataset.lastControl = 'yes';
    return all.length;
  });
  assert.ok(last > 1, 'the page has controls');
  const forward = ['canvas'];
  const undrawn = [];
  for (let i = 0; i < TAB_PRESSES; ++i) {
    await page.keyboard.press('Tab');
    const name = await activeName(page);
    if (name === 'body' || name === forward[0]) break;
    if (!(await focusDrawn(page, FOCUS_RING_PX))) undrawn.push(name);
    forward.push(name);
    if (await page.evaluate(() => document.activeElement.dataset.lastControl === 'yes')) break;
  }
  console.log(`Tab from the canvas in ${h.engine()}: ${forward.join(' > ')}`);
  for (const wanted of ['key-a', 'key-q', 'console', 'share-link', 'share-copy', 'range-ellipseA',
    'range-rayAngle', 'sweep-button', 'sweep-speed', 'trace-switch', 'sheet-summary'])
    assert.ok(forward.includes(wanted), `Tab reaches ${wanted}: ${forward.join(' > ')}`);
  assert.ok(forward.indexOf('key-a') < forward.indexOf('sweep-button'),
    'the picture\'s buttons come before the panel');
  assert.deepEqual(undrawn, [], 'every focused control shows its focus');

  // From the last control, Shift+Tab walks back the same way to the
  // canvas.
  const back = [await activeName(page)];
  for (let i = 0; i < TAB_PRESSES && back[back.length - 1] !== 'canvas'; ++i) {
    await shiftTab(page);
    back.push(await activeName(page));
  }
  assert.deepEqual([...back].reverse(), forward, 'Shift+Tab walks the Tab order backwards');
  // On the canvas the program's keys still reach it: a moves the picture.
  const frames = await h.framesDrawn(page);
  await page.keyboard.press('a');
  await h.waitFrames(page, frames + 1);
  // Escape leaves the canvas for the next control; Shift+Tab comes back,
  // and from the canvas leaves it backwards.
  await page.keyboard.press('Escape');
  const afterEscape = await activeName(page);
  assert.equal(afterEscape, forward[1], 'Escape moves to the next control');
  assert.ok(await focusDrawn(page, FOCUS_RING_PX), `${afterEscape} shows its focus`);
  await shiftTab(page);
  assert.equal(await activeName(page), 'canvas');
  await shiftTab(page);
  assert.notEqual(await activeName(page), 'canvas', 'Shift+Tab leaves the canvas');
  h.assertNoPageErrors(page);
  await page.close();
});

test('keyboard: the printed figure\'s panel opens, walks and works by keys alone, the focus always drawn', async () => {
  const page = await h.openPage(browser, server.base, ELLIPSE.join('\n') + '\n');
  await h.afterFirstFrame(page);
  await h.waitInPage(page, 'the panel ready', () => document.body.dataset.explore === 'ready');
  await page.evaluate(() => {
    window.printsAsked = 0;
    window.print = () => { ++window.printsAsked; };
  });
  // From the canvas, Tab reaches the panel's button; Enter opens it.
  let name = '';
  for (let i = 0; i < TAB_PRESSES && name !== 'sheet-summary'; ++i) {
    await page.keyboard.press('Tab');
    name = await activeName(page);
  }
  assert.equal(name, 'sheet-summary', 'Tab reaches the printed figure\'s panel');
  assert.ok(await focusDrawn(page, FOCUS_RING_PX), 'the panel\'s button shows its focus');
  await page.keyboard.press('Enter');
  await h.waitInPage(page, 'the panel open, its figure made', () =>
    document.getElementById('sheet-panel').open &&
    Number(document.getElementById('sheet').dataset.made || 0) >= 1);
  // Its controls in order, each with its focus drawn.
  const walked = [];
  const undrawn = [];
  for (const wanted of ['sheet-full', 'sheet-paper', 'sheet-digits', 'sheet-font', 'sheet-rays',
    'sheet-save', 'sheet-print']) {
    await page.keyboard.press('Tab');
    const at = await activeName(page);
    walked.push(at);
    if (!(await focusDrawn(page, FOCUS_RING_PX))) undrawn.push(at);
    assert.equal(at, wanted, `Tab in the panel: ${walked.join(' > ')}`);
  }
  assert.deepEqual(undrawn, [], 'every focused control of the panel shows its focus');
  // The keys work them: the arrow picks the blank copy, and a paper; the
  // figure follows; Enter on the print button asks for the print.
  const made = () => page.evaluate(() => window.conicsSheet.current());
  await page.focus('#sheet-full');
  await page.keyboard.press('ArrowRight');
  await h.waitInPage(page, 'the blank copy made', () =>
    window.conicsSheet.current().command.includes('--prazno'));
  await page.focus('#sheet-paper');
  await page.keyboard.press('ArrowDown');
  await h.waitInPage(page, 'the A5 figure made', () =>
    window.conicsSheet.current().command.join(' ').includes('--papir a5'));
  assert.equal(await activeName(page), 'sheet-paper', 'the focus stays on the paper');
  assert.ok((await made()).svg.includes('width="118.00mm"'), 'the figure is A5\'s');
  await page.focus('#sheet-print');
  await page.keyboard.press('Enter');
  await h.waitInPage(page, 'the print asked for by Enter', () => window.printsAsked === 1);
  h.assertNoPageErrors(page);
  await page.close();
});

test('screen readers: the canvas is a named image, the scene is told in a status region at most once a second, the console is quiet during a sweep', async () => {
  const page = await h.openPage(browser, server.base,
    ELLIPSE.join('\n') + '\n');
  await h.afterFirstFrame(page);
  await h.waitInPage(page, 'the panel ready', () => document.body.dataset.explore === 'ready');
  const canvas = await page.$eval('#canvas', (c) => ({ role: c.getAttribute('role'),
    label: c.getAttribute('aria-label') || '', described: c.getAttribute('aria-describedby') }));
  assert.equal(canvas.role, 'img');
  assert.match(canvas.label, /\S{3}/, 'the canvas has a name');
  assert.equal(canvas.described, 'scene-description');

  // The description: the curve, its foci, the strike point and where the
  // reflected ray goes, with the program's numbers.
  await h.waitInPage(page, 'the scene told',
    () => document.getElementById('scene-description').textContent !== '');
  const region = await page.$eval('#scene-description', (e) => ({ text: e.textContent,
    role: e.getAttribute('role'), live: e.getAttribute('aria-live') }));
  assert.equal(region.role, 'status');
  for (const part of ['Elipsa', 'a = 10', 'b = 6', 'F₁(−8; 0)', 'F₂(8; 0)', 'P(8,66; 3)', 'kroz žižu F₂'])
    assert.ok(region.text.includes(part), `the description names ${part}: ${region.text}`);
  const live = await page.$eval('#console', (e) => e.getAttribute('aria-live'));
  assert.ok(live === null || live === 'off', `the console after the dialogue: aria-live ${live}`);

  // During a fast sweep the description changes at most once a second,
  // and tells where the sweep stands once it stops.
  await page.evaluate(() => {
    const region = document.getElementById('scene-description');
    window.descriptionTimes = [];
    new MutationObserver(() => window.descriptionTimes.push(performance.now()))
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
  await page.$eval('#sweep-speed', (s) => {
    s.value = s.max;
    s.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await page.click('#sweep-button');
  const sweepStart = await page.evaluate(() => performance.now());
  await h.waitInPage(page, `a sweep of ${DESCRIPTION_SAMPLE_MS} ms`,
    (start, ms) => performance.now() - start >= ms, sweepStart, DESCRIPTION_SAMPLE_MS);
  await page.click('#sweep-button');
  const stopped = await page.evaluate(() => performance.now());
  // The strike point where the sweep stopped: (10 cos t, 6 sin t).
  const angle = Number(await page.$eval('#explore-rayAngle', (e) => e.value)) * Math.PI / 180;
  const want = [10 * Math.cos(angle), 6 * Math.sin(angle)];
  await h.waitInPage(page, `the stopped sweep told, P near (${want})`, (x, y) => {
    const at = /P\((\S+); (\S+)\)/.exec(document.getElementById('scene-description').textContent);
    const read = (t) => Number(t.replace(',', '.').replace('\u2212', '-'));
    return at && Math.abs(read(at[1]) - x) <= 0.011 && Math.abs(read(at[2]) - y) <= 0.011;
  }, ...want);
  const times = await page.evaluate(() => window.descriptionTimes);
  const gaps = times.slice(1).map((t, i) => t - times[i]);
  assert.ok(times.length >= 1, 'the description followed the sweep');
  assert.ok(gaps.every((gap) => gap >= DESCRIPTION_GAP_MS - 50),
    `changes at least a second apart: ${gaps.map(Math.round).join(', ')} ms`);
  assert.ok(times[times.length - 1] >= stopped, 'the last change came after the stop');
  h.assertNoPageErrors(page);
  await page.close();
});

// The contrast of two CSS colours (rgb or rgba over the opaque second).
function contrast(fore, back) {
  const parse = (text) => text.match(/[\d.]+/g).map(Number);
  const [br, bg, bb] = parse(back);
  const [fr, fg, fb, fa = 1] = parse(fore);
  const mixed = [fr * fa + br * (1 - fa), fg * fa + bg * (1 - fa), fb * fa + bb * (1 - fa)];
  const luminance = (rgb) => {
    const [r, g, b] = rgb.map((v) => {
      const c = v / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [l1, l2] = [luminance(mixed), luminance([br, bg, bb])].sort((a, b) => b - a);
  return (l1 + 0.05) / (l2 + 0.05);
}

// Each curve's description names the strike point as its picture does,
// with the point's coordinates worked by hand: the hyperbola's Q at
// y = 0.5·c = 2.5 on the left branch, x = −3·√(1 + 2.5²/4²); the
// parabola's R at x = 0.5·P/2 = 1 on the lower half, y = −√(2·4·1).
test('screen readers: each curve\'s strike point is told by the name its picture gives it', async () => {
  const rows = [
    { answers: '2\n3 4\n0.5\n1\n', point: 'Q(−3,54; 2,5)' },
    { answers: '3\n4\n0.5\n1\n', point: 'R(1; −2,83)' },
  ];
  for (const row of rows) {
    const page = await h.openPage(browser, server.base, row.answers);
    await h.afterFirstFrame(page);
    await h.waitInPage(page, `the scene told with ${row.point}`,
      (p) => document.getElementById('scene-description').textContent.includes(p), row.point);
    h.assertNoPageErrors(page);
    await page.close();
  }
});

test(`the input's placeholder has a contrast of at least ${PLACEHOLDER_CONTRAST}:1`, async () => {
  const page = await h.openPage(browser, server.base);
  await h.waitInputState(page, 'waiting');
  const colours = await page.$eval('#console-input', (e) => ({
    placeholder: getComputedStyle(e, '::placeholder').color,
    background: getComputedStyle(e).backgroundColor }));
  const ratio = contrast(colours.placeholder, colours.background);
  console.log(`placeholder ${colours.placeholder} on ${colours.background}: ${ratio.toFixed(2)}:1`);
  assert.ok(ratio >= PLACEHOLDER_CONTRAST, `the placeholder's contrast is ${ratio.toFixed(2)}:1`);
  await page.close();
});
