// Profiles one load of the web edition in Debian's Chromium: the JavaScript and
// wasm CPU profile from navigation to the first frame (the DevTools protocol's
// sampling profiler), summed per function. Build the wasm with its function
// names for readable output (relink with -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs);
// without them the functions show as wasm-function[N].
//
//   node bench/web/profile.mjs [--site DIR] [--top N] [--from TEXT] [--under FUNCTION]
//
// --from TEXT starts the sums at the first console line containing TEXT
// (default "Brawn City starting": the game's own start, after main's set-up);
// "" sums the whole load; --under FUNCTION (a name as printed, e.g. main) keeps only
// the time inside that function. Prints the functions with the most time inside them
// (callees included) and the most time of their own.
import path from 'node:path';

import { launchChromium } from '../../tests/browser/lib.mjs';
import { option, startServer } from './site.mjs';

const top = Number(option('--top', '40'));
const from = option('--from', 'Brawn City starting');
const under = option('--under', '');

const server = await startServer();
const url = `${server.url}/index.html`;

const browser = await launchChromium();
try {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  // The page starts and ends the profile itself (console.profile), so it covers
  // exactly the stretch from the start line to the first frame.
  await context.addInitScript((fromText) => {
    const log = console.log.bind(console);
    let started = false;
    if (!fromText) { console.profile('brawn'); started = true; }
    console.log = (...parts) => {
      const text = parts.join(' ');
      if (!started && text.includes(fromText)) { console.profile('brawn'); started = true; }
      log(...parts);
      if (started && text.includes('brawn: first frame')) console.profileEnd('brawn');
    };
  }, from);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  const finished = new Promise((resolve) => cdp.on('Profiler.consoleProfileFinished', (event) => resolve(event.profile)));
  await page.goto(url, { waitUntil: 'load' });
  const profile = await Promise.race([finished, new Promise((_, reject) => setTimeout(() => reject(new Error('no first frame in 120 s')), 120000))]);

  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map();
  for (const node of profile.nodes) for (const child of node.children || []) parent.set(child, node.id);
  const name = (node) => `${node.callFrame.functionName || '(anonymous)'}` +
                         (node.callFrame.url && !node.callFrame.url.endsWith('.wasm') ? ` ${path.basename(node.callFrame.url)}` : '');
  const inclusive = new Map();
  const self = new Map();
  let total = 0;
  const inside = (id) => {
    for (let at = id; at !== undefined; at = parent.get(at)) if (name(nodes.get(at)) === under) return true;
    return false;
  };
  profile.samples.forEach((id, i) => {
    if (under && !inside(id)) return;
    const dt = (profile.timeDeltas[i + 1] ?? 0) / 1000;
    total += dt;
    const leaf = nodes.get(id);
    self.set(name(leaf), (self.get(name(leaf)) ?? 0) + dt);
    const seen = new Set();
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const key = name(nodes.get(at));
      if (seen.has(key)) continue;
      seen.add(key);
      inclusive.set(key, (inclusive.get(key) ?? 0) + dt);
    }
  });
  const print = (title, table) => {
    console.log(title);
    [...table].sort((a, b) => b[1] - a[1]).slice(0, top)
      .forEach(([key, ms]) => console.log(`  ${ms.toFixed(1).padStart(8)} ms  ${key}`));
  };
  console.log(`from ${from ? `"${from}"` : 'navigation'} to the first frame: ${total.toFixed(0)} ms of samples ` +
              `(${((profile.endTime - profile.startTime) / 1000).toFixed(0)} ms of wall time)`);
  print('time inside (callees included):', inclusive);
  print('own time:', self);
  await context.close();
} finally {
  await browser.close();
  server.stop();
}
