// The page in each language: ?lang= chooses (sr, sr-Cyrl, en), and without
// it the page is Serbian in Latin script whatever the browser's language;
// each language's page says its own words in its own letters, <html lang>
// says which, and the switch (Latinica · Ћирилица · English) shows them by
// their own names. The switch changes the language at once: after the
// dialogue the page's words and the program's next lines (the same
// numbers), the scene's link and the page's address; during the dialogue
// the dialogue starts again in the new language; after q, the words
// alone. axe-core finds no serious or critical fault in any language.
// Screenshots of each language at a desktop's and a phone's width go to
// CONICS_WEB_SHOTS when it is set.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const folder = process.env.CONICS_WEB_PAGE;
const shots = process.env.CONICS_WEB_SHOTS;
const shot = (name) => shots && path.join(shots, name);
const AXE_SOURCE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const LANGUAGES = {
  sr: { tag: 'sr-Latn', heading: 'Optičko svojstvo elipse, hiperbole i parabole',
    sweep: 'Pokreni', row: 'Poluosa a', describes: 'kroz žižu F₂', point: 'P(8,66; 3)' },
  'sr-Cyrl': { tag: 'sr-Cyrl', heading: 'Оптичко својство елипсе, хиперболе и параболе',
    sweep: 'Покрени', row: 'Полуоса a', describes: 'кроз жижу F₂', point: 'P(8,66; 3)' },
  en: { tag: 'en', heading: 'Reflective property of the ellipse, hyperbola and parabola',
    sweep: 'Start', row: 'Semi-axis a', describes: 'through the focus F₂', point: 'P(8.66, 3)' },
};
const SWITCH = 'Latinica · Ћирилица · English';
const CODES = Object.keys(LANGUAGES);

test('every language of the tables has its words here', () => {
  assert.deepEqual(CODES, h.languages(), 'src/texts/languages.def against LANGUAGES above');
});
const SESSIONS = Object.fromEntries(CODES.map((code) => [code, h.sessions(code)]));
const ELLIPSE = (code) => SESSIONS[code].sessions.find((s) => s.name === 'ellipse');
const PHONE = { width: 360, height: 740 };
const DESKTOP = { width: 1366, height: 768 };

// The Latin a Cyrillic page may show: its letters for points and values,
// the keys' letters, the programs' names, the other languages' names in the
// switch, and what is never translated (the file formats, the papers).
const CYRILLIC_PAGE_LATIN = new Set(['a', 'b', 'c', 'd', 'e', 'q', 's', 'w', 'x', 'y', 'F',
  'P', 'conics', 'figure', 'Enter', 'Latinica', 'English', 'WebGL', 'SVG', 'PDF',
  'A', 'Letter']);

let browser, server;
before(async () => ({ browser, server } = await h.startBrowsing({ CONICS_WEB_PAGE: folder })));
after(() => h.stopBrowsing({ browser, server }));

// What the page shows in words: every text and every name a screen reader
// hears, but the console's (the program's) and the links' addresses.
const pageWords = (page) => page.evaluate(() => {
  const words = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const parent = node.parentElement;
    if (parent.closest('#console, #share-link, script, #explore-echo') ||
        parent.closest('[hidden]')) continue;
    words.push(node.textContent);
  }
  for (const e of document.querySelectorAll('[aria-label], [placeholder]'))
    words.push(e.getAttribute('aria-label') || '', e.getAttribute('placeholder') || '');
  words.push(document.title);
  return words.join(' ');
});

const latinWords = (text) => text.match(/[A-Za-z]+/g) || [];
const cyrillic = (text) => /[\u0400-\u04ff]/.test(text);
const serbianLatin = (text) => /[čćšžđČĆŠŽĐ]/.test(text);

// The page's words are its language's, in its letters.
function assertOwnLetters(code, words) {
  const withoutSwitch = words.split(SWITCH).join(' ');
  if (code === 'sr-Cyrl') {
    const stray = latinWords(withoutSwitch).filter((w) => !CYRILLIC_PAGE_LATIN.has(w));
    assert.deepEqual(stray, [], 'Latin words on the Cyrillic page');
  } else {
    assert.ok(!cyrillic(withoutSwitch.replace('Ћирилица', '')), `Cyrillic on the ${code} page`);
  }
  if (code === 'en') assert.ok(!serbianLatin(withoutSwitch), 'Serbian letters on the English page');
  if (code === 'sr') assert.ok(serbianLatin(withoutSwitch), 'Latin Serbian with its letters');
}

