// The page around the program: the console panel (the program's standard
// output, and its standard input typed there line by line or taken whole
// from the link's `answers`), the link to the scene once the dialogue is
// over, the canvas keys, and the end of the program.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const panel = document.getElementById('console');
  const text = document.getElementById('console-text');
  const field = document.getElementById('console-input');
  const encoder = new TextEncoder();
  const query = new URLSearchParams(location.search);
  const answers = query.get('answers');

  // Standard input. With `answers` it is that text and then its end, as
  // if piped in; otherwise the lines typed in the panel, with no end.
  let pending = answers === null ? new Uint8Array(0) : encoder.encode(answers);
  const inputEnds = answers !== null;
  let typed = '';
  let reader = null;
  let finished = false;

  function serve() {
    if (!reader) return;
    if (pending.length > 0) {
      const count = Math.min(pending.length, reader.capacity);
      const bytes = pending.slice(0, count);
      pending = pending.slice(count);
      const resolve = reader.resolve;
      reader = null;
      document.body.dataset.input = 'busy';
      resolve(bytes);
    } else if (inputEnds) {
      const resolve = reader.resolve;
      reader = null;
      resolve(null);
    } else {
      field.hidden = false;
      field.focus();
      document.body.dataset.input = 'waiting';
    }
  }

  // Console text is gathered and added to one text node, once per turn of
  // the browser's loop: a redraw writes its lines byte by byte.
  let unshown = '';
  function show() {
    const last = text.lastChild;
    if (last) last.appendData(unshown);
    else text.appendChild(document.createTextNode(unshown));
    unshown = '';
    panel.scrollTop = panel.scrollHeight;
  }
  function append(chunk) {
    if (unshown === '') queueMicrotask(show);
    unshown += chunk;
  }

  // A typed line is echoed where it was typed, as a terminal does.
  field.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    const line = field.value + '\n';
    field.value = '';
    append(line);
    typed += line;
    const bytes = encoder.encode(line);
    const joined = new Uint8Array(pending.length + bytes.length);
    joined.set(pending);
    joined.set(bytes, pending.length);
    pending = joined;
    serve();
  });
  panel.addEventListener('click', function () {
    if (!field.hidden) field.focus();
  });

  // Standard output and error, byte by byte, so prompts that end without
  // a newline show at once.
  function byteWriter() {
    const decoder = new TextDecoder();
    return function (code) {
      if (code === null) return;
      append(decoder.decode(new Uint8Array([code & 255]), { stream: true }));
    };
  }

  // The program's keys count only while the canvas has focus: GLUT listens
  // on the whole window, so its key listeners are let through only then.
  const KEY_EVENTS = ['keydown', 'keyup', 'keypress'];
  const addWindowListener = window.addEventListener.bind(window);
  window.addEventListener = function (type, listener, options) {
    if (!KEY_EVENTS.includes(type) || typeof listener !== 'function')
      return addWindowListener(type, listener, options);
    return addWindowListener(type, function (event) {
      if (finished || document.activeElement !== canvas) return;
      try {
        listener.call(this, event);
      } catch (error) {
        // q: the program's exit unwinds the key handler; it has ended.
        if (!error || error.name !== 'ExitStatus') throw error;
      }
    }, options);
  };

  // main() stops with 'unwind' to leave the browser's loop running; after
  // the dialogue has waited for input, that arrives as a rejected promise.
  window.addEventListener('unhandledrejection', function (event) {
    if (event.reason === 'unwind') event.preventDefault();
  });

  function sceneLink() {
    const text = answers === null ? typed : answers;
    return location.origin + location.pathname + '?answers=' +
      encodeURIComponent(text);
  }

  window.Module = {
    canvas: canvas,
    arguments: [],
    // Reads of descriptor 0 find its end at once (std::cin reads from the
    // page through platform.cpp); without this the runtime would ask
    // window.prompt.
    stdin: function () { return null; },
    stdout: byteWriter(),
    stderr: byteWriter(),
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    conicsInput: {
      read: function (capacity) {
        return new Promise(function (resolve) {
          reader = { capacity: capacity, resolve: resolve };
          serve();
        });
      }
    },
    conicsDialogueEnded: function () {
      field.hidden = true;
      const link = document.getElementById('share-link');
      link.href = sceneLink();
      link.textContent = link.href;
      document.getElementById('share').hidden = false;
      document.body.dataset.input = 'done';
      canvas.focus();
    },
    onExit: function (status) {
      finished = true;
      field.hidden = true;
      document.getElementById('restart').href = location.href;
      document.getElementById('ended').hidden = false;
      document.body.dataset.exitStatus = String(status);
    }
  };
})();
