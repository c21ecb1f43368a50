// The console panel: the program's standard output, and its standard input,
// typed in the panel's input line (shown after the prompt while the
// dialogue waits, with its hints) or taken from the link's `answers` a line
// at a time, each shown after its prompt as a terminal shows what is typed.
// Other parts of the page use it through window.conicsPage:
//   conicsPage.sendLine(text)    answers as if typed and sent with Enter
//   conicsPage.onOutput(listener) hears the program's text as it comes
//   conicsPage.onLine(listener)  hears each whole line of the panel
//   conicsPage.programOutput()   what the program has written so far
//   conicsPage.transcript()      the panel's text (output and echoes)
//   conicsPage.keepRecentLines(n) from now on keeps only the last n lines
//   conicsPage.stopAnnouncing()  the panel stops being a live region
//   conicsPage.mayTakeFocus()    whether the page may move the focus (in
//                                a frame, only once the student used it)
// and, from keys.js and start.js:
//   conicsPage.sendKey('a')      a key to the program, as the buttons send
//   conicsPage.onFrame(listener) hears each frame drawn (with its number)
//   conicsPage.onDialogueEnd(listener) hears the end of the dialogue
'use strict';

(function () {
  const texts = window.conicsTexts;

  const panel = document.getElementById('console');
  const text = document.getElementById('console-text');
  const entry = document.getElementById('console-entry');
  const field = document.getElementById('console-input');
  const commaHint = document.getElementById('comma-hint');
  const note = document.getElementById('console-note');
  const encoder = new TextEncoder();
  // A link's answers go to the program as they are, byte for byte, but a
  // last answer without its newline gets one, so that the panel shows it
  // on its own line, as typed (the program reads the same numbers).
  let answers = new URLSearchParams(location.search).get('answers');
  if (answers && !answers.endsWith('\n')) answers += '\n';

  // In a frame (a lesson's page that embeds this one), the page takes the
  // focus only once the student has used it: it neither scrolls its host
  // nor takes the host's focus on its own.
  let framed = false;
  try {
    framed = window.self !== window.top;
  } catch (error) {
    framed = true;
  }
  let invited = !framed;
  for (const type of ['pointerdown', 'keydown'])
    document.addEventListener(type, function () { invited = true; }, true);
  const mayTakeFocus = () => invited;
  function takeFocus(element) {
    if (invited) element.focus({ preventScroll: framed });
  }

  // Lines waiting to be read: the link's answers, or the lines typed. With
  // answers the input ends after them, as if piped in; typed, it never does.
  const lines = [];
  const inputEnds = answers !== null;
  if (answers !== null) for (const line of answers.match(/[^\n]*\n|[^\n]+$/g) || []) lines.push(line);
  let unread = new Uint8Array(0); // the rest of a line the program read in part
  let reader = null;
  let typed = '';
  let output = '';
  let transcript = '';
  const outputListeners = [];
  const lineListeners = [];
  let partialLine = '';

  function setInputState(state) { document.body.dataset.input = state; }

  // Console text is gathered and added to the panel once per turn of the
  // browser's loop: a redraw writes its lines byte by byte. The panel
  // follows the text while it is scrolled to the end; scrolled back, it
  // stays where the student put it. Whether it follows is the student's
  // choice, made by scrolling: a change of the panel's own size (the
  // dialogue over, a phone's layout) keeps it at the end if it follows.
  let unshown = '';
  const AT_END_PX = 8;
  let following = true;
  function show() {
    const last = text.lastChild;
    if (last) last.appendData(unshown);
    else text.appendChild(document.createTextNode(unshown));
    unshown = '';
    if (recent) recent.trim();
    if (following) panel.scrollTop = panel.scrollHeight;
  }
  panel.addEventListener('scroll', function () {
    following = panel.scrollHeight - panel.scrollTop - panel.clientHeight <= AT_END_PX;
  });
  new ResizeObserver(function () {
    if (following) panel.scrollTop = panel.scrollHeight;
  }).observe(panel);
  function append(chunk) {
    if (unshown === '') queueMicrotask(show);
    unshown += chunk;
    if (recent) recent.add(chunk);
    else transcript += chunk;
    const parts = (partialLine + chunk).split('\n');
    partialLine = parts.pop();
    for (const line of parts) for (const listener of lineListeners) listener(line);
  }

  // Once keepRecentLines(count) is called (the dialogue is over), the text
  // so far stays whole, and of what comes after it (a redraw's two lines at
  // a time) only the last `count` lines are kept: in the panel, in
  // programOutput() and in transcript(). A sweep of many frames neither
  // slows the panel nor grows the page's memory.
  let recent = null;
  function keepRecentLines(count) {
    if (recent) return;
    if (unshown !== '') show();
    const node = document.createTextNode('');
    text.appendChild(node);
    let kept = '';
    let lineEnds = 0;
    recent = {
      add: function (chunk) {
        kept += chunk;
        for (let at = chunk.indexOf('\n'); at >= 0; at = chunk.indexOf('\n', at + 1))
          ++lineEnds;
      },
      // Drops the oldest lines beyond `count`, from the panel and the text.
      trim: function () {
        if (lineEnds <= count) return;
        let cut = -1;
        for (let extra = lineEnds - count; extra > 0; --extra)
          cut = kept.indexOf('\n', cut + 1);
        kept = kept.slice(cut + 1);
        node.deleteData(0, cut + 1);
        lineEnds = count;
      },
      text: function () { return kept; },
    };
  }

  function give(bytes) {
    const count = Math.min(bytes.length, reader.capacity);
    unread = bytes.slice(count);
    const resolve = reader.resolve;
    reader = null;
    setInputState('busy');
    resolve(bytes.slice(0, count));
  }

  // The program asks for input: the rest of a line, the link's next line
  // (shown as if typed), a line typed ahead, or the input line is offered.
  function serve() {
    if (!reader) return;
    if (unread.length > 0) {
      give(unread);
    } else if (lines.length > 0) {
      const line = lines.shift();
      if (inputEnds) append(line);
      give(encoder.encode(line));
    } else if (inputEnds) {
      const resolve = reader.resolve;
      reader = null;
      resolve(null);
    } else {
      entry.hidden = false;
      panel.scrollTop = panel.scrollHeight;
      takeFocus(field);
      setInputState('waiting');
    }
  }

  // A line is echoed where it was sent, as a terminal does.
  function sendLine(value) {
    const line = value + '\n';
    append(line);
    typed += line;
    lines.push(line);
    field.value = '';
    commaHint.hidden = true;
    entry.hidden = true;
    serve();
  }
  // The note says its texts (each a key and its arguments) one after
  // another, in whatever language the page speaks.
  function say(said) {
    note.replaceChildren(...said.map(function ([key, ...args], at) {
      const part = document.createElement('span');
      texts.show(part, key, ...args);
      return at === 0 ? part : [' ', part];
    }).flat());
    note.hidden = said.length === 0;
  }

  // A typed line goes with each decimal comma between digits as a dot
  // (10,5 as 10.5); what was sent is echoed, and a note says so. A word
  // that is no number gets a note too; it is sent as typed, and the
  // program reads it by its own rules.
  const COMMA_BETWEEN_DIGITS = /(\d),(?=\d)/g;
  const NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
  function sendTyped(value) {
    const sent = value.replace(COMMA_BETWEEN_DIGITS, '$1.');
    const notes = [];
    if (sent !== value) notes.push(['PageCommaSent', value, sent]);
    const word = sent.split(/\s+/).find((part) => part !== '' && !NUMBER.test(part));
    if (word !== undefined) notes.push(['PageNotNumber', word]);
    say(notes);
    sendLine(sent);
  }
  field.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    sendTyped(field.value);
  });
  // The program reads "10,5" as 10 and then stops at the comma; say so
  // while the line is being typed, before it is sent.
  const DECIMAL_COMMA = /\d,\d/;
  field.addEventListener('input', function () {
    commaHint.hidden = !DECIMAL_COMMA.test(field.value);
  });

  // While the dialogue waits, whatever the student clicks or types goes to
  // the input line: the canvas included. Keys that move the focus (Tab,
  // Shift+Tab) move it as everywhere.
  const waiting = () => !entry.hidden && document.body.dataset.input === 'waiting';
  document.addEventListener('mouseup', function (event) {
    if (waiting() && !(event.target.closest && event.target.closest('#panels, a, button')))
      field.focus();
  });
  const typesText = (event) => !event.ctrlKey && !event.altKey && !event.metaKey &&
    (event.key.length === 1 || event.key === 'Enter' || event.key === 'Backspace');
  document.addEventListener('keydown', function (event) {
    if (waiting() && typesText(event) && document.activeElement !== field &&
        !(document.activeElement.closest &&
          document.activeElement.closest('#panels, a, button')))
      field.focus();
  }, true);

  window.conicsPage = {
    sendLine: sendLine,
    onOutput: function (listener) { outputListeners.push(listener); },
    onLine: function (listener) { lineListeners.push(listener); },
    programOutput: function () { return recent ? output + recent.text() : output; },
    transcript: function () { return recent ? transcript + recent.text() : transcript; },
    keepRecentLines: keepRecentLines,
    // After the dialogue each frame writes two lines: a screen reader hears
    // the scene's description instead (describe.js).
    stopAnnouncing: function () { panel.setAttribute('aria-live', 'off'); },
    mayTakeFocus: mayTakeFocus,
    takeFocus: takeFocus,
    // What the scene's link carries: the link's answers, or what was typed.
    answersText: function () { return answers === null ? typed : answers; },
    hideInput: function () { entry.hidden = true; },
    // The page's runtime (start.js) connects these to the program.
    write: function (chunk) {
      if (!recent) output += chunk;
      append(chunk);
      for (const listener of outputListeners) listener(chunk);
    },
    read: function (capacity) {
      return new Promise(function (resolve) {
        reader = { capacity: capacity, resolve: resolve };
        serve();
      });
    },
  };
})();
