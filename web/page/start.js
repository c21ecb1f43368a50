// Starts the program in the page, in the page's language (--jezik, as the
// desktop program takes it): checks that the browser can draw (WebGL),
// connects the program's standard streams to the console panel, and tells
// the student what happens: the canvas keys once the picture is drawn, the
// scene's link (as readable text, with a copy button), a dialogue that
// drew no curve, the end after q, and why the program cannot go on (no
// WebGL, no more memory), in the page's words (texts.js), which follow a
// change of language. The state is also kept on <body> as
// data-input (starting, busy, waiting, done), data-frames (frames drawn),
// data-drawn (curve, nothing: what the first frame showed),
// data-exit-status and data-problem (no-webgl, memory, abort).
'use strict';

(function () {
  const texts = window.conicsTexts;
  const page = window.conicsPage;
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const body = document.body;

  // The message says the texts (each a key and its arguments) one after
  // another, in whatever language the page speaks.
  function say(problem, ...said) {
    message.replaceChildren(...said.map(function ([key, ...args], at) {
      const part = document.createElement('span');
      texts.show(part, key, ...args);
      return at === 0 ? part : [' ', part];
    }).flat());
    message.hidden = false;
    body.dataset.problem = problem;
  }

  function showEnd(key, restartAddress, linkStays) {
    page.hideInput();
    page.keysEnded();
    if (!linkStays) document.getElementById('share').hidden = true;
    document.getElementById('keys').hidden = true;
    document.getElementById('key-buttons').hidden = true;
    texts.show(document.getElementById('ended-text'), key);
    document.getElementById('restart').href = restartAddress();
    document.getElementById('ended').hidden = false;
  }

  // The program draws with WebGL 1 (fixed-function GL emulated on it).
  function webglTrouble() {
    const probe = document.createElement('canvas');
    let reason = '';
    probe.addEventListener('webglcontextcreationerror', function (event) {
      reason = event.statusMessage || '';
    });
    // The probe's context is left to the collector: losing it on purpose
    // would put a warning in the browser's console.
    const gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
    return gl ? null : reason;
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
  // The first frame: the keys, and the scene's link, unless the dialogue
  // chose no curve (the program then writes no line per frame and draws
  // the axes only): then a message and a fresh start instead.
  let linesSinceDialogue = -1;
  page.onOutput(function (chunk) {
    if (linesSinceDialogue >= 0) linesSinceDialogue += chunk.split('\n').length - 1;
  });
  function onFirstFrame() {
    body.dataset.firstFrameMs = String(Math.round(performance.now()));
    document.getElementById('keys').hidden = false;
    document.getElementById('key-buttons').hidden = false;
    if (linesSinceDialogue === 0) {
      body.dataset.drawn = 'nothing';
      texts.show(document.getElementById('nothing-drawn-text'), 'PageNothingDrawn');
      const again = document.getElementById('start-again');
      texts.show(again, 'PageStartAgain');
      again.href = freshAddress();
      document.getElementById('nothing-drawn').hidden = false;
      return;
    }
    body.dataset.drawn = 'curve';
    const link = document.getElementById('share-link');
    link.href = sceneLink();
    document.getElementById('share').hidden = false;
  }

  // The scene's link as text a person reads: its escapes decoded (a
  // newline shown as ↵), and a long one shortened in the middle. The link
  // itself, and what the copy button copies, stay the address. Whoever
  // sets the link's address, the text follows.
  const LINK_TEXT_MOST = 72;  // characters shown of a link
  const LINK_TEXT_HEAD = 24;  // of them, from its start
  function decoded(address) {
    let text;
    try {
      text = address.replace(/(%[0-9a-f]{2})+/gi, (run) => decodeURIComponent(run));
    } catch (error) {
      text = address; // not UTF-8: shown as it is
    }
    return text.replace(/\n/g, '↵').replace(/[\u0000-\u001f\u007f]/g, '·');
  }
  function shortened(text) {
    const chars = Array.from(text);
    if (chars.length <= LINK_TEXT_MOST) return text;
    const tail = LINK_TEXT_MOST - LINK_TEXT_HEAD - 1;
    return chars.slice(0, LINK_TEXT_HEAD).join('') + '…' + chars.slice(-tail).join('');
  }
  const shareLink = document.getElementById('share-link');
  const copyButton = document.getElementById('share-copy');
  const copied = document.getElementById('share-copied');
  function showLink() {
    const whole = decoded(shareLink.href);
    const text = shortened(whole);
    if (shareLink.textContent === text) return;
    shareLink.textContent = text;
    shareLink.title = whole;
    delete copied.dataset.text;
    copied.textContent = '';
  }
  new MutationObserver(showLink).observe(shareLink,
    { attributes: true, attributeFilter: ['href'], childList: true });
  texts.show(copyButton, 'PageCopyLink');
  copyButton.addEventListener('click', async function () {
    const address = shareLink.href;
    let done = false;
    try {
      if (navigator.clipboard && window.isSecureContext) {
        await navigator.clipboard.writeText(address);
        done = true;
      }
    } catch (error) {
      done = false;
    }
    if (!done) {
      // Where the page is no secure context (a plain http server).
      const area = document.createElement('textarea');
      area.value = address;
      area.setAttribute('readonly', '');
      area.className = 'offscreen';
      document.body.appendChild(area);
      area.select();
      try {
        done = document.execCommand('copy');
      } catch (error) {
        done = false;
      }
      area.remove();
      copyButton.focus();
    }
    texts.show(copied, done ? 'PageLinkCopied' : 'PageLinkNotCopied');
  });

  // Standard output and error, byte by byte, so prompts that end without a
  // newline show at once.
  function byteWriter() {
    const decoder = new TextDecoder();
    return function (code) {
      if (code === null) return;
      page.write(decoder.decode(new Uint8Array([code & 255]), { stream: true }));
    };
  }

  const GL_EMULATION_NOTE = /^WARNING: using emscripten GL /;
  const trouble = webglTrouble();
  if (trouble !== null) {
    say('no-webgl', ['PageNoWebgl'], ...(trouble ? [['PageBrowserSays', trouble]] : []));
    body.dataset.input = 'done';
  }

  // Another language: the addresses the page offers carry it (the scene's
  // link as it is, with its new ?lang=), and so does the page's own.
  texts.onLanguage(function (code) {
    history.replaceState(history.state, '', texts.addressIn(location.href, code));
    if (shareLink.getAttribute('href')) shareLink.href = texts.addressIn(shareLink.href, code);
    const again = document.getElementById('start-again');
    if (again.getAttribute('href')) again.href = freshAddress();
    const restart = document.getElementById('restart');
    if (restart.getAttribute('href')) restart.href = restartAddress();
  });
  let restartAddress = () => location.href;

  window.Module = {
    canvas: canvas,
    // The program speaks the page's language from its first line on.
    arguments: ['--jezik', texts.language],
    noInitialRun: trouble !== null,
    // Reads of descriptor 0 find its end at once (std::cin reads from the
    // page through platform.cpp); without this the runtime would ask
    // window.prompt.
    stdin: function () { return null; },
    stdout: byteWriter(),
    stderr: byteWriter(),
    print: function (line) { console.log(line); },
    // The runtime's notes on its GL emulation, on every start, are for its
    // developers, not for the page's console.
    printErr: function (line) {
      if (!GL_EMULATION_NOTE.test(line)) console.warn(line);
    },
    conicsInput: { read: page.read },
    conicsDialogueEnded: function () {
      page.hideInput();
      page.stopAnnouncing();
      body.dataset.input = 'done';
      linesSinceDialogue = 0;
      page.takeFocus(canvas);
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
        say('memory', ['PageOutOfMemory', megabytes]);
      } else {
        say('abort', ['PageAbortError', String(what)]);
      }
      restartAddress = freshAddress;
      showEnd('PageAborted', restartAddress);
    },
    onExit: function (status) {
      body.dataset.exitStatus = String(status);
      showEnd('PageEnded', restartAddress, true);
    },
  };
})();
