// The page's own words, in the program's text table: the build puts every
// language's page texts in the page as the JSON of #conics-texts
// (web/page_texts.cpp), with the program's console texts beside them. The
// page speaks the language of its link's ?lang= (sr, sr-Cyrl, en), else
// the table's first, whatever the browser's own language: the teacher who
// shares the page chooses. This fills every element marked for a text,
// before the other scripts run, and again whenever the language changes:
//   data-text="PageHeading"              the element's text
//   data-text-placeholder="Key", data-text-aria-label="Key"
//                                        that attribute (any attribute)
//   data-text-keys="a d s"               the text's {1}, {2}, ... as these
//                                        keys, each a <kbd>
// and gives the other scripts the texts through window.conicsTexts:
//   conicsTexts.text('PageEnded')        a text
//   conicsTexts.format('PageOutOfMemory', 512)   with {1}, {2}, ... filled
//   conicsTexts.show(element, 'PageCommaSent', a, b)
//                                        the element says the text, and says
//                                        it again in each new language
//   conicsTexts.consoleText('ConsoleEquationPrefix')  the program's console
//                                        text, in the same language (or in
//                                        the one its second argument names)
//   conicsTexts.language, .languages     the code spoken, and all of them
//   conicsTexts.setLanguage('en')        the page's words change at once
//   conicsTexts.onLanguage(listener)     hears each change (after the words)
//   conicsTexts.addressIn(href, 'en')    the address with the language in
//                                        its ?lang= (none for the first)
// Placeholders work as in the program: {1} is the first argument, "{{" a
// brace, a placeholder with no argument stays as it is.
'use strict';

(function () {
  const data = JSON.parse(document.getElementById('conics-texts').textContent);
  const codes = data.languages.map((language) => language.code);
  const first = codes[0];
  const asked = new URLSearchParams(location.search).get('lang');
  let language = codes.includes(asked) ? asked : first;
  let texts = data.texts[language];

  function text(key) {
    return Object.prototype.hasOwnProperty.call(texts, key) ? texts[key] : '';
  }
  function consoleText(key, code) {
    const table = data.console[code || language];
    return Object.prototype.hasOwnProperty.call(table, key) ? table[key] : '';
  }

  // The text's parts in order: strings, and {argument: n} for {n}.
  function parts(pattern) {
    const found = [];
    const PLACEHOLDER = /\{\{|\{(\d+)\}/g;
    let run = 0;
    let match;
    while ((match = PLACEHOLDER.exec(pattern)) !== null) {
      if (match[0] === '{{') {
        found.push(pattern.slice(run, match.index + 1));
      } else {
        found.push(pattern.slice(run, match.index));
        found.push({ argument: Number(match[1]), written: match[0] });
      }
      run = PLACEHOLDER.lastIndex;
    }
    found.push(pattern.slice(run));
    return found;
  }

  function formatPattern(pattern, args) {
    return parts(pattern).map(function (part) {
      if (typeof part === 'string') return part;
      const n = part.argument;
      return n >= 1 && n <= args.length ? String(args[n - 1]) : part.written;
    }).join('');
  }
  const format = (key, ...args) => formatPattern(text(key), args);

  // The arguments of the texts shown by show(), by element.
  const shownWith = new WeakMap();

  const ATTRIBUTE = 'data-text-';
  function fill(element) {
    if (element.dataset.text !== undefined) {
      const keys = element.dataset.textKeys;
      if (keys === undefined) {
        element.textContent = formatPattern(text(element.dataset.text),
          shownWith.get(element) || []);
      } else {
        const letters = keys.split(' ');
        element.replaceChildren(...parts(text(element.dataset.text)).map(function (part) {
          if (typeof part === 'string') return part;
          const letter = letters[part.argument - 1];
          if (letter === undefined) return part.written;
          const kbd = document.createElement('kbd');
          kbd.textContent = letter;
          return kbd;
        }));
      }
    }
    for (const attribute of element.getAttributeNames()) {
      if (!attribute.startsWith(ATTRIBUTE) || attribute === 'data-text-keys') continue;
      element.setAttribute(attribute.slice(ATTRIBUTE.length),
        text(element.getAttribute(attribute)));
    }
  }

  function show(element, key, ...args) {
    element.dataset.text = key;
    shownWith.set(element, args);
    fill(element);
  }

  function addressIn(href, code) {
    const address = new URL(href);
    const params = new URLSearchParams(address.search);
    if (code === first) params.delete('lang');
    else params.set('lang', code);
    // Spaces as %20, as the page writes its links.
    const query = params.toString().replace(/\+/g, '%20');
    address.search = query === '' ? '' : '?' + query;
    return address.href;
  }

  // The switch: each language by its own name, in its own script; the
  // one spoken is marked. Its links work without the page's scripts too.
  const languageSwitch = document.getElementById('languages');
  function buildSwitch() {
    const items = data.languages.map(function (entry) {
      const link = document.createElement('a');
      link.textContent = entry.name;
      link.lang = entry.tag;
      link.hreflang = entry.tag;
      link.dataset.language = entry.code;
      link.href = addressIn(location.href, entry.code);
      return link;
    });
    const children = [];
    items.forEach(function (link, at) {
      if (at > 0) children.push(' · ');
      children.push(link);
    });
    languageSwitch.replaceChildren(...children);
  }
  function markSwitch() {
    if (!languageSwitch) return;
    for (const link of languageSwitch.querySelectorAll('a')) {
      link.href = addressIn(location.href, link.dataset.language);
      if (link.dataset.language === language) link.setAttribute('aria-current', 'true');
      else link.removeAttribute('aria-current');
    }
  }

  function speak() {
    const entry = data.languages.find((l) => l.code === language);
    document.documentElement.lang = entry.tag;
    for (const element of document.querySelectorAll('*')) fill(element);
    markSwitch();
  }

  const listeners = [];
  function setLanguage(code) {
    if (!codes.includes(code) || code === language) return;
    language = code;
    texts = data.texts[code];
    window.conicsTexts.language = code;
    speak();
    for (const listener of listeners) listener(code);
  }

  if (languageSwitch) buildSwitch();
  speak();

  window.conicsTexts = {
    language: language, languages: codes, text: text, format: format,
    show: show, consoleText: consoleText, setLanguage: setLanguage,
    onLanguage: function (listener) { listeners.push(listener); },
    addressIn: addressIn,
  };
})();
