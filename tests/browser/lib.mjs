// Shared pieces of the browser tests: a static server on 127.0.0.1, Debian's
// Chromium through playwright-core, a page session that records console
// problems, and a small PNG reader for checking canvas pixels.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

/** Serves `root` on 127.0.0.1 at a free port; resolves to { url, close() }. */
export function serveFolder(root) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.resolve(base, '.' + pathname);
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': MIME[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({ url: `http://127.0.0.1:${port}`, close: () => new Promise((r) => server.close(r)) });
    });
  });
}

/** Debian's Chromium in headless mode (never a downloaded browser). */
export async function launchChromium(extraArgs = []) {
  const executablePath = process.env.BRAWN_CHROMIUM || '/usr/bin/chromium';
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({
    executablePath,
    headless: true,
    chromiumSandbox: !isRoot, // --no-sandbox only when running as root
    // playwright gives every launch a fresh temporary profile (--user-data-dir).
    args: [
      '--headless=new',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...extraArgs,
    ],
  });
}

/**
 * Opens `url` in a new page and records what would show up as a problem:
 * console errors, uncaught exceptions, failed requests and HTTP errors.
 */
export async function openPage(context, url) {
  const page = await context.newPage();
  const session = { page, console: [], problems: [] };
  page.on('console', (message) => {
    const line = `${message.type()}: ${message.text()}`;
    session.console.push(line);
    if (process.env.BRAWN_BROWSER_VERBOSE) console.log(`  [page] ${line}`);
    if (message.type() === 'error') session.problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => session.problems.push(`uncaught: ${error.message}`));
  page.on('requestfailed', (request) =>
    session.problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`));
  page.on('response', (response) => {
    if (response.status() >= 400) session.problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  await page.goto(url, { waitUntil: 'load' });
  return session;
}

/** Waits until the program has run `frames` frames (Module.brawnFrames). */
export async function waitForFrames(page, frames, timeoutMs) {
  await page.waitForFunction(
    (n) => window.Module && window.Module.brawnFirstFrame === true && window.Module.brawnFrames >= n,
    frames, { timeout: timeoutMs, polling: 50 });
}

export async function frameCount(page) {
  return page.evaluate(() => (window.Module && window.Module.brawnFrames) || 0);
}

/** One line of the automation protocol ("state", "find", "dump") answered by the game (Module.brawnQuery). */
export async function askGame(page, line) {
  return page.evaluate((text) => JSON.parse(window.Module.brawnQuery(text)), JSON.stringify(line));
}

/**
 * A fresh browser profile waits at the privacy screen: presses its accept button
 * with a real touch held for a few frames (the context needs touch emulation) and
 * waits until the screen has gone.
 */
export async function acceptPrivacyGate(page, timeoutMs) {
  await page.waitForFunction(() => window.Module && typeof window.Module.brawnQuery === 'function',
                             null, { timeout: timeoutMs });
  const gate = () => askGame(page, { control: 'find', path: 'ZoPP/onEnter' });
  const deadline = Date.now() + timeoutMs;
  let button = await gate();
  while (!(button.found && button.active)) {
    if (Date.now() > deadline) throw new Error('the privacy screen did not show its accept button');
    await waitForFrames(page, (await frameCount(page)) + 1, timeoutMs);
    button = await gate();
  }
  const ratio = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.width / canvas.getBoundingClientRect().width;
  });
  const [x, y, w, h] = button.rect;
  const cdp = await page.context().newCDPSession(page);
  const finger = { x: (x + w / 2) / ratio, y: (y + h / 2) / ratio, id: 1, radiusX: 4, radiusY: 4, force: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger] });
  await waitForFrames(page, (await frameCount(page)) + 3, timeoutMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  while ((await gate()).found) {
    if (Date.now() > deadline) throw new Error('the privacy screen stayed after its accept button was pressed');
    await waitForFrames(page, (await frameCount(page)) + 1, timeoutMs);
  }
}

/** Waits until a console line containing `text` (a string, or a RegExp to match) was seen. */
export async function waitForConsole(session, text, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  const seen = (line) => (text instanceof RegExp ? text.test(line) : line.includes(text));
  while (Date.now() < deadline) {
    if (session.console.some(seen)) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  return false;
}

/** Decodes an 8-bit RGB or RGBA PNG (what Chromium's screenshots are). */
export function decodePng(buffer) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (!buffer.subarray(0, 8).equals(signature)) throw new Error('not a PNG');
  let width = 0, height = 0, colourType = 0;
  const idat = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const bitDepth = data[8];
      colourType = data[9];
      if (bitDepth !== 8 || (colourType !== 2 && colourType !== 6) || data[12] !== 0)
        throw new Error(`unsupported PNG: depth ${bitDepth}, colour type ${colourType}, interlace ${data[12]}`);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    at += 12 + length;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let c = 0; c < 3; ++c) pixels[(y * width + x) * 4 + c] = line[x * channels + c];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return { width, height, pixel: (x, y) => [...pixels.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)] };
}

/** Colour counts over a grid of samples: [{ colour: 'r,g,b', share }] most common first. */
export function colourSummary(image, step = 8) {
  const counts = new Map();
  let total = 0;
  for (let y = 0; y < image.height; y += step) {
    for (let x = 0; x < image.width; x += step) {
      const [r, g, b] = image.pixel(x, y);
      const key = `${r},${g},${b}`;
      counts.set(key, (counts.get(key) || 0) + 1);
      ++total;
    }
  }
  return [...counts.entries()]
    .sort((a, b) => b[1] - a[1])
    .map(([colour, n]) => ({ colour, share: n / total }));
}

export function near(rgba, rgb, tolerance = 4) {
  return rgb.every((v, i) => Math.abs(rgba[i] - v) <= tolerance);
}

/** Collects named checks and prints the closing "N passed, N failed" line. */
export class Checks {
  constructor() { this.passed = 0; this.failed = 0; }
  check(name, ok, detail = '') {
    if (ok) ++this.passed; else ++this.failed;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` - ${detail}` : ''}`);
    return ok;
  }
  finish() {
    console.log(`${this.passed} passed, ${this.failed} failed`);
    return this.failed === 0 ? 0 : 1;
  }
}

