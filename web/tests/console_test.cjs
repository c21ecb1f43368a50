// The page's console text against the desktop program's, for the README's
// sessions and the odd ones. Opened by a link (`answers`), the program in
// the page must write, byte for byte, what the desktop program writes with
// the same text piped in, and the panel must show what a terminal shows
// when the same lines are typed, each answer after its prompt. Typed in
// the panel, it must show the same. Frames after the first repeat the
// first frame's two lines, so the text is compared up to the end of the
// first frame and the rest must be whole repeats. Typed, a decimal comma
// between digits goes to the program as a dot: the desktop program is fed
// what the page sent. In every language (?lang=), the README's sessions are
// their worked transcripts (tests/expected/sessions), in the page, by link
// and typed, and in the desktop program given the same --jezik.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const [folder, program] = [process.env.CONICS_WEB_PAGE, process.env.CONICS_PROGRAM];

// name, answers as piped; typed: the lines typed (by default the answers'
// lines; null: by link only); sent: the lines the page sends for them (by
// default as typed); draws: false where no frame writes lines.
const CASES = [
  { name: 'ellipse 10 6, ray at 30 degrees', answers: '1\n10 6\n30\n' },
  { name: 'hyperbola 3 4, fraction 0.5, side 1', answers: '2\n3 4\n0.5\n1\n' },
  { name: 'parabola P 4, fraction 0.5', answers: '3\n4\n0.5\n1\n' },
  { name: 'ellipse with the second semi-axis longer (nan)', answers: '1\n6 10\n30\n' },
  { name: 'a letter for a semi-axis', answers: '1\nx 6\n30\n', typed: ['1', 'x 6'] },
  { name: 'hyperbola with fraction 0 (inf)', answers: '2\n3 4\n0\n1\n' },
  { name: 'first answer 4: no questions, axes only', answers: '4\n', draws: false },
  { name: 'semi-axes on two lines, angle -30', answers: '1\n10\n6\n-30\n' },
  { name: 'ellipse 0 0, angle 0: signs of nan and zero', answers: '1\n0 0\n0\n' },
  { name: 'hyperbola 0 0, fraction 0', answers: '2\n0 0\n0\n1\n' },
  { name: 'parabola P 0, fraction 0', answers: '3\n0\n0\n1\n' },
  { name: 'a decimal comma: by link as it is, typed as a dot', answers: '1\n10,5 6\n30\n',
    typed: ['1', '10,5 6', '30'], sent: ['1', '10.5 6', '30'] },
  { name: 'decimal commas in both answers of a line and in the fraction',
    answers: '2\n3,5 4,25\n0,5\n1\n', typed: ['2', '3,5 4,25', '0,5', '1'],
    sent: ['2', '3.5 4.25', '0.5', '1'] },
  { name: 'a comma not between digits goes as typed', answers: '1\n10, 6\n30\n',
    typed: ['1', '10, 6'] },
  // Typed, this one would wait for the rest, as a terminal does.
  { name: 'answers cut short: the input ends after the semi-axes',
    answers: '2\n3 4\n', typed: null },
];
const linesOf = (answers) => answers.split('\n').slice(0, -1);
for (const c of CASES) {
  if (c.typed === undefined) c.typed = linesOf(c.answers);
  if (c.sent === undefined) c.sent = c.typed;
}

const NATIVE_RUNS_AT_ONCE = 4;

// The languages and their sessions' worked transcripts.
const LANGUAGES = h.languages();
const SESSIONS = LANGUAGES.map((code) => ({ code, ...h.sessions(code) }));

let browser, server;
const native = new Map();
const nativeSessions = new Map();
before(async () => {
  ({ browser, server } = await h.startBrowsing({ CONICS_WEB_PAGE: folder, CONICS_PROGRAM: program }));
  await h.inParallel(CASES, NATIVE_RUNS_AT_ONCE, async (c) => {
    native.set(c, await desktopRuns(c));
  });
  const runs = SESSIONS.flatMap((l) => l.sessions.map((s) => ({ ...l, s })));
  await h.inParallel(runs, NATIVE_RUNS_AT_ONCE, async ({ code, prefix, s }) => {
    const x = await h.startXvfb();
    try {
      const how = { args: ['--jezik', code], prefix };
      nativeSessions.set(s, {
        piped: await h.nativeConsole(program, x.display, { ...how, answers: s.answers }),
        typed: await h.nativeConsole(program, x.display, { ...how, typed: s.typed }),
      });
    } finally {
      await x.stop();
    }
  });
});

