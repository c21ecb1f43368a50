// The scene in words, for a screen reader and for anyone: the curve, its
// foci, the point where the ray strikes it and where the reflected ray
// goes, in the status region under the picture (the canvas's description).
// It is written once a change has settled (no frame for SETTLE_MS), and at
// most once a second, so that a sweep or a slider's drag is not read out
// frame by frame. Its numbers are the program's: the values its dialogue
// echoed (in the console, or under the explorer's sliders once changed)
// and the two ray lines of its last frame, whose crossing is the strike
// point.
'use strict';

(function () {
  const texts = window.conicsTexts;

  const SETTLE_MS = 300;
  const LEAST_GAP_MS = 1000;
  const DECIMALS = 2;
  // The program's console lines this reads.
  const EQUATION = 'Jednacina zraka --- ';
  const SEMI_AXES = /Vrednosti poluprecnika: (\S+) i (\S+)/;
  const FOCI = /('?)Zize: (\S+) i (\S+)/;
  const PARAMETER = /Parametar P je: (\S+)/;
  const FOCUS = /Ziza: (\S+)/;
  // A ray line: "y = m * x + b" (also "- b"), "x = m * y + b", or "y = k".
  const SLOPED = /^([xy]) = (\S+) \* [xy] ([+-]) (\S+)$/;
  const LEVEL = /^y = (\S+)$/;

  const page = window.conicsPage;
  const canvas = document.getElementById('canvas');
  const region = document.getElementById('scene-description');
  canvas.setAttribute('aria-label', texts.text('PageCanvasLabel'));

  let dialogueEcho = '';
  let dialogueOver = false;
  let pair = [];
  page.onLine(function (line) {
    const at = line.indexOf(EQUATION);
    if (at >= 0) {
      pair.push(line.slice(at + EQUATION.length));
      if (pair.length > 2) pair.shift();
    } else if (!dialogueOver) {
      dialogueEcho += line + '\n';
    }
  });
  page.onDialogueEnd(function () { dialogueOver = true; });

  // The echo of the answers the scene was drawn with: the explorer's,
  // once it has changed them, else the dialogue's.
  function echo() {
    const explorer = document.getElementById('explore-echo');
    return explorer && explorer.textContent.trim() !== '' ? explorer.textContent : dialogueEcho;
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

  function describe() {
    const said = echo();
    const foci = FOCI.exec(said);
    const semiAxes = SEMI_AXES.exec(said);
    const parameter = PARAMETER.exec(said);
    const focus = FOCUS.exec(said);
    if (pair.length < 2) return texts.text('PageSceneNoCurve');
    const lines = pair.map(parseLine);
    const at = crossing(lines[0], lines[1]);
    const point = at ? `(${number(at[0])}, ${number(at[1])})` : '';
    let curve, from, goes;
    if (foci && semiAxes) {
      const hyperbola = foci[1] === "'";
      curve = texts.format(hyperbola ? 'PageSceneHyperbola' : 'PageSceneEllipse',
        semiAxes[1], semiAxes[2], foci[3], foci[2]);
      from = texts.text('PageSceneFromF1');
      goes = texts.text(hyperbola ? 'PageSceneAwayFromF2' : 'PageSceneThroughF2');
    } else if (parameter && focus) {
      curve = texts.format('PageSceneParabola', parameter[1], focus[1]);
      from = texts.text('PageSceneFromF');
      goes = texts.text('PageSceneAlongAxis');
    } else {
      return texts.text('PageSceneNoCurve');
    }
    const strike = at ? texts.format('PageSceneStrikesAt', from, point)
      : texts.format('PageSceneStrikes', from);
    return `${curve} ${strike} ${goes}`;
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
  page.onFrame(function () {
    if (!dialogueOver) return;
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(show, SETTLE_MS);
  });
})();
