// The explorer: once the dialogue is over and the scene drawn, a slider with
// its number field for each answer of the chosen curve, a sweep of the
// strike point ("Pokreni" / "Zaustavi", its speed, and "Trag", the faint
// trace of the earlier frames), and the scene's link kept at the current
// answers. Every change is new answers for the program's own dialogue
// (conicsExplore in explore.cpp): the program stores them by its rules and
// draws the frame itself; nothing here draws the scene. Its words are the
// page's (texts.js), and a change of language draws the scene again with
// the same answers, so that the console's next lines are in it.
// State on <body>: data-explore (ready, ended), data-sweep (on, off),
// data-sweep-frames (frames the sweeps have drawn), data-program-frames
// (frames after the first that the program drew for its own reasons).
'use strict';

(function () {
  const page = window.conicsPage;
  const words = window.conicsTexts;
  const Module = window.Module;
  const body = document.body;
  const canvas = document.getElementById('canvas');
  const panel = document.getElementById('explore');
  const rows = document.getElementById('explore-rows');
  const echo = document.getElementById('explore-echo');
  const sweepButton = document.getElementById('sweep-button');
  const speedSlider = document.getElementById('sweep-speed');
  const speedText = document.getElementById('sweep-speed-text');
  const traceSwitch = document.getElementById('trace-switch');
  const query = new URLSearchParams(location.search);

  const RECENT_LINES = 200;  // console lines kept after the dialogue
  const SWEEP_STEPS = 180;   // steps of a fraction sweep from end to end
  const FULL_TURN = 360;     // degrees, the ellipse's sweep
  // The strike point stays inside this many model units of the origin:
  // the camera sees 50 * tan 30 = 28.9 units each way; a margin of 10%.
  const VIEW_REACH = 0.9 * 50 * Math.tan(Math.PI / 6);
  // The trace keeps the pixels of the rays' colour (src/colours.h: red for
  // the ellipse, green for the hyperbola, olive for the parabola) at half of
  // their brightness; the curve, tangent and axes stay out of it.
  const RAY_COLOURS = { 1: [255, 0, 0], 2: [0, 255, 0], 3: [128, 128, 0] };
  const RAY_TOLERANCE = 8; // per channel
  const TRACE_SHARE = 0.5;
  // A sweep keeps one frame in ten steps in the trace, so that its rays
  // stand apart (every 10 degrees of the ellipse's round); a slider keeps
  // every frame it draws.
  const TRACE_EVERY = 10;

  // The record's fields, in SceneParameters' order (scene_parameters.h).
  const FIELD = { curveKind: 0, ellipseA: 1, ellipseB: 2, hyperbolaA: 3,
    hyperbolaB: 4, parabolaP: 5, rayAngle: 6, rayFraction: 7, raySide: 8,
    panX: 9, panY: 10, panZ: 11 };
  const INTEGER_FIELDS = ['curveKind', 'raySide'];
  function record() {
    const at = Module.ccall('conicsScene', 'number', [], []) >> 2;
    const values = {};
    for (const [name, index] of Object.entries(FIELD)) {
      values[name] = INTEGER_FIELDS.includes(name) ?
        Module.HEAP32[at + index] : Module.HEAPF32[at + index];
    }
    return values;
  }
  const answerText = (value) =>
    Module.ccall('conicsAnswerText', 'string', ['number'], [value]);

  // The answers of each curve, in the dialogue's order, each labelled by
  // its text's key. A row is a slider with its number field; `parameter`
  // rows are the curve's own (a change clears the trace), the others place
  // the strike point.
  const CURVES = {
    1: { rows: [
      { field: 'ellipseA', label: 'PageRowSemiAxisA', min: 0, max: 25, step: 0.1, parameter: true },
      { field: 'ellipseB', label: 'PageRowSemiAxisB', min: 0, max: 25, step: 0.1, parameter: true },
      { field: 'rayAngle', label: 'PageRowAngle', min: 0, max: 359, step: 1 },
    ], answers: (t) => `1\n${t.ellipseA} ${t.ellipseB}\n${t.rayAngle}\n` },
    2: { rows: [
      { field: 'hyperbolaA', label: 'PageRowSemiAxisA', min: 0, max: 25, step: 0.1, parameter: true },
      { field: 'hyperbolaB', label: 'PageRowSemiAxisB', min: 0, max: 25, step: 0.1, parameter: true },
      { field: 'rayFraction', label: 'PageRowFraction', min: 0, max: 2, step: 0.001 },
      { field: 'raySide', label: 'PageRowSide', side: true },
    ], answers: (t) =>
      `2\n${t.hyperbolaA} ${t.hyperbolaB}\n${t.rayFraction}\n${t.raySide}\n` },
    3: { rows: [
      { field: 'parabolaP', label: 'PageRowParameterP', min: -25, max: 25, step: 0.1, parameter: true },
      { field: 'rayFraction', label: 'PageRowFraction', min: 0, max: 2, step: 0.001 },
    ], answers: (t) => `3\n${t.parabolaP}\n${t.rayFraction}\n${t.raySide}\n` },
  };

  let curve = null;     // CURVES[curveKind] once the panel is up
  const texts = {};     // each answer's text, as the dialogue is given it
  const controls = {};  // field -> { slider, number } or { below, above }
  let ended = false;
  let changed = false;  // the answers have been changed here
  let drawing = false;  // a frame of ours is being drawn
  let sweepFrames = 0;

  // --- the trace: a canvas over the program's, lightening it, that keeps
  // the rays of each frame of ours, faint (the brightest of all frames).
  const frame = document.createElement('div');
  frame.id = 'canvas-frame';
  canvas.parentNode.insertBefore(frame, canvas);
  frame.appendChild(canvas);
  const trace = document.createElement('canvas');
  trace.id = 'trace';
  trace.width = canvas.width;
  trace.height = canvas.height;
  trace.setAttribute('aria-hidden', 'true');
  frame.appendChild(trace);
  const traceContext = trace.getContext('2d');
  const shade = document.createElement('canvas');
  shade.width = canvas.width;
  shade.height = canvas.height;
  const shadeContext = shade.getContext('2d', { willReadFrequently: true });

  function clearTrace() {
    traceContext.clearRect(0, 0, trace.width, trace.height);
  }
  // Called right after a frame, while its picture is still in the canvas.
  function keepInTrace(curveKind) {
    const ray = RAY_COLOURS[curveKind];
    const faint = ray.map((channel) => Math.round(channel * TRACE_SHARE));
    shadeContext.globalCompositeOperation = 'copy';
    shadeContext.drawImage(canvas, 0, 0);
    const image = shadeContext.getImageData(0, 0, shade.width, shade.height);
    const pixels = image.data;
    for (let i = 0; i < pixels.length; i += 4) {
      if (Math.abs(pixels[i] - ray[0]) <= RAY_TOLERANCE &&
          Math.abs(pixels[i + 1] - ray[1]) <= RAY_TOLERANCE &&
          Math.abs(pixels[i + 2] - ray[2]) <= RAY_TOLERANCE) {
        pixels[i] = faint[0];
        pixels[i + 1] = faint[1];
        pixels[i + 2] = faint[2];
        pixels[i + 3] = 255;
      } else {
        pixels[i + 3] = 0;
      }
    }
    shadeContext.putImageData(image, 0, 0);
    traceContext.globalCompositeOperation = 'lighten';
    traceContext.drawImage(shade, 0, 0);
  }
  traceSwitch.addEventListener('change', function () {
    if (!traceSwitch.checked) clearTrace();
    updateLink();
  });

  // --- the scene's link: the current answers, and the sweep if it runs.
  function updateLink() {
    const link = document.getElementById('share-link');
    if (!curve) return;
    const address = new URL(location.href);
    address.hash = '';
    // Any other parameter (a learning platform's) is kept.
    const parameters = new URLSearchParams(address.search);
    for (const name of ['answers', 'sweep', 'trace', 'speed']) parameters.delete(name);
    // Until the first change, the answers as the dialogue was given them.
    parameters.set('answers', changed ? curve.answers(texts) : page.answersText());
    if (sweeping) parameters.set('sweep', '1');
    if (traceSwitch.checked) parameters.set('trace', '1');
    if (speedSlider.value !== speedSlider.defaultValue)
      parameters.set('speed', speedSlider.value);
    // Spaces as %20, as the page has always written its links.
    address.search = '?' + parameters.toString().replace(/\+/g, '%20');
    link.href = address.href;
    link.textContent = address.href;
  }

  // --- a change: the answers to the program, then the controls show what
  // it stored.
  // The lines of the dialogue's echo (its values, not its prompts), found
  // by their texts in the language the program speaks: each text's words
  // up to its first value, then the rest of its line.
  const ECHO_KEYS = ['ConsoleAxesEcho', 'ConsoleEllipseFociEcho', 'ConsoleHyperbolaFociEcho',
    'ConsoleParabolaEcho', 'ConsoleParabolaFocusEcho'];
  function echoLines(said) {
    const starts = ECHO_KEYS.map((key) => words.consoleText(key).split('{')[0])
      .sort((a, b) => b.length - a.length)
      .map((start) => start.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
    return said.match(new RegExp(`(${starts.join('|')})[^\\n]*`, 'g')) || [];
  }
  function apply(traced = true) {
    changed = true;
    drawing = true;
    let said;
    try {
      said = Module.ccall('conicsExplore', 'string', ['string'],
        [curve.answers(texts)]);
    } finally {
      drawing = false;
    }
    if (traceSwitch.checked && traced) keepInTrace(record().curveKind);
    echo.textContent = echoLines(said).join('\n');
    showStored();
    updateLink();
  }

  function showStored() {
    const stored = record();
    for (const row of curve.rows) {
      const control = controls[row.field];
      if (row.side) {
        control.below.checked = stored.raySide === -1;
        control.above.checked = stored.raySide !== -1;
      } else {
        // The fraction's slider reaches as far as the sweep goes.
        if (row.field === 'rayFraction') {
          const reach = Math.ceil(fractionReach(stored));
          if (reach > Number(control.slider.max)) control.slider.max = String(reach);
        }
        control.slider.value = String(stored[row.field]);
      }
    }
  }

  function decimalsOf(step) {
    const text = String(step);
    return text.includes('.') ? text.length - text.indexOf('.') - 1 : 0;
  }

  function buildRow(row) {
    const line = document.createElement('div');
    line.className = 'explore-row';
    const id = 'explore-' + row.field;
    const label = document.createElement('label');
    words.show(label, row.label);
    line.appendChild(label);
    if (row.side) {
      // The dialogue's side: -1 below the axis, anything else above.
      label.id = id;
      const group = document.createElement('span');
      group.setAttribute('role', 'radiogroup');
      group.setAttribute('aria-labelledby', id);
      const option = (value, key) => {
        const wrap = document.createElement('label');
        const radio = document.createElement('input');
        radio.type = 'radio';
        radio.name = id;
        radio.value = value;
        radio.dataset.field = row.field;
        wrap.appendChild(radio);
        const said = document.createElement('span');
        words.show(said, key);
        wrap.append(' ', said);
        group.appendChild(wrap);
        radio.addEventListener('change', function () {
          texts[row.field] = value;
          apply();
        });
        return radio;
      };
      const above = option('1', 'PageSideAbove');
      const below = option('-1', 'PageSideBelow');
      line.appendChild(group);
      controls[row.field] = { above, below };
      return line;
    }
    label.htmlFor = id;
    const slider = document.createElement('input');
    slider.type = 'range';
    slider.dataset.field = row.field;
    slider.dataset.textAriaLabel = row.label;
    slider.setAttribute('aria-label', words.text(row.label));
    const number = document.createElement('input');
    number.type = 'text';
    number.id = id;
    number.inputMode = 'decimal';
    number.autocomplete = 'off';
    number.spellcheck = false;
    number.dataset.field = row.field;
    // The slider reaches the answered value, wherever it lies.
    const value = Number(texts[row.field]);
    slider.min = String(Math.min(row.min, Number.isFinite(value) ? Math.floor(value) : row.min));
    slider.max = String(Math.max(row.max, Number.isFinite(value) ? Math.ceil(value) : row.max));
    slider.step = String(row.step);
    number.value = texts[row.field];
    const decimals = decimalsOf(row.step);
    slider.addEventListener('input', function () {
      texts[row.field] = Number(slider.value).toFixed(decimals);
      number.value = texts[row.field];
      number.classList.remove('refused');
      if (row.parameter) clearTrace();
      apply();
    });
    // Typed: sent as typed when it is one answer (no spaces), as the
    // dialogue would read it; the slider then shows what it stored.
    const send = function () {
      const typed = number.value.trim();
      if (typed === '' || /\s/.test(typed)) {
        number.classList.add('refused');
        return;
      }
      number.classList.remove('refused');
      if (typed === texts[row.field]) return;
      texts[row.field] = typed;
      if (row.parameter) clearTrace();
      apply();
    };
    number.addEventListener('change', send);
    number.addEventListener('keydown', function (event) {
      if (event.key === 'Enter') send();
    });
    line.appendChild(slider);
    line.appendChild(number);
    controls[row.field] = { slider, number };
    return line;
  }

  function buildPanel() {
    const stored = record();
    curve = CURVES[stored.curveKind] || null;
    if (!curve) return false;
    for (const name of Object.keys(FIELD))
      texts[name] = INTEGER_FIELDS.includes(name) ? String(stored[name]) : answerText(stored[name]);
    for (const row of curve.rows) rows.appendChild(buildRow(row));
    showStored();
    panel.hidden = false;
    body.dataset.explore = 'ready';
    return true;
  }

  // --- the sweep: the strike point moves by whole steps at `speed` steps
  // a second, one frame whenever it has moved. The ellipse's angle goes
  // round 0..359; the hyperbola's fraction from below the axis to above and
  // back, the parabola's from 0 and back, each within the view.
  let sweeping = false;
  let position = 0;    // the sweep's step
  let direction = 1;
  let carried = 0;     // steps due, not yet taken
  let lastTime = 0;

  // The largest fraction that keeps the strike point within VIEW_REACH of
  // the origin; 1 where no fraction does (the curve lies out of view).
  function fractionReach(stored) {
    let reach;
    if (stored.curveKind === 2) {
      const a = Math.abs(stored.hyperbolaA);
      const b = Math.abs(stored.hyperbolaB);
      const c = Math.hypot(a, b);
      const inside = (VIEW_REACH * VIEW_REACH) / (a * a) - 1;
      reach = Math.min(VIEW_REACH / c, inside > 0 ? (b / c) * Math.sqrt(inside) : 0);
    } else {
      const p = Math.abs(stored.parabolaP);
      reach = Math.min((2 * VIEW_REACH) / p, (VIEW_REACH * VIEW_REACH) / (p * p));
    }
    return Number.isFinite(reach) && reach > 0 ? reach : 1;
  }

  const fractionText = (value) => String(Number(value.toPrecision(6)));
  function sweepStart() {
    const stored = record();
    if (stored.curveKind === 1) {
      position = stored.rayAngle;
    } else {
      const reach = fractionReach(stored);
      const at = Math.min(SWEEP_STEPS, Math.round((stored.rayFraction / reach) * SWEEP_STEPS));
      position = stored.curveKind === 2 && stored.raySide === -1 ? -at : at;
    }
  }
  function sweepStep(steps) {
    const stored = record();
    const before = Math.floor(position / TRACE_EVERY);
    if (stored.curveKind === 1) {
      position = (position + steps) % FULL_TURN;
      texts.rayAngle = String(position);
    } else {
      const low = stored.curveKind === 2 ? -SWEEP_STEPS : 0;
      for (let n = 0; n < steps; ++n) {
        if (position + direction > SWEEP_STEPS || position + direction < low)
          direction = -direction;
        position += direction;
      }
      const reach = fractionReach(stored);
      texts.rayFraction = fractionText((Math.abs(position) / SWEEP_STEPS) * reach);
      if (stored.curveKind === 2) texts.raySide = position < 0 ? '-1' : '1';
      controls.rayFraction.number.value = texts.rayFraction;
    }
    if (controls.rayAngle) controls.rayAngle.number.value = texts.rayAngle;
    apply(Math.floor(position / TRACE_EVERY) !== before);
    ++sweepFrames;
    body.dataset.sweepFrames = String(sweepFrames);
  }
  function tick(now) {
    if (!sweeping || ended) return;
    carried += (Number(speedSlider.value) * (now - lastTime)) / 1000;
    lastTime = now;
    const steps = Math.floor(carried);
    if (steps > 0) {
      carried -= steps;
      sweepStep(steps);
    }
    requestAnimationFrame(tick);
  }
  function setSweeping(on) {
    if (on === sweeping || (on && ended)) return;
    sweeping = on;
    words.show(sweepButton, on ? 'PageSweepStop' : 'PageSweepStart');
    sweepButton.setAttribute('aria-pressed', String(on));
    body.dataset.sweep = on ? 'on' : 'off';
    if (on) {
      sweepStart();
      carried = 0;
      lastTime = performance.now();
      requestAnimationFrame(tick);
    }
    updateLink();
  }
  sweepButton.addEventListener('click', function () { setSweeping(!sweeping); });
  speedSlider.addEventListener('input', function () {
    speedText.textContent = speedSlider.value;
    updateLink();
  });
  const askedSpeed = Number(query.get('speed'));
  if (Number.isInteger(askedSpeed) && askedSpeed >= Number(speedSlider.min) &&
      askedSpeed <= Number(speedSlider.max))
    speedSlider.value = String(askedSpeed);
  speedText.textContent = speedSlider.value;
  if (query.get('trace') === '1') traceSwitch.checked = true;

  // --- keys: the program's letters pressed on the panel's buttons, sliders
  // and switches go to the program, as on the canvas (the number fields
  // keep theirs: 1e5 is a number).
  const PROGRAM_KEYS = /^[adswqeADSWQE]$/;
  panel.addEventListener('keydown', function (event) {
    const target = event.target;
    if (target.type === 'text' || !PROGRAM_KEYS.test(event.key) ||
        event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    page.sendKey(event.key);
  });

  // --- another language (language.js): the scene again with the same
  // answers, so that the console's next lines and the echo are in it. The
  // answers count as changed only if they were before.
  page.onLanguage(function () {
    if (!curve || ended) return;
    const wasChanged = changed;
    apply(false);
    changed = wasChanged;
    updateLink();
  });

  // --- the page's hooks for its panels (start.js), and the end.
  page.onDialogueEnd(function () {
    page.keepRecentLines(RECENT_LINES);
  });
  let panelUp = false;
  let programFrames = 0;
  page.onFrame(function () {
    if (!panelUp) {
      panelUp = true;
      if (buildPanel()) {
        updateLink();
        if (query.get('sweep') === '1') setSweeping(true);
      }
      return;
    }
    // A frame of the program's own (a pan key's, or a reshape's) with a
    // step set has moved the picture: the trace no longer fits it.
    if (!drawing) {
      ++programFrames;
      body.dataset.programFrames = String(programFrames);
      const stored = record();
      if (stored.panX !== 0 || stored.panY !== 0 || stored.panZ !== 0) clearTrace();
    }
  });
  // The program's end (q, or an abort): no more changes.
  function wrap(name, after) {
    const before = Module[name];
    Module[name] = function () {
      const result = before ? before.apply(this, arguments) : undefined;
      after.apply(this, arguments);
      return result;
    };
  }
  function end() {
    ended = true;
    setSweeping(false);
    body.dataset.explore = 'ended';
    for (const input of panel.querySelectorAll('input, button')) input.disabled = true;
  }
  wrap('onExit', end);
  wrap('onAbort', end);
})();
