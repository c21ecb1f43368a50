// The strike point under the student's hand: with a mouse, a finger or a
// pen, the point is taken by its handle and moved along the curve; it goes
// to the curve's point nearest the pointer, as the program finds it (the
// ellipse's whole degrees, the hyperbola's fraction with its side, the
// parabola's fraction). On the focused canvas the arrow keys move it one
// step: a degree, or one step of the sweep's range of the fraction. Each
// move is new answers through the explorer, as a slider's are; at most one
// a frame.
// State on <body>: data-drag (on while the point is held), data-drag-moves
// (moves the drags have drawn).
'use strict';

(function () {
  const explorer = window.conicsExplorer;
  const body = document.body;
  const canvas = document.getElementById('canvas');
  const frame = document.getElementById('canvas-frame');
  const SVG = 'http://www.w3.org/2000/svg';
  const HANDLE_RADIUS = 22;   // pixels of the drawing buffer: a fingertip
  const SWEEP_STEPS = 180;    // as the sweep's: the fraction's range in steps
  const FULL_TURN = 360;
  const FRACTION_DIGITS = 6;

  // The handle: a clear disc over the strike point that takes the pointer
  // (the rest of the canvas keeps its clicks and a finger's scrolling).
  const layer = document.createElementNS(SVG, 'svg');
  layer.id = 'drag-layer';
  layer.setAttribute('viewBox', `0 0 ${canvas.width} ${canvas.height}`);
  layer.setAttribute('aria-hidden', 'true');
  layer.setAttribute('focusable', 'false');
  const handle = document.createElementNS(SVG, 'circle');
  handle.id = 'drag-handle';
  handle.setAttribute('r', String(HANDLE_RADIUS));
  layer.appendChild(handle);
  frame.appendChild(layer);

  function placeHandle(state) {
    const at = state.overlay.drawn ? state.overlay.strike.at : null;
    const shown = at && Number.isFinite(at[0]) && Number.isFinite(at[1]) && !explorer.ended();
    handle.style.display = shown ? '' : 'none';
    if (shown) {
      handle.setAttribute('cx', String(at[0]));
      handle.setAttribute('cy', String(at[1]));
    }
  }
  explorer.onState(placeHandle);

  // A pointer's place in the drawing buffer's pixels, the canvas shown at
  // any size.
  function bufferPoint(event) {
    const box = canvas.getBoundingClientRect();
    return [(event.clientX - box.left) * (canvas.width / box.width),
      (event.clientY - box.top) * (canvas.height / box.height)];
  }

  let held = null;     // the pointer holding the point
  let pending = null;  // its latest place, not yet drawn
  let moves = 0;
  function moveTo(point) {
    if (explorer.ended()) return;
    const nearest = explorer.ask(`nearest ${point[0]} ${point[1]}`);
    if (!nearest) return;
    explorer.setAnswers(nearest.answers);
    ++moves;
    body.dataset.dragMoves = String(moves);
  }
  function drawPending() {
    const point = pending;
    pending = null;
    if (point) moveTo(point);
  }

  handle.addEventListener('pointerdown', function (event) {
    if (event.button !== 0 || explorer.ended()) return;
    event.preventDefault();
    held = event.pointerId;
    handle.setPointerCapture(event.pointerId);
    body.dataset.drag = 'on';
    canvas.focus({ preventScroll: true });
  });
  handle.addEventListener('pointermove', function (event) {
    if (event.pointerId !== held) return;
    if (pending === null) requestAnimationFrame(drawPending);
    pending = bufferPoint(event);
  });
  function release(event) {
    if (event.pointerId !== held) return;
    held = null;
    if (pending) drawPending();
    body.dataset.drag = 'off';
  }
  handle.addEventListener('pointerup', release);
  handle.addEventListener('pointercancel', release);

  // --- the arrow keys on the focused canvas: one step along the curve.
  const STEPS = { ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1 };
  const fractionText = (value) => String(Number(value.toPrecision(FRACTION_DIGITS)));
  canvas.addEventListener('keydown', function (event) {
    const step = STEPS[event.key];
    const state = explorer.state();
    if (!step || !state || !state.sweep || explorer.ended() ||
        event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    const sweep = state.sweep;
    const record = state.record;
    if (sweep.turns) {
      const angle = (record[sweep.field] + step + FULL_TURN) % FULL_TURN;
      explorer.setAnswers({ [sweep.field]: String(angle) });
      return;
    }
    const unit = sweep.most / SWEEP_STEPS;
    const signed = (sweep.bothSides && record.raySide === -1 ? -1 : 1) * record[sweep.field];
    let next = Math.round(signed / unit + step) * unit;
    if (!sweep.bothSides) next = Math.max(0, next);
    const answers = { [sweep.field]: fractionText(Math.abs(next)) };
    if (sweep.bothSides) answers.raySide = next < 0 ? '-1' : '1';
    explorer.setAnswers(answers);
  });
})();