async function pageState(page) {
  return page.evaluate(() => ({
    tag: document.documentElement.lang,
    heading: document.querySelector('h1').textContent,
    switchText: document.getElementById('languages').textContent,
    current: [...document.querySelectorAll('#languages a[aria-current]')].map((a) => a.dataset.language),
    switchLangs: [...document.querySelectorAll('#languages a')].map((a) => a.lang),
    sweep: document.getElementById('sweep-button').textContent,
    row: document.querySelector('#explore-rows label') &&
      document.querySelector('#explore-rows label').textContent,
    description: document.getElementById('scene-description').textContent,
    link: document.getElementById('share-link').href,
    address: location.href,
  }));
}

function assertSpeaks(state, code) {
  const want = LANGUAGES[code];
  assert.equal(state.tag, want.tag, '<html lang>');
  assert.equal(state.heading, want.heading, 'the heading');
  assert.equal(state.switchText.replace(/\s+/g, ' ').trim(), SWITCH, 'the switch');
  assert.deepEqual(state.current, [code], 'the switch marks the language spoken');
  assert.deepEqual(state.switchLangs, ['sr-Latn', 'sr-Cyrl', 'en'], 'each name in its language');
}

const lastPair = (output) => output.trimEnd().split('\n').slice(-2);
const numbersOf = (lines) => lines.map((line) => line.split(' --- ')[1]);
const describedAs = (page, part) => h.waitInPage(page, `the scene told with "${part}"`,
  (p) => document.getElementById('scene-description').textContent.includes(p), part);

for (const code of CODES) {
  test(`${code}: the page speaks its language in its letters, its console is the worked transcript, on a desktop and a phone`, async () => {
    for (const viewport of [DESKTOP, PHONE]) {
      // The browser's own language is English: the link alone decides.
      const page = await browser.newPage();
      page.errors = [];
      page.on('pageerror', (error) => page.errors.push(String(error)));
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, 'language', { get: () => 'en-US' });
        Object.defineProperty(navigator, 'languages', { get: () => ['en-US', 'en'] });
      });
      await page.setViewport(viewport);
      const query = (code === 'sr' ? '' : `lang=${code}&`) +
        'answers=' + encodeURIComponent(ELLIPSE(code).answers);
      await page.goto(server.base + '?' + query);
      const { text } = await h.afterFirstFrame(page);
      await h.waitInPage(page, 'the panel ready', () => document.body.dataset.explore === 'ready');
      assert.equal(h.splitFrames(text, SESSIONS[code].prefix).head, ELLIPSE(code).transcript);
      await describedAs(page, LANGUAGES[code].describes);
      await describedAs(page, LANGUAGES[code].point);
      const state = await pageState(page);
      assertSpeaks(state, code);
      assert.equal(state.sweep, LANGUAGES[code].sweep);
      assert.equal(state.row, LANGUAGES[code].row);
      assertOwnLetters(code, await pageWords(page));
      // The switch is on screen, whole, at this width.
      const box = await page.$eval('#languages', (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, right: r.right, width: innerWidth };
      });
      assert.ok(box.left >= 0 && box.right <= box.width, `the switch fits: ${JSON.stringify(box)}`);
      if (shots)
        await page.screenshot({ path: shot(`language-${code}-${viewport.width}.png`),
          fullPage: viewport === PHONE });
      h.assertNoPageErrors(page);
      await page.close();
    }
  });
}

