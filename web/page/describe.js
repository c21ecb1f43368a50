// The scene in words, for a screen reader and for anyone: the curve, its
// foci, the point where the ray strikes it and where the reflected ray
// goes, in the status region under the picture (the canvas's description),
// in the page's language. It is written once a change has settled (no
// frame for SETTLE_MS), and at most once a second, so that a sweep or a
// slider's drag is not read out frame by frame, and again when the
// language changes. Its words and numbers are the program's: it says which
// texts tell its curve and which of the values its dialogue echoed fill
// them (in the console, or under the explorer's sliders once changed), and
// the two ray lines of its last frame cross at the strike point. The
// program's lines are read with its own texts in the language it spoke
// them in (texts.js's console texts), so nothing here depends on one
// language's words or knows the curves; the numbers are written with the
// page language's decimal separator.
'use strict';

(function () {
  const texts = window.conicsTexts;

  const SETTLE_MS = 300;
  const LEAST_GAP_MS = 1000;
  const DECIMALS = 2;
  // A ray line: "y = m * x + b" (also "- b"), "x = m * y + b", or "y = k".
  const SLOPED = /^([xy]) = (\S+) \* [xy] ([+-]) (\S+)$/;
  const LEVEL = /^y = (\S+)$/;

  const page = window.conicsPage;
  const region = document.getElementById('scene-description');

  // A console text as a pattern: its words as they are, each {n} one
  // value (no spaces), found anywhere in a line (a prompt may run into it).
  // Its values come out by their numbers: [{1}, {2}, ...], in whatever
  // order the text puts them.
  function readText(key, line, language) {
    const order = [];
    const source = texts.consoleText(key, language).split(/(\{\d+\})/).map(function (part) {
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

  // The dialogue's echo as it came (its lines before the first frame, each
  // with the language it was spoken in), and the last frame's two ray
  // lines.
  let dialogueEcho = [];
  let dialogueOver = false;
  let pair = [];
  page.onLine(function (line) {
    const prefix = texts.consoleText('ConsoleEquationPrefix');
    const at = line.indexOf(prefix);
    if (at >= 0) {
      pair.push(line.slice(at + prefix.length));
      if (pair.length > 2) pair.shift();
    } else if (!dialogueOver) {
      dialogueEcho.push({ line: line, language: texts.language });
    }
  });
  page.onDialogueEnd(function () { dialogueOver = true; });

  // The echo the scene was drawn with: the explorer's, once it has changed
  // the answers (it is written in the language spoken now), else the
  // dialogue's.
  function echo() {
    const explorer = document.getElementById('explore-echo');
    return explorer && explorer.textContent.trim() !== '' ?
      explorer.textContent.split('\n').map((line) => ({ line: line, language: texts.language })) :
      dialogueEcho;
  }

  // The value an echo text holds at its {place}, found in the echo's lines
  // (the last such line: a dialogue started again says it again).
  function echoed(lines, key, place) {
    for (const { line, language } of [...lines].reverse()) {
      const values = readText(key, line, language);
      if (values && values[place - 1] !== undefined) return values[place - 1];
    }
    return undefined;
  }

  // How the program tells this scene (its texts' keys and the echoed
  // values that fill them); none for no curve.
  function sceneWords() {
    const explorer = window.conicsExplorer;
    const state = explorer && explorer.state();
    return state ? state.scene : null;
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

  // A number as the page's language writes it: its decimal separator and
  // a minus sign, as the picture's labels have them.
  function localNumber(text) {
    return String(text).replace('.', texts.text('PageDecimalSeparator'))
      .replace(/^-/, '\u2212').replace(/e-/, 'e\u2212');
  }

  function number(value) {
    const rounded = Number(value.toFixed(DECIMALS));
    return localNumber(String(rounded === 0 ? 0 : rounded));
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
    const words = sceneWords();
    if (pair.length < 2 || !words) return texts.text('PageSceneNoCurve');
    const said = echo();
    const values = words.values.map(([key, place]) => echoed(said, key, place));
    if (values.some((v) => v === undefined)) return texts.text('PageSceneNoCurve');
    const curveText = texts.format(words.text, ...values.map(localNumber));
    const from = texts.text(words.from);
    const lines = pair.map(parseLine);
    const at = crossing(lines[0], lines[1]);
    const strike = at ?
      texts.format('PageSceneStrikesAt', from,
        texts.format('PageScenePoint', pointName(), number(at[0]), number(at[1]))) :
      texts.format('PageSceneStrikes', from);
    return `${curveText} ${strike} ${texts.text(words.goes)}`;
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
