// The explorer: once the dialogue is over and the scene drawn, a slider with
// its number field for each answer of the chosen curve, a sweep of the
// strike point ("Pokreni" / "Zaustavi", its speed, and "Trag", the trace of
// the earlier rays), the view's buttons, and the scene's link kept at the
// current answers and view. The page knows nothing of the curves: it asks
// the program (conicsAsk in explore.cpp), which tells it the questions of
// the chosen curve with their sliders' limits, the record, the echo, the
// sweep's range and the overlay's places, in JSON. Every change is new
// answers for the program's own dialogue: the program stores them by its
// rules and draws the frame itself; nothing here draws the scene. Its words
// are the page's (texts.js) and the program's (the questions' labels), and
// a change of language (language.js) draws the scene again with the same
// answers, so that the console's next lines, the echo and the labels are
// in it.
// Other parts of the page use it through window.conicsExplorer:
//   conicsExplorer.ask(request)      the program's answer, parsed
//   conicsExplorer.state()           the state after the last change
//   conicsExplorer.onState(listener) hears each new state
//   conicsExplorer.setAnswers({field: text, ...}) new answers, drawn
//   conicsExplorer.ended()           whether the program has ended
//   conicsExplorer.updateLink()      the link made again (a switch changed)
// State on <body>: data-explore (ready, ended), data-sweep (on, off),
// data-sweep-frames (frames the sweeps have drawn), data-program-frames
// (frames after the first that the program drew for its own reasons),
// data-last-sweep-frame-ms (when the last sweep frame was drawn).
'use strict';

