// The worst ellipse frame (docs/performance.md: 45.9 million vertices, most
// of them in display list 1) in the page, in Chromium: it draws, with the
// desktop program's console, and the page's heap at its first frame is
// printed. Where the browser refuses that much memory (here a Chromium
// whose wasm memory is capped), the page says so in Serbian, offers no
// scene link, offers the restart, and stays usable.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const h = require('./harness.cjs');

const [folder, program] = [process.env.CONICS_WEB_PAGE, process.env.CONICS_PROGRAM];
const WORST = '1\n370728.406 370726.812\n135\n';
const FRAME_TIMEOUT_MS = 240000;   // the desktop draws this frame in about 20 s
const CAPPED_PAGES = 6144;         // 64 KiB wasm pages: a 384 MiB heap at most
const MB = 1048576;

let server;
before(async () => {
  assert.ok(folder && program, 'CONICS_WEB_PAGE and CONICS_PROGRAM must be set');
  server = await h.serveFolder(folder);
});
after(() => { if (server) server.close(); });

test('the worst ellipse frame draws in the page as on the desktop', async () => {
  const x = await h.startXvfb();
  let desktop;
  try {
    desktop = await h.nativeConsole(program, x.display,
      { answers: WORST, timeoutMs: FRAME_TIMEOUT_MS });
  } finally {
    await x.stop();
  }
  const browser = await h.launchBrowser('chromium');
  try {
    const page = await h.openPage(browser, server.base, WORST, undefined, FRAME_TIMEOUT_MS);
    const { output } = await h.afterFirstFrame(page);
    assert.equal(h.splitFrames(output).head, h.splitFrames(desktop).head);
    const state = await page.evaluate(() => ({ ...document.body.dataset }));
    assert.equal(state.problem, undefined, 'no problem told');
    console.log(`worst frame in the page: heap ${(Number(state.heapBytes) / MB).toFixed(0)} MiB ` +
      `at its first frame, ${(Number(state.firstFrameMs) / 1000).toFixed(1)} s after the navigation`);
    assert.ok(await page.$eval('#share', (e) => !e.hidden), 'the scene link is offered');
    h.assertNoPageErrors(page);
    await page.close();
  } finally {
    await browser.close();
  }
});

test('where the browser refuses the memory, the page says so, offers the restart and no link, and stays usable', async () => {
  const browser = await h.launchBrowser('chromium',
    { extraArgs: [`--js-flags=--wasm-max-mem-pages=${CAPPED_PAGES}`] });
  try {
    const page = await h.openPage(browser, server.base, WORST, undefined, FRAME_TIMEOUT_MS);
    await h.waitInPage(page, 'the problem told', () => document.body.dataset.problem);
    assert.equal(await page.evaluate(() => document.body.dataset.problem), 'memory');
    assert.match(await page.$eval('#message', (e) => e.textContent), /više memorije/);
    assert.equal(await page.$eval('#share', (e) => e.hidden), true, 'no scene link');
    assert.equal(await page.$eval('#ended', (e) => e.hidden), false, 'the restart is offered');
    const restart = await page.$eval('#restart', (a) => a.href);
    assert.equal(restart, server.base, 'the restart opens the page afresh');
    h.assertNoPageErrors(page);
    // Still usable: the restart opens a page that asks the first question.
    await page.click('#restart');
    await h.waitInputState(page, 'waiting');
    h.assertNoPageErrors(page);
    await page.close();
  } finally {
    await browser.close();
  }
});
