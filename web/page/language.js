// The switch between the languages (texts.js builds it: Latinica ·
// Ћирилица · English). A click changes the page's words at once, and the
// program's language too: once the dialogue is over, the program speaks the
// new language from its next line on and the scene is drawn again with the
// same answers (explore.js), so the console's next lines are in it; while
// the dialogue runs, it starts again in the new language (the page opens
// again at its own address in that language: the answers typed so far go,
// as at any new start, and a link's answers are read again); once the
// program has ended, only the page's words change. A click with a
// modifier opens the link as any link would.
// Other parts of the page hear a change through
//   conicsPage.onLanguage(listener)   after the program speaks it
'use strict';

(function () {
  const texts = window.conicsTexts;
  const page = window.conicsPage;
  const body = document.body;
  const listeners = [];
  page.onLanguage = function (listener) { listeners.push(listener); };

  function switchTo(code) {
    if (code === texts.language || !texts.languages.includes(code)) return;
    const state = body.dataset;
    const running = !state.problem && state.exitStatus === undefined;
    if (running && state.input !== 'done') {
      location.replace(texts.addressIn(location.href, code));
      return;
    }
    if (running) window.Module.ccall('conicsSetLanguage', 'number', ['string'], [code]);
    texts.setLanguage(code);
    if (running) for (const listener of listeners) listener(code);
  }

  document.getElementById('languages').addEventListener('click', function (event) {
    const link = event.target.closest && event.target.closest('a[data-language]');
    if (!link || event.button !== 0 || event.ctrlKey || event.metaKey ||
        event.shiftKey || event.altKey) return;
    event.preventDefault();
    switchTo(link.dataset.language);
  });
})();
