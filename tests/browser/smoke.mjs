// Browser smoke test of a web build: loads the page in headless Chromium,
// waits for the program's first frame, and checks that the console shows no
// error, that the canvas is not blank and that it follows the page size.
//
//   node smoke.mjs (--root DIR | --url URL) [--app NAME] [--arg ARG]...
//                  [--expect TEXT]... [--reload-expect TEXT]... [--timeout SECONDS]
//                  [--screenshot FILE]
//
//   --root DIR           serve DIR (e.g. build-web/web) on 127.0.0.1 at a free port
//   --url URL            or use a page already served (its folder's index.html)
//   --app NAME           program to start: index.html?app=NAME (default brawncity)
//   --arg ARG            command-line argument for the program; "{origin}" becomes
//                        the server's http://127.0.0.1:PORT
//   --expect TEXT        a console line containing TEXT must appear
//   --reload-expect TEXT reload the page once more; then a line containing TEXT must appear
//   --timeout SECONDS    for the first frame and each expected line (default 60)
//   --screenshot FILE    keep the canvas screenshot
//
// Prints one line per check and "N passed, N failed"; exit status 0 when all pass.
import fs from 'node:fs';

import {
  Checks, colourSummary, decodePng, frameCount, launchChromium, openPage, serveFolder,
  waitForConsole, waitForFrames,
} from './lib.mjs';

function parseArguments(argv) {
  const options = { app: 'brawncity', args: [], expect: [], reloadExpect: [], timeout: 60 };
  for (let i = 0; i < argv.length; ++i) {
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a value`);
      return argv[++i];
    };
    switch (argv[i]) {
      case '--root': options.root = value(); break;
      case '--url': options.url = value(); break;
      case '--app': options.app = value(); break;
      case '--arg': options.args.push(value()); break;
      case '--expect': options.expect.push(value()); break;
      case '--reload-expect': options.reloadExpect.push(value()); break;
      case '--timeout': options.timeout = Number(value()); break;
      case '--screenshot': options.screenshot = value(); break;
      default: throw new Error(`unknown argument ${argv[i]}`);
    }
  }
  if (!options.root === !options.url) throw new Error('give exactly one of --root DIR and --url URL');
  return options;
}

async function canvasState(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return {
      width: canvas.width, height: canvas.height,
      expectedWidth: Math.round(canvas.clientWidth * window.devicePixelRatio),
      expectedHeight: Math.round(canvas.clientHeight * window.devicePixelRatio),
      pageWidth: window.innerWidth, pageHeight: window.innerHeight,
      cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight,
    };
  });
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const timeoutMs = options.timeout * 1000;
  const server = options.root ? await serveFolder(options.root) : null;
  const origin = server ? server.url : new URL(options.url).origin;
  const pageBase = server ? `${server.url}/index.html` : options.url.split('?')[0];
  const query = new URLSearchParams({ app: options.app });
  for (const arg of options.args) query.append('arg', arg.replaceAll('{origin}', origin));
  const pageUrl = `${pageBase}?${query}`;
  console.log(`page: ${pageUrl}`);

  const checks = new Checks();
  const browser = await launchChromium();
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const session = await openPage(context, pageUrl);
    const { page } = session;

    let started = true;
    try {
      await waitForFrames(page, 3, timeoutMs);
    } catch {
      started = false;
    }
    checks.check('first frame', started, started ? '' : `no frame within ${options.timeout} s`);
    if (!started) {
      console.log(session.console.slice(-20).join('\n'));
      return checks.finish();
    }

    for (const text of options.expect)
      checks.check(`console shows "${text}"`, await waitForConsole(session, text, timeoutMs));

    const shot = await page.locator('#canvas').screenshot();
    if (options.screenshot) fs.writeFileSync(options.screenshot, shot);
    const colours = colourSummary(decodePng(shot));
    const top = colours.slice(0, 3).map((c) => `${c.colour} ${(c.share * 100).toFixed(0)}%`).join(', ');
    checks.check('canvas is not blank', colours.length >= 2, `${colours.length} colours sampled: ${top}`);

    let canvas = await canvasState(page);
    checks.check('canvas fills the page', canvas.cssWidth === canvas.pageWidth && canvas.cssHeight === canvas.pageHeight,
      `css ${canvas.cssWidth}x${canvas.cssHeight}, page ${canvas.pageWidth}x${canvas.pageHeight}`);
    checks.check('canvas pixels match its size', canvas.width === canvas.expectedWidth && canvas.height === canvas.expectedHeight,
      `${canvas.width}x${canvas.height}, expected ${canvas.expectedWidth}x${canvas.expectedHeight}`);

    await page.setViewportSize({ width: 900, height: 640 });
    await waitForFrames(page, (await frameCount(page)) + 5, timeoutMs);
    canvas = await canvasState(page);
    checks.check('canvas follows a page resize', canvas.width === canvas.expectedWidth && canvas.height === canvas.expectedHeight && canvas.cssWidth === 900,
      `${canvas.width}x${canvas.height} for a ${canvas.pageWidth}x${canvas.pageHeight} page`);

    if (options.reloadExpect.length) {
      session.console.length = 0;
      await page.reload({ waitUntil: 'load' });
      let again = true;
      try {
        await waitForFrames(page, 3, timeoutMs);
      } catch {
        again = false;
      }
      checks.check('first frame after a reload', again);
      for (const text of options.reloadExpect)
        checks.check(`after the reload, console shows "${text}"`, await waitForConsole(session, text, timeoutMs));
    }

    checks.check('no console errors, exceptions or failed requests', session.problems.length === 0,
      session.problems.slice(0, 10).join(' | '));
    await context.close();
  } finally {
    await browser.close();
    if (server) await server.close();
  }
  return checks.finish();
}

main().then((status) => process.exit(status), (error) => {
  console.error(`smoke: ${error.stack || error}`);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
