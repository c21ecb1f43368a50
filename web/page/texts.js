// The page's own words, in the program's text table: the build puts them
// in the page as the JSON of #conics-texts (web/page_texts.cpp). This
// fills every element marked for a text, before the other scripts run:
//   data-text="PageHeading"              the element's text
//   data-text-placeholder="Key", data-text-aria-label="Key"
//                                        that attribute (any attribute)
//   data-text-keys="a d s"               the text's {1}, {2}, ... as these
//                                        keys, each a <kbd>
// and gives the other scripts the texts through window.conicsTexts:
//   conicsTexts.text('PageEnded')        a text
//   conicsTexts.format('PageOutOfMemory', 512)   with {1}, {2}, ... filled
// Placeholders work as in the program: {1} is the first argument, "{{" a
// brace, a placeholder with no argument stays as it is.
'use strict';

(function () {
  const data = JSON.parse(document.getElementById('conics-texts').textContent);
  const language = data.languages[0].code;
  const texts = data.texts[language];

  function text(key) {
    return Object.prototype.hasOwnProperty.call(texts, key) ? texts[key] : '';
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

  function format(key, ...args) {
    return parts(text(key)).map(function (part) {
      if (typeof part === 'string') return part;
      const n = part.argument;
      return n >= 1 && n <= args.length ? String(args[n - 1]) : part.written;
    }).join('');
  }

  const ATTRIBUTE = 'data-text-';
  function fill(element) {
    if (element.dataset.text !== undefined) {
      const keys = element.dataset.textKeys;
      if (keys === undefined) {
        element.textContent = text(element.dataset.text);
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

  for (const element of document.querySelectorAll('*')) fill(element);

  window.conicsTexts = { language: language, text: text, format: format };
})();
