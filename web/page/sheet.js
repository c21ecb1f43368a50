// "Slika za štampu": the current scene as conics-figure draws it, for a
// worksheet or a test: the full figure (the key) or the students' blank
// copy, on A4, A5 or Letter, with the digits, the text size and the fan
// chosen. The program makes the figure with conics-figure's own code
// (the sheet request, figure_sheet.cpp), from the answers the scene holds
// and the command line it shows, so that the page's SVG is the one that
// command line writes, byte for byte. The panel shows it on a sheet of the
// paper chosen, saves it (a download of those same bytes) and prints it
// alone, one figure on one page at its own size with the paper's margins,
// through the browser's print dialog (where "Save as PDF" is too).
// The figure is made when the panel is opened, when a choice changes, and
// when the scene has settled after a change (not frame by frame in a
// sweep); saving or printing a scene that changed since makes it first.
// Other parts of the page, and the tests, read it through
// window.conicsSheet:
//   conicsSheet.current()   {command, svg, message, fileName} last made
//   conicsSheet.make()      makes it now, and returns it
// State on #sheet: data-made (figures made so far).
'use strict';

(function () {
  const explorer = window.conicsExplorer;
  const words = window.conicsTexts;
  const body = document.body;
  const section = document.getElementById('sheet');
  const panel = document.getElementById('sheet-panel');
  const copies = [...document.querySelectorAll('input[name=sheet-copy]')];
  const paperChoice = document.getElementById('sheet-paper');
  const digitsChoice = document.getElementById('sheet-digits');
  const fontChoice = document.getElementById('sheet-font');
  const raysChoice = document.getElementById('sheet-rays');
  const save = document.getElementById('sheet-save');
  const printButton = document.getElementById('sheet-print');
  const message = document.getElementById('sheet-message');
  const command = document.getElementById('sheet-command');
  const paperView = document.getElementById('sheet-paper-view');
  const preview = document.getElementById('sheet-preview');
  const printFigure = document.getElementById('sheet-print-figure');

  const PROGRAM = 'conics-figure';
  const SETTLE_MS = 300;     // no change for this long: the scene settled
  const MARGIN_MM = 15;      // each side, as conics-figure leaves it
  const PRINT_SLACK_MM = 1;  // kept free at the page's foot
  // The papers, width and height in millimetres.
  const PAPERS = { a4: [210, 297], a5: [148, 210], letter: [215.9, 279.4] };

  let sheet = null;     // the figure last made
  let address = null;   // its blob: address, for the preview, print and save
  let stale = true;     // the scene or a choice changed since
  let timer = 0;
  let made = 0;
  let choicesBuilt = false;

  function option(select, value, text) {
    const o = document.createElement('option');
    o.value = String(value);
    o.textContent = text === undefined ? String(value) : text;
    select.appendChild(o);
    return o;
  }

  // The choices' ranges are conics-figure's (the first reply tells them).
  function buildChoices(limits) {
    if (choicesBuilt) return;
    choicesBuilt = true;
    for (let n = limits.digits.least; n <= limits.digits.most; ++n)
      option(digitsChoice, n).selected = n === limits.digits.default;
    for (let pt = Math.ceil(limits.fontPt.least); pt <= limits.fontPt.most; ++pt)
      option(fontChoice, pt).selected = pt === limits.fontPt.default;
    for (let n = limits.rays.least; n <= limits.rays.most; ++n) option(raysChoice, n);
  }

  function choiceWords() {
    const blank = copies.some((c) => c.checked && c.value === 'blank');
    const parts = ['paper=' + paperChoice.value, 'blank=' + (blank ? 1 : 0)];
    if (digitsChoice.value) parts.push('digits=' + digitsChoice.value);
    if (fontChoice.value) parts.push('font=' + fontChoice.value);
    parts.push('rays=' + raysChoice.value);
    return parts.join(' ');
  }

  // The figure's title, for the preview's alternative text.
  function titleOf(svg) {
    const found = new DOMParser().parseFromString(svg, 'image/svg+xml').querySelector('title');
    return found ? found.textContent : '';
  }

  // The sheet drawn as the chosen paper: its shape and its margins.
  function showPaper() {
    const [width, height] = PAPERS[paperChoice.value] || PAPERS.a4;
    paperView.style.setProperty('--paper-ratio', `${width} / ${height}`);
    paperView.style.setProperty('--margin-share', `${(100 * MARGIN_MM) / width}%`);
  }

  function make() {
    clearTimeout(timer);
    timer = 0;
    if (explorer.ended()) return sheet;
    const reply = explorer.ask('sheet ' + choiceWords());
    buildChoices(reply.limits);
    sheet = { command: reply.command, svg: reply.svg, message: reply.message,
      fileName: reply.fileName };
    stale = false;
    if (address) URL.revokeObjectURL(address);
    address = null;
    // The line breaks only between its words ("--papir" stays whole).
    command.replaceChildren();
    for (const [i, word] of [PROGRAM, ...reply.command].entries()) {
      if (i > 0) command.append(' ');
      const part = document.createElement('span');
      part.className = 'sheet-word';
      part.textContent = word;
      command.append(part);
    }
    message.hidden = reply.svg !== '';
    message.textContent = reply.svg !== '' ? '' : words.format('PageSheetCannotDraw', reply.message);
    if (reply.svg !== '') {
      address = URL.createObjectURL(new Blob([reply.svg], { type: 'image/svg+xml' }));
      preview.src = address;
      preview.alt = words.format('PageSheetPreview', titleOf(reply.svg));
      printFigure.src = address;
      save.href = address;
      save.download = reply.fileName;
    } else {
      for (const image of [preview, printFigure]) image.removeAttribute('src');
      save.removeAttribute('href');
      save.removeAttribute('download');
    }
    printButton.disabled = reply.svg === '';
    showPaper();
    ++made;
    section.dataset.made = String(made);
    return sheet;
  }

  function later() {
    stale = true;
    if (!panel.open) return;
    clearTimeout(timer);
    timer = setTimeout(make, SETTLE_MS);
  }

  panel.addEventListener('toggle', function () {
    if (panel.open && stale) make();
  });
  for (const choice of [...copies, paperChoice, digitsChoice, fontChoice, raysChoice])
    choice.addEventListener('change', function () {
      stale = true;
      make();
    });

  // Saving takes the figure of the scene as it is now.
  save.addEventListener('click', function (event) {
    if (stale) make();
    if (!sheet || sheet.svg === '') event.preventDefault();
  });

  // The print: the figure alone on the chosen paper, with its margins.
  let pageRule = null;
  function preparePrint() {
    const [width, height] = PAPERS[paperChoice.value] || PAPERS.a4;
    if (!pageRule) {
      pageRule = document.createElement('style');
      pageRule.id = 'sheet-page-rule';
      document.head.appendChild(pageRule);
    }
    pageRule.textContent = `@page { size: ${width}mm ${height}mm; margin: ${MARGIN_MM}mm; }`;
    printFigure.style.setProperty('--print-height',
      `${height - 2 * MARGIN_MM - PRINT_SLACK_MM}mm`);
    body.dataset.print = 'sheet';
  }
  function endPrint() {
    if (body.dataset.print !== 'sheet') return;
    delete body.dataset.print;
    if (pageRule) pageRule.textContent = '';
  }
  printButton.addEventListener('click', function () {
    if (stale) make();
    if (!sheet || sheet.svg === '') return;
    preparePrint();
    // The print waits for the figure's image.
    const start = () => window.print();
    if (printFigure.complete) start();
    else printFigure.addEventListener('load', start, { once: true });
  });
  window.addEventListener('afterprint', endPrint);

  // Another language: the figure's words and its command line follow.
  words.onLanguage(later);

  explorer.onState(function (state) {
    if (state.questions.length > 0) section.hidden = false;
    later();
  });

  // The program's end: the last figure stays to be saved and printed, the
  // choices can change it no more.
  for (const name of ['onExit', 'onAbort']) {
    const before = window.Module[name];
    window.Module[name] = function () {
      const result = before ? before.apply(this, arguments) : undefined;
      for (const choice of section.querySelectorAll('input, select')) choice.disabled = true;
      return result;
    };
  }

  window.conicsSheet = {
    current: function () { return sheet; },
    make: make,
  };
})();
