// The law of reflection over the picture: an SVG layer on the canvas, in
// its drawing buffer's pixels, with the foci named (F₁, F₂; the parabola's
// F and its directrix), the strike point, the incident and reflected rays
// named, the normal and the two equal angles with their value. Every place
// comes from the program (the overlay in conicsExplorer's state, worked
// out from the figure's model of the scene and the frame's own camera), so
// the layer follows the answers, the pan, the zoom, a drag and a sweep.
// "Oznake" shows or hides it; it is on unless the link says labels=0.
'use strict';

(function () {
  const explorer = window.conicsExplorer;
  const canvas = document.getElementById('canvas');
  const labelsSwitch = document.getElementById('labels-switch');
  const SVG = 'http://www.w3.org/2000/svg';
  const FOCUS_RADIUS = 4;   // pixels of the drawing buffer
  const STRIKE_RADIUS = 6;
  const NOTE_GAP = 8;       // the note's distance from the corner
  const NOTE_LINE = 16;     // between the note's lines

  // The canvas in a frame of its own, so that layers can lie over it.
  let frame = document.getElementById('canvas-frame');
  if (!frame) {
    frame = document.createElement('div');
    frame.id = 'canvas-frame';
    canvas.parentNode.insertBefore(frame, canvas);
    frame.appendChild(canvas);
  }
  const layer = document.createElementNS(SVG, 'svg');
  layer.id = 'overlay';
  layer.setAttribute('viewBox', `0 0 ${canvas.width} ${canvas.height}`);
  layer.setAttribute('aria-hidden', 'true');
  layer.setAttribute('focusable', 'false');
  frame.appendChild(layer);

  if (new URLSearchParams(location.search).get('labels') === '0')
    labelsSwitch.checked = false;
  const showLayer = () => { layer.style.display = labelsSwitch.checked ? '' : 'none'; };
  showLayer();
  labelsSwitch.addEventListener('change', function () {
    showLayer();
    // Text is measured only while the layer shows.
    const state = explorer.state();
    if (labelsSwitch.checked && state) draw(state);
    explorer.updateLink();
  });

  // The layer's elements by id, kept from frame to frame: a frame sets
  // their attributes and text, and takes away those it no longer draws.
  const kept = new Map();
  const drawn = new Set();
  function element(name, attributes, text) {
    const id = attributes.id;
    let e = kept.get(id);
    if (!e || e.localName !== name) {
      if (e) e.remove();
      e = document.createElementNS(SVG, name);
      kept.set(id, e);
      layer.appendChild(e);
    }
    for (const [key, value] of Object.entries(attributes)) {
      const v = String(value);
      if (e.getAttribute(key) !== v) e.setAttribute(key, v);
    }
    if (text !== undefined && e.textContent !== text) e.textContent = text;
    drawn.add(id);
    return e;
  }
  function clearUnused() {
    for (const [id, e] of kept)
      if (!drawn.has(id)) {
        e.remove();
        kept.delete(id);
      }
    drawn.clear();
  }
  const finite = (p) => p && Number.isFinite(p[0]) && Number.isFinite(p[1]);

  // A name, centred where the program placed it.
  function label(id, name, cls) {
    if (!name || !finite(name.at) || !name.text) return;
    element('text', { id, class: 'overlay-label ' + (cls || ''), x: name.at[0], y: name.at[1],
      'font-size': name.size }, name.text);
  }

  function drawPoint(point, radius, cls) {
    if (!finite(point.at)) return;
    const [x, y] = point.at;
    element('circle', { id: 'overlay-' + point.id, class: cls, cx: x, cy: y, r: radius });
    label('overlay-label-' + point.id, point.label, 'overlay-point-label');
  }

  // The note where the law is not drawn, at the picture's foot, broken
  // between words into lines that fit its width.
  function drawNote(text) {
    const note = element('text', { id: 'overlay-law-why', class: 'overlay-label overlay-note' });
    const room = canvas.width - 2 * NOTE_GAP;
    if (note.dataset.text === text && note.dataset.room === String(room)) return;
    note.textContent = '';
    const span = () => note.appendChild(document.createElementNS(SVG, 'tspan'));
    const probe = span();
    const lines = [];
    let line = '';
    for (const word of text.split(' ')) {
      const longer = line ? line + ' ' + word : word;
      probe.textContent = longer;
      if (line && probe.getComputedTextLength() > room) {
        lines.push(line);
        line = word;
      } else {
        line = longer;
      }
    }
    lines.push(line);
    note.textContent = '';
    lines.forEach((words, i) => {
      const part = span();
      part.setAttribute('x', NOTE_GAP);
      part.setAttribute('y', canvas.height - NOTE_GAP - (lines.length - 1 - i) * NOTE_LINE);
      part.textContent = words;
    });
    // Kept only as measured: a hidden layer measures nothing.
    note.dataset.text = layer.style.display !== 'none' ? text : '';
    note.dataset.room = String(room);
  }

  function draw(state) {
    drawOverlay(state.overlay);
    clearUnused();
  }
  function drawOverlay(o) {
    layer.dataset.drawn = String(o.drawn);
    if (!o.drawn) return;
    for (const line of o.lines) label('overlay-label-' + line.id, line.label, 'overlay-line-label');
    for (const ray of o.rays) label('overlay-label-' + ray.id, ray.label, 'overlay-ray-label');
    if (o.lawShown) {
      const n = o.normal;
      element('line', { id: 'overlay-normal', class: 'overlay-normal',
        x1: n.from[0], y1: n.from[1], x2: n.to[0], y2: n.to[1] });
      label('overlay-label-normal', n.label, 'overlay-line-label');
      for (const arc of o.arcs) {
        element('path', { id: 'overlay-' + arc.id, class: 'overlay-arc',
          d: `M${arc.from[0]} ${arc.from[1]} A${arc.radius} ${arc.radius} 0 0 ` +
            `${arc.clockwise ? 1 : 0} ${arc.to[0]} ${arc.to[1]}` });
        label('overlay-label-' + arc.id, arc.label, 'overlay-angle-label');
      }
      label('overlay-legend', o.legend, 'overlay-angle-label');
    } else if (o.lawWhy) {
      drawNote(o.lawWhy);
    }
    for (const focus of o.foci) drawPoint(focus, FOCUS_RADIUS, 'overlay-focus');
    drawPoint(o.strike, STRIKE_RADIUS, 'overlay-strike');
  }

  explorer.onState(draw);
})();
