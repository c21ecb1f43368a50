// "Slika za štampu", the page's printed figure, against conics-figure: the
// README's three sessions (by link, as a teacher opens them) and 50 random
// scenes from a fixed seed, each full and blank with random paper, digits,
// text size and fan, give the SVG the desktop build's conics-figure writes
// for the same answers and options, byte for byte; so does the command
// line the panel shows; a scene conics-figure refuses gets its message; the
// download (from file://) carries the same bytes under the panel's file
// name; the print
// is the figure alone, one page of the chosen paper with its margins, at
// its own size, each of its texts once (Chromium's DevTools print and
// Firefox's, read with pdfinfo and pdftotext); on a phone the panel fits
// the screen. Screenshots of the panel (desktop and phone) and of the
// printed pages go to CONICS_WEB_SHOTS when it is set.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const [folder, program] = [process.env.CONICS_WEB_PAGE, process.env.CONICS_PROGRAM];
const shots = process.env.CONICS_WEB_SHOTS;
const shot = (name) => shots && path.join(shots, `sheet-${h.engine()}-${name}`);
const FIGURE = program && path.join(path.dirname(program), 'conics-figure');

const SEED = 28011;
const RANDOM_SCENES = 50;
const PHONE = { width: 360, height: 740 };
const MM_PER_PT = 25.4 / 72;
const PDF_PAGES = { a4: [210, 297], a5: [148, 210], letter: [215.9, 279.4] };
const MARGIN_MM = 15;
const PLACE_MM = 0.5;     // how near a printed text lies to its place
const SIDE_MM = 1;        // the figure's own margin before its title
const FILE_TIMEOUT_MS = 30000;

// The README's sessions: the dialogue's answers, and the same scene on
// conics-figure's command line; and the record's fields that hold the
// curve's answers, in the dialogue's order (the explorer's names).
const SESSIONS = {
  elipsa: { answers: '1\n10 6\n30\n', words: ['elipsa', '10', '6', '30'],
    fields: ['ellipseA', 'ellipseB', 'rayAngle'] },
  hiperbola: { answers: '2\n3 4\n0.5\n1\n', words: ['hiperbola', '3', '4', '0.5', '1'],
    fields: ['hyperbolaA', 'hyperbolaB', 'rayFraction', 'raySide'] },
  parabola: { answers: '3\n4\n0.5\n1\n', words: ['parabola', '4', '0.5'],
    fields: ['parabolaP', 'rayFraction'] },
};

// New answers for the scene on the page, as the explorer's fields give
// them: `words` is the scene on conics-figure's command line, of the
// page's curve.
async function setScene(page, words) {
  const fields = SESSIONS[words[0]].fields;
  const answers = Object.fromEntries(fields.map((field, i) => [field, words[i + 1]]));
  await page.evaluate((a) => window.conicsExplorer.setAnswers(a), answers);
}

let browser, server, downloads;
before(async () => {
  assert.ok(folder && program, 'CONICS_WEB_PAGE and CONICS_PROGRAM must be set');
  assert.ok(fs.existsSync(FIGURE), `conics-figure beside the program: ${FIGURE}`);
  server = await h.serveFolder(folder);
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'sheet-downloads-'));
  browser = await h.launchBrowser(h.engine(), { downloads });
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (downloads) fs.rmSync(downloads, { recursive: true, force: true });
});

// conics-figure's SVG (or its message) for these arguments.
function desktopFigure(args) {
  const run = spawnSync(FIGURE, args, { timeout: 60000 });
  assert.equal(run.error, undefined, `conics-figure ${args.join(' ')}: ${run.error}`);
  return { status: run.status, svg: run.stdout, message: run.stderr.toString().trim() };
}

// The option words for a choice, as conics-figure's manual spells them.
function optionWords(choice) {
  const words = ['--papir', choice.paper];
  if (choice.blank) words.push('--prazno');
  if (choice.digits !== 3) words.push('--cifre', String(choice.digits));
  if (choice.font !== 9) words.push('--pismo', String(choice.font));
  if (choice.rays !== 0) words.push('--zraci', String(choice.rays));
  return words;
}