(function () {
  const page = window.conicsPage;
  const words = window.conicsTexts;
  const Module = window.Module;
  const body = document.body;
  const panel = document.getElementById('explore');
  const rows = document.getElementById('explore-rows');
  const echo = document.getElementById('explore-echo');
  const sweepButton = document.getElementById('sweep-button');
  const sweepRange = document.getElementById('sweep-range');
  const speedSlider = document.getElementById('sweep-speed');
  const speedText = document.getElementById('sweep-speed-text');
  const traceSwitch = document.getElementById('trace-switch');
  const closerButton = document.getElementById('view-closer');
  const homeButton = document.getElementById('view-home');
  const query = new URLSearchParams(location.search);

  const RECENT_LINES = 200;  // console lines kept after the dialogue
  const SWEEP_STEPS = 180;   // steps of a fraction sweep from end to end
  const FULL_TURN = 360;     // degrees, the ellipse's sweep
  // A sweep keeps one frame in ten steps in the trace, so that its rays
  // stand apart (every 10 degrees of the ellipse's round); a slider keeps
  // every frame it draws. The program keeps only the latest rays.
  const TRACE_EVERY = 10;
  const FRACTION_DIGITS = 6; // significant digits of a swept fraction

  function ask(request) {
    const reply = JSON.parse(Module.ccall('conicsAsk', 'string', ['string'], [request]));
    if (reply && reply.error) throw new Error('conicsAsk: ' + reply.error);
    return reply;
  }

  let current = null;   // the program's state after the last change
  let questions = [];   // the chosen curve's, in the dialogue's order
  const texts = {};     // each answer's text, as the dialogue is given it
  const controls = {};  // field -> { slider, number, note } or { below, above }
  const labels = {};    // field -> its row's label
  const stateListeners = [];
  let ended = false;
  let changed = false;  // the answers have been changed here
  let drawing = false;  // a frame of ours is being drawn
  let sweepFrames = 0;

  // The dialogue's input for the current texts: the menu's number, then
  // the answers, those of one line joined by a space.
  function answersText() {
    let text = String(current.record.curveKind);
    let line = 0;
    for (const q of questions) {
      text += (q.line === line ? ' ' : '\n') + texts[q.field];
      line = q.line;
    }
    return text + '\n';
  }

  // --- the scene's link: the current answers, the view, and the sweep.
  function updateLink() {
    const link = document.getElementById('share-link');
    if (!current) return;
    const address = new URL(location.href);
    address.hash = '';
    // Any other parameter (a learning platform's) is kept.
    const parameters = new URLSearchParams(address.search);
    for (const name of ['answers', 'view', 'sweep', 'trace', 'speed', 'labels'])
      parameters.delete(name);
    // Until the first change, the answers as the dialogue was given them.
    parameters.set('answers', changed ? answersText() : page.answersText());
    const offset = current.view.offset;
    if (offset.some((v) => v !== 0)) parameters.set('view', offset.join(','));
    if (sweeping) parameters.set('sweep', '1');
    if (traceSwitch.checked) parameters.set('trace', '1');
    if (speedSlider.value !== speedSlider.defaultValue)
      parameters.set('speed', speedSlider.value);
    const labels = document.getElementById('labels-switch');
    if (labels && !labels.checked) parameters.set('labels', '0');
    // Spaces as %20, as the page has always written its links.
    address.search = '?' + parameters.toString().replace(/\+/g, '%20');
    link.href = address.href;
    link.textContent = address.href;
  }

  // --- a change: the answers to the program, then the controls show what
  // it stored.
  function show(state) {
    current = state;
    showStored();
    echo.textContent = state.echo.join('\n');
    closerButton.disabled = ended || !(state.view.offset[2] <= -1);
    homeButton.disabled = ended || state.view.offset.every((v) => v === 0);
    showSweepRange();
    updateLink();
    for (const listener of stateListeners) listener(state);
  }
  function apply({ keep = true, clear = false } = {}) {
    changed = true;
    drawing = true;
    let state;
    try {
      const options = (clear ? ' clear' : '') + (keep && traceSwitch.checked ? ' keep' : '');
      state = ask('answers' + options + '\n' + answersText());
    } finally {
      drawing = false;
    }
    show(state);
  }
  function askAndShow(request) {
    drawing = true;
    let state;
    try {
      state = ask(request);
    } finally {
      drawing = false;
    }
    show(state);
  }

  // A slider reaches its question's range and the stored value, wherever
  // it lies; the fraction's also the sweep's range while a sweep runs. The
  // range follows the scene both ways.
  function sliderRange(q) {
    let least = q.least;
    let most = q.most;
    if (Number.isFinite(q.value)) {
      least = Math.min(least, Math.floor(q.value));
      most = Math.max(most, Math.ceil(q.value));
    }
    if (sweeping && current.sweep && current.sweep.field === q.field)
      most = Math.max(most, Math.ceil(current.sweep.most));
    return [least, most];
  }

  function showStored() {
    for (const q of current.questions) {
      const control = controls[q.field];
      if (!control) continue;
      if (q.kind === 'side') {
        control.below.checked = q.value === -1;
        control.above.checked = q.value !== -1;
        continue;
      }
      const [least, most] = sliderRange(q);
      control.slider.min = String(least);
      control.slider.max = String(most);
      if (Number.isFinite(q.value)) control.slider.value = String(q.value);
    }
  }

  function showSweepRange() {
    const sweep = current.sweep;
    if (!sweep) return;
    sweepRange.textContent = sweep.turns ? `0 – ${sweep.most}°` :
      `0 – ${fractionText(sweep.most)}` +
      (sweep.bothSides ? ' ' + words.text('PageSweepBothSides') : '');
  }

  function decimalsOf(step) {
    const text = String(step);
    return text.includes('.') ? text.length - text.indexOf('.') - 1 : 0;
  }

  // A typed number as the dialogue is to be given it: a decimal comma
  // between digits becomes a point. Null when it is not one number the
  // dialogue reads whole (then the scene stays as it is).
  const DECIMAL_COMMA = /(\d),(\d)/;
  function readable(typed) {
    const text = typed.trim().replace(DECIMAL_COMMA, '$1.$2');
    return ask('reads\n' + text).whole ? text : null;
  }

  function buildRow(q) {
    const line = document.createElement('div');
    line.className = 'explore-row';
    const id = 'explore-' + q.field;
    const label = document.createElement('label');
    label.textContent = q.label;
    line.appendChild(label);
    labels[q.field] = label;
    if (q.kind === 'side') {
      // The dialogue's side: -1 below the axis, anything else above.
      label.id = id;
      const group = document.createElement('span');
      group.setAttribute('role', 'radiogroup');
      group.setAttribute('aria-labelledby', id);
      const option = (value, text) => {
        const wrap = document.createElement('label');
        const radio = document.createElement('input');
        radio.type = 'radio';
        radio.name = id;
        radio.value = value;
        radio.dataset.field = q.field;
        wrap.appendChild(radio);
        const said = document.createElement('span');
        said.textContent = text;
        said.dataset.choice = value;
        wrap.append(' ', said);
        group.appendChild(wrap);
        radio.addEventListener('change', function () {
          texts[q.field] = value;
          apply();
        });
        return radio;
      };
      const [above, below] = q.choices.map((choice) => option(choice.value, choice.label));
      line.appendChild(group);
      controls[q.field] = { above, below };
      return line;
    }
    label.htmlFor = id;
    const slider = document.createElement('input');
    slider.type = 'range';
    slider.dataset.field = q.field;
    slider.setAttribute('aria-label', q.label);
    slider.step = String(q.step);
    const number = document.createElement('input');
    number.type = 'text';
    number.id = id;
    number.inputMode = 'decimal';
    number.autocomplete = 'off';
    number.spellcheck = false;
    number.dataset.field = q.field;
    number.value = texts[q.field];
    const note = document.createElement('span');
    note.className = 'explore-field-note';
    note.id = id + '-note';
    note.hidden = true;
    number.setAttribute('aria-describedby', note.id);
    const decimals = decimalsOf(q.step);
    const refuse = (refused) => {
      number.classList.toggle('refused', refused);
      number.setAttribute('aria-invalid', String(refused));
      note.hidden = !refused;
      if (refused) {
        words.show(note, 'PageFieldNotNumber');
      } else {
        delete note.dataset.text;
        note.textContent = '';
      }
    };
    slider.addEventListener('input', function () {
      texts[q.field] = Number(slider.value).toFixed(decimals);
      number.value = texts[q.field];
      refuse(false);
      apply({ clear: q.parameter });
    });
    // Typed: sent when it is one number (a decimal comma taken for a
    // point), as the dialogue would read it; the slider then shows what it
    // stored. Anything else is refused, and the scene stays.
    const send = function () {
      const text = readable(number.value);
      refuse(text === null);
      if (text === null || text === texts[q.field]) return;
      texts[q.field] = text;
      apply({ clear: q.parameter });
    };
    number.addEventListener('change', send);
    number.addEventListener('keydown', function (event) {
      if (event.key === 'Enter') send();
    });
    line.appendChild(slider);
    line.appendChild(number);
    line.appendChild(note);
    controls[q.field] = { slider, number, note };
    return line;
  }

  function buildPanel() {
    const state = ask('state');
    if (!state.questions.length) return false;
    current = state;
    questions = state.questions;
    for (const q of questions) texts[q.field] = q.text;
    for (const q of questions) if (q.shown) rows.appendChild(buildRow(q));
    panel.hidden = false;
    body.dataset.explore = 'ready';
    show(state);
    return true;
  }

  // New answers from elsewhere on the page (a drag, the arrow keys): the
  // fields show them as if typed.
  function setAnswers(answers, { keep = true } = {}) {
    if (ended || !current) return;
    let same = true;
    for (const [field, text] of Object.entries(answers)) {
      if (texts[field] !== text) same = false;
      texts[field] = text;
      if (controls[field] && controls[field].number) controls[field].number.value = text;
    }
    if (!same) apply({ keep });
  }

  // --- the sweep: the strike point moves by whole steps at `speed` steps
  // a second, one frame whenever it has moved. The ellipse's angle goes
  // round; the hyperbola's fraction from below the axis to above and back,
  // the parabola's from 0 and back, each within the range the program
  // gives (the part of the view the strike point stays in).
  let sweeping = false;
  let position = 0;    // the sweep's step
  let direction = 1;
  let carried = 0;     // steps due, not yet taken
  let lastTime = 0;
  let frameRequest = 0;

  const fractionText = (value) => String(Number(value.toPrecision(FRACTION_DIGITS)));
  function sweepStart() {
    const sweep = current.sweep;
    const record = current.record;
    if (sweep.turns) {
      position = record[sweep.field];
    } else {
      const at = Math.min(SWEEP_STEPS, Math.round((record[sweep.field] / sweep.most) * SWEEP_STEPS));
      position = sweep.bothSides && record.raySide === -1 ? -at : at;
    }
  }
  function sweepStep(steps) {
    const sweep = current.sweep;
    const before = Math.floor(position / TRACE_EVERY);
    const answers = {};
    if (sweep.turns) {
      position = (position + steps) % FULL_TURN;
      answers[sweep.field] = String(position);
    } else {
      const low = sweep.bothSides ? -SWEEP_STEPS : 0;
      for (let n = 0; n < steps; ++n) {
        if (position + direction > SWEEP_STEPS || position + direction < low)
          direction = -direction;
        position += direction;
      }
      answers[sweep.field] = fractionText((Math.abs(position) / SWEEP_STEPS) * sweep.most);
      if (sweep.bothSides) answers.raySide = position < 0 ? '-1' : '1';
    }
    for (const [field, text] of Object.entries(answers)) {
      texts[field] = text;
      if (controls[field] && controls[field].number) controls[field].number.value = text;
    }
    apply({ keep: Math.floor(position / TRACE_EVERY) !== before });
    ++sweepFrames;
    body.dataset.sweepFrames = String(sweepFrames);
    body.dataset.lastSweepFrameMs = String(performance.now());
  }
  function tick(now) {
    frameRequest = 0;
    if (!sweeping || ended) return;
    carried += (Number(speedSlider.value) * (now - lastTime)) / 1000;
    lastTime = now;
    const steps = Math.floor(carried);
    if (steps > 0) {
      carried -= steps;
      sweepStep(steps);
    }
    if (sweeping && !ended) frameRequest = requestAnimationFrame(tick);
  }
  function setSweeping(on) {
    if (on === sweeping || (on && (ended || !current || !current.sweep))) return;
    sweeping = on;
    words.show(sweepButton, on ? 'PageSweepStop' : 'PageSweepStart');
    sweepButton.setAttribute('aria-pressed', String(on));
    body.dataset.sweep = on ? 'on' : 'off';
    if (on) {
      sweepStart();
      carried = 0;
      lastTime = performance.now();
      frameRequest = requestAnimationFrame(tick);
    } else if (frameRequest) {
      cancelAnimationFrame(frameRequest);
      frameRequest = 0;
    }
    showStored();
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
  traceSwitch.addEventListener('change', function () {
    askAndShow('trace ' + (traceSwitch.checked ? 'on' : 'off'));
  });

  // --- the view: one step of e undone, and the view the dialogue left.
  closerButton.addEventListener('click', function () { askAndShow('view closer'); });
  homeButton.addEventListener('click', function () { askAndShow('view home'); });
  // The link's view: three numbers, the offset from the view the dialogue
  // left, in model units.
  function linkView() {
    const parts = (query.get('view') || '').split(',').map(Number);
    return parts.length === 3 && parts.every(Number.isFinite) && parts.some((v) => v !== 0) ?
      parts : null;
  }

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

  // --- another language (language.js): the scene drawn again with the same
  // answers, so that the console's next lines, the echo, the overlay's
  // names and the rows' labels come in it. The answers count as changed
  // only if they were before.
  page.onLanguage(function () {
    if (!current || ended) return;
    const wasChanged = changed;
    apply({ keep: false });
    changed = wasChanged;
    for (const q of current.questions) {
      if (!labels[q.field]) continue;
      labels[q.field].textContent = q.label;
      const control = controls[q.field];
      if (control.slider) control.slider.setAttribute('aria-label', q.label);
      for (const choice of q.choices || [])
        for (const said of labels[q.field].parentNode.querySelectorAll(
          `[data-choice="${choice.value}"]`)) said.textContent = choice.label;
    }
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
        if (traceSwitch.checked) askAndShow('trace on');
        const view = linkView();
        if (view) askAndShow('view offset ' + view.join(' '));
        if (query.get('sweep') === '1') setSweeping(true);
      }
      return;
    }
    // A frame of the program's own (a pan key's, or a reshape's): the
    // view may have moved, and the overlay and link with it.
    if (!drawing) {
      ++programFrames;
      body.dataset.programFrames = String(programFrames);
      if (current && !ended) show(ask('state'));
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

  window.conicsExplorer = {
    ask: ask,
    state: function () { return current; },
    onState: function (listener) { stateListeners.push(listener); },
    setAnswers: setAnswers,
    ended: function () { return ended; },
    sweeping: function () { return sweeping; },
    updateLink: updateLink,
  };
})();
