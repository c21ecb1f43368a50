// Starts the program in the page: checks that the browser can draw (WebGL),
// connects the program's standard streams to the console panel, and tells
// the student what happens: the canvas keys once the picture is drawn, the
// scene's link, the end after q, and why the program cannot go on (no
// WebGL, no more memory), in the page's words (texts.js). The state is
// also kept on <body> as data-input (starting, busy, waiting, done),
// data-frames (frames drawn), data-exit-status and data-problem (no-webgl,
// memory, abort).
'use strict';

(function () {
  const page = window.conicsPage;
  const texts = window.conicsTexts;
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const body = document.body;

  function say(problem, text) {
    message.textContent = text;
    message.hidden = false;
    body.dataset.problem = problem;
  }

  function showEnd(text, restartAddress, linkStays) {
    page.hideInput();
    page.keysEnded();
    if (!linkStays) document.getElementById('share').hidden = true;
    document.getElementById('keys').hidden = true;
    document.getElementById('key-buttons').hidden = true;
    document.getElementById('ended-text').textContent = text;
    document.getElementById('restart').href = restartAddress;
    document.getElementById('ended').hidden = false;
  }

  // The program draws with WebGL 1 (fixed-function GL emulated on it).
  function webglTrouble() {
    const probe = document.createElement('canvas');
    let reason = '';
    probe.addEventListener('webglcontextcreationerror', function (event) {
      reason = event.statusMessage || '';
    });
    const gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
    if (gl) {
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return null;
    }
    return reason;
  }

  // The page's own address with `answers` set to `text`, or taken out when
  // it is null; any other parameter (a learning platform's) is kept. Built
  // from the page's own address, it works from a server, a platform's page
  // and file:// alike.
  function addressWith(text) {
    const address = new URL(location.href);
    const params = new URLSearchParams(address.search);
    params.delete('answers');
    const rest = params.toString();
    const answers = text === null ? '' : 'answers=' + encodeURIComponent(text);
    address.search = [rest, answers].filter((part) => part !== '').join('&');
    address.hash = '';
    return address.href;
  }
  const sceneLink = () => addressWith(page.answersText());
  const freshAddress = () => addressWith(null);

  const frameListeners = [];
  const endListeners = [];
  page.onFrame = function (listener) { frameListeners.push(listener); };
  page.onDialogueEnd = function (listener) { endListeners.push(listener); };

  let frames = 0;
  let outOfMemoryAt = 0;
  let aborted = false;

  // The program draws in animation frames. Once it has aborted (and the
  // page has said why), the error its abort throws there has been handled.
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return requestFrame(function (time) {
      try {
        callback(time);
      } catch (error) {
        if (!aborted) throw error;
      }
    });
  };
  function onFirstFrame() {
    body.dataset.firstFrameMs = String(Math.round(performance.now()));
    document.getElementById('keys').hidden = false;
    document.getElementById('key-buttons').hidden = false;
    const link = document.getElementById('share-link');
    link.href = sceneLink();
    link.textContent = link.href;
    document.getElementById('share').hidden = false;
  }

  // Standard output and error, byte by byte, so prompts that end without a
  // newline show at once.
  function byteWriter() {
    const decoder = new TextDecoder();
    return function (code) {
      if (code === null) return;
      page.write(decoder.decode(new Uint8Array([code & 255]), { stream: true }));
    };
  }

  const trouble = webglTrouble();
  if (trouble !== null) {
    say('no-webgl', texts.text('PageNoWebgl') +
      (trouble ? ' ' + texts.format('PageBrowserSays', trouble) : ''));
    body.dataset.input = 'done';
  }

  window.Module = {
    canvas: canvas,
    arguments: [],
    noInitialRun: trouble !== null,
    // Reads of descriptor 0 find its end at once (std::cin reads from the
    // page through platform.cpp); without this the runtime would ask
    // window.prompt.
    stdin: function () { return null; },
    stdout: byteWriter(),
    stderr: byteWriter(),
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    conicsInput: { read: page.read },
    conicsDialogueEnded: function () {
      page.hideInput();
      body.dataset.input = 'done';
      canvas.focus();
      for (const listener of endListeners) listener();
    },
    conicsFrameDrawn: function (heapBytes) {
      ++frames;
      body.dataset.heapBytes = String(heapBytes);
      if (frames === 1) onFirstFrame();
      body.dataset.frames = String(frames);
      for (const listener of frameListeners) listener(frames);
    },
    conicsOutOfMemory: function (heapBytes) { outOfMemoryAt = heapBytes; },
    onAbort: function (what) {
      aborted = true;
      body.dataset.input = 'done';
      if (outOfMemoryAt > 0) {
        const megabytes = Math.round(outOfMemoryAt / 1048576);
        say('memory', texts.format('PageOutOfMemory', megabytes));
      } else {
        say('abort', texts.format('PageAbortError', String(what)));
      }
      showEnd(texts.text('PageAborted'), freshAddress());
    },
    onExit: function (status) {
      body.dataset.exitStatus = String(status);
      showEnd(texts.text('PageEnded'), location.href, true);
    },
  };
})();