// Where two byte strings first differ, with the text around it.
function firstDifference(got, want) {
  let at = 0;
  while (at < got.length && at < want.length && got[at] === want[at]) ++at;
  const around = (b) => JSON.stringify(b.subarray(Math.max(0, at - 60), at + 60).toString());
  return `at byte ${at} of ${got.length} (conics-figure ${want.length}): page ` +
    `${around(got)}, conics-figure ${around(want)}`;
}

async function openSession(answers, viewport, base = server.base, language) {
  const page = await h.openPage(browser, base, answers, viewport, undefined, language);
  await h.afterFirstFrame(page);
  await h.waitInPage(page, 'the figure\'s panel offered',
    () => !document.getElementById('sheet').hidden);
  return page;
}

const madeCount = (page) =>
  page.$eval('#sheet', (s) => Number(s.dataset.made || 0));

// Opens the panel; resolves once it has made the scene's figure.
async function openPanel(page) {
  const before = await madeCount(page);
  await page.click('#sheet-panel summary');
  await h.waitInPage(page, 'the figure made on opening',
    (n) => Number(document.getElementById('sheet').dataset.made || 0) > n, before);
}

// Sets the panel's choices as a teacher would (each a change of its
// control) and resolves to the figure the panel then made.
async function choose(page, choice) {
  const before = await madeCount(page);
  await page.evaluate((c) => {
    const set = (id, value) => {
      const e = document.getElementById(id);
      if (e.value === value) return;
      e.value = value;
      e.dispatchEvent(new Event('change', { bubbles: true }));
    };
    set('sheet-paper', c.paper);
    set('sheet-digits', String(c.digits));
    set('sheet-font', String(c.font));
    set('sheet-rays', String(c.rays));
    const copy = document.querySelector(`input[name=sheet-copy][value=${c.blank ? 'blank' : 'full'}]`);
    if (!copy.checked) {
      copy.checked = true;
      copy.dispatchEvent(new Event('change', { bubbles: true }));
    }
    window.conicsSheet.make();
  }, choice);
  await h.waitInPage(page, 'the figure made for the choices',
    (n) => Number(document.getElementById('sheet').dataset.made || 0) > n, before);
  return page.evaluate(() => window.conicsSheet.current());
}

// The page's figure for `words` (the scene on conics-figure's command
// line) and `choice`, against conics-figure's own, byte for byte; and the
// command line the panel shows gives that figure too. With `language`,
// conics-figure is asked for the figure in it.
async function compareFigure(page, words, choice, language) {
  const sheet = await choose(page, choice);
  const args = [...(language ? ['--jezik', language] : []), ...optionWords(choice), ...words];
  const want = desktopFigure(args);
  const what = `conics-figure ${args.join(' ')}`;
  assert.equal(want.status, 0, `${what}: ${want.message}`);
  assert.equal(sheet.message, '', `${what}: the page refused it`);
  const got = Buffer.from(sheet.svg, 'utf8');
  assert.ok(got.equals(want.svg), `${what}: ${firstDifference(got, want.svg)}`);
  const shown = desktopFigure(sheet.command);
  assert.ok(shown.svg.equals(want.svg),
    `the panel's command line ${sheet.command.join(' ')} gives another figure than ${what}`);
  const command = await page.$eval('#sheet-command', (c) => c.textContent);
  assert.equal(command, ['conics-figure', ...sheet.command].join(' '));
  return sheet;
}

const DEFAULT_CHOICE = { paper: 'a4', blank: false, digits: 3, font: 9, rays: 0 };

test('the README\'s sessions: the page\'s figure is conics-figure\'s, byte for byte, full and blank, A4 and A5, with a fan', async () => {
  let compared = 0;
  for (const session of Object.values(SESSIONS)) {
    const page = await openSession(session.answers);
    await openPanel(page);
    for (const choice of [DEFAULT_CHOICE, { ...DEFAULT_CHOICE, blank: true },
      { ...DEFAULT_CHOICE, paper: 'a5' }, { ...DEFAULT_CHOICE, paper: 'a5', blank: true },
      { ...DEFAULT_CHOICE, rays: 9 }, { ...DEFAULT_CHOICE, rays: 9, blank: true }]) {
      await compareFigure(page, session.words, choice);
      ++compared;
    }
    // The preview shows the last figure, named by its title.
    await h.waitInPage(page, 'the preview shown', () => {
      const image = document.getElementById('sheet-preview');
      return image.complete && image.naturalWidth > 0;
    });
    const alt = await page.$eval('#sheet-preview', (i) => i.alt);
    const title = /<title>([^<]*)<\/title>/.exec((await page.evaluate(() =>
      window.conicsSheet.current())).svg)[1];
    assert.ok(alt.endsWith(title), `the preview is named by the figure's title: ${alt}`);
    if (shots) {
      await page.$eval('#sheet', (s) => s.scrollIntoView());
      await (await page.$('#sheet')).screenshot({ path: shot(`panel-${session.words[0]}.png`) });
    }
    h.assertNoPageErrors(page);
    await page.close();
  }
  console.log(`${h.engine()}: ${compared} figures of the README's sessions, all equal`);
});

