// The sweep's figures in both engines (not a test: it prints, it does not
// judge). For each curve: frames per second of the page's sweep at its
// highest speed (240 steps a second, so every animation frame draws), with
// the trace off and on; the time of one change (conicsAsk's answers, the frame
// included, up to the GL context's finish); and for the ellipse with the
// trace on the JS heap (Chromium) and the wasm heap before and after 2,000
// sweep frames. The desktop program's frame time for the same scenes comes
// from scripts/bench-web in CONICS_DESKTOP_FRAMES (JSON: curve -> "ms").
// Run by scripts/bench-web.
'use strict';
const h = require('./harness.cjs');

const folder = process.env.CONICS_WEB_PAGE;
const SECONDS = Number(process.env.BENCH_SECONDS || 5);
const WARM_FRAMES = 60;
const CHANGES = 100;
const MEMORY_FRAMES = 2000;
const desktop = JSON.parse(process.env.CONICS_DESKTOP_FRAMES || '{}');

const CURVES = [
  { name: 'ellipse', answers: '1\n10 6\n30\n',
    change: (k) => `1\n10 6\n${k % 360}\n` },
  { name: 'hyperbola', answers: '2\n3 4\n0.5\n1\n',
    change: (k) => `2\n3 4\n${(k % 50) / 10}\n${k % 100 < 50 ? 1 : -1}\n` },
  { name: 'parabola', answers: '3\n4\n0.5\n1\n',
    change: (k) => `3\n4\n${(k % 130) / 10}\n1\n` },
];

const sweepFrames = (page) => page.evaluate(() => Number(document.body.dataset.sweepFrames || 0));
async function waitSweepFrames(page, count) {
  await page.waitForFunction((n) => Number(document.body.dataset.sweepFrames || 0) >= n,
    { timeout: 600000, polling: 50 }, count);
}

async function open(browser, server, answers, extra) {
  const page = await browser.newPage();
  await page.goto(server.base + '?answers=' + encodeURIComponent(answers) + '&speed=240' + extra);
  await page.waitForFunction(() => document.body.dataset.explore === 'ready',
    { timeout: h.PAGE_TIMEOUT_MS });
  return page;
}

// Sweep frames per second over SECONDS, after a warm-up.
async function sweepRate(browser, server, curve, trace) {
  const page = await open(browser, server, curve.answers, trace ? '&trace=1' : '');
  await page.click('#sweep-button');
  await waitSweepFrames(page, WARM_FRAMES);
  const from = await sweepFrames(page);
  const started = Date.now();
  await new Promise((resolve) => setTimeout(resolve, SECONDS * 1000));
  const frames = (await sweepFrames(page)) - from;
  const rate = (frames * 1000) / (Date.now() - started);
  await page.close();
  return rate;
}

// Milliseconds of one change, drawn and finished, as a median.
async function changeTime(browser, server, curve) {
  const page = await open(browser, server, curve.answers, '');
  const answers = Array.from({ length: CHANGES }, (_, k) => curve.change(k));
  const times = await page.evaluate((list) => {
    const gl = window.Module.ctx;
    const spent = [];
    for (const text of list) {
      const started = performance.now();
      window.conicsExplorer.ask('answers\n' + text);
      gl.finish();
      spent.push(performance.now() - started);
    }
    return spent;
  }, answers);
  await page.close();
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

async function heaps(page, session) {
  let js = null;
  // The least of three readings, each after a collection.
  for (let i = 0; session && i < 3; ++i) {
    await session.send('HeapProfiler.collectGarbage');
    const used = (await session.send('Runtime.getHeapUsage')).usedSize;
    js = js === null ? used : Math.min(js, used);
  }
  const wasm = await page.evaluate(() => ({
    size: window.Module.HEAPU8.length,
    inUse: window.conicsExplorer.ask('heap').inUse,
  }));
  return { js, ...wasm };
}

async function memory(browser, server, engine) {
  const page = await open(browser, server, CURVES[0].answers, '&trace=1');
  const session = engine === 'chromium' ? await page.createCDPSession() : null;
  await page.click('#sweep-button');
  await waitSweepFrames(page, 500);
  const before = await heaps(page, session);
  const from = await sweepFrames(page);
  await waitSweepFrames(page, from + MEMORY_FRAMES);
  const after = await heaps(page, session);
  const frames = (await sweepFrames(page)) - from;
  await page.close();
  return { before, after, frames };
}

const fixed = (x, digits) => (x === null || !Number.isFinite(x) ? 'n/a' : x.toFixed(digits));
const kib = (bytes) => (bytes === null ? 'n/a' : `${(bytes / 1024).toFixed(1)} KiB`);

(async () => {
  const server = await h.serveFolder(folder);
  const results = {};
  const memories = {};
  for (const engine of ['chromium', 'firefox']) {
    process.stderr.write(`measuring: ${engine}\n`);
    const browser = await h.launchBrowser(engine);
    try {
      const version = await browser.version();
      results[engine] = { version };
      for (const curve of CURVES) {
        process.stderr.write(`  ${curve.name}\n`);
        results[engine][curve.name] = {
          off: await sweepRate(browser, server, curve, false),
          on: await sweepRate(browser, server, curve, true),
          change: await changeTime(browser, server, curve),
        };
      }
      process.stderr.write('  memory\n');
      memories[engine] = await memory(browser, server, engine);
    } finally {
      await browser.close();
    }
  }
  server.close();

  console.log(`Chromium: ${results.chromium.version}, headless, WebGL on SwiftShader`);
  console.log(`Firefox: ${results.firefox.version}, on a private Xvfb, WebGL on Mesa llvmpipe`);
  console.log(`sweep at 240 steps a second (a frame on every animation frame), ${SECONDS} s ` +
    `per figure after ${WARM_FRAMES} frames; change: the median of ${CHANGES} calls of ` +
    'conicsAsk with new answers (the dialogue, the frame drawn, the state), gl.finish)');
  console.log();
  console.log('| curve | desktop full frame, ms | Chromium sweep fps, trace off / on | ' +
    'Chromium change, ms | Firefox sweep fps, trace off / on | Firefox change, ms |');
  console.log('|---|---:|---:|---:|---:|---:|');
  for (const curve of CURVES) {
    const c = results.chromium[curve.name];
    const f = results.firefox[curve.name];
    console.log(`| ${curve.name} ${JSON.stringify(curve.answers)} | ${desktop[curve.name] || 'n/a'} | ` +
      `${fixed(c.off, 1)} / ${fixed(c.on, 1)} | ${fixed(c.change, 2)} | ` +
      `${fixed(f.off, 1)} / ${fixed(f.on, 1)} | ${fixed(f.change, 2)} |`);
  }
  console.log();
  console.log('after 500 frames, and 2,000 frames later; the JS heap the least of three ' +
    'readings after a collection (Chromium only: WebDriver BiDi does not tell it)');
  console.log('| heap, ellipse sweep with the trace on | JS heap used | wasm heap in use | wasm memory |');
  console.log('|---|---:|---:|---:|');
  for (const engine of ['chromium', 'firefox']) {
    const m = memories[engine];
    for (const [when, v] of [['before', m.before], [`after ${m.frames} frames`, m.after]])
      console.log(`| ${engine}, ${when} | ${kib(v.js)} | ${kib(v.inUse)} | ${kib(v.size)} |`);
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
