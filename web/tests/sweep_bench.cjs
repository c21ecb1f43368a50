// The sweep's figures in both engines (not a test: it prints, it does not
// judge). For each curve: frames per second of the page's sweep at its
// highest speed (240 steps a second, so every animation frame draws), with
// the trace off and on; the time of one change (conicsAsk's answers, the frame
// included, up to the GL context's finish); and for the ellipse with the
// trace on the JS heap (Chromium) and the wasm heap before and after 2,000
// sweep frames; and the time from a click on "Zaustavi" (the mouse button's
// release) to the sweep's last frame and to the GL context's finish, at
// a = 10 and a = 30000. The desktop program's frame time for the same
// scenes comes from scripts/bench-web in CONICS_DESKTOP_FRAMES (JSON: curve
// -> "ms"). Run by scripts/bench-web.
'use strict';
const h = require('./harness.cjs');

const folder = process.env.CONICS_WEB_PAGE;
const SECONDS = Number(process.env.BENCH_SECONDS || 5);
const WARM_FRAMES = 60;
const CHANGES = 100;
// Trace off and on measured in turn this many times, the median of each
// kept: a figure alone swings with what else the machine runs.
const ROUNDS = 3;
const MEMORY_FRAMES = 2000;
const STOPS = 10; // clicks on "Zaustavi" timed for each scene
const STOP_SCENES = [
  { name: 'a = 10', answers: '1\n10 6\n30\n' },
  // 200 degrees: each frame sends some 2.8 million tangent points.
  { name: 'a = 30000', answers: '1\n30000 6\n200\n' },
];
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

async function open(browser, server, answers, extra, speed = 240) {
  const page = await browser.newPage();
  await page.goto(server.base + '?answers=' + encodeURIComponent(answers) + '&speed=' + speed + extra);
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

// From the release of the mouse button on "Zaustavi" to the sweep's last
// frame (its end) and to the GL work all done, in ms, over STOPS clicks,
// and the sweep frames begun after a click (none, if the stop takes effect
// before the next frame).
async function stopTimes(browser, server, scene) {
  const page = await open(browser, server, scene.answers, '', 30);
  await page.evaluate(() => {
    document.getElementById('sweep-button').addEventListener('click', () => {
      window.stopAt = { handled: performance.now(), atClick: Number(document.body.dataset.sweepFrames || 0) };
      setTimeout(() => { window.Module.ctx.finish(); window.stopAt.finished = performance.now(); }, 0);
    }, true);
  });
  const box = await (await page.$('#sweep-button')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  const toLast = [], toFinish = [];
  let framesAfter = 0;
  for (let k = 0; k < STOPS; ++k) {
    await page.mouse.down();
    await page.mouse.up(); // Pokreni
    const from = await sweepFrames(page);
    await waitSweepFrames(page, from + 3);
    await page.evaluate(() => { window.stopAt = null; });
    await page.mouse.down();
    const released = Date.now();
    await page.mouse.up(); // Zaustavi
    await page.waitForFunction(() => window.stopAt && window.stopAt.finished, { timeout: 60000, polling: 10 });
    await new Promise((resolve) => setTimeout(resolve, 200));
    const at = await page.evaluate(() => ({ ...window.stopAt, origin: performance.timeOrigin,
      last: Number(document.body.dataset.lastSweepFrameMs), frames: Number(document.body.dataset.sweepFrames) }));
    toLast.push(Math.max(0, at.origin + at.last - released));
    toFinish.push(at.origin + at.finished - released);
    framesAfter += at.frames - at.atClick;
  }
  await page.close();
  const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
  return { lastMedian: median(toLast), lastMost: Math.max(...toLast),
    finishMedian: median(toFinish), finishMost: Math.max(...toFinish), framesAfter };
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
        const off = [], on = [];
        for (let round = 0; round < ROUNDS; ++round) {
          off.push(await sweepRate(browser, server, curve, false));
          on.push(await sweepRate(browser, server, curve, true));
        }
        const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
        results[engine][curve.name] = {
          off: median(off),
          on: median(on),
          change: await changeTime(browser, server, curve),
        };
      }
      results[engine].stops = {};
      for (const scene of STOP_SCENES) {
        process.stderr.write(`  stop, ${scene.name}\n`);
        results[engine].stops[scene.name] = await stopTimes(browser, server, scene);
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
    `per figure after ${WARM_FRAMES} frames, trace off and on in turn, the median of ` +
    `${ROUNDS} each; change: the median of ${CHANGES} calls of ` +
    'conicsAsk with new answers (the dialogue, the frame drawn, the state), gl.finish)');
  console.log();
  console.log('| curve | desktop full frame, ms | Chromium sweep fps, trace off / on (on ÷ off) | ' +
    'Chromium change, ms | Firefox sweep fps, trace off / on (on ÷ off) | Firefox change, ms |');
  console.log('|---|---:|---:|---:|---:|---:|');
  const rates = (r) => `${fixed(r.off, 1)} / ${fixed(r.on, 1)} (${fixed(r.on / r.off, 2)})`;
  for (const curve of CURVES) {
    const c = results.chromium[curve.name];
    const f = results.firefox[curve.name];
    console.log(`| ${curve.name} ${JSON.stringify(curve.answers)} | ${desktop[curve.name] || 'n/a'} | ` +
      `${rates(c)} | ${fixed(c.change, 2)} | ${rates(f)} | ${fixed(f.change, 2)} |`);
  }
  console.log();
  console.log(`"Zaustavi": from the mouse button's release to the sweep's last frame and to ` +
    `the GL work done, ms, median and most of ${STOPS} clicks (30 steps a second); sweep ` +
    'frames begun after the click');
  console.log('| engine, scene | to the last frame | to GL finished | frames after |');
  console.log('|---|---:|---:|---:|');
  for (const engine of ['chromium', 'firefox'])
    for (const scene of STOP_SCENES) {
      const s = results[engine].stops[scene.name];
      console.log(`| ${engine}, ${scene.name} ${JSON.stringify(scene.answers)} | ` +
        `${fixed(s.lastMedian, 0)} (${fixed(s.lastMost, 0)}) | ` +
        `${fixed(s.finishMedian, 0)} (${fixed(s.finishMost, 0)}) | ${s.framesAfter} |`);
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