test('in each language the page\'s figure is conics-figure\'s in that language, and its command line is written in it', async () => {
  let compared = 0;
  for (const code of h.languages()) {
    for (const session of Object.values(SESSIONS)) {
      const page = await openSession(session.answers, undefined, server.base, code);
      await openPanel(page);
      for (const choice of [DEFAULT_CHOICE, { ...DEFAULT_CHOICE, blank: true, rays: 9 }]) {
        const sheet = await compareFigure(page, session.words, choice, code);
        // Not the first language: the command line names it.
        assert.equal(sheet.command.includes(code), code !== h.languages()[0],
          `${code}: the command line ${sheet.command.join(' ')}`);
        ++compared;
      }
      h.assertNoPageErrors(page);
      await page.close();
    }
  }
  // The switch on the page: the open panel's figure follows it.
  const [first, other] = [h.languages()[0], h.languages().at(-1)];
  const page = await openSession(SESSIONS.elipsa.answers, undefined, server.base, first);
  await openPanel(page);
  const before = await madeCount(page);
  await page.click(`#languages a[data-language="${other}"]`);
  await h.waitInPage(page, 'the figure made again in the new language',
    (n) => Number(document.getElementById('sheet').dataset.made || 0) > n, before);
  const sheet = await page.evaluate(() => window.conicsSheet.current());
  const want = desktopFigure(['--jezik', other, ...optionWords(DEFAULT_CHOICE), ...SESSIONS.elipsa.words]);
  assert.ok(Buffer.from(sheet.svg, 'utf8').equals(want.svg),
    `after the switch to ${other}: ${firstDifference(Buffer.from(sheet.svg, 'utf8'), want.svg)}`);
  h.assertNoPageErrors(page);
  await page.close();
  console.log(`${h.engine()}: ${compared} figures in ${h.languages().length} languages, all equal`);
});

// A small generator with a fixed seed, so that every run draws the same
// scenes.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (list) => list[Math.floor(next() * list.length)];
  const between = (least, most) => least + next() * (most - least);
  // A number as a student types it: a few decimals, or a power of ten.
  const written = (value) => pick([
    () => String(Number(value.toPrecision(pick([2, 3, 5])))),
    () => value.toPrecision(pick([3, 6])),
    () => value.toExponential(pick([1, 3])).replace('e+', 'e'),
  ])();
  return { next, pick, between, written };
}

// One random scene: the dialogue's answers and the same scene's words for
// conics-figure (which treats the numbers as the dialogue does), at every
// scale, circles and flat curves, P below 0, strike points on the axes.
function randomScene(g) {
  const scale = g.pick([1e-3, 0.1, 1, 1, 1, 10, 100, 3e6]);
  const kind = g.pick(['elipsa', 'hiperbola', 'parabola']);
  if (kind === 'elipsa') {
    const a = g.written(g.between(0.5, 30) * scale);
    let b = g.pick([() => a, () => g.written(Number(a) * g.between(0.02, 1))])();
    if (Number(b) > Number(a)) b = a; // rounded up past A: a circle
    const angle = g.pick([() => String(g.pick([0, 90, 180, 270, 359])),
      () => String(Math.round(g.between(-400, 800))), () => g.between(-90, 400).toFixed(1)])();
    return ['elipsa', a, b, angle];
  }
  if (kind === 'hiperbola') {
    const a = g.written(g.between(0.3, 20) * scale);
    const b = g.written(g.between(0.3, 20) * scale);
    const fraction = g.pick([() => '0', () => g.between(-2, 3).toFixed(3),
      () => g.between(0, 1).toFixed(2)])();
    return ['hiperbola', a, b, fraction, g.pick(['1', '-1', '5'])];
  }
  const p = g.written(g.pick([-1, 1]) * g.between(0.2, 25) * scale);
  const fraction = g.pick([() => '0', () => g.between(0, 1).toFixed(2),
    () => g.between(0, 4).toFixed(3)])();
  return ['parabola', p, fraction];
}

