// The program's keys: GLUT listens for keys on the whole window, so its
// listeners are let through only while the canvas has focus; the on-screen
// buttons (for touch screens) send their letter to the same listeners.
// Other parts of the page send keys with conicsPage.sendKey('a').
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const KEY_EVENTS = ['keydown', 'keyup', 'keypress'];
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
      if (ended || document.activeElement !== canvas) return;
      run(listener, this, event);
    }, options);
  };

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