test('after the dialogue the switch changes the page\'s words and the program\'s next lines at once, with the same numbers; the link and the address follow', async () => {
  const sr = ELLIPSE('sr');
  const page = await h.openPage(browser, server.base, sr.answers);
  const first = await h.afterFirstFrame(page);
  await h.waitInPage(page, 'the panel ready', () => document.body.dataset.explore === 'ready');
  await page.evaluate(() => { window.conicsSamePage = true; });
  const srPair = lastPair(first.output);
  let previous = 'sr';
  for (const code of ['sr-Cyrl', 'en', 'sr']) {
    const prefix = SESSIONS[code].prefix;
    const before = (await h.programOutput(page)).length;
    await page.click(`#languages a[data-language="${code}"]`);
    await h.waitInPage(page, `the program's lines in ${code}`, (start, p) => {
      const later = window.conicsPage.programOutput().slice(start);
      return later.split(p).length >= 3;
    }, before, prefix);
    const output = await h.programOutput(page);
    const pair = lastPair(output);
    assert.deepEqual(pair, lastPair(ELLIPSE(code).transcript), `the frame's lines in ${code}`);
    assert.deepEqual(numbersOf(pair), numbersOf(srPair), 'the same numbers');
    const state = await pageState(page);
    assertSpeaks(state, code);
    assert.equal(state.sweep, LANGUAGES[code].sweep);
    assert.equal(state.row, LANGUAGES[code].row);
    await describedAs(page, LANGUAGES[code].describes);
    await describedAs(page, LANGUAGES[code].point);
    assertOwnLetters(code, await pageWords(page));
    const link = new URL(state.link), address = new URL(state.address);
    const wanted = code === 'sr' ? null : code;
    assert.equal(link.searchParams.get('lang'), wanted, 'the scene\'s link');
    assert.equal(link.searchParams.get('answers'), sr.answers, 'the scene\'s answers stay');
    assert.equal(address.searchParams.get('lang'), wanted, 'the page\'s address');
    assert.ok(await page.evaluate(() => window.conicsSamePage), `no new page for ${previous} to ${code}`);
    assert.equal(await page.evaluate(() => document.body.dataset.input), 'done');
    previous = code;
  }
  // The scene's link opens it again in the language it carries.
  await page.click('#languages a[data-language="sr-Cyrl"]');
  const link = await page.$eval('#share-link', (a) => a.href);
  const again = await browser.newPage();
  await again.goto(link);
  const reopened = await h.afterFirstFrame(again);
  assert.equal(h.splitFrames(reopened.output, SESSIONS['sr-Cyrl'].prefix).head,
    ELLIPSE('sr-Cyrl').output, 'the link\'s scene in Cyrillic');
  await again.close();
  if (shots) await page.screenshot({ path: shot('language-switched.png') });
  h.assertNoPageErrors(page);
  await page.close();
});

test('while the dialogue waits, the switch starts it again in the new language', async () => {
  const en = ELLIPSE('en');
  const page = await h.openPage(browser, server.base);
  await h.typeAnswer(page, '1');
  await h.waitInputState(page, 'waiting');
  await Promise.all([page.waitForNavigation(),
    page.click('#languages a[data-language="en"]')]);
  await h.waitInputState(page, 'waiting');
  assert.equal(await h.consoleText(page), en.transcript.split('\n').slice(0, 4).join('\n') + '\n',
    'the menu again, in English, and nothing typed');
  assert.equal(new URL(page.url()).searchParams.get('lang'), 'en');
  for (const line of en.typed) await h.typeAnswer(page, line);
  const { text } = await h.afterFirstFrame(page);
  assert.equal(h.splitFrames(text, SESSIONS.en.prefix).head, en.transcript);
  assertSpeaks(await pageState(page), 'en');
  h.assertNoPageErrors(page);
  await page.close();
});

test('once the program has ended (q), the switch changes the page\'s words alone', async () => {
  const page = await h.openPage(browser, server.base, ELLIPSE('sr').answers);
  await h.afterFirstFrame(page);
  await page.click('#key-buttons button[data-key="q"]');
  await h.waitInPage(page, 'the end', () => document.body.dataset.exitStatus !== undefined);
  const output = await h.programOutput(page);
  await page.evaluate(() => { window.conicsSamePage = true; });
  await page.click('#languages a[data-language="sr-Cyrl"]');
  assertSpeaks(await pageState(page), 'sr-Cyrl');
  assert.equal(await page.$eval('#ended-text', (e) => e.textContent), 'Програм је завршен.');
  assert.equal(await page.evaluate(() => document.body.dataset.exitStatus), '0');
  assert.equal(await h.programOutput(page), output, 'the program wrote nothing more');
  assert.ok(await page.evaluate(() => window.conicsSamePage), 'no new page');
  h.assertNoPageErrors(page);
  await page.close();
});

test('axe-core: no serious or critical violation in any language, in the dialogue and after the first frame', async () => {
  const found = {};
  for (const code of CODES) {
    const page = await h.openPage(browser, server.base, undefined, undefined, undefined, code);
    await h.waitInputState(page, 'waiting');
    const run = () => page.evaluate(async (source) => {
      if (!window.axe) (0, eval)(source);
      const result = await window.axe.run(document, { resultTypes: ['violations'] });
      return result.violations.map((v) => `${v.id} (${v.impact})`);
    }, AXE_SOURCE);
    found[`${code}, dialogue`] = await run();
    for (const line of ELLIPSE(code).typed) await h.typeAnswer(page, line);
    await h.afterFirstFrame(page);
    found[`${code}, first frame`] = await run();
    await page.close();
  }
  console.log('axe-core by language: ' + JSON.stringify(found));
  for (const [when, violations] of Object.entries(found))
    assert.deepEqual(violations.filter((v) => /\((serious|critical)\)/.test(v)), [], when);
});