function randomChoice(g) {
  return { paper: g.pick(['a4', 'a5', 'letter']), blank: false,
    digits: g.pick([2, 3, 3, 4, 5, 6]), font: g.pick([9, 9, 10, 12, 14, 18, 24]),
    rays: g.pick([0, 0, 2, 5, 9, 24]) };
}

test(`${RANDOM_SCENES} random scenes (seed ${SEED}): the page's figure is conics-figure's, byte for byte, full and blank`, async () => {
  const g = generator(SEED);
  // A page for each curve, its scenes changed as the explorer changes them.
  const pages = {};
  for (const [curve, session] of Object.entries(SESSIONS)) {
    pages[curve] = await openSession(session.answers);
    await openPanel(pages[curve]);
  }
  let compared = 0;
  const kinds = {};
  for (let n = 0; n < RANDOM_SCENES; ++n) {
    const words = randomScene(g);
    const choice = randomChoice(g);
    const page = pages[words[0]];
    await setScene(page, words);
    for (const blank of [false, true]) {
      await compareFigure(page, words, { ...choice, blank });
      ++compared;
    }
    kinds[words[0]] = (kinds[words[0]] || 0) + 1;
  }
  for (const page of Object.values(pages)) {
    h.assertNoPageErrors(page);
    await page.close();
  }
  console.log(`${h.engine()}: ${compared} figures of ${RANDOM_SCENES} random scenes ` +
    `(${Object.entries(kinds).map(([k, v]) => `${v} ${k}`).join(', ')}), all equal`);
});

test('a scene conics-figure refuses: no figure, its message, nothing to save or print', async () => {
  for (const words of [['elipsa', '6', '10', '30'], ['parabola', '0', '0.5']]) {
    const page = await openSession(SESSIONS[words[0]].answers);
    await openPanel(page);
    await setScene(page, words);
    const sheet = await choose(page, DEFAULT_CHOICE);
    const want = desktopFigure([...optionWords(DEFAULT_CHOICE), ...words]);
    assert.equal(want.status, 2, 'conics-figure refuses it');
    assert.equal(sheet.svg, '');
    assert.equal(sheet.message, want.message, 'the page has conics-figure\'s own message');
    const shown = await page.evaluate(() => ({
      message: document.getElementById('sheet-message').hidden ? null :
        document.getElementById('sheet-message').textContent,
      save: document.getElementById('sheet-save').hasAttribute('href'),
      print: document.getElementById('sheet-print').disabled,
      preview: document.getElementById('sheet-preview').hasAttribute('src') }));
    assert.ok(shown.message && shown.message.includes(want.message),
      `the panel says why: ${shown.message}`);
    assert.deepEqual([shown.save, shown.print, shown.preview], [false, true, false],
      'nothing to save, print or preview');
    h.assertNoPageErrors(page);
    await page.close();
  }
});

// Waits for the download's file to be whole in the folder.
async function downloaded(name) {
  const file = path.join(downloads, name);
  await h.waitFor(`the download ${file}`, () => {
    const names = fs.readdirSync(downloads);
    return names.includes(name) && !names.some((n) => /\.(crdownload|part)$/.test(n)) &&
      fs.statSync(file).size > 0;
  }, FILE_TIMEOUT_MS);
  return fs.readFileSync(file);
}

test('opened from file://, the download carries conics-figure\'s bytes, under the name the panel gives', async () => {
  const page = await openSession(SESSIONS.hiperbola.answers, undefined, h.fileAddress(folder));
  await openPanel(page);
  const choice = { ...DEFAULT_CHOICE, paper: 'a5', blank: true };
  const sheet = await compareFigure(page, SESSIONS.hiperbola.words, choice);
  assert.equal(sheet.fileName, 'hiperbola-3-4-0.5-1-a5-prazno.svg');
  const link = await page.$eval('#sheet-save', (a) => ({ download: a.download,
    href: a.href }));
  assert.equal(link.download, sheet.fileName);
  assert.match(link.href, /^blob:/, 'the link holds the figure itself');
  await page.click('#sheet-save');
  const bytes = await downloaded(sheet.fileName);
  const want = desktopFigure([...optionWords(choice), ...SESSIONS.hiperbola.words]).svg;
  assert.ok(bytes.equals(want), `the saved file: ${firstDifference(bytes, want)}`);
  console.log(`${h.engine()}: saved ${sheet.fileName}, ${bytes.length} bytes, conics-figure's`);
  h.assertNoPageErrors(page);
  await page.close();
});

