// Writes the README's pictures of the sweep with the trace on, one for each
// curve, from headless Chromium: docs/images/web-sweep-<curve>.png (the
// canvas after one whole sweep) and web-explore.png (the page at desktop
// width with the panel). Usage, after scripts/web:
//   CONICS_WEB_PAGE=build/web NODE_PATH=build/web-node/node_modules \
//     node web/tests/sweep_shots.cjs docs/images
'use strict';
const fs = require('fs');
const path = require('path');
const h = require('./harness.cjs');

// The curve, its answers, and the steps of one whole sweep.
const SHOTS = [
  { name: 'ellipse', answers: '1\n10 6\n0\n', steps: 360 },
  { name: 'hyperbola', answers: '2\n3 4\n0\n1\n', steps: 540 },
  { name: 'parabola', answers: '3\n4\n0\n1\n', steps: 180 },
];

(async () => {
  const out = process.argv[2];
  fs.mkdirSync(out, { recursive: true });
  const server = await h.serveFolder(process.env.CONICS_WEB_PAGE);
  const browser = await h.launchBrowser('chromium');
  for (const shot of SHOTS) {
    const page = await browser.newPage();
    await page.goto(server.base + '?answers=' + encodeURIComponent(shot.answers) +
      '&trace=1&speed=30');
    await page.waitForFunction(() => document.body.dataset.explore === 'ready');
    await page.click('#sweep-button');
    // At 30 steps a second each step has a frame of its own.
    await page.waitForFunction((steps) =>
      Number(document.body.dataset.sweepFrames || 0) >= steps,
    { timeout: 120000 }, shot.steps);
    await page.click('#sweep-button');
    await h.canvasImage(page, path.join(out, `web-sweep-${shot.name}.png`));
    if (shot.name === 'ellipse')
      await page.screenshot({ path: path.join(out, 'web-explore.png'), fullPage: true });
    await page.close();
  }
  await browser.close();
  server.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
