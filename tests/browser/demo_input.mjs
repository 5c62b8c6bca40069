// Input, screen and locale of the web back end, end to end, through the
// platform demo: touches (two fingers), the mouse as touch 0, keys, the wheel,
// a high-DPI screen and its resize, and the browser's language.
//
//   node demo_input.mjs --root DIR     (DIR: the web build, e.g. build-web/web)
//
// Prints one line per check and "N passed, N failed"; exit status 0 when all pass.
import {
  Checks, decodePng, frameCount, launchChromium, near, openPage, serveFolder, waitForConsole,
  waitForFrames,
} from './lib.mjs';

const TIMEOUT_MS = 60000;
const FINGER = [250, 217, 51];  // the demo's square under a finger
const SKY = [135, 199, 245];

async function main() {
  const rootIndex = process.argv.indexOf('--root');
  if (rootIndex < 0 || !process.argv[rootIndex + 1]) throw new Error('usage: node demo_input.mjs --root DIR');
  const server = await serveFolder(process.argv[rootIndex + 1]);
  const checks = new Checks();
  const browser = await launchChromium(['--lang=zh-CN']);
  try {
    const context = await browser.newContext({
      viewport: { width: 1280, height: 720 }, deviceScaleFactor: 2, hasTouch: true, locale: 'zh-CN',
    });
    const session = await openPage(context, `${server.url}/index.html?app=platform_demo`);
    const { page } = session;
    await waitForFrames(page, 3, TIMEOUT_MS);
    const expect = async (text) => checks.check(`console shows "${text}"`, await waitForConsole(session, text, 10000));
    const settle = async () => waitForFrames(page, (await frameCount(page)) + 3, TIMEOUT_MS);

    await expect('platform_demo: locale "zh-CN"');
    await expect('platform_demo: screen framebuffer 2560x1440, window 1280x720, scale 2.00');

    // Two fingers (browser identifiers 0 and 1 become touch ids 1 and 2), positions in
    // CSS pixels; the engine sees framebuffer pixels, twice as many.
    const cdp = await context.newCDPSession(page);
    const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await touch('touchStart', [{ x: 300, y: 200, id: 0 }, { x: 640, y: 400, id: 1 }]);
    await settle();
    await expect('platform_demo: touch 1 Began at (600, 400)');
    await expect('platform_demo: touch 2 Began at (1280, 800)');
    const held = decodePng(await page.screenshot({ scale: 'css' }));
    checks.check('a square is drawn under each finger', near(held.pixel(300, 200), FINGER) && near(held.pixel(640, 400), FINGER),
      `${held.pixel(300, 200)} and ${held.pixel(640, 400)}`);
    checks.check('the sky elsewhere', near(held.pixel(900, 150), SKY), `${held.pixel(900, 150)}`);

    await touch('touchMove', [{ x: 300, y: 200, id: 0 }, { x: 700, y: 450, id: 1 }]);
    await settle();
    await expect('platform_demo: touch 2 Moved at (1400, 900)');
    await touch('touchEnd', [{ x: 300, y: 200, id: 0 }]);  // lists the finger that lifts
    await settle();
    await expect('platform_demo: touch 1 Ended at (600, 400)');
    await touch('touchCancel', []);
    await settle();
    await expect('platform_demo: touch 2 Cancelled at (1400, 900)');
    await touch('touchStart', [{ x: 10, y: 10, id: 7 }]);  // the freed id 1 is reused
    await touch('touchEnd', []);
    await settle();
    await expect('platform_demo: touch 1 Began at (20, 20)');
    await expect('platform_demo: touch 1 Ended at (20, 20)');

    // The mouse: the left button is touch 0.
    await page.mouse.move(100, 100);
    await page.mouse.down();
    await settle();
    await page.mouse.move(150, 120);
    await settle();
    await page.mouse.up();
    await settle();
    await expect('platform_demo: touch 0 Began at (200, 200)');
    await expect('platform_demo: touch 0 Moved at (300, 240)');
    await expect('platform_demo: touch 0 Ended at (300, 240)');

    await page.keyboard.press('Space');
    await page.keyboard.press('KeyA');
    await page.keyboard.press('F1');
    await page.mouse.wheel(0, -100);
    await settle();
    await expect('platform_demo: key Space pressed');
    await expect('platform_demo: key Space released');
    await expect('platform_demo: key A pressed');
    await expect('platform_demo: key F1 pressed');
    await expect(/platform_demo: scroll \(0\.00, (?!0\.00)\d+\.\d+\)/);  // wheel away: +y

    await page.setViewportSize({ width: 800, height: 600 });
    await settle();
    await expect('platform_demo: resized to framebuffer 1600x1200, window 800x600, scale 2.00');

    checks.check('no console errors, exceptions or failed requests', session.problems.length === 0,
      session.problems.slice(0, 10).join(' | '));
    await context.close();
  } finally {
    await browser.close();
    await server.close();
  }
  return checks.finish();
}

main().then((status) => process.exit(status), (error) => {
  console.error(`demo_input: ${error.stack || error}`);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
