// Random dialogues through the page and through the desktop program: the
// answers mix number formats, huge, tiny, negative and malformed values and
// letters, on one line or several, sometimes cut short. For every one the
// program in the page must write what the Linux program writes with the
// same text piped in, byte for byte, up to the end of its first frame. Each
// dialogue is in a language drawn at random too (its own generator, so the
// answers stay those of the seed): the page opened with its ?lang= (none
// for the first) and the program given the same --jezik.
// CONICS_WEB_SEED picks another set of dialogues; CONICS_WEB_DIALOGUES
// their number.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const [folder, program] = [process.env.CONICS_WEB_PAGE, process.env.CONICS_PROGRAM];
const SEED = Number(process.env.CONICS_WEB_SEED || 20261222);
const DIALOGUES = Number(process.env.CONICS_WEB_DIALOGUES || 300);
const PAGES_AT_ONCE = Number(process.env.CONICS_WEB_PAGES_AT_ONCE || 4);
const NATIVE_RUNS_AT_ONCE = 4;

// A small deterministic generator (mulberry32), so a failing set can be
// run again from its seed.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The kinds of answer, each a list to pick from. The ellipse's cost grows
// with a point of the curve between 100 and 2^18 units away (see
// docs/performance.md), so the values stay below 1e4 or above 1e7.
const ANSWERS = {
  small: ['0', '1', '2', '3', '4', '6', '10', '30', '45', '90', '135', '180', '270',
    '359', '360', '725', '-1', '-2', '-30', '-90', '007', '+5'],
  decimal: ['0.5', '10.5', '-3.25', '.5', '5.', '0.001', '-0.5', '0.999', '1.0', '2.75',
    '0.25', '-.75', '3.14159265358979'],
  exponent: ['1e3', '2.5E-2', '1e+2', '1E0', '5e-1', '-1e2', '1.5e1', '9e-3'],
  huge: ['1e39', '-1e39', '3.4028235e38', '3.4028236e38', '1e30', '-1e50', '1e999999',
    '123456789012345678901234567890', '99999999999', '2147483648', '-2147483649',
    '4294967296', '3e38', '1e8'],
  tiny: ['1e-41', '-1e-41', '1e-46', '1.5e-39', '1e-39', '1.401298464e-45', '7e-46',
    '1e-300', '0.0000000000000000000000000000000000000000001'],
  malformed: ['0x1p3', '0x1E', '0x10', 'inf', 'nan', '-inf', 'INF', 'NaN', 'infinity',
    '1e', '1e+', '.', '-', '+', '10,5', '1.2.3', '1ex', 'e5', '++1', '+-2', '--3', '1e5x',
    '0x', '12abc', '1_000', '٣'],
  letters: ['a', 'x', 'q', 'Zz', 'elipsa', 'da', 'e', 'E', 'p'],
};
const KINDS = Object.keys(ANSWERS);
const FIRST = ['1', '1', '1', '2', '2', '2', '3', '3', '3', '4', '0', '-1', '2.5', '1e0',
  '0x1', ' 3', '01', '+2', 'x', '9999999999', '', '3abc'];

function dialogue(random) {
  const pick = (list) => list[Math.floor(random() * list.length)];
  const value = () => pick(ANSWERS[pick(KINDS)]);
  const kind = pick(FIRST);
  // Up to five answers after the menu's: the most a curve asks for.
  const count = 1 + Math.floor(random() * 5);
  const parts = [kind];
  for (let i = 0; i < count; ++i) parts.push(value());
  let text = '';
  parts.forEach((part, i) => {
    text += part;
    if (i === parts.length - 1) return;
    text += pick(['\n', '\n', '\n', ' ', '  ', '\t', ' \n', '\r\n']);
  });
  // Most end with a newline; some stop short.
  if (random() < 0.85) text += '\n';
  return text;
}

const LANGUAGES = h.languages();
const PREFIXES = Object.fromEntries(LANGUAGES.map((code) => [code, h.sessions(code).prefix]));
const random = generator(SEED);
const pickLanguage = generator(SEED + 1);
const CASES = Array.from({ length: DIALOGUES }, () => ({ answers: dialogue(random),
  language: LANGUAGES[Math.floor(pickLanguage() * LANGUAGES.length)] }));

// One browser per page at once: a page in a background tab gets no
// animation frames, so it would never draw.
let browsers = [], server;
before(async () => {
  assert.ok(folder && program, 'CONICS_WEB_PAGE and CONICS_PROGRAM must be set');
  server = await h.serveFolder(folder);
  browsers = await Promise.all(Array.from({ length: PAGES_AT_ONCE },
    () => h.launchBrowser('chromium')));
});
after(async () => {
  await Promise.all(browsers.map((browser) => browser.close()));
  if (server) server.close();
});

test(`${DIALOGUES} random dialogues (seed ${SEED}): the page writes what the desktop program writes`, async () => {
  const pageOutputs = new Map();
  await h.inParallel(CASES, PAGES_AT_ONCE, async (c, worker) => {
    try {
      const { output } = await h.pageConsoleByLink(browsers[worker], server.base, c.answers,
        c.language === LANGUAGES[0] ? undefined : c.language);
      pageOutputs.set(c, output);
    } catch (error) {
      throw new Error(`answers ${JSON.stringify(c.answers)} (${c.language}): ${error.message}`);
    }
  });

  const differences = [];
  let identical = 0;
  const servers = await Promise.all(Array.from({ length: NATIVE_RUNS_AT_ONCE },
    () => h.startXvfb()));
  try {
    await h.inParallel(CASES, NATIVE_RUNS_AT_ONCE, async (c, worker) => {
      const page = pageOutputs.get(c);
      const prefix = PREFIXES[c.language];
      const drawn = page.includes(prefix);
      const desktop = await h.nativeConsole(program, servers[worker].display,
        { answers: c.answers, drawn, prefix, args: ['--jezik', c.language] });
      const p = h.splitFrames(page, prefix), d = h.splitFrames(desktop, prefix);
      if (p.head === d.head && p.moreFrames !== -1) ++identical;
      else differences.push({ answers: c.answers, language: c.language, page: p.head,
        desktop: d.head });
    });
  } finally {
    await Promise.all(servers.map((x) => x.stop()));
  }
  console.log(`differential: ${identical} of ${CASES.length} console texts identical`);
  for (const d of differences.slice(0, 12))
    console.log('answers', JSON.stringify(d.answers), d.language, '\npage:   ', JSON.stringify(d.page),
      '\ndesktop:', JSON.stringify(d.desktop));
  assert.equal(identical, CASES.length, `${differences.length} dialogues differ`);
});