function pdfTool(tool, args) {
  const run = spawnSync(tool, args, { timeout: 60000, encoding: 'utf8' });
  assert.equal(run.status, 0, `${tool} ${args.join(' ')}: ${run.error || run.stderr}`);
  return run.stdout;
}

// The characters of a text, spaces aside, with how often each comes.
function letters(text) {
  const count = {};
  for (const c of text) if (!/\s/.test(c)) count[c] = (count[c] || 0) + 1;
  return count;
}

// The SVG's texts, in document order.
function svgTexts(svg) {
  const texts = [];
  for (const m of svg.matchAll(/<text\b[^>]*>([\s\S]*?)<\/text>/g))
    texts.push(m[1].replace(/<[^>]*>/g, '').replace(/&lt;/g, '<').replace(/&gt;/g, '>')
      .replace(/&quot;/g, '"').replace(/&#39;|&apos;/g, "'").replace(/&amp;/g, '&'));
  return texts;
}

// The print of the panel's figure, as the print button leaves the page for
// the browser's print dialog: the print is asked for once, and the PDF the
// browser prints then (Chromium with the page's own @page size; Firefox,
// whose print over WebDriver BiDi takes the size it is given, at the
// chosen paper's).
async function printed(page, paper, name) {
  await page.evaluate(() => {
    window.printsAsked = 0;
    window.print = () => { ++window.printsAsked; };
  });
  // In view as a student would bring it: not under a phone's picture,
  // which stays at the top of the screen.
  await page.$eval('#sheet-print', (e) => e.scrollIntoView({ block: 'center' }));
  await page.click('#sheet-print');
  await h.waitInPage(page, 'the print asked for', () => window.printsAsked === 1);
  const [width, height] = PDF_PAGES[paper];
  const options = h.engine() === 'chromium' ? { preferCSSPageSize: true } :
    { width: `${width}mm`, height: `${height}mm`, preferCSSPageSize: true,
      margin: { top: `${MARGIN_MM}mm`, right: `${MARGIN_MM}mm`, bottom: `${MARGIN_MM}mm`,
        left: `${MARGIN_MM}mm` } };
  const pdf = Buffer.from(await page.pdf(options));
  const file = path.join(downloads, name);
  fs.writeFileSync(file, pdf);
  // After the print dialog the page is the page again.
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  assert.equal(await page.evaluate(() => document.body.dataset.print), undefined,
    'the page\'s own view after the print');
  return file;
}

// The printed PDF's checks: one page of the paper, the figure's texts each
// once and nothing else of the page, at its own size inside the margins
// (the title starts at the margin and the figure's own side; the figure's
// width is the paper's less its two margins; no text past the right
// margin). Returns a line on what it found.
function checkPrint(file, paper, sheet) {
  const name = path.basename(file);
  const info = pdfTool('pdfinfo', [file]);
  const pages = Number(/^Pages:\s+(\d+)/m.exec(info)[1]);
  const size = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(info);
  const [width, height] = PDF_PAGES[paper];
  const sizeMm = [Number(size[1]) * MM_PER_PT, Number(size[2]) * MM_PER_PT];
  assert.equal(pages, 1, `${name}: one page, not ${pages}`);
  assert.ok(Math.abs(sizeMm[0] - width) < 0.5 && Math.abs(sizeMm[1] - height) < 0.5,
    `${name}: the page is ${sizeMm.map((v) => v.toFixed(1)).join(' x ')} mm, not ${paper}`);
  const texts = svgTexts(sheet.svg);
  const got = letters(pdfTool('pdftotext', [file, '-']));
  assert.deepEqual(got, letters(texts.join(' ')), `${name}: the printed text is the figure's, once`);
  const bbox = pdfTool('pdftotext', ['-bbox', file, '-']);
  const words = [...bbox.matchAll(/<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)<\/word>/g)];
  const firstWord = texts[0].split(' ')[0];
  const title = words.find((m) => m[3] === firstWord);
  assert.ok(title, `${name}: the title's first word ${firstWord} is in the PDF`);
  const left = Number(title[1]) * MM_PER_PT;
  assert.ok(Math.abs(left - (MARGIN_MM + SIDE_MM)) < PLACE_MM,
    `${name}: the title starts ${left.toFixed(2)} mm from the paper's edge`);
  const svgWidth = Number(/width="([\d.]+)mm"/.exec(sheet.svg)[1]);
  assert.ok(Math.abs(svgWidth - (width - 2 * MARGIN_MM)) < 0.01, `${name}: the figure's width`);
  const rightmost = Math.max(...words.map((m) => Number(m[2]))) * MM_PER_PT;
  assert.ok(rightmost <= width - MARGIN_MM + PLACE_MM,
    `${name}: its texts keep the right margin (${rightmost.toFixed(1)} mm)`);
  if (shots) spawnSync('pdftoppm', ['-png', '-r', '72', '-singlefile', file,
    shot(name.replace('.pdf', ''))]);
  return `${name}: 1 page ${sizeMm.map((v) => v.toFixed(1)).join(' x ')} mm, ` +
    `title at ${left.toFixed(2)} mm, ${texts.length} texts once`;
}

test('the print: the figure alone, one page of the chosen paper, its margins, at its own size, each text once', async () => {
  const page = await openSession(SESSIONS.elipsa.answers);
  await openPanel(page);
  const rows = [];
  for (const [paper, blank] of [['a4', false], ['a4', true], ['a5', false], ['a5', true],
    ['letter', false]]) {
    const sheet = await choose(page, { ...DEFAULT_CHOICE, paper, blank });
    const file = await printed(page, paper, `print-${paper}${blank ? '-blank' : ''}.pdf`);
    rows.push(checkPrint(file, paper, sheet));
  }
  console.log(`${h.engine()} prints:\n  ${rows.join('\n  ')}`);
  h.assertNoPageErrors(page);
  await page.close();
});

test('on a phone the panel fits the screen, its controls within reach, and its figure is conics-figure\'s', async () => {
  const touch = h.engine() === 'chromium';
  const viewport = { ...PHONE, deviceScaleFactor: 1, isMobile: touch, hasTouch: touch };
  const page = await openSession(SESSIONS.parabola.answers, viewport);
  await page.$eval('#sheet', (s) => s.scrollIntoView());
  await openPanel(page);
  await compareFigure(page, SESSIONS.parabola.words, { ...DEFAULT_CHOICE, paper: 'a5', blank: true });
  const layout = await page.evaluate(() => {
    const controls = [...document.querySelectorAll('#sheet summary, #sheet input, #sheet select, ' +
      '#sheet-save, #sheet-print, #sheet-paper-view')];
    return { pageWidth: document.documentElement.scrollWidth, screen: innerWidth,
      outside: controls.filter((c) => {
        const r = c.getBoundingClientRect();
        return r.left < 0 || r.right > innerWidth;
      }).map((c) => c.id || c.tagName),
      small: controls.filter((c) => c.type !== 'radio' && c.getBoundingClientRect().height < 24)
        .map((c) => c.id || c.tagName) };
  });
  assert.ok(layout.pageWidth <= layout.screen, `the page is ${layout.pageWidth} px wide`);
  assert.deepEqual(layout.outside, [], 'every control of the panel on the screen\'s width');
  assert.deepEqual(layout.small, [], 'every control at least 24 px high');
  // Printed from the phone, the figure is as from a desktop.
  const file = await printed(page, 'a5', 'print-phone-a5-blank.pdf');
  console.log(`${h.engine()} on a phone: ` +
    checkPrint(file, 'a5', await page.evaluate(() => window.conicsSheet.current())));
  if (shots) {
    // The choices, then the actions and the sheet, each under the picture
    // that stays at the top.
    await page.$eval('#sheet', (s) => s.scrollIntoView());
    await page.screenshot({ path: shot('phone.png') });
    await page.$eval('#sheet-actions', (s) => s.scrollIntoView());
    await page.screenshot({ path: shot('phone-sheet.png') });
  }
  h.assertNoPageErrors(page);
  await page.close();
});

