// The program's keys: GLUT listens for keys on the whole window, so its
// listeners are let through only while the canvas has focus; the on-screen
// buttons (for touch screens) send their letter to the same listeners.
// Tab, Shift+Tab and Escape never reach the program (GLUT would cancel
// them and hold the focus on the canvas): Tab moves on as everywhere, and
// Escape takes the focus from the canvas to the next control.
// Other parts of the page send keys with conicsPage.sendKey('a').
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const KEY_EVENTS = ['keydown', 'keyup', 'keypress'];
  const PAGE_KEYS = ['Tab', 'Escape'];
  const programListeners = { keydown: [], keyup: [], keypress: [] };
  let ended = false;

  // q: the program's exit unwinds the key handler; it has ended.
  function run(listener, self, event) {
    try {
      listener.call(self, event);
    } catch (error) {
      if (!error || error.name !== 'ExitStatus') throw error;
    }
  }

  const addWindowListener = window.addEventListener.bind(window);
  window.addEventListener = function (type, listener, options) {
    if (!KEY_EVENTS.includes(type) || typeof listener !== 'function')
      return addWindowListener(type, listener, options);
    programListeners[type].push(listener);
    return addWindowListener(type, function (event) {
      if (ended || document.activeElement !== canvas || PAGE_KEYS.includes(event.key)) return;
      run(listener, this, event);
    }, options);
  };

  // Escape on the canvas: the focus goes to the first control after it
  // that shows, or leaves the canvas for the page.
  function nextControl() {
    const all = document.querySelectorAll(
      'button, a[href], input, select, textarea, [tabindex]:not([tabindex="-1"])');
    let after = false;
    for (const element of all) {
      if (element === canvas) { after = true; continue; }
      if (after && !element.disabled && element.getClientRects().length > 0) return element;
    }
    return null;
  }
  canvas.addEventListener('keydown', function (event) {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    const next = nextControl();
    if (next) next.focus();
    else canvas.blur();
  });

  // A key as GLUT reads it: its key code, lower case without shift.
  function sendKey(letter) {
    if (ended) return;
    const code = letter.toUpperCase().charCodeAt(0);
    const event = {
      key: letter, keyCode: code, which: code,
      shiftKey: letter !== letter.toLowerCase(),
      ctrlKey: false, altKey: false, metaKey: false,
      preventDefault: function () {}, stopPropagation: function () {},
    };
    for (const type of ['keydown', 'keyup'])
      for (const listener of programListeners[type]) run(listener, window, event);
  }

  for (const button of document.querySelectorAll('#key-buttons button')) {
    button.addEventListener('click', function () {
      sendKey(button.dataset.key);
    });
  }

  window.conicsPage.sendKey = sendKey;
  window.conicsPage.keysEnded = function () { ended = true; };
})();
