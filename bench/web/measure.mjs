// Measures the shipped web edition (tools/web/build.sh -> build-web/site):
//  - the download: every shipped file's size and gzipped size (what the local
//    server of tools/play.sh --web sends), and the bytes Chromium received;
//  - start-up in Debian's Chromium on a phone-sized screen: time from navigation
//    to the first frame, and to the first frame that answers input (a touch the
//    page sends every animation frame from the start reaches the game's touch feed),
//    with the steps in between: each file received, the wasm compiled, the program's
//    main running, the game installed. The machine's load average is printed too:
//    on a shared machine the times move with it.
//
//   node bench/web/measure.mjs [--site DIR] [--runs N]
//
// Prints a table; times are medians over N loads (default 5), each in a fresh
// browser context, from a server on 127.0.0.1.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launchChromium } from '../../tests/browser/lib.mjs';
import { option, site, startServer } from './site.mjs';

const runs = Math.max(1, Number(option('--runs', '5')));

// Runs in the page before its own scripts: records when the first frame is
// reported and when the first touch reaches the game, keeps a finger tapping
// the middle of the canvas from the start, and notes the steps in between:
// the downloads, the wasm compile (streaming or from a whole buffer), the first line the
// program logs (its main has begun: code and content are in) and the game's
// "starting" line (every system installed, the first scene next).
function instrument() {
  const bench = { firstFrame: null, firstInput: null, firstLog: null, gameReady: null,
                  compileStart: null, compileEnd: null, streaming: null };
  window.brawnBench = bench;
  const log = console.log.bind(console);
  console.log = (...parts) => {
    const text = parts.join(' ');
    const now = performance.now();
    if (bench.firstLog === null && text.startsWith('[')) bench.firstLog = now;
    if (bench.gameReady === null && text.includes('Brawn City starting')) bench.gameReady = now;
    if (bench.firstFrame === null && text.includes('brawn: first frame')) bench.firstFrame = now;
    if (bench.firstInput === null && /(^|\] )Touch start: /.test(text)) bench.firstInput = now;
    log(...parts);
  };
  const timed = (name, streaming) => {
    const original = WebAssembly[name];
    if (typeof original !== 'function') return;
    WebAssembly[name] = function (...callArgs) {
      if (bench.compileStart === null) {
        bench.compileStart = performance.now();
        bench.streaming = streaming;
      }
      return original.apply(this, callArgs).then((result) => {
        bench.compileEnd = performance.now();  // the last step: compile, then instantiate
        return result;
      });
    };
  };
  timed('compileStreaming', true);
  timed('compile', false);
  timed('instantiateStreaming', true);
  timed('instantiate', false);
  let id = 1000;
  const tap = () => {
    const canvas = document.getElementById('canvas');
    if (canvas && bench.firstInput === null) {
      const rect = canvas.getBoundingClientRect();
      const finger = (type) => canvas.dispatchEvent(new TouchEvent(type, {
        cancelable: true, bubbles: true,
        changedTouches: [new Touch({ identifier: id, target: canvas,
                                     clientX: rect.left + rect.width / 2, clientY: rect.top + rect.height * 0.9 })],
      }));
      finger('touchstart');
      finger('touchend');
      ++id;
    }
    if (bench.firstInput === null) requestAnimationFrame(tap);
  };
  requestAnimationFrame(tap);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// The files every load downloads; fonts/ holds what the page fetches only on demand.
const shipped = fs.readdirSync(site)
  .filter((name) => !name.endsWith('.gz') && fs.statSync(path.join(site, name)).isFile()).sort();
let total = 0, totalGz = 0;
console.log('file                   size       gzip');
for (const name of shipped) {
  const size = fs.statSync(path.join(site, name)).size;
  const gz = fs.existsSync(path.join(site, name + '.gz')) ? fs.statSync(path.join(site, name + '.gz')).size : size;
  total += size;
  totalGz += gz;
  console.log(`${name.padEnd(20)} ${kb(size).padStart(10)} ${kb(gz).padStart(10)}`);
}
console.log(`${'total'.padEnd(20)} ${kb(total).padStart(10)} ${kb(totalGz).padStart(10)}`);
const onDemand = path.join(site, 'fonts', 'BrawnSansFull.ttf');
if (fs.existsSync(onDemand + '.gz')) {
  console.log(`on demand: fonts/BrawnSansFull.ttf ${kb(fs.statSync(onDemand).size)}, gzip ${kb(fs.statSync(onDemand + '.gz').size)}`);
}

const server = await startServer();
const browser = await launchChromium();
// Milliseconds from navigation, one list per step, in the order a load goes through them.
const steps = [
  ['page (index.html) received', (t) => t.resources['index.html']],
  ['brawncity.js received', (t) => t.resources['brawncity.js']],
  ['wasm received', (t) => t.resources['brawncity.wasm']],
  ['data received', (t) => t.resources['brawncity.data']],
  ['wasm compile begins', (t) => t.compileStart],
  ['wasm compiled + instantiated', (t) => t.compileEnd],
  ['program\'s first log line', (t) => t.firstLog],
  ['game installed, first scene next', (t) => t.gameReady],
  ['first frame', (t) => t.firstFrame],
  ['first frame that answers a touch', (t) => t.firstInput],
];
const samples = steps.map(() => []);
// The game's own start-up, per load: from its "starting" line to the first frame (what the
// first scene costs), less moved by the downloads and the compile than the steps above.
const gameWork = [];
const received = [];
let streaming = null;
try {
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                               isMobile: true, hasTouch: true });
    await context.addInitScript(instrument);
    const page = await context.newPage();
    let bytes = 0;
    page.on('response', async (response) => {
      const length = Number(response.headers()['content-length'] || 0);
      bytes += length;
    });
    await page.goto(`${server.url}/index.html`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.brawnBench.firstInput !== null, null, { timeout: 120000, polling: 20 });
    const times = await page.evaluate(() => {
      const resources = {};
      for (const entry of performance.getEntriesByType('resource')) {
        resources[entry.name.replace(/^.*\//, '').replace(/\?.*$/, '')] = entry.responseEnd;
      }
      const navigation = performance.getEntriesByType('navigation')[0];
      if (navigation) resources['index.html'] = navigation.responseEnd;
      return { ...window.brawnBench, resources };
    });
    steps.forEach(([, pick], i) => { if (typeof pick(times) === 'number') samples[i].push(pick(times)); });
    if (typeof times.firstFrame === 'number' && typeof times.gameReady === 'number') gameWork.push(times.firstFrame - times.gameReady);
    streaming = times.streaming;
    received.push(bytes);
    await context.close();
  }
} finally {
  await browser.close();
  server.stop();
}
console.log(`bytes received per load (Content-Length): ${kb(median(received))}`);
console.log(`wasm compiled ${streaming === true ? 'while it downloads (compileStreaming / instantiateStreaming)'
                                               : streaming === false ? 'from a whole buffer (compile / instantiate)' : '(not seen)'}`);
console.log(`load average at the end: ${os.loadavg().map((v) => v.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
console.log(`ms from navigation (median of ${runs}; all loads)`);
steps.forEach(([name], i) => {
  if (samples[i].length === 0) return;
  console.log(`  ${name.padEnd(34)} ${median(samples[i]).toFixed(0).padStart(6)}   ` +
              `(${samples[i].map((t) => t.toFixed(0)).join(', ')})`);
});
if (gameWork.length > 0) {
  console.log(`ms from the game installed to its first frame (median of each load's own): ${median(gameWork).toFixed(0)}   ` +
              `(${gameWork.map((t) => t.toFixed(0)).join(', ')})`);
}