// The desktop program with the case's answers piped, typed as a link's
// lines (the input ending after them) and typed in the panel.
async function desktopRuns(c) {
  const x = await h.startXvfb();
  try {
    const drawn = c.draws !== false;
    const run = (how) => h.nativeConsole(program, x.display, { drawn, ...how });
    const runs = {
      piped: await run({ answers: c.answers }),
      linked: await run({ typed: linesOf(c.answers), endInput: true }),
    };
    if (c.typed) {
      const sentText = c.sent.join('\n') + '\n';
      runs.typed = await run({ typed: c.sent });
      runs.typedPiped = await run({ answers: sentText });
      runs.typedLinked = await run({ typed: c.sent, endInput: true });
    }
    return runs;
  } finally {
    await x.stop();
  }
}

after(() => h.stopBrowsing({ browser, server }));

function assertSameConsole(c, page, desktop, what) {
  const p = h.splitFrames(page);
  const d = h.splitFrames(desktop);
  assert.equal(p.head, d.head, what);
  assert.equal(p.pair !== '', c.draws !== false, 'a frame wrote its equations');
  assert.notEqual(p.moreFrames, -1, 'later frames repeat the first: ' + page);
  assert.notEqual(d.moreFrames, -1, 'desktop frames repeat: ' + desktop);
}

for (const c of CASES) {
  test(`by link: ${c.name}`, async () => {
    const page = await h.pageConsoleByLink(browser, server.base, c.answers);
    assertSameConsole(c, page.output, native.get(c).piped, 'the program\'s output');
    assertSameConsole(c, page.text, native.get(c).linked, 'the panel, a transcript');
  });

  if (!c.typed) continue;
  test(`by typing: ${c.name}, then its link`, async () => {
    const typed = await h.pageConsoleByTyping(browser, server.base, c.typed);
    assertSameConsole(c, typed.text, native.get(c).typed, 'the panel');
    if (c.draws === false) {
      assert.equal(typed.link, null, 'no link to a scene with no curve');
      return;
    }
    const answers = new URL(typed.link).searchParams.get('answers');
    assert.equal(answers, c.sent.join('\n') + '\n', 'the link holds what was sent');
    const linked = await h.pageConsoleByLink(browser, server.base, answers);
    assertSameConsole(c, linked.output, native.get(c).typedPiped, 'the program\'s output');
    assertSameConsole(c, linked.text, native.get(c).typedLinked, 'the panel, a transcript');
  });
}

for (const { code, sessions, prefix } of SESSIONS) {
  const head = (text) => h.splitFrames(text, prefix).head;
  // The first language is the page's without ?lang=.
  const asked = code === LANGUAGES[0] ? undefined : code;
  for (const s of sessions) {
    test(`${code}: the README's ${s.name}, by link and typed, in the page and on the desktop, is its worked transcript`, async () => {
      const linked = await h.pageConsoleByLink(browser, server.base, s.answers, asked);
      assert.equal(head(linked.output), s.output, 'the program\'s output in the page');
      assert.equal(head(linked.text), s.transcript, 'the panel, by link');
      const typed = await h.pageConsoleByTyping(browser, server.base, s.typed, asked);
      assert.equal(head(typed.text), s.transcript, 'the panel, typed');
      assert.equal(new URL(typed.link).searchParams.get('lang'), asked || null,
        'the scene\'s link carries the language, but for the first');
      const desktop = nativeSessions.get(s);
      assert.equal(head(desktop.piped), s.output, `conics --jezik ${code}, piped`);
      assert.equal(head(desktop.typed), s.transcript, `conics --jezik ${code}, typed`);
    });
  }
}
