// The scene in words, for a screen reader and for anyone: the curve, its
// foci, the point where the ray strikes it and where the reflected ray
// goes, in the status region under the picture (the canvas's description),
// in the page's language. It is written once a change has settled (no
// frame for SETTLE_MS), and at most once a second, so that a sweep or a
// slider's drag is not read out frame by frame, and again when the
// language changes. Its numbers are the program's: the curve in its record,
// the values its dialogue echoed (in the console, or under the explorer's
// sliders once changed) and the two ray lines of its last frame, whose
// crossing is the strike point. The program's lines are read with its own
// texts in the language it spoke them in (texts.js's console texts), so
// nothing here depends on one language's words.
'use strict';

(function () {
  const texts = window.conicsTexts;

  const SETTLE_MS = 300;
  const LEAST_GAP_MS = 1000;
  const DECIMALS = 2;
  // A ray line: "y = m * x + b" (also "- b"), "x = m * y + b", or "y = k".
  const SLOPED = /^([xy]) = (\S+) \* [xy] ([+-]) (\S+)$/;
  const LEVEL = /^y = (\S+)$/;
  const CURVES = { 1: 'ellipse', 2: 'hyperbola', 3: 'parabola' };

  const page = window.conicsPage;
  const region = document.getElementById('scene-description');

  // A console text as a pattern: its words as they are, each {n} one
  // value (no spaces), found anywhere in a line (a prompt may run into it).
  // Its values come out by their numbers: [{1}, {2}, ...], in whatever
  // order the text puts them.
  function readText(key, line) {
    const order = [];
    const source = texts.consoleText(key).split(/(\{\d+\})/).map(function (part) {
      const placeholder = /^\{(\d+)\}$/.exec(part);
      if (!placeholder) return part.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
      order.push(Number(placeholder[1]));
      return '(\\S+)';
    }).join('');
    const found = new RegExp(source).exec(line);
    if (!found) return null;
    const values = [];
    order.forEach((n, at) => { values[n - 1] = found[at + 1]; });
    return values;
  }

  // The echoed values of a text, by what they are; a line that matches no
  // text leaves them. The ellipse's and the hyperbola's foci are kept
  // apart: in one language they are written alike, in another not.
  function readEcho(text, into) {
    const read = [
      ['ConsoleAxesEcho', 'semiAxes'], ['ConsoleEllipseFociEcho', 'ellipseFoci'],
      ['ConsoleHyperbolaFociEcho', 'hyperbolaFoci'], ['ConsoleParabolaEcho', 'parameter'],
      ['ConsoleParabolaFocusEcho', 'focus'],
    ];
    for (const line of text.split('\n'))
      for (const [key, name] of read) {
        const values = readText(key, line);
        if (values) into[name] = values;
      }
    return into;
  }

  let dialogueValues = {};
  let dialogueOver = false;
  let pair = [];
  page.onLine(function (line) {
    const prefix = texts.consoleText('ConsoleEquationPrefix');
    const at = line.indexOf(prefix);
    if (at >= 0) {
      pair.push(line.slice(at + prefix.length));
      if (pair.length > 2) pair.shift();
    } else if (!dialogueOver) {
      readEcho(line, dialogueValues);
    }
  });
  page.onDialogueEnd(function () { dialogueOver = true; });

  // The values the scene was drawn with: the explorer's echo, once it has
  // changed the answers (it is written in the language spoken now), else
  // the dialogue's.
  function values() {
    const explorer = document.getElementById('explore-echo');
    return explorer && explorer.textContent.trim() !== '' ?
      readEcho(explorer.textContent, {}) : dialogueValues;
  }

  // The curve the record holds, as the program tells the explorer.
  function curve() {
    const explorer = window.conicsExplorer;
    const state = explorer && explorer.state();
    return state ? CURVES[state.record.curveKind] : undefined;
  }

  function parseLine(text) {
    const sloped = SLOPED.exec(text);
    if (sloped) {
      const sign = sloped[3] === '-' ? -1 : 1;
      return { solvedFor: sloped[1], slope: Number(sloped[2]), offset: sign * Number(sloped[4]) };
    }
    const level = LEVEL.exec(text);
    return level ? { solvedFor: 'level', offset: Number(level[1]) } : null;
  }

  // Where the two ray lines cross, or null where they do not at one
  // finite point.
  function crossing(first, second) {
    let x, y;
    if (!first || !second) return null;
    if (second.solvedFor === 'level') {
      y = second.offset;
      x = (y - first.offset) / first.slope;
    } else {
      const along = (second.offset - first.offset) / (first.slope - second.slope);
      const across = first.slope * along + first.offset;
      [x, y] = first.solvedFor === 'y' ? [along, across] : [across, along];
    }
    return Number.isFinite(x) && Number.isFinite(y) ? [x, y] : null;
  }

  function number(value) {
    const rounded = Number(value.toFixed(DECIMALS));
    return String(rounded === 0 ? 0 : rounded);
  }

  // The strike point's name as the picture shows it (P, Q or R, the
  // program's overlay gives it); none before the program has placed it.
  function pointName() {
    const explorer = window.conicsExplorer;
    const state = explorer && explorer.state();
    const overlay = state && state.overlay;
    const label = overlay && overlay.drawn && overlay.strike && overlay.strike.label;
    return (label && label.text) || '';
  }

  function describe() {
    const kind = curve();
    const said = values();
    if (pair.length < 2 || !kind) return texts.text('PageSceneNoCurve');
    const lines = pair.map(parseLine);
    const at = crossing(lines[0], lines[1]);
    const point = at ? `${pointName()}(${number(at[0])}, ${number(at[1])})` : '';
    let curveText, from, goes;
    const foci = kind === 'hyperbola' ? said.hyperbolaFoci : said.ellipseFoci;
    if (kind !== 'parabola' && foci && said.semiAxes) {
      const hyperbola = kind === 'hyperbola';
      curveText = texts.format(hyperbola ? 'PageSceneHyperbola' : 'PageSceneEllipse',
        said.semiAxes[0], said.semiAxes[1], foci[1], foci[0]);
      from = texts.text('PageSceneFromF1');
      goes = texts.text(hyperbola ? 'PageSceneAwayFromF2' : 'PageSceneThroughF2');
    } else if (kind === 'parabola' && said.parameter && said.focus) {
      curveText = texts.format('PageSceneParabola', said.parameter[0], said.focus[0]);
      from = texts.text('PageSceneFromF');
      goes = texts.text('PageSceneAlongAxis');
    } else {
      return texts.text('PageSceneNoCurve');
    }
    const strike = at ? texts.format('PageSceneStrikesAt', from, point)
      : texts.format('PageSceneStrikes', from);
    return `${curveText} ${strike} ${goes}`;
  }

  // Written once the frames have paused, and not within a second of the
  // last time.
  let lastShown = -Infinity;
  let timer = null;
  function show() {
    timer = null;
    const now = performance.now();
    if (now - lastShown < LEAST_GAP_MS) {
      timer = setTimeout(show, lastShown + LEAST_GAP_MS - now);
      return;
    }
    const text = describe();
    if (region.textContent === text) return;
    region.textContent = text;
    lastShown = now;
  }
  function soon() {
    if (!dialogueOver) return;
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(show, SETTLE_MS);
  }
  page.onFrame(soon);
  texts.onLanguage(soon);
})();
